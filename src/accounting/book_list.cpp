#include "accounting/book_list.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unordered_map>

#include "accounting/entry_page.h"
#include "accounting/entry_references.h"
#include "estimate/text_colours.h"
#include "foundation/active_code_structure.h"
#include "foundation/dates.h"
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
};

// What the rows show of a code, read once per code of the book.
class CodeTextCache {
 public:
  explicit CodeTextCache(BookContext& context) : context_(context) {}
  const CodeShown& Of(const std::string& code) {
    auto found = shown_.find(code);
    if (found != shown_.end()) return found->second;
    CodeShown shown;
    CodeTexts(context_, code, shown.unit, shown.text);
    shown.kind = static_cast<int>(context_.texts.ArchiveOf(code));
    shown.kindText = std::to_string(shown.kind);
    std::string annotation = context_.books.NewPrices().Label(code);
    if (annotation.empty()) annotation = context_.massen.SafetyLabel(code);
    shown.codeCell = CodeToDisplay(code) + "\r\n" + annotation;
    return shown_.emplace(code, std::move(shown)).first->second;
  }
  // The codes read so far; they keep their places in memory when moved.
  std::unordered_map<std::string, CodeShown> Take() { return std::move(shown_); }

 private:
  BookContext& context_;
  // Its entries stay where they are while others are added: rows point to them.
  std::unordered_map<std::string, CodeShown> shown_;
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
  const CodeShown* shown = nullptr;  // the code's texts
  double total = 0;                  // "Gesamt" in the display currency
};

RowEntry RowEntryOf(const store::TMsbu& entry) {
  RowEntry row{entry.number, entry.date, entry.price, entry.quantity, entry.code};
  for (const std::string& line : entry.lines) {
    if (line.find('[') == std::string::npos) continue;
    for (int n : ReferencedEntries(line)) row.references += std::to_string(n) + " ";
  }
  return row;
}

// How the texts of the rows are written: the currencies and the dialogue
// language as they were when the list was filled.
struct RowFormat {
  bool euro = false;      // the book's amounts are in euro
  bool showEuro = false;  // the display currency
  Language language = Language::German;
};

RowFormat CurrentRowFormat(BookContext& context) {
  return {context.books.Euro(0), Display().showEuro, Languages().uiLanguage};
}

// Writes the entry's row (`entry.shown` and `entry.total` set); `fresh`: a
// row just added, with nothing in it yet.
void WriteRow(const RowFormat& format, TTreeNode& row, const RowEntry& entry, bool fresh) {
  const CodeShown& shown = *entry.shown;
  const std::string number = NumberCell(entry.number);
  const std::string date = FormatDate(format.language, entry.date);
  const std::string quantity = FormatQuantity(entry.quantity);
  const std::string price = FormatAmount(format.euro, format.showEuro, entry.price);
  const std::string amount =
      FormatAmount(format.euro, format.showEuro, entry.price * entry.quantity);
  const std::string numberKey = std::to_string(entry.number);
  char exact[32];
  const auto written = std::to_chars(exact, exact + sizeof exact, entry.total);
  const std::string_view totalKey(exact, static_cast<std::size_t>(written.ptr - exact));
  if (fresh) {
    row.FillNew({{kBookColNumber, number},
                 {kBookColDate, date},
                 {kBookColCode, shown.codeCell},
                 {kBookColText, shown.text},
                 {kBookColUnit, shown.unit},
                 {kBookColQuantity, quantity},
                 {kBookColPrice, price},
                 {kBookColTotal, amount}},
                {{kBookHiddenStorageCode, entry.code},
                 {kBookHiddenSourceSlot, shown.kindText},
                 {kBookHiddenEntryNumber, numberKey},
                 {kBookHiddenReferences, entry.references},
                 {kBookHiddenTotal, totalKey}},
                'P');
  } else {
    row.SetValues(
        {number, date, shown.codeCell, shown.text, shown.unit, quantity, price, amount});
    row.SetHidden(kBookHiddenStorageCode, entry.code);
    row.SetHidden(kBookHiddenSourceSlot, shown.kindText);
    row.SetHidden(kBookHiddenEntryNumber, numberKey);
    row.SetHidden(kBookHiddenReferences, entry.references);
    row.SetHidden(kBookHiddenTotal, std::string(totalKey));
    row.SetKind('P');
  }
  row.SetColors(kBookColText, estimate::ArchiveTextColours(shown.kind));
}

// The entries of a filled list, kept as values: a row's texts are written
// when the list first reads them (most rows of a long book are never shown).
class BookRowSource : public TRowSource {
 public:
  BookRowSource(BookContext& context, std::vector<RowEntry> entries)
      : format_(CurrentRowFormat(context)), entries_(std::move(entries)) {
    CodeTextCache cache(context);
    const std::string* lastCode = nullptr;
    const CodeShown* lastShown = nullptr;
    for (RowEntry& entry : entries_) {
      if (lastCode == nullptr || entry.code != *lastCode) {
        lastShown = &cache.Of(entry.code);
        lastCode = &entry.code;
      }
      entry.shown = lastShown;
      entry.total = ToCurrency(format_.euro, format_.showEuro, entry.price * entry.quantity);
    }
    codes_ = cache.Take();
  }
  const std::vector<RowEntry>& Entries() const { return entries_; }
  void Fill(std::size_t key, TTreeNode& row) const override {
    WriteRow(format_, row, entries_[key], true);
  }

 private:
  RowFormat format_;
  std::vector<RowEntry> entries_;
  std::unordered_map<std::string, CodeShown> codes_;  // what entries_ point to
};

// Writes the entry's row at once (a row saved or replaced).
void SetRowNow(BookContext& context, TTreeNode& row, const store::TMsbu& stored) {
  CodeTextCache cache(context);
  const RowFormat format = CurrentRowFormat(context);
  RowEntry entry = RowEntryOf(stored);
  entry.shown = &cache.Of(entry.code);
  entry.total = ToCurrency(format.euro, format.showEuro, entry.price * entry.quantity);
  WriteRow(format, row, entry, false);
}

}  // namespace

double FillBookRows(BookContext& context, TTreeRows& rows) {
  TTreeRowsUpdate update(rows);
  rows.Clear();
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
  auto source = std::make_shared<BookRowSource>(context, std::move(entries));
  rows.SetRowSource(source);
  double sum = 0;
  const std::vector<RowEntry>& kept = source->Entries();
  for (std::size_t key = kept.size(); key-- > 0;) {
    rows.Add()->FillOnDemand(key, 'P');
    sum += kept[key].total;
  }
  return Round2(sum);
}

void SetBookRow(BookContext& context, TTreeNode& row, const store::TMsbu& entry) {
  SetRowNow(context, row, entry);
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
  SetRowNow(context, *row, entry);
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
