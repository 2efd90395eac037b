// Document templates are user files edited in any word processor. Beyond not
// crashing: with values that are a fixed mark, a template without "#" comes
// out unchanged, every fault names a line of the template, and the bytes
// the filler copies (all but the codes it replaced) keep their order, so a
// template filled with empty values is the template minus its valid codes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "reports/template_filler.h"

namespace {

class EmptyValues : public valmor::TemplateValues {
 public:
  std::optional<std::string> CodeValue(int code) const override {
    if (code >= 100 && code <= 899) return std::string();
    return std::nullopt;
  }
  std::string HistoryValue(char, int) const override { return {}; }
};

class MarkedValues : public valmor::TemplateValues {
 public:
  std::optional<std::string> CodeValue(int code) const override {
    if (code == 187) return std::string("{\\b x}\\par ");
    if (code >= 100 && code <= 899) return "v" + std::to_string(code) + "{\\}";
    return std::nullopt;
  }
  std::string HistoryValue(char letter, int k) const override {
    return std::string(1, letter) + std::to_string(k) + "\xC3\xA8";
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const valmor::FilledTemplate empty = valmor::FillTemplateBytes(bytes, EmptyValues());
  const valmor::FilledTemplate marked = valmor::FillTemplateBytes(bytes, MarkedValues());
  if (empty.faults != marked.faults) std::abort();
  const int lines = 1 + static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n') +
                                         std::count(bytes.begin(), bytes.end(), '\r'));
  for (const valmor::TemplateFault& fault : empty.faults) {
    if (fault.line < 1 || fault.line > lines || fault.code.size() > 3) std::abort();
    valmor::TemplateFaultMessage(fault, valmor::Language::German);
  }
  if (bytes.find('#') == std::string_view::npos && empty.bytes != bytes) std::abort();
  // Filling with empty values only removes bytes: what is left is a
  // subsequence of the template.
  std::size_t at = 0;
  for (char c : empty.bytes) {
    at = bytes.find(c, at);
    if (at == std::string_view::npos) std::abort();
    ++at;
  }
  return 0;
}
