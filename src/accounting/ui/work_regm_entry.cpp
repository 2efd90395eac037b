// The list editor's entry page: the position data of one entry (name, code,
// price), then its dated quantities, typed in an input line with a month
// calendar beside it. The checks and the saving are the list's logic.
#include <QKeyEvent>
#include <QTreeView>
#include <algorithm>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "accounting/entry_page.h"
#include "accounting/regm_list.h"
#include "accounting/regm_messages.h"
#include "accounting/regm_texts.h"
#include "accounting/ui/work_regm_mask.h"
#include "estimate/ui/work_mask_parts.h"
#include "foundation/active_code_structure.h"
#include "foundation/bilingual.h"
#include "foundation/formatting.h"
#include "platform/widgets/entry_field.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/translate_form.h"
#include "platform/widgets/tree_list.h"
#include "texts/ui/suche_t_mask.h"
#include "texts/ui/upper_case_field.h"

namespace valmor::accounting {
namespace {

using estimate::AddLabelledField;

// Position of the entry page in the page stack. It follows the list page at 0, and OnEntryPage
// tests for this index.
constexpr int kEntryPage = 1;
constexpr int kPairColDate = 0;
constexpr int kPairColWeekday = 1;
constexpr int kPairColQuantity = 2;
constexpr int kPairHiddenKey = 0;  // "yyyy/mm/dd"

// CalendarDate and QDate convert field by field; a "none" date becomes a null QDate.
CalendarDate DateOf(const QDate& date) { return {date.year(), date.month(), date.day()}; }
QDate QDateOf(const CalendarDate& date) {
  return date.IsNone() ? QDate() : QDate(date.year, date.month, date.day);
}

// Amounts go through FormatNumber; callers pass 0 decimals for lire and 2 for euro.
QString Amount(double value, int decimals) {
  return QString::fromStdString(FormatNumber(value, decimals));
}

}  // namespace

// Lays out the position data in a grid (name on row 0, code and unit on 1, prices on 2, totals on
// 3), then the read-only text, then the dated quantities with the input line and calendar. The
// page is added to pages_ after the list page, so it lands at kEntryPage only while the
// constructor builds the list page first.
void TWorkRegmMask::BuildEntryPage() {
  auto* page = new QWidget(pages_);
  page->setObjectName("PageRegie");
  auto* layout = new QVBoxLayout(page);
  auto* grid = new QGridLayout;
  layout->addLayout(grid);
  name_ = AddLabelledField(page, grid, 0, 0, "EditName", "Name#Nome", false);
  name_->setMaxLength(30);
  UpperCaseWhileTyping(name_);
  // The name's label is taken from its grid cell so OpenEntryPage can hide it together with the
  // field on rental lists.
  nameLabel_ = qobject_cast<QLabel*>(grid->itemAtPosition(0, 0)->widget());
  code_ = AddLabelledField(page, grid, 1, 0, "EditKode", "Kode#Codice", false);
  code_->setMaxLength(20);
  UpperCaseWhileTyping(code_);
  unit_ = AddLabelledField(page, grid, 1, 2, "EditUnit", "Masseinheit#Unità di misura", true);
  priceLire_ = AddLabelledField(page, grid, 2, 0, "EditPreisLit", "Preis Lit.#Prezzo Lit.", false);
  priceEuro_ = AddLabelledField(page, grid, 2, 2, "EditPreisEuro", "Preis Euro#Prezzo Euro", false);
  totalLire_ = AddLabelledField(page, grid, 3, 0, "EditGesamtLit", "Gesamt Lit.#Totale Lit.", true);
  totalEuro_ =
      AddLabelledField(page, grid, 3, 2, "EditGesamtEuro", "Gesamt Euro#Totale Euro", true);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  text_ = new QPlainTextEdit(page);
  text_->setObjectName("MemoText");
  text_->setReadOnly(true);
  text_->setMaximumHeight(80);
  layout->addWidget(text_);

  auto* lower = new QHBoxLayout;
  layout->addLayout(lower, 1);
  pairs_ = new TTreeList(page);
  pairs_->setObjectName("ListMessungen");
  pairs_->SetColumns(estimate::ColumnsOf("Datum#Data£Tag#Giorno£Menge#Quantità", {100, 110, 100},
                                         kPairColQuantity));
  pairs_->SetFooter(kPairColWeekday, FooterCaption("Gesamt: #Totale: "));
  // The quantity footer is computed from quantities_ each time it is drawn, not summed from the
  // rows shown.
  pairs_->SetFooter(kPairColQuantity, TFooterCell{"", [this](const TTreeRows&) {
                                                    return FormatQuantity(quantities_.Total());
                                                  }});
  lower->addWidget(pairs_, 1);
  auto* input = new QVBoxLayout;
  lower->addLayout(input);
  auto* line = new QGridLayout;
  input->addLayout(line);
  auto* dateLabel = new QLabel(page);
  SetHint(dateLabel, "Datum#Data");
  date_ = new QDateEdit(page);
  date_->setObjectName("EditDatum");
  date_->setDisplayFormat("dd/MM/yyyy");
  SetHint(date_, "Datum#Data");
  weekday_ = new QLabel(page);
  weekday_->setObjectName("LabelTag");
  line->addWidget(dateLabel, 0, 0);
  line->addWidget(date_, 0, 1);
  line->addWidget(weekday_, 0, 2);
  // Enter in the quantity inserts the row (a plain field: entry fields
  // take Enter to move on).
  auto* quantityLabel = new QLabel(page);
  SetHint(quantityLabel, "Menge#Quantità");
  quantity_ = new QLineEdit(page);
  quantity_->setObjectName("EditMenge");
  SetHint(quantity_, "Menge#Quantità");
  line->addWidget(quantityLabel, 1, 0);
  line->addWidget(quantity_, 1, 1);
  insert_ = new QPushButton(page);
  insert_->setObjectName("ButtonEinfuegen");
  // Without auto-default the buttons do not catch Enter; Enter in the quantity is handled through
  // returnPressed instead.
  insert_->setAutoDefault(false);
  SetHint(insert_, "&Einfügen#&Inserire");
  ignore_ = new QPushButton(page);
  ignore_->setObjectName("ButtonIgnorieren");
  ignore_->setAutoDefault(false);
  SetHint(ignore_, "&Ignorieren#&Ignorare");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(insert_);
  buttons->addWidget(ignore_);
  input->addLayout(buttons);
  calendar_ = new QCalendarWidget(page);
  calendar_->setObjectName("Kalender");
  calendar_->setFirstDayOfWeek(Qt::Monday);
  input->addWidget(calendar_);
  input->addStretch(1);
  pages_->addWidget(page);

  connect(name_, &QLineEdit::editingFinished, this, &TWorkRegmMask::NameLeft);
  connect(code_, &QLineEdit::editingFinished, this, [this] { CodeLeft(); });
  connect(priceLire_, &QLineEdit::editingFinished, this, [this] { PriceLeft(false); });
  connect(priceEuro_, &QLineEdit::editingFinished, this, [this] { PriceLeft(true); });
  // Keeps the weekday label and the calendar in step with the date edit. The comparison avoids
  // setting the calendar to the date it already shows.
  connect(date_, &QDateEdit::dateChanged, this, [this](const QDate& date) {
    weekday_->setText(QString::fromStdString(DatedRowWeekday(DateOf(date))));
    if (calendar_->selectedDate() != date) calendar_->setSelectedDate(date);
  });
  // A calendar click moves on to the quantity with its text selected, so the next number typed
  // replaces the old one.
  connect(calendar_, &QCalendarWidget::clicked, this, [this](const QDate& date) {
    date_->setDate(date);
    quantity_->setFocus();
    quantity_->selectAll();
  });
  connect(quantity_, &QLineEdit::returnPressed, this, &TWorkRegmMask::InsertOrModifyRow);
  connect(insert_, &QPushButton::clicked, this, &TWorkRegmMask::InsertOrModifyRow);
  connect(ignore_, &QPushButton::clicked, this, &TWorkRegmMask::ResetInputLine);
  connect(pairs_, &TTreeList::NodeActivated, this, [this](TTreeNode*) { LoadFocusedRow(); });
  // Delete alone removes no row: Shift+Delete does (eventFilter).
  connect(pairs_, &TTreeList::DeletePressed, this, [this] { interaction_.Beep(); });
  pairs_->View()->installEventFilter(this);
}

// Shift+Delete on the dated rows' view is consumed here, so nothing else handles it. Every other
// event goes on to QDialog.
bool TWorkRegmMask::eventFilter(QObject* watched, QEvent* event) {
  if (watched == pairs_->View() && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ShiftModifier)) {
      RemoveFocusedRow();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Starts from empty page data and no quantities and opens straight into position-data editing. A
// daywork entry starts at its name, a rental entry at its code.
void TWorkRegmMask::NewEntry() {
  page_ = RegmEntryPage{};
  quantities_.Load({});
  OpenEntryPage();
  SetPositionData(true);
  (regm_.Daywork() ? name_ : code_)->setFocus();
}

// Does nothing when no row is focused or OpenRegmEntry finds nothing; that call also loads
// quantities_. The entry opens with its position data locked and the cursor in the quantity, ready
// for rows.
void TWorkRegmMask::OpenFocusedEntry() {
  const std::string key = FocusedKey();
  if (key.empty()) return;
  const auto page = OpenRegmEntry(regm_, key, quantities_);
  if (!page) return;
  page_ = *page;
  OpenEntryPage();
  SetPositionData(false);
  quantity_->setFocus();
}

// loading_ makes the editingFinished handlers return early while the fields are filled, so filling
// is not taken for typing; changed_ is cleared only after that. savedPositionData_ is the snapshot
// IgnorePositionData goes back to.
void TWorkRegmMask::OpenEntryPage() {
  loading_ = true;
  name_->setText(QString::fromStdString(page_.name));
  shownCode_ = page_.storageCode;
  code_->setText(shownCode_.empty() ? QString() : QString::fromStdString(CodeToDisplay(shownCode_)));
  unit_->setText(QString::fromStdString(page_.unit));
  text_->setPlainText(QString::fromStdString(page_.text));
  name_->setVisible(regm_.Daywork());
  nameLabel_->setVisible(regm_.Daywork());
  savedPositionData_ = page_;
  ResetInputLine();
  quantity_->clear();
  ShowRows();
  ShowPrices();
  pages_->setCurrentIndex(kEntryPage);
  loading_ = false;
  changed_ = false;
}

// The position fields and the dated-row input exclude each other: whichever group is being edited,
// the other is locked. The name is editable only on a new entry. Only the price field of the
// book's currency is editable: euro when regm_.Euro(), lire otherwise.
void TWorkRegmMask::SetPositionData(bool editing) {
  positionData_ = editing;
  const bool euro = regm_.Euro();
  name_->setReadOnly(!editing || !page_.IsNew());
  // The key of a stored rental entry is changed from the list only.
  code_->setReadOnly(!editing || (!page_.IsNew() && !regm_.Daywork()));
  priceEuro_->setReadOnly(!editing || !euro);
  priceLire_->setReadOnly(!editing || euro);
  for (QWidget* widget : std::initializer_list<QWidget*>{pairs_, date_, quantity_, insert_,
                                                          ignore_, calendar_})
    widget->setEnabled(!editing);
  ShowMenusOf(kEntryPage);
}

void TWorkRegmMask::EditPositionData() {
  if (!OnEntryPage() || positionData_) return;
  savedPositionData_ = page_;
  SetPositionData(true);
  // Focus goes to the name of a new daywork entry, else to the code when it may be changed, else
  // to the price field of the book's currency.
  QLineEdit* first = page_.IsNew() && regm_.Daywork() ? name_
                     : !code_->isReadOnly()          ? code_
                     : regm_.Euro()                  ? priceEuro_
                                                     : priceLire_;
  first->setFocus();
}

// Checks in order: the name (new daywork entries only, stored trimmed), then the code through
// CodeLeft, then the price in the book's currency. On a refusal the refused field gets focus again
// and position-data editing stays on.
bool TWorkRegmMask::AcceptPositionData() {
  if (!OnEntryPage() || !positionData_) return false;
  if (regm_.Daywork() && page_.IsNew()) {
    if (!CheckRegmName(regm_, name_->text().toStdString(), true)) {
      RefocusRefusedField(name_);
      return false;
    }
    page_.name = name_->text().trimmed().toStdString();
  }
  if (!CodeLeft()) {
    RefocusRefusedField(code_);
    return false;
  }
  PriceLeft(regm_.Euro());
  SetPositionData(false);
  quantity_->setFocus();
  return true;
}

void TWorkRegmMask::IgnorePositionData() {
  if (!OnEntryPage() || !positionData_) return;
  // A new entry without an accepted code has nothing to go back to.
  if (savedPositionData_.storageCode.empty()) {
    // The question is asked only when name or code hold text; with both empty the page closes at
    // once.
    const bool typed = !name_->text().trimmed().isEmpty() || !code_->text().trimmed().isEmpty();
    if (typed && !interaction_.Confirm(UiText(regm_messages::kIgnoreChanges), true)) return;
    changed_ = false;
    ShowPage(0);
    return;
  }
  // Restores the snapshot under loading_, so setting the texts back triggers no field checks.
  page_ = savedPositionData_;
  loading_ = true;
  name_->setText(QString::fromStdString(page_.name));
  shownCode_ = page_.storageCode;
  code_->setText(QString::fromStdString(CodeToDisplay(shownCode_)));
  unit_->setText(QString::fromStdString(page_.unit));
  text_->setPlainText(QString::fromStdString(page_.text));
  loading_ = false;
  ShowPrices();
  SetPositionData(false);
  quantity_->setFocus();
}

// Acts only while a new entry's name is being edited, since the name is read-only otherwise. An
// empty name is left for AcceptPositionData to refuse.
void TWorkRegmMask::NameLeft() {
  if (loading_ || !OnEntryPage() || !positionData_ || name_->isReadOnly()) return;
  if (name_->text().trimmed().isEmpty()) return;  // checked when accepted
  if (!CheckRegmName(regm_, name_->text().toStdString(), page_.IsNew())) {
    RefocusRefusedField(name_);
  }
}

// Returns whether an accepted code stands. When the code may not be edited, the answer is whether
// one was accepted before. On success the code is written back in display form, so leaving the
// field again compares equal and skips the check.
bool TWorkRegmMask::CodeLeft() {
  if (loading_ || !OnEntryPage()) return false;
  const QString typed = code_->text().trimmed();
  // The accepted code, unchanged, needs no second look (nor question).
  if (!shownCode_.empty() && typed == QString::fromStdString(CodeToDisplay(shownCode_)))
    return true;
  if (code_->isReadOnly() || !positionData_) return !shownCode_.empty();
  loading_ = true;  // the question below takes the focus away from the field
  const RegmCodeCheck check = CheckRegmCode(regm_, typed.toStdString(), page_.IsNew());
  loading_ = false;
  if (!check.ok) {
    RefocusRefusedField(code_);
    return false;
  }
  // An accepted code brings its unit, text and price with it, replacing what the page held.
  shownCode_ = check.storageCode;
  page_.storageCode = check.storageCode;
  code_->setText(QString::fromStdString(CodeToDisplay(shownCode_)));
  const RegmCodeShown shown = RegmCodeTextsOf(regm_, shownCode_);
  page_.unit = RegmDialogueUnit(regm_, shownCode_);
  page_.text = shown.text;
  unit_->setText(QString::fromStdString(page_.unit));
  text_->setPlainText(QString::fromStdString(shown.text));
  page_.price = check.price;
  changed_ = true;
  ShowPrices();
  return true;
}

// The typed amount is converted into the book's currency. changed_ is set only when that value
// differs from the stored price. ShowPrices then reformats both currency fields from it.
void TWorkRegmMask::PriceLeft(bool typedEuro) {
  if (loading_ || !OnEntryPage()) return;
  QLineEdit* field = typedEuro ? priceEuro_ : priceLire_;
  if (field->isReadOnly()) return;
  const double price = TypedPriceInBookCurrency(regm_.Euro(), typedEuro,
                                                ParseAmount(field->text().toStdString()));
  if (price != page_.price) changed_ = true;
  page_.price = price;
  ShowPrices();
}

// Unit price and totals are shown in both currencies, with the totals taken from
// quantities_.Total().
void TWorkRegmMask::ShowPrices() {
  const EntryPrices prices = PricesOf(regm_.Euro(), page_.price, quantities_.Total());
  priceLire_->setText(Amount(prices.lire, 0));
  priceEuro_->setText(Amount(prices.euro, 2));
  totalLire_->setText(Amount(prices.lireTotal, 0));
  totalEuro_->setText(Amount(prices.euroTotal, 2));
}

// Rows are rebuilt inside one TTreeRowsUpdate. Focus stays on the same index, clamped to the last
// row: with row 4 focused and three rows left, row 2 gets focus.
void TWorkRegmMask::ShowRows() {
  const int focused = pairs_->FocusedNode() ? pairs_->FocusedNode()->Index() : -1;
  TTreeRows& rows = pairs_->Rows();
  {
    TTreeRowsUpdate update(rows);
    rows.Clear();
    for (const DatedRow& row : quantities_.Rows()) {
      rows.Add()->FillNew({{kPairColDate, DatedRowDate(row.date)},
                           {kPairColWeekday, DatedRowWeekday(row.date)},
                           {kPairColQuantity, DatedRowQuantity(row.quantity)}},
                          {{kPairHiddenKey, DatedRowKey(row.date)}}, 'P');
    }
  }
  if (rows.TopCount() > 0 && focused >= 0)
    pairs_->SetFocusedNode(rows.Top(std::min(focused, rows.TopCount() - 1)));
  // The weekday label follows the input date, not the focused row.
  weekday_->setText(QString::fromStdString(DatedRowWeekday(InputDate())));
  ShowPrices();
}

// Sets both widgets; the date edit's handler also refreshes the weekday label.
void TWorkRegmMask::SetInputDate(const CalendarDate& date) {
  date_->setDate(QDateOf(date));
  calendar_->setSelectedDate(QDateOf(date));
}

CalendarDate TWorkRegmMask::InputDate() const { return DateOf(date_->date()); }

// An unreadable quantity beeps, shows a status text and keeps the cursor in the field. With
// modifiedRow_ set by LoadFocusedRow, the row at that index is modified and the input line goes
// back to insert mode. Otherwise the row is appended and the date moves to the next day.
void TWorkRegmMask::InsertOrModifyRow() {
  if (!OnEntryPage() || positionData_) return;
  const auto quantity = ReadTypedQuantity(quantity_->text().toStdString());
  if (!quantity) {
    interaction_.Beep();
    interaction_.SetStatusText(UiText(regm_messages::kNoQuantity));
    quantity_->setFocus();
    return;
  }
  const DatedRow row{InputDate(), *quantity};
  size_t at = 0;
  if (modifiedRow_ >= 0) {
    // at is the row's index as Modify reports it, or 0 when Modify reports none.
    at = quantities_.Modify(static_cast<size_t>(modifiedRow_), row).value_or(0);
    ResetInputLine();
  } else {
    at = quantities_.Append(row);
    // Consecutive days are typed one after the other.
    SetInputDate(NextDay(row.date));
  }
  changed_ = true;
  ShowRows();
  // Focus moves to that index only when a row stands there.
  if (static_cast<int>(at) < pairs_->Rows().TopCount())
    pairs_->SetFocusedNode(pairs_->Rows().Top(static_cast<int>(at)));
  quantity_->setFocus();
  quantity_->selectAll();
}

// Ignored while position data is edited or when the focused index lies beyond the stored rows.
// modifiedRow_ records the index, so the next InsertOrModifyRow changes this row instead of
// appending; the button is relabelled to match.
void TWorkRegmMask::LoadFocusedRow() {
  const TTreeNode* node = pairs_->FocusedNode();
  if (node == nullptr || positionData_) return;
  const size_t index = static_cast<size_t>(node->Index());
  if (index >= quantities_.Rows().size()) return;
  const DatedRow& row = quantities_.Rows()[index];
  modifiedRow_ = static_cast<int>(index);
  SetInputDate(row.date);
  quantity_->setText(QString::fromStdString(DatedRowQuantity(row.quantity)));
  SetHint(insert_, "Ä&ndern#&Modificare");
  insert_->setText(UiPair("Ä&ndern", "&Modificare"));
  quantity_->setFocus();
  quantity_->selectAll();
}

// Beeps when no row is focused, when position data is being edited, or when Remove refuses. A
// pending modification is dropped because it names a row by index.
void TWorkRegmMask::RemoveFocusedRow() {
  const TTreeNode* node = pairs_->FocusedNode();
  if (node == nullptr || positionData_ || !quantities_.Remove(static_cast<size_t>(node->Index()))) {
    interaction_.Beep();
    return;
  }
  modifiedRow_ = -1;
  changed_ = true;
  ShowRows();
}

// Leaves modify mode and puts today's date in the input line.
void TWorkRegmMask::ResetInputLine() {
  modifiedRow_ = -1;
  SetInputDate(DateOf(QDate::currentDate()));
  SetHint(insert_, "&Einfügen#&Inserire");
  insert_->setText(UiPair("&Einfügen", "&Inserire"));
}

// Beeps when InsertRemembered adds nothing; otherwise the page is marked changed and the rows are
// redrawn.
void TWorkRegmMask::InsertLastRows() {
  if (!OnEntryPage()) return;
  if (!quantities_.InsertRemembered()) {
    interaction_.Beep();
    return;
  }
  changed_ = true;
  ShowRows();
}

// Uses pickCode_ when set, otherwise a TSucheTMask made on first use and also used by
// ChangeKeyClick. An empty choice leaves the field as it was. A chosen code goes through CodeLeft
// exactly like a typed one.
void TWorkRegmMask::PickEntryCode(store::TextKind kind) {
  if (!OnEntryPage() || !positionData_ || code_->isReadOnly()) return;
  const std::string current = code_->text().trimmed().toStdString();
  if (!pickCode_ && !picker_) picker_ = std::make_unique<TSucheTMask>(context_.texts, this);
  const std::string code =
      pickCode_ ? pickCode_(kind, current) : picker_->PickCode(true, kind, current);
  if (code.empty()) return;
  code_->setText(QString::fromStdString(code));
  CodeLeft();
}

// Does nothing without context_.pickPosition. The search starts at the typed code and offers
// positions only.
void TWorkRegmMask::PickEntryCodeFromEstimate() {
  if (!OnEntryPage() || !positionData_ || code_->isReadOnly() || !context_.pickPosition) return;
  estimate::TSearchRequest request;
  request.initialCode = code_->text().trimmed().toStdString();
  request.positionsOnly = true;
  const estimate::TPickedPosition picked = context_.pickPosition(request);
  if (!picked.accepted) return;
  code_->setText(QString::fromStdString(picked.code));
  CodeLeft();
}

// Open position data must be accepted first. After a successful save the editor returns to the
// list, reloads it and focuses the saved entry by its key: the name for daywork, the code for
// rental.
bool TWorkRegmMask::SaveEntryPage() {
  if (!OnEntryPage()) return false;
  if (positionData_ && !AcceptPositionData()) return false;
  if (!SaveRegmEntry(regm_, page_, quantities_)) {
    // What keeps the entry from being stored is among its position data.
    SetPositionData(true);
    (regm_.Daywork() && page_.IsNew() ? name_ : code_)->setFocus();
    return false;
  }
  changed_ = false;
  const std::string key = regm_.Daywork() ? page_.name : page_.storageCode;
  ShowPage(0);
  FillList();
  FocusKey(key);
  return true;
}

// With unsaved changes and a yes to saving, SaveEntryPage decides: the page closes only if the
// save succeeds. Otherwise the changes are dropped and the list page is shown.
void TWorkRegmMask::LeaveEntryPage() {
  if (!OnEntryPage()) return;
  if (changed_ && AskSaveChanges(interaction_)) {
    SaveEntryPage();
    return;
  }
  changed_ = false;
  ShowPage(0);
}

}  // namespace valmor::accounting
