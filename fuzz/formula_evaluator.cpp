// Fuzz target: formulas and measurement texts as a user or a stored table
// supplies them. The first line is a label filter text, the rest a
// measurement text; every formula line also goes to the evaluator alone.
// References resolve to two positions whose text is the input itself, so
// reference chains and cycles are exercised too. The whole input also goes
// to both the shortcut and the general evaluation, which must agree.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/active_code_structure.h"
#include "foundation/formula_evaluator.h"
#include "foundation/measurement_text.h"
#include "foundation/quantity_resolver.h"

namespace {

class SelfReferringPositions : public valmor::QuantityResolver {
 public:
  SelfReferringPositions(std::string_view text, const valmor::LabelFilter& filter, bool book)
      : text_(text), filter_(filter), book_(book) {}
  References Kind() const override {
    return book_ ? References::kBookEntries : References::kPositions;
  }
  std::optional<double> PositionQuantity(std::string_view code) override {
    if (code != valmor::CodeToStorage("1.1.1.1") && code != valmor::CodeToStorage("1.1.1.2")) {
      return 0.0;
    }
    return valmor::TextQuantity(text_, filter_, this, false, code);
  }
  std::optional<double> BookEntryQuantity(int entry) override {
    if (entry < 1 || entry > 2) return 0.0;
    return valmor::TextQuantity(text_, filter_, this, false, std::to_string(entry));
  }

 private:
  std::string_view text_;
  const valmor::LabelFilter& filter_;
  bool book_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1024) return 0;  // measurement texts are short; keeps chains quick
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  valmor::SetKeyFormat("4M0SN2SN2SN2SN2");
  const size_t feed = input.find('\n');
  const std::string_view filterText = input.substr(0, feed);
  const std::string_view text = feed == std::string_view::npos ? "" : input.substr(feed + 1);

  valmor::LabelFilter filter;
  valmor::SetLabelFilter(filter, filterText);
  // The shortcut for plain lines must give what the general evaluation gives.
  const auto shortcut = valmor::EvaluateFormula(input, "", nullptr);
  const auto general = valmor::EvaluateFormulaGeneral(input, "", nullptr);
  if (shortcut.status != general.status ||
      std::bit_cast<uint64_t>(shortcut.value) != std::bit_cast<uint64_t>(general.value)) {
    __builtin_trap();
  }
  valmor::TextMatchesLabelFilter(text, filter);
  for (bool book : {false, true}) {
    SelfReferringPositions resolver(text, filter, book);
    valmor::EvaluateFormula(filterText, book ? "1" : "1.1.1.1", &resolver);
    const auto measured = valmor::QuantityFromText(text, filter, &resolver, true, false);
    for (const auto& line : measured.lines) {
      if (line.text.size() > 4 * valmor::kMeasurementLineLength) __builtin_trap();
    }
    valmor::QuantityFromText(text, filter, &resolver, false, true, "1.1.1.2");
  }
  return 0;
}
