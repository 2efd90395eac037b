/*
 * Builds what the entry page shows for a book entry and supplies the small rules its fields
 * follow. OpenEntry reads the stored entry and fills an EntryPage: the display code, the heading
 * and own short text through CodeTexts, both currencies through PricesOf, and the calculation
 * lines with values resolved against the book's other entries by BookEntryQuantities. NewEntryPage
 * starts a blank page, and PriceSharedByCode and AskSaveChanges serve the page while it is edited.
 */
#include "accounting/entry_page.h"

#include "accounting/book_entry_quantities.h"
#include "accounting/book_messages.h"
#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"

namespace valmor::accounting {

EntryPrices PricesOf(bool bookEuro, double price, double quantity) {
  EntryPrices prices;
  prices.lire = ToCurrency(bookEuro, false, price);
  prices.euro = ToCurrency(bookEuro, true, price);
  // Totals multiply before converting, so price 10 and quantity 2.5 convert 25 as a whole rather
  // than scaling a converted price.
  prices.lireTotal = ToCurrency(bookEuro, false, price * quantity);
  prices.euroTotal = ToCurrency(bookEuro, true, price * quantity);
  return prices;
}

double TypedPriceInBookCurrency(bool bookEuro, bool typedEuro, double typed) {
  // The arguments run the other way from PricesOf: from the typed field's currency into the book
  // currency.
  return ToCurrency(typedEuro, bookEuro, typed);
}

void CodeTexts(BookContext& context, std::string_view storageCode, std::string& unit,
               std::string& text) {
  // The archive kind is discarded here; this overload serves callers that need only unit and text.
  store::TextKind kind = store::TextKind::kNone;
  CodeTexts(context, storageCode, unit, text, kind);
}

void CodeTexts(BookContext& context, std::string_view storageCode, std::string& unit,
               std::string& text, store::TextKind& kind) {
  const Language language = Languages().textLanguage;
  std::string heading;
  const int deepest = DeepestLevel(storageCode);
  // A positive deepest level gives the heading code by truncating the code to that level; its
  // short text leads the page text.
  if (deepest > 0) {
    const std::string headingCode = TruncateCode(storageCode, deepest, CodeForm::kStorage);
    if (const auto shown = context.texts.ReadShown(headingCode, language, kind))
      heading = language == Language::German ? shown->shortGerman : shown->shortItalian;
  }
  std::string own;
  // Cleared so that a code with no text leaves the unit empty rather than keeping the caller's old
  // value.
  unit.clear();
  if (const auto shown = context.texts.ReadShown(storageCode, language, kind)) {
    own = language == Language::German ? shown->shortGerman : shown->shortItalian;
    unit = language == Language::German ? shown->unitGerman : shown->unitItalian;
  }
  // The line break is always there, so a code without a heading still reads "\r\n" followed by its
  // own text.
  text = heading + "\r\n" + own;
}

std::vector<std::string> EditedLines(const EntryPage& page) {
  std::vector<std::string> lines;
  for (const auto& line : page.lines) lines.push_back(line.text);
  // A line editor always gets at least one line to edit.
  if (lines.empty()) lines.emplace_back();
  return lines;
}

std::optional<EntryPage> OpenEntry(BookContext& context, int number) {
  store::TMsbu entry;
  if (!context.books.ReadEntry(context.book, number, true, entry)) return std::nullopt;
  EntryPage page;
  page.number = number;
  page.date = entry.date;
  page.displayCode = CodeToDisplay(entry.code);
  CodeTexts(context, entry.code, page.unit, page.text);
  page.price = entry.price;
  page.quantity = entry.quantity;
  page.prices = PricesOf(context.books.Euro(0), entry.price, entry.quantity);
  BookEntryQuantities quantities(context.books, context.book);
  // The entry's number is passed as the own code, the same form DraftOwnCode uses when the entry
  // is saved.
  page.lines = estimate::CalculationViewLines(entry.lines, std::to_string(number), &quantities);
  page.priceReadOnly = context.books.UsedMoreThanOnce(entry.code, context.book, 0);
  page.recordNumber = entry.recordNumber;
  return page;
}

EntryPage NewEntryPage(BookContext& context, int number) {
  EntryPage page;
  page.number = number;
  // With no readable newest entry the date stays at its default.
  if (const auto last = context.books.LastEntry(context.book, 0)) page.date = last->date;
  page.lines.push_back({});
  return page;
}

bool PriceSharedByCode(BookContext& context, std::string_view storageCode, long ownRecord) {
  store::TMsbu entry;
  entry.code = std::string(storageCode);
  // The walk starts at the first record of the code and stops at the first other code. For a new
  // entry, ownRecord is kAppendRecord, so any stored entry of the code makes it shared.
  for (bool found = context.books.WalkByCode(store::TMsbuDB::WalkFrom::kCode, context.book, entry);
       found && entry.code == storageCode;
       found =
           context.books.WalkByCode(store::TMsbuDB::WalkFrom::kNextAfter, context.book, entry)) {
    if (entry.recordNumber != ownRecord) return true;
  }
  return false;
}

bool AskSaveChanges(Interaction& ui) {
  // Yes is the default answer, so pressing Enter keeps the edited work.
  return ui.Confirm(UiText(messages::kSaveChanges), true, Interaction::DefaultAnswer::kYes);
}

}  // namespace valmor::accounting
