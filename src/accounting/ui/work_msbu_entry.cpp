// The measurement-book editor's entry page: one entry with its date, code,
// price and calculation lines. The lines are typed through the estimate's
// line editor, their references naming the book's other entries; the
// checks and the saving are the book's logic.
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "accounting/book_entry_quantities.h"
#include "accounting/book_list.h"
#include "accounting/copied_lines.h"
#include "accounting/entry_numbering.h"
#include "accounting/entry_page.h"
#include "accounting/ui/book_line_keys.h"
#include "accounting/ui/work_msbu_mask.h"
#include "estimate/ui/line_editor.h"
#include "estimate/ui/work_mask_parts.h"
#include "foundation/active_code_structure.h"
#include "foundation/bilingual.h"
#include "foundation/formatting.h"
#include "platform/widgets/entry_field.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/tree_list.h"
#include "texts/ui/suche_t_mask.h"
#include "texts/ui/upper_case_field.h"

namespace valmor::accounting {
namespace {

using estimate::AddLabelledField;

// The entry page is the second page added to pages_, after the list page, so its index is 1 in the
// stack.
constexpr int kEntryPage = 1;

// Converts between Qt dates and the book's CalendarDate; a CalendarDate that IsNone becomes a null
// QDate rather than an invalid year-month-day triple.
CalendarDate DateOf(const QDate& date) { return {date.year(), date.month(), date.day()}; }
QDate QDateOf(const CalendarDate& date) {
  return date.IsNone() ? QDate() : QDate(date.year, date.month, date.day);
}
CalendarDate Today() { return DateOf(QDate::currentDate()); }

QString Amount(double value, int decimals) {
  return QString::fromStdString(FormatNumber(value, decimals));
}

}  // namespace

// Builds the entry page and wires its fields; each field's editingFinished handler (CodeLeft,
// DateLeft, PriceLeft) checks one value as the user leaves it, and SaveEntryPage checks the whole
// draft again.
void TWorkMsbuMask::BuildEntryPage() {
  auto* page = new QWidget(pages_);
  page->setObjectName("PageMessung");
  auto* layout = new QVBoxLayout(page);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  auto* numberLabel = new QLabel(page);
  SetHint(numberLabel, "Nr.#No.");
  number_ = new QLabel(page);
  number_->setObjectName("EditNr");
  grid->addWidget(numberLabel, 0, 0);
  grid->addWidget(number_, 0, 1);
  auto* dateLabel = new QLabel(page);
  SetHint(dateLabel, "Datum#Data");
  date_ = new QDateEdit(page);
  date_->setObjectName("EditDatum");
  date_->setCalendarPopup(true);
  SetHint(date_, "Datum#Data");
  grid->addWidget(dateLabel, 0, 2);
  grid->addWidget(date_, 0, 3);
  code_ = AddLabelledField(page, grid, 1, 0, "EditKode", "Kode#Codice", false);
  // Code and unit lengths are capped here in the widget; the code is also upper-cased as it is
  // typed, so CheckEntryCode sees upper-case text.
  code_->setMaxLength(20);
  UpperCaseWhileTyping(code_);
  unit_ = AddLabelledField(page, grid, 1, 2, "EditUnit", "Maßeinheit#Unità", true);
  unit_->setMaxLength(10);
  priceLire_ = AddLabelledField(page, grid, 2, 0, "EditPreisLit", "Preis Lit.#Prezzo Lit.", false);
  priceEuro_ = AddLabelledField(page, grid, 2, 2, "EditPreisEuro", "Preis Euro#Prezzo Euro", false);
  // The two totals are read-only and are only written by ShowPrices.
  totalLire_ = AddLabelledField(page, grid, 3, 0, "EditGesamtLit", "Gesamt Lit.#Totale Lit.", true);
  totalEuro_ =
      AddLabelledField(page, grid, 3, 2, "EditGesamtEuro", "Gesamt Euro#Totale Euro", true);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);

  text_ = new QPlainTextEdit(page);
  text_->setObjectName("MemoText");
  text_->setReadOnly(true);
  text_->setMaximumHeight(90);
  layout->addWidget(text_);
  calc_ = new TTreeList(page);
  calc_->setObjectName("ListBerechnungen");
  layout->addWidget(calc_, 1);
  // The line editor edits the calculation lines shown in calc_; the first callback gives it the
  // entry's own code as the draft holds it, and the second always answers 0.
  lines_ = new estimate::TLineEditor(
      calc_, 560, 120, context_.massen, interaction_, [this] { return DraftOwnCode(draft_); },
      [] { return 0; }, this);
  calc_->SetFooter(0, FooterCaption("Gesamt: #Totale: "));
  // Each reference in a line is resolved against the other entries of the book currently edited,
  // so a resolver is made afresh for the current book_.book.
  lines_->SetResolver([this]() -> std::unique_ptr<QuantityResolver> {
    return std::make_unique<BookEntryQuantities>(context_.books, book_.book);
  });
  new TBookLineKeys(lines_, this);
  copyMode_ = new QCheckBox(page);
  copyMode_->setObjectName("CheckCopyMode");
  SetHint(copyMode_, "Kopier-&Modus#&Modalità copia");
  layout->addWidget(copyMode_);
  pages_->addWidget(page);

  connect(code_, &QLineEdit::editingFinished, this, &TWorkMsbuMask::CodeLeft);
  connect(date_, &QDateEdit::editingFinished, this, &TWorkMsbuMask::DateLeft);
  connect(date_, &QDateEdit::dateChanged, this, [this] {
    // Filling the date while an entry loads must not count as a user change, hence the loading_
    // guard.
    if (!loading_) changed_ = true;
  });
  connect(priceLire_, &QLineEdit::editingFinished, this, [this] { PriceLeft(false); });
  connect(priceEuro_, &QLineEdit::editingFinished, this, [this] { PriceLeft(true); });
  connect(lines_, &estimate::TLineEditor::Changed, this, &TWorkMsbuMask::LinesChanged);
  connect(copyMode_, &QCheckBox::toggled, this, [this](bool on) {
    lines_->SetCopyMode(on);
    // The entry menu's actions only work in copy mode, so they follow the check box.
    for (QAction* action : entryMenu_->actions()) action->setEnabled(on);
  });
}

// Starts a new entry after the last one; NextEntryNumber gives no number when the book can take no
// more entries, and then nothing happens.
void TWorkMsbuMask::AppendEntry() {
  const auto number = NextEntryNumber(book_);
  if (!number) return;
  draft_ = EntryDraft{};
  draft_.number = *number;
  // bounds_ holds the date range the new entry should keep, later used by DateLeft to warn about
  // dates out of order.
  bounds_ = AppendedEntryBounds(book_, Today());
  ShowEntry(false);
}

// Inserts a new entry that takes the focused row's number; with no focused row (number 0 or less)
// it falls back to appending.
void TWorkMsbuMask::InsertEntryBefore() {
  const int focused = FocusedNumber();
  if (focused <= 0) {
    AppendEntry();
    return;
  }
  if (!NextEntryNumber(book_)) return;  // a full book takes no further entry
  draft_ = EntryDraft{};
  draft_.number = focused;
  draft_.inserting = true;
  bounds_ = InsertedEntryBounds(book_, focused, Today());
  ShowEntry(true);
}

// Opens the focused row's entry for editing and fills the page from the stored entry.
void TWorkMsbuMask::OpenFocusedEntry() {
  const int number = FocusedNumber();
  if (number <= 0) return;
  const auto page = OpenEntry(book_, number);
  if (!page) return;
  draft_ = EntryDraft{};
  draft_.number = number;
  draft_.recordNumber = page->recordNumber;
  bounds_ = ExistingEntryBounds(book_, number, Today());
  // loading_ is set before ShowEntry and again after it, because ShowEntry clears loading_ at its
  // end while the fields below are still being filled.
  loading_ = true;
  ShowEntry(false);
  loading_ = true;
  // shownCode_ holds the storage form of the code, so that CodeLeft can tell whether a retyped
  // code really differs.
  shownCode_ = CodeToStorage(page->displayCode);
  code_->setText(QString::fromStdString(page->displayCode));
  date_->setDate(QDateOf(page->date));
  unit_->setText(QString::fromStdString(page->unit));
  text_->setPlainText(QString::fromStdString(page->text));
  draft_.price = page->price;
  lines_->Load(EditedLines(*page));
  // Only the field of the book currency can lock its price; the other field is already read-only
  // from ShowEntry.
  const bool euro = context_.books.Euro(0);
  (euro ? priceEuro_ : priceLire_)->setReadOnly(page->priceReadOnly);
  ShowPrices();
  loading_ = false;
  // changed_ is cleared last, since the setters above may have fired change handlers.
  changed_ = false;
  // An existing entry is opened to work on its lines: the calculation list
  // takes the focus, and its first line opens for editing with the timer.
  calc_->setFocus();
}

// Resets every field for a fresh draft and switches to the entry page; OpenFocusedEntry then
// overwrites the fields for an existing entry.
void TWorkMsbuMask::ShowEntry(bool inserting) {
  loading_ = true;
  const EntryPage page = NewEntryPage(book_, draft_.number);
  draft_.inserting = inserting;
  number_->setText(QString::number(draft_.number));
  date_->setDisplayFormat(CurrentUiLanguage() == Language::German ? "dd.MM.yyyy" : "dd/MM/yyyy");
  // The book suggests a date for this number; when it has none, today is shown.
  date_->setDate(page.date.IsNone() ? QDate::currentDate() : QDateOf(page.date));
  code_->clear();
  unit_->clear();
  text_->clear();
  shownCode_.clear();
  draft_.price = 0;
  const bool euro = context_.books.Euro(0);
  // Only the field of the book currency takes a price.
  priceEuro_->setReadOnly(!euro);
  priceLire_->setReadOnly(euro);
  // One empty line gives the editor a line to type into.
  lines_->Load({""});
  copyMode_->setChecked(lines_->CopyMode());
  ShowPrices();
  pages_->setCurrentIndex(kEntryPage);
  ShowPage(kEntryPage);
  loading_ = false;
  changed_ = false;
  // A new entry starts at its code, which it cannot be saved without.
  code_->setFocus();
  // The calculation list is ready for typing once the page shows.
  QTimer::singleShot(200, this, [this] {
    // After 200 ms the first calculation line opens, unless the code field still holds the focus;
    // for an opened entry calc_ has the focus, so the line opens.
    if (OnEntryPage() && !code_->hasFocus()) lines_->FocusLine(0, true);
  });
}

// Checks a typed code when the field is left and, when the code is new to the draft, loads its
// unit, text and price from the book.
void TWorkMsbuMask::CodeLeft() {
  if (loading_ || !OnEntryPage()) return;
  const QString typed = code_->text().trimmed();
  if (typed.isEmpty()) return;
  const CodeCheck check = CheckEntryCode(book_, typed.toStdString());
  // A refused code sends the focus back to the field and leaves the draft unchanged.
  if (!check.ok) {
    RefocusRefusedField(code_);
    return;
  }
  code_->setText(QString::fromStdString(CodeToDisplay(check.storageCode)));
  // Leaving the field with the same code again keeps a price the user may have typed.
  if (check.storageCode == shownCode_) return;
  shownCode_ = check.storageCode;
  std::string unit;
  std::string text;
  CodeTexts(book_, shownCode_, unit, text);
  unit_->setText(QString::fromStdString(unit));
  text_->setPlainText(QString::fromStdString(text));
  draft_.price = check.price;
  // A code the book holds already keeps the price of its entries.
  (context_.books.Euro(0) ? priceEuro_ : priceLire_)
      ->setReadOnly(PriceSharedByCode(book_, shownCode_, draft_.recordNumber));
  changed_ = true;
  ShowPrices();
}

// Tells whether the book currency's price field is open for typing.
bool TWorkMsbuMask::PriceEditable() const {
  return !(context_.books.Euro(0) ? priceEuro_ : priceLire_)->isReadOnly();
}

void TWorkMsbuMask::PickEntryCode(store::TextKind kind) {
  if (!OnEntryPage()) return;
  const std::string current = code_->text().trimmed().toStdString();
  // The text search dialog is made on first use and kept; when a pickCode_ function is set, it is
  // used instead and no dialog is made.
  if (!pickCode_ && !picker_) picker_ = std::make_unique<TSucheTMask>(context_.texts, this);
  const std::string code =
      pickCode_ ? pickCode_(kind, current) : picker_->PickCode(true, kind, current);
  if (!code.empty()) TakePickedCode(code);
}

// Puts a picked code into the field and runs the same check as leaving the field.
void TWorkMsbuMask::TakePickedCode(const std::string& code) {
  code_->setText(QString::fromStdString(code));
  CodeLeft();
  // An accepted code stands in its display form; picked, it marks the entry
  // changed even when it was the code shown before.
  if (!shownCode_.empty() && code_->text() == QString::fromStdString(CodeToDisplay(shownCode_)))
    changed_ = true;
}

// Warns when the date falls outside bounds_ by putting the focus back on the date field.
void TWorkMsbuMask::DateLeft() {
  if (loading_ || !OnEntryPage()) return;
  // Out of order is only a warning: the entry can still be saved.
  if (!CheckEntryDate(book_, DateOf(date_->date()), bounds_)) date_->setFocus();
}

// Takes a price typed in either currency field, converted to the book's currency, and redisplays
// both currencies and totals.
void TWorkMsbuMask::PriceLeft(bool typedEuro) {
  if (loading_ || !OnEntryPage()) return;
  QLineEdit* field = typedEuro ? priceEuro_ : priceLire_;
  if (field->isReadOnly()) return;
  const double typed = ParseAmount(field->text().toStdString());
  const double price =
      TypedPriceInBookCurrency(context_.books.Euro(0), typedEuro, typed);
  // Comparing before storing keeps changed_ false when the user leaves the field without altering
  // the value.
  if (price != draft_.price) changed_ = true;
  draft_.price = price;
  ShowPrices();
}

// Rewrites all four amount fields from the draft's price and the lines' quantity: lire with 0
// decimals and euro with 2.
void TWorkMsbuMask::ShowPrices() {
  const EntryPrices prices = PricesOf(context_.books.Euro(0), draft_.price, lines_->Quantity());
  priceLire_->setText(Amount(prices.lire, 0));
  priceEuro_->setText(Amount(prices.euro, 2));
  totalLire_->setText(Amount(prices.lireTotal, 0));
  totalEuro_->setText(Amount(prices.euroTotal, 2));
}

// Every edit of the lines changes the quantity, so the totals are recomputed even while loading.
void TWorkMsbuMask::LinesChanged() {
  if (!loading_) changed_ = true;
  ShowPrices();
}

// Saves the draft through the book's logic and returns to the list; on refusal the focus goes to
// the failing line, or else to the code, and the page stays open.
bool TWorkMsbuMask::SaveEntryPage() {
  if (!OnEntryPage()) return false;
  // A line still being typed is checked first; a refused one stays open.
  if (!lines_->CommitTyping()) return false;
  draft_.code = code_->text().trimmed().toStdString();
  draft_.date = DateOf(date_->date());
  draft_.lines = lines_->Lines();
  const EntrySaveResult result = SaveEntry(book_, draft_);
  if (!result.saved) {
    if (result.failingLine >= 0) {
      lines_->FocusLine(result.failingLine, false);
      calc_->setFocus();
    } else {
      code_->setFocus();
    }
    return false;
  }
  changed_ = false;
  ShowPage(0);
  // An entry no other one refers to changes only its own row; an insert
  // renumbers the book.
  const auto total = draft_.inserting
                         ? std::nullopt
                         : UpdateSavedBookRow(book_, list_->Rows(), result.entry.number);
  if (total) {
    bookTotal_ = *total;
    SetTotalFooter();
  } else {
    FillList();
  }
  FocusEntryRow(result.entry.number);
  return true;
}

// Handles leaving the entry page; when the user agrees to save, the page closes only if the save
// succeeds.
void TWorkMsbuMask::LeaveEntryPage() {
  if (!OnEntryPage()) return;
  // The line being typed counts as a change too.
  const bool typing = !lines_->CommitTyping();
  if (changed_ || typing) {
    if (AskSaveChanges(interaction_)) {
      SaveEntryPage();
      return;
    }
  }
  changed_ = false;
  ShowPage(0);
}

// Asks for an entry of any book, starting in the book picked last or else in the current one; a
// pickEntry_ function replaces the dialog, which is otherwise made on first use and kept.
std::optional<PickedMeasurement> TWorkMsbuMask::PickEntry() {
  const int start = lastPickedBook_ > 0 ? lastPickedBook_ : book_.book;
  if (pickEntry_) return pickEntry_(start);
  if (!entryPicker_) {
    entryPicker_ = std::make_unique<TPickMsbuMask>(
        TPickMsbuContext{context_.books, context_.massen, context_.texts, context_.projectCode},
        this);
  }
  return PickMeasurement(*entryPicker_, start);
}

void TWorkMsbuMask::PickEntryCodeFromBooks() {
  if (!OnEntryPage()) return;
  const auto picked = PickEntry();
  if (!picked) return;
  lastPickedBook_ = picked->book;
  store::TMsbu entry;
  // The code comes from the stored entry and is turned into its display form before it is checked.
  if (!context_.books.ReadEntry(picked->book, picked->number, true, entry)) return;
  TakePickedCode(CodeToDisplay(entry.code));
}

// Appends the calculation lines of a picked entry, converted for this book, with one empty line
// before and after them.
void TWorkMsbuMask::AppendLinesFromEntry() {
  if (!OnEntryPage()) return;
  // A line still being typed stays where it is, checked as usual.
  if (!lines_->CommitTyping()) return;
  const auto picked = PickEntry();
  if (!picked) return;
  lastPickedBook_ = picked->book;
  const auto copied = EntryLinesForBook(book_, picked->book, picked->number);
  if (!copied) return;
  std::vector<std::string> appended{""};
  appended.insert(appended.end(), copied->lines.begin(), copied->lines.end());
  appended.push_back("");
  lines_->InsertLines(appended, -1);
}

// Asks the estimate's position search for a position, starting from the typed code and the variant
// picked last; no search function or a cancelled search gives nothing.
std::optional<estimate::TPickedPosition> TWorkMsbuMask::PickPositionOfVariant() {
  if (!context_.pickPosition) return std::nullopt;
  estimate::TSearchRequest request;
  request.variant = lastPickedVariant_;
  request.initialCode = code_->text().trimmed().toStdString();
  request.positionsOnly = true;
  const estimate::TPickedPosition picked = context_.pickPosition(request);
  if (!picked.accepted) return std::nullopt;
  lastPickedVariant_ = picked.variant;
  return picked;
}

void TWorkMsbuMask::PickEntryCodeFromVariants() {
  if (!OnEntryPage()) return;
  if (const auto picked = PickPositionOfVariant()) TakePickedCode(picked->code);
}

// Appends the calculation lines of a picked estimate position; when they cannot be brought into
// this book, the editor only beeps.
void TWorkMsbuMask::AppendLinesFromPosition() {
  if (!OnEntryPage()) return;
  // A line still being typed stays where it is, checked as usual.
  if (!lines_->CommitTyping()) return;
  const auto picked = PickPositionOfVariant();
  if (!picked) return;
  const auto copied =
      PositionLinesForBook(book_, CodeToStorage(picked->code), picked->variant, "", true);
  if (!copied) {
    interaction_.Beep();
    return;
  }
  std::vector<std::string> appended{""};
  appended.insert(appended.end(), copied->lines.begin(), copied->lines.end());
  appended.push_back("");
  lines_->InsertLines(appended, -1);
}

}  // namespace valmor::accounting
