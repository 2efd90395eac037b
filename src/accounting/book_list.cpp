#include "accounting/book_list.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "accounting/entry_page.h"
#include "accounting/entry_references.h"
#include "estimate/text_colours.h"
#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "foundation/rounding.h"

namespace valmor::accounting {
namespace {

struct CodeShown {
  std::string unit;
  std::string text;
  std::string codeCell;  // display code, line break, annotation
  int kind = static_cast<int>(store::TextKind::kNone);
  std::string kindText;
  // The price the code's last entry had, and its text.
  double price = 0;
  std::string priceText;
};

// What the rows show of a code, read once per code of the book, and the
// dates as shown, made once per date.
class CodeTextCache {
 public:
  explicit CodeTextCache(BookContext& context) : context_(context) {}
  CodeShown& Of(const std::string& code) {
    auto found = shown_.find(code);
    if (found != shown_.end()) return found->second;
    CodeShown shown;
    CodeTexts(context_, code, shown.unit, shown.text);
    shown.kind = static_cast<int>(context_.texts.ArchiveOf(code));
    shown.kindText = std::to_string(shown.kind);
    std::string annotation = context_.books.NewPrices().Label(code);
    if (annotation.empty()) annotation = context_.massen.SafetyLabel(code);
    shown.codeCell = CodeToDisplay(code) + "\r\n" + annotation;
    shown.priceText = FormatShownAmount(context_.books.Euro(0), shown.price);
    return shown_.emplace(code, std::move(shown)).first->second;
  }
  const std::string& Date(const CalendarDate& date) {
    const long key = (date.year * 100L + date.month) * 100L + date.day;
    auto found = dates_.find(key);
    if (found == dates_.end()) found = dates_.emplace(key, FormatUiDate(date)).first;
    return found->second;
  }

 private:
  BookContext& context_;
  std::unordered_map<std::string, CodeShown> shown_;
  std::unordered_map<long, std::string> dates_;
};

// The number right-aligned in five places ("%5d").
std::string NumberCell(int number) {
  if (number < 1 || number > 99999) {
    char text[16];
    std::snprintf(text, sizeof text, "%5d", number);
    return text;
  }
  std::string text(5, ' ');
  for (int i = 4; number > 0; --i, number /= 10) text[i] = static_cast<char>('0' + number % 10);
  return text;
}

// What a row shows of an entry: the entry without its lines, only the
// entries they refer to (" n m ").
struct RowEntry {
  int number = 0;
  CalendarDate date;
  double price = 0;
  double quantity = 0;
  std::string code;
  std::string references = " ";
};

RowEntry RowEntryOf(const store::TMsbu& entry) {
  RowEntry row{entry.number, entry.date, entry.price, entry.quantity, entry.code};
  for (const std::string& line : entry.lines) {
    if (line.find('[') == std::string::npos) continue;
    for (int n : ReferencedEntries(line)) row.references += std::to_string(n) + " ";
  }
  return row;
}

// Writes the entry's row; `fresh`: a row just added, with nothing in it yet.
double FillRow(BookContext& context, CodeTextCache& cache, TTreeNode& row, const RowEntry& entry,
               bool fresh) {
  CodeShown& shown = cache.Of(entry.code);
  const bool euro = context.books.Euro(0);
  const double total = ToShownCurrency(euro, entry.price * entry.quantity);
  if (entry.price != shown.price) {
    shown.price = entry.price;
    shown.priceText = FormatShownAmount(euro, entry.price);
  }
  const std::string number = NumberCell(entry.number);
  const std::string quantity = FormatQuantity(entry.quantity);
  const std::string amount = FormatShownAmount(euro, entry.price * entry.quantity);
  const std::string numberKey = std::to_string(entry.number);
  const std::string& references = entry.references;
  char exact[32];
  const auto written = std::to_chars(exact, exact + sizeof exact, total);
  const std::string_view totalKey(exact, static_cast<std::size_t>(written.ptr - exact));
  if (fresh) {
    row.FillNew({{kBookColNumber, number},
                 {kBookColDate, cache.Date(entry.date)},
                 {kBookColCode, shown.codeCell},
                 {kBookColText, shown.text},
                 {kBookColUnit, shown.unit},
                 {kBookColQuantity, quantity},
                 {kBookColPrice, shown.priceText},
                 {kBookColTotal, amount}},
                {{kBookHiddenStorageCode, entry.code},
                 {kBookHiddenSourceSlot, shown.kindText},
                 {kBookHiddenEntryNumber, numberKey},
                 {kBookHiddenReferences, references},
                 {kBookHiddenTotal, totalKey}},
                'P');
  } else {
    row.SetValues({number, cache.Date(entry.date), shown.codeCell, shown.text, shown.unit,
                   quantity, shown.priceText, amount});
    row.SetHidden(kBookHiddenStorageCode, entry.code);
    row.SetHidden(kBookHiddenSourceSlot, shown.kindText);
    row.SetHidden(kBookHiddenEntryNumber, numberKey);
    row.SetHidden(kBookHiddenReferences, references);
    row.SetHidden(kBookHiddenTotal, std::string(totalKey));
    row.SetKind('P');
  }
  row.SetColors(kBookColText, estimate::ArchiveTextColours(shown.kind));
  return total;
}

}  // namespace

double FillBookRows(BookContext& context, TTreeRows& rows) {
  TTreeRowsUpdate update(rows);
  rows.Clear();
  CodeTextCache cache(context);
  const auto last = context.books.LastEntry(context.book, 0);
  if (!last || last->number < 1) return 0;
  // One walk along the book, oldest first; the rows go newest first.
  std::vector<RowEntry> entries;
  entries.reserve(static_cast<std::size_t>(last->number));
  context.books.ReadEntries(context.book, 1, last->number, true,
                            [&entries](store::TMsbu& entry,
                                       const std::vector<FormulaResult>&, bool) {
                              entries.push_back(RowEntryOf(entry));
                              return true;
                            });
  double sum = 0;
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
    sum += FillRow(context, cache, *rows.Add(), *entry, true);
  return Round2(sum);
}

void SetBookRow(BookContext& context, TTreeNode& row, const store::TMsbu& entry) {
  CodeTextCache cache(context);
  FillRow(context, cache, row, RowEntryOf(entry), false);
}

std::optional<double> UpdateSavedBookRow(BookContext& context, TTreeRows& rows, int number) {
  store::TMsbu entry;
  if (!context.books.ReadEntry(context.book, number, true, entry)) return std::nullopt;
  const std::string key = std::to_string(number);
  const std::string mark = " " + key + " ";
  TTreeNode* row = nullptr;
  for (int i = 0; i < rows.TopCount(); ++i) {
    TTreeNode& other = *rows.Top(i);
    if (other.Hidden(kBookHiddenEntryNumber) == key) {
      row = &other;
    } else if (other.Hidden(kBookHiddenReferences).find(mark) != std::string::npos) {
      return std::nullopt;  // that entry's quantity follows this one
    }
  }
  if (row == nullptr) {
    // A new newest entry goes on top.
    const int newest =
        rows.TopCount() > 0 ? std::atoi(rows.Top(0)->Hidden(kBookHiddenEntryNumber).c_str()) : 0;
    if (number != newest + 1) return std::nullopt;
    row = rows.Insert(nullptr, 0);
  }
  CodeTextCache cache(context);
  FillRow(context, cache, *row, RowEntryOf(entry), false);
  // Summed as a fill sums, newest first.
  double sum = 0;
  for (int i = 0; i < rows.TopCount(); ++i) {
    const std::string& text = rows.Top(i)->Hidden(kBookHiddenTotal);
    double total = 0;
    std::from_chars(text.data(), text.data() + text.size(), total);
    sum += total;
  }
  return Round2(sum);
}

std::string BookFooterCaption() { return UiText("Gesamt: ", "Totale:"); }

}  // namespace valmor::accounting
