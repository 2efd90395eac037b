/*
 * Gathers the rows of both comparison workbooks. CollectVariantRows walks two variants together,
 * one row per code, with quantity and price from each side. CollectMeasuredRows walks one variant,
 * adds the measured quantities up to a book from the books and the daywork and rental lists, and
 * can append the new prices. Both set the label filter in slot 0 before the walk and clear it
 * afterwards.
 */
#include "interchange/comparison_rows.h"

#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "store/massen_db.h"
#include "store/msbu_db.h"
#include "store/new_prices.h"
#include "store/regie_db.h"
#include "store/text_db.h"

namespace valmor::interchange {
namespace {

// Stands in for unreadable texts in the variant comparison; the cost comparison passes an empty
// text instead.
constexpr const char* kMissingText = "(----)";

struct Texts {
  std::string german, italian, unitItalian;
};

// The archive is chosen from the code itself; no archive, or an entry that cannot be read, gives
// nothing.
std::optional<Texts> ReadTexts(store::TTextDB& archives, const std::string& code) {
  const store::TextKind kind = archives.ArchiveOf(code);
  if (kind == store::TextKind::kNone) return std::nullopt;
  const auto text = archives.Read(code, kind);
  if (!text) return std::nullopt;
  return Texts{text->shortGerman, text->shortItalian, text->unitItalian};
}

// Only blanks are removed; a text made only of blanks gives an empty string.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

enum class Order { kGermanFirst, kItalianFirst };

// Column C and D of a code. Every row starts from nothing, so a text or
// unit that cannot be read never carries over from the row before.
void FillTexts(RowSources& s, const std::string& code, const std::string& safetyLabel,
               const std::string& missing, Order order, ComparisonRow& row) {
  Texts own{missing, missing, ""};
  if (auto read = ReadTexts(s.texts, code)) own = std::move(*read);
  std::string german, italian;
  // A code with a suffix gets its base heading's short text in front of its own, in each language.
  const std::string base = CodeWithoutSuffix(code, CodeForm::kStorage);
  if (!base.empty() && base != code) {
    if (auto heading = ReadTexts(s.texts, base)) {
      german = heading->german + " ";
      italian = heading->italian + " ";
    }
  }
  german += own.german;
  italian += own.italian;
  // A safety position's article column shows its label, so its code goes on its own line before
  // the Italian text.
  if (!safetyLabel.empty()) italian = CodeToDisplay(code) + "\n" + italian;
  row.text = order == Order::kGermanFirst ? german + "\n" + italian : italian + "\n" + german;
  row.unit = own.unitItalian;
}

std::string Article(const std::string& code, const std::string& safetyLabel) {
  return safetyLabel.empty() ? CodeToDisplay(code) : safetyLabel;
}

// J and K of the cost comparison.
void Measured(RowSources& s, const std::string& code, int book, ComparisonRow& row) {
  // Book totals come first. Then each open daywork or rental list adds its quantity, and its unit
  // price is used only if none came before. For example, book 10 at 5 plus daywork 2 at 6 gives 12
  // at 5.
  if (s.books && book > 0) {
    const store::CodeTotals totals = s.books->CodeTotalsUpTo(code, book, true);
    row.secondQuantity = totals.quantity;
    row.secondPrice = totals.unitPrice;
  }
  if (!s.lists || book <= 0) return;
  for (int slot : {s.dayworkSlot, s.rentalSlot}) {
    if (!s.lists->IsOpen(slot)) continue;
    const store::CodeTotals listed = s.lists->CodeTotalsInStatement(code, book, true, slot);
    if (listed.quantity > 0) {
      row.secondQuantity += listed.quantity;
      if (row.secondPrice == 0) row.secondPrice = listed.unitPrice;
    }
  }
}

}  // namespace

ComparisonRows CollectVariantRows(RowSources& s, int a, int b, const std::string& labels) {
  ComparisonRows out;
  if (!s.massen.SetLabelFilter(0, Trimmed(labels))) {
    out.status = RowsStatus::kLabelFilterError;
    return out;
  }
  s.massen.WalkStart(store::kWalkVariantA | store::kWalkVariantB, a, b, "/");
  int number = 0;
  bool walked = false;
  while (auto step = s.massen.WalkNext()) {
    // The walk ends at the first code that sorts after "Z".
    if (step->code > "Z") break;
    // Set before the reads, so a walk whose positions are all unreadable is still not reported as
    // finding none.
    walked = true;
    const std::string code = step->code;
    s.ui.SetStatusText(CodeToDisplay(code));
    std::optional<store::TMassen> first, second;
    bool failed = false;
    if (step->variants & store::kWalkVariantA) {
      first = s.massen.Read(code, a);
      failed = !first;
    }
    if (step->variants & store::kWalkVariantB) {
      second = s.massen.Read(code, b);
      failed = failed || !second;
    }
    // An unreadable position is reported and skipped; the numbering goes on without a gap.
    if (failed) {
      s.ui.ShowError("Position " + CodeToDisplay(code) + " nicht lesbar");
      continue;
    }
    ComparisonRow row;
    row.number = std::to_string(++number);
    const std::string label = s.massen.SafetyLabel(code);
    row.article = Article(code, label);
    FillTexts(s, code, label, kMissingText, Order::kGermanFirst, row);
    // A code found only in variant b gets 0 quantity and 0 price on the a side.
    row.quantity = first ? first->quantity : 0;
    row.price = first ? ToCurrency(first->euro, true, first->price) : 0;
    if (second) {
      row.secondQuantity = second->quantity;
      row.secondPrice = ToCurrency(second->euro, true, second->price);
    }
    out.rows.push_back(std::move(row));
    s.ui.LetPendingMessagesRun();
  }
  s.massen.SetLabelFilter(0, "");
  if (!walked) out.status = RowsStatus::kNoPosition;
  return out;
}

ComparisonRows CollectMeasuredRows(RowSources& s, int v, int book, const std::string& labels,
                                   bool newPrices) {
  ComparisonRows out;
  if (!s.massen.SetLabelFilter(0, Trimmed(labels))) {
    out.status = RowsStatus::kLabelFilterError;
    return out;
  }
  int number = 0;
  for (std::string code = s.massen.FirstCode(v); !code.empty(); code = s.massen.NextCode(code, v)) {
    s.ui.SetStatusText(CodeToDisplay(code));
    const auto position = s.massen.Read(code, v);
    // Unlike the variant walk, one unreadable position stops the whole collection and its code is
    // returned for the message.
    if (!position) {
      out.status = RowsStatus::kUnreadable;
      out.unreadableCode = code;
      break;
    }
    ComparisonRow row;
    row.number = std::to_string(++number);
    const std::string label = s.massen.SafetyLabel(code);
    row.article = Article(code, label);
    FillTexts(s, code, label, "", Order::kItalianFirst, row);
    row.quantity = position->quantity;
    row.price = ToCurrency(position->euro, true, position->price);
    Measured(s, code, book, row);
    out.rows.push_back(std::move(row));
    s.ui.LetPendingMessagesRun();
  }
  s.massen.SetLabelFilter(0, "");
  // New prices are appended only after a complete walk, when they were asked for, and when the
  // books are there.
  if (out.status != RowsStatus::kOk || !newPrices || !s.books) return out;
  store::TNewPrices& list = s.books->NewPrices();
  for (int i = 0; i < list.Count(); ++i) {
    const auto entry = list.Entry(i);
    if (!entry) continue;
    ComparisonRow row;
    row.newPrice = true;
    row.number = "NP " + std::to_string(entry->number);
    row.article = CodeToDisplay(entry->code);
    FillTexts(s, entry->code, "", "", Order::kItalianFirst, row);
    // New-price rows get only the measured side; their number reads like "NP 4".
    Measured(s, entry->code, book, row);
    out.rows.push_back(std::move(row));
  }
  return out;
}

}  // namespace valmor::interchange
