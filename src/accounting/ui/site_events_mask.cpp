/*
 * Lists a project's site events (handover, interruptions, resumptions and completion) and edits
 * one at a time on a stacked page. Load reads events_ from the project description file, and
 * BuildList turns them into sorted rows_. Choosing a row calls ShowRow, which fills the matching
 * page in view mode. Enter or a double click calls EditPage, which unlocks the page and snapshots
 * its values in before_. SavePage checks the page with the Check function for its kind, stores it
 * with the matching Store function and returns to the rebuilt list, while CancelPage asks before
 * dropping changes. filling_ keeps change handlers and list selection from reacting while code
 * fills widgets, and editing_ keeps out list use, printing and row changes during editing.
 */
#include "accounting/ui/site_events_mask.h"

#include <QCollator>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QMenuBar>
#include <QVBoxLayout>
#include <algorithm>

#include "accounting/ui/optional_date_edit.h"
#include "platform/widgets/entry_field.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/hinted_controls.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/status_panels.h"
#include "platform/widgets/translate_form.h"
#include "reports/template_project_data.h"

namespace valmor::accounting {
namespace {

// The length given to every place, works, authorisation and reason field.
constexpr int kTextLength = 120;

// A menu bar item whose caption starts empty; only its object name and hint are set here.
QAction* MenuItem(QMenuBar* menu, const char* name, const char* hint) {
  QAction* action = menu->addAction(QString());
  action->setObjectName(name);
  SetHint(action, hint);
  return action;
}

// The system's current date as a CalendarDate, used to preset new and empty dates.
CalendarDate Today() {
  const QDate today = QDate::currentDate();
  return {today.year(), today.month(), today.day()};
}

// A read-only field that can't take the focus, for values the dialog computes.
QLineEdit* DisplayField(QWidget* parent, const char* name, const char* hint) {
  auto* field = MakeHinted<QLineEdit>(parent, name, hint);
  field->setReadOnly(true);
  field->setFocusPolicy(Qt::NoFocus);
  return field;
}

// Adds "label field" rows to a page's grid.
class PageGrid {
 public:
  // row_ counts the rows added, so each Row goes below the previous one; End stretches the row
  // under the last so the fields stay at the top.
  explicit PageGrid(QWidget* page) : page_(page), grid_(new QGridLayout(page)) {}
  void Row(const char* hint, QWidget* field) {
    grid_->addWidget(MakeHintLabel(page_, hint), row_, 0);
    grid_->addWidget(field, row_++, 1);
  }
  void End() { grid_->setRowStretch(row_, 1); }

 private:
  QWidget* page_;
  QGridLayout* grid_;
  int row_ = 0;
};

}  // namespace

TconsegnaMask::TconsegnaMask(Context context, QWidget* parent)
    : TMaskDialog(parent), context_(std::move(context)) {
  setObjectName("TconsegnaMask");
  SetHint(this, "Bauabschnitte#S.A.L.");

  auto* menu = new QMenuBar(this);
  quit_ = MenuItem(menu, "Beenden", "&Beenden#&Fine");
  cancel_ = MenuItem(menu, "Abbrechen", "&Abbrechen#&Interrompere");
  save_ = MenuItem(menu, "Speichern", "&Speichern#&Salvare");
  connect(quit_, &QAction::triggered, this, &TconsegnaMask::reject);
  connect(cancel_, &QAction::triggered, this, &TconsegnaMask::CancelPage);
  print_ = MenuItem(menu, "Drucken", "&Drucken#&Stampa");
  connect(save_, &QAction::triggered, this, [this] { SavePage(); });
  connect(print_, &QAction::triggered, this, [this] { Print(); });

  list_ = new QTreeWidget(this);
  list_->setObjectName("ListEreignisse");
  list_->setColumnCount(2);
  list_->setRootIsDecorated(false);
  list_->setMinimumWidth(260);
  list_->installEventFilter(this);
  connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (item != nullptr && !filling_) ShowRow(list_->indexOfTopLevelItem(item));
  });
  connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { EditPage(); });

  pages_ = new QStackedWidget(this);
  // ShowPage uses a PageKind as the stack index, so the blank page and the handover, interruption,
  // resumption and completion pages are added in that enum's order.
  pages_->addWidget(new QWidget(pages_));  // no page

  auto* handover = new QWidget(pages_);
  PageGrid h(handover);
  handoverDate_ = MakeOptionalDateEdit(handover, "EdUbgDatum", "Datum#Data");
  duration_ = MakeHintedField(handover, "EdDauer", "Dauer#Durata", 6);
  // Whole days as typed (no thousands separator, which a number field would add).
  duration_->SetRules({"0", false, 0, -1});
  // Durations from 0 to 99999 days.
  duration_->setValidator(new QIntValidator(0, 99999, duration_));
  handoverEnd_ = MakeOptionalDateEdit(handover, "EdEnddatum", "Fertigstellung#Fine");
  placeGe_ = MakeHintedField(handover, "EdOrtGe", "Ort (dt)#Luogo (te)", kTextLength);
  placeIt_ = MakeHintedField(handover, "EdOrtIt", "(it)#(it)", kTextLength);
  worksGe_ = MakeHintedField(handover, "EdArbGe", "Arbeiten (dt)#Lavori (te)", kTextLength);
  worksIt_ = MakeHintedField(handover, "EdArbIt", "(it)#(it)", kTextLength);
  authorisationGe_ =
      MakeHintedField(handover, "EdErmGe", "Ermächtigung (dt)#Autorizzazione (te)", kTextLength);
  authorisationIt_ = MakeHintedField(handover, "EdErmIt", "(it)#(it)", kTextLength);
  h.Row("Datum#Data", handoverDate_);
  h.Row("Dauer#Durata", duration_);
  h.Row("Fertigstellung#Fine", handoverEnd_);
  h.Row("Ort (dt)#Luogo (te)", placeGe_);
  h.Row("(it)#(it)", placeIt_);
  h.Row("Arbeiten (dt)#Lavori (te)", worksGe_);
  h.Row("(it)#(it)", worksIt_);
  h.Row("Ermächtigung (dt)#Autorizzazione (te)", authorisationGe_);
  h.Row("(it)#(it)", authorisationIt_);
  h.End();
  pages_->addWidget(handover);

  auto* interruption = new QWidget(pages_);
  PageGrid i(interruption);
  interruptionMinute_ = MakeOptionalDateEdit(interruption, "EdNtbrDatum", "Heute#Oggi");
  suspendedFrom_ =
      MakeOptionalDateEdit(interruption, "EdNtbrHeute", "Einstellungsdatum#Data sospensione");
  reasonGe_ = MakeHintedField(interruption, "EdGrundGe", "Grund (dt)#Causa (te)", kTextLength);
  reasonIt_ = MakeHintedField(interruption, "EdGrundIt", "(it)#(it)", kTextLength);
  interruptionRemaining_ =
      DisplayField(interruption, "EdNtbrRest", "Verbleibende Tage#Giorni rimanenti");
  i.Row("Heute#Oggi", interruptionMinute_);
  i.Row("Einstellungsdatum#Data sospensione", suspendedFrom_);
  i.Row("Grund (dt)#Causa (te)", reasonGe_);
  i.Row("(it)#(it)", reasonIt_);
  i.Row("Verbleibende Tage#Giorni rimanenti", interruptionRemaining_);
  i.End();
  pages_->addWidget(interruption);

  auto* resumption = new QWidget(pages_);
  PageGrid r(resumption);
  resumptionMinute_ = MakeOptionalDateEdit(resumption, "EdWrdfDatum", "Heute#Oggi");
  resumedOn_ =
      MakeOptionalDateEdit(resumption, "EdWrdfHeute", "Wiederaufnahmedatum#Data ripresa");
  resumptionRemaining_ =
      DisplayField(resumption, "EdWrdfRest", "Verbleibende Tage#Giorni rimanenti");
  newEndDate_ =
      MakeOptionalDateEdit(resumption, "EdWrdfEnde", "Neues Enddatum#Nuova data di fine");
  r.Row("Heute#Oggi", resumptionMinute_);
  r.Row("Wiederaufnahmedatum#Data ripresa", resumedOn_);
  r.Row("Verbleibende Tage#Giorni rimanenti", resumptionRemaining_);
  r.Row("Neues Enddatum#Nuova data di fine", newEndDate_);
  r.End();
  pages_->addWidget(resumption);

  auto* completion = new QWidget(pages_);
  PageGrid c(completion);
  completion_ = MakeOptionalDateEdit(completion, "EdFrtgDatum", "Heute#Oggi");
  c.Row("Heute#Oggi", completion_);
  c.End();
  pages_->addWidget(completion);

  // Enter moves through a page's fields, its date fields included.
  for (TEntryField* field : pages_->findChildren<TEntryField*>()) MoveOnWithEnter(field);
  // The display-only fields never take the focus.
  for (QDateEdit* shown : {handoverEnd_, newEndDate_}) {
    shown->setReadOnly(true);
    shown->setFocusPolicy(Qt::NoFocus);
    shown->setButtonSymbols(QAbstractSpinBox::NoButtons);
  }
  // Changing the handover date or duration recomputes the end date, the suspension date recomputes
  // the remaining days, and the resumption date recomputes the new end date; each handler does
  // nothing while filling_ is set.
  connect(handoverDate_, &QDateEdit::dateChanged, this, &TconsegnaMask::HandoverChanged);
  connect(duration_, &QLineEdit::editingFinished, this, &TconsegnaMask::HandoverChanged);
  connect(suspendedFrom_, &QDateEdit::dateChanged, this, &TconsegnaMask::SuspensionChanged);
  connect(resumedOn_, &QDateEdit::dateChanged, this, &TconsegnaMask::ResumptionChanged);

  auto* body = new QHBoxLayout;
  body->addWidget(list_, 1);
  body->addWidget(pages_, 2);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menu);
  layout->addLayout(body, 1);
  layout->addWidget(StatusPanels());
  resize(760, 380);
  // The dialog opens in view mode: list active, quit and print shown, fields read-only.
  SetPageMode(false);
}

// Events are reloaded on every show, after the date fields are set to the dialogue language's
// format.
void TconsegnaMask::showEvent(QShowEvent* event) {
  TMaskDialog::showEvent(event);
  for (QDateEdit* edit : findChildren<QDateEdit*>()) ShowDatesInDialogueLanguage(edit);
  Load();
}

// Reads the events from the description file with the supplementary days, then returns to view
// mode with the blank page before the list is rebuilt.
void TconsegnaMask::Load() {
  events_ = LoadSiteEvents(ProfileFile(context_.description), context_.supplementaryDays);
  SetPageMode(false);
  ShowPage(kNoPage);
  BuildList();
}

// Builds rows_ from events_ and mirrors them in list_, storing each row's code under Qt::UserRole.
// filling_ keeps the selection changes from clear and add from calling ShowRow; the first row is
// then chosen and shown explicitly.
void TconsegnaMask::BuildList() {
  const Language language = CurrentUiLanguage();
  rows_ = SiteEventRows(events_, language);
  // Ascending by caption in the dialogue language's order ("Ü" with "U"),
  // whatever the system's locale; rows of one caption keep their order.
  const QCollator collator(
      QLocale(language == Language::German ? QLocale::German : QLocale::Italian));
  std::stable_sort(rows_.begin(), rows_.end(),
                   [&collator](const SiteEventRow& a, const SiteEventRow& b) {
                     return collator.compare(QString::fromStdString(a.caption),
                                             QString::fromStdString(b.caption)) < 0;
                   });
  filling_ = true;
  list_->clear();
  list_->setHeaderLabels(
      {QString::fromStdString(PickText("Projekt: ", "Progetto: ", language) +
                              context_.projectName),
       UiPair("Datum", "Data")});
  for (const SiteEventRow& row : rows_) {
    auto* item = new QTreeWidgetItem(list_);
    item->setText(0, QString::fromStdString(row.caption));
    item->setText(1, QString::fromStdString(FormatDate(language, row.date)));
    item->setData(0, Qt::UserRole, QString::fromStdString(row.Code()));
  }
  list_->resizeColumnToContents(0);
  filling_ = false;
  if (!rows_.empty()) {
    list_->setCurrentItem(list_->topLevelItem(0));
    ShowRow(0);
  }
}

// The codes of the rows in list order, which is BuildList's sorted order.
std::vector<std::string> TconsegnaMask::RowCodes() const {
  std::vector<std::string> codes;
  for (const SiteEventRow& row : rows_) codes.push_back(row.Code());
  return codes;
}

// Fills the page of row index in view mode and shows it; ignored during editing or for an index
// outside rows_. filling_ keeps the change handlers from recomputing what is being set. A new
// interruption or resumption row is shown with today's dates.
void TconsegnaMask::ShowRow(int index) {
  if (index < 0 || index >= static_cast<int>(rows_.size()) || editing_) return;
  shownRow_ = index;
  const SiteEventRow& row = rows_[index];
  filling_ = true;
  switch (row.kind) {
    case SiteRowKind::kHandover: {
      const SiteHandover& h = events_.handover;
      SetOptionalDate(handoverDate_, h.date);
      duration_->setText(QString::number(h.duration));
      SetOptionalDate(handoverEnd_, AddDays(h.date, h.duration));
      placeGe_->setText(QString::fromStdString(h.placeGe));
      placeIt_->setText(QString::fromStdString(h.placeIt));
      worksGe_->setText(QString::fromStdString(h.worksGe));
      worksIt_->setText(QString::fromStdString(h.worksIt));
      authorisationGe_->setText(QString::fromStdString(h.authorisationGe));
      authorisationIt_->setText(QString::fromStdString(h.authorisationIt));
      ShowPage(kHandoverPage);
      break;
    }
    case SiteRowKind::kInterruption: {
      interruption_ = row.number;
      SiteInterruption shown;
      // Before interruption n the remaining days are those after event n - 1, and a stored
      // interruption shows those after itself. For stored row number 2 that is
      // events_.interruptions[1] with RemainingDays(events_, 2), while a new row 3 also shows
      // RemainingDays(events_, 2).
      int remaining = RemainingDays(events_, row.number - 1);
      if (row.isNew) {
        shown.minuteDate = shown.suspendedFrom = Today();
      } else {
        shown = events_.interruptions[row.number - 1];
        remaining = RemainingDays(events_, row.number);
      }
      SetOptionalDate(interruptionMinute_, shown.minuteDate);
      SetOptionalDate(suspendedFrom_, shown.suspendedFrom);
      reasonGe_->setText(QString::fromStdString(shown.reasonGe));
      reasonIt_->setText(QString::fromStdString(shown.reasonIt));
      ShowRemaining(interruptionRemaining_, remaining);
      ShowPage(kInterruptionPage);
      break;
    }
    case SiteRowKind::kResumption: {
      resumption_ = row.number;
      SiteResumption shown;
      if (row.isNew) {
        shown.minuteDate = shown.resumedOn = Today();
      } else {
        shown = events_.resumptions[row.number - 1];
      }
      // Resumptions use the days remaining at number n whether new or stored, and the new end date
      // is the resumption date plus those days.
      const int remaining = RemainingDays(events_, row.number);
      SetOptionalDate(resumptionMinute_, shown.minuteDate);
      SetOptionalDate(resumedOn_, shown.resumedOn);
      ShowRemaining(resumptionRemaining_, remaining);
      SetOptionalDate(newEndDate_, AddDays(shown.resumedOn, remaining));
      ShowPage(kResumptionPage);
      break;
    }
    case SiteRowKind::kCompletion:
      SetOptionalDate(completion_, events_.completion);
      ShowPage(kCompletionPage);
      break;
  }
  filling_ = false;
}

// pageKind_ tells EditPage, SavePage and Print which page is shown.
void TconsegnaMask::ShowPage(PageKind kind) {
  pageKind_ = kind;
  pages_->setCurrentIndex(kind);
}

void TconsegnaMask::ShowRemaining(QLineEdit* field, int days) {
  field->setText(QString::number(days));
}

// Switches between view and edit mode. The list is disabled while editing, and cancel and save
// replace quit and print. Every entry and date field on the pages turns editable, except the
// computed end dates, which stay read-only.
void TconsegnaMask::SetPageMode(bool editing) {
  editing_ = editing;
  list_->setEnabled(!editing);
  quit_->setVisible(!editing);
  print_->setVisible(!editing);
  cancel_->setVisible(editing);
  save_->setVisible(editing);
  for (QLineEdit* field : pages_->findChildren<TEntryField*>()) field->setReadOnly(!editing);
  for (QDateEdit* field : pages_->findChildren<QDateEdit*>()) {
    const bool displayOnly = field == handoverEnd_ || field == newEndDate_;
    field->setReadOnly(!editing || displayOnly);
  }
}

// Prints the document that SiteEventDocument gives for the shown page and language; returns false
// during editing or when the page has none. The resumption page passes resumption_ and every other
// page interruption_. The template's events are built with the last shown interruption and
// resumption numbers.
bool TconsegnaMask::Print() {
  if (editing_) return false;
  const int number = pageKind_ == kResumptionPage ? resumption_ : interruption_;
  const auto document = SiteEventDocument(pageKind_, number, CurrentUiLanguage());
  if (!document) return false;
  TemplateData data = LoadPrintData(context_.printing);
  data.events = SiteEventsForTemplate(events_, interruption_, resumption_);
  return PrintSiteDocument(context_.printing, *document, data, this);
}

// Starts editing the shown page; nothing happens while editing or on the blank page.
void TconsegnaMask::EditPage() {
  if (editing_ || pageKind_ == kNoPage) return;
  filling_ = true;
  // A page without its date starts from today's.
  if (pageKind_ == kHandoverPage && OptionalDate(handoverDate_).IsNone()) {
    SetOptionalDate(handoverDate_, Today());
    // filling_ is set, so HandoverChanged ignores the preset date and the end is computed here
    // from the shown duration.
    SetOptionalDate(handoverEnd_, AddDays(Today(), duration_->text().toInt()));
  }
  if (pageKind_ == kCompletionPage && OptionalDate(completion_).IsNone()) {
    SetOptionalDate(completion_, Today());
  }
  filling_ = false;
  SetPageMode(true);
  // Taken after the presets, so a preset date alone doesn't make CancelPage ask.
  before_ = PageValues();
  // The focus goes to the page's first date field.
  QWidget* first = pageKind_ == kHandoverPage       ? static_cast<QWidget*>(handoverDate_)
                   : pageKind_ == kInterruptionPage ? interruptionMinute_
                   : pageKind_ == kResumptionPage   ? resumptionMinute_
                                                    : completion_;
  first->setFocus();
}

// Collects the entry field texts, then the dates in ISO form, of the shown page; the same page
// gives the same order, so CancelPage can compare two calls.
std::vector<QString> TconsegnaMask::PageValues() const {
  std::vector<QString> values;
  QWidget* page = pages_->currentWidget();
  for (QLineEdit* field : page->findChildren<TEntryField*>()) values.push_back(field->text());
  for (QDateEdit* field : page->findChildren<QDateEdit*>()) {
    values.push_back(field->date().toString(Qt::ISODate));
  }
  return values;
}

// A duration that isn't a number reads as 0; the end date is derived from date and duration, not
// read from its field.
SiteHandover TconsegnaMask::HandoverOfPage() const {
  SiteHandover h;
  h.date = OptionalDate(handoverDate_);
  h.duration = duration_->text().trimmed().toInt();
  h.endDate = AddDays(h.date, h.duration);
  h.placeGe = placeGe_->text().toStdString();
  h.placeIt = placeIt_->text().toStdString();
  h.worksGe = worksGe_->text().toStdString();
  h.worksIt = worksIt_->text().toStdString();
  h.authorisationGe = authorisationGe_->text().toStdString();
  h.authorisationIt = authorisationIt_->text().toStdString();
  return h;
}

SiteInterruption TconsegnaMask::InterruptionOfPage() const {
  SiteInterruption in;
  in.minuteDate = OptionalDate(interruptionMinute_);
  in.suspendedFrom = OptionalDate(suspendedFrom_);
  in.reasonGe = reasonGe_->text().toStdString();
  in.reasonIt = reasonIt_->text().toStdString();
  // The remaining days are read back from the display field as ShowRow or SuspensionChanged set
  // them.
  in.remainingDays = interruptionRemaining_->text().toInt();
  return in;
}

SiteResumption TconsegnaMask::ResumptionOfPage() const {
  SiteResumption re;
  re.minuteDate = OptionalDate(resumptionMinute_);
  re.resumedOn = OptionalDate(resumedOn_);
  // The new end date is recomputed from the resumption date and the displayed remaining days.
  re.newEndDate = AddDays(re.resumedOn, resumptionRemaining_->text().toInt());
  return re;
}

// Keeps the shown end date at handover date plus duration; SavePage also calls it so the end
// matches the final duration.
void TconsegnaMask::HandoverChanged() {
  if (filling_) return;
  SetOptionalDate(handoverEnd_,
                  AddDays(OptionalDate(handoverDate_), duration_->text().trimmed().toInt()));
}

// Shows the days that would remain if interruption interruption_ started on the typed date.
void TconsegnaMask::SuspensionChanged() {
  if (filling_) return;
  ShowRemaining(interruptionRemaining_,
                RemainingDaysIfSuspended(events_, interruption_, OptionalDate(suspendedFrom_)));
}

void TconsegnaMask::ResumptionChanged() {
  if (filling_) return;
  SetOptionalDate(newEndDate_, AddDays(OptionalDate(resumedOn_),
                                       resumptionRemaining_->text().toInt()));
}

// Applies each field's leave rules first so the values are in final form, refreshes the handover
// end, then checks the page with the Check function of its kind before writing it. A refusal or a
// failed write shows a message and keeps the page in edit mode. Success returns to view mode with
// the rebuilt list. Returns false outside editing and on the blank page.
bool TconsegnaMask::SavePage() {
  if (!editing_) return false;
  for (TEntryField* field : pages_->currentWidget()->findChildren<TEntryField*>()) {
    field->ApplyLeaveRules();
  }
  HandoverChanged();
  std::optional<TextPair> refusal;
  switch (pageKind_) {
    case kHandoverPage:
      refusal = CheckHandover(events_, HandoverOfPage());
      break;
    case kInterruptionPage:
      refusal = CheckInterruption(events_, interruption_, InterruptionOfPage());
      break;
    case kResumptionPage:
      refusal = CheckResumption(events_, resumption_, ResumptionOfPage());
      break;
    case kCompletionPage:
      refusal = CheckCompletion(events_, OptionalDate(completion_));
      break;
    case kNoPage:
      return false;
  }
  if (refusal) {
    ShowError(this, UiPair(*refusal));
    return false;
  }
  // The description file is opened only after the check passed.
  ProfileFile file(context_.description);
  bool written = false;
  switch (pageKind_) {
    case kHandoverPage:
      written = StoreHandover(file, events_, HandoverOfPage());
      break;
    case kInterruptionPage:
      written = StoreInterruption(file, events_, interruption_, InterruptionOfPage());
      break;
    case kResumptionPage:
      written = StoreResumption(file, events_, resumption_, ResumptionOfPage());
      break;
    case kCompletionPage:
      written = StoreCompletion(file, events_, OptionalDate(completion_));
      break;
    case kNoPage:
      break;
  }
  if (!written) {
    // The page stays open with what was typed, to be saved again.
    const std::string path = context_.description.string();
    ShowError(this, UiPair("Fehler beim Schreiben von " + path, "Errore nella scrittura di " + path));
    return false;
  }
  SetPageMode(false);
  ShowPage(kNoPage);
  BuildList();
  list_->setFocus();
  return true;
}

// Leaves editing without asking when the page equals before_, otherwise only after confirmation;
// on a no the page keeps its values.
void TconsegnaMask::CancelPage() {
  if (!editing_) return;
  if (PageValues() != before_ &&
      !Confirm(this, UiPair("Änderungen ignorieren?", "Ignorare le modifiche?"), true)) {
    return;
  }
  SetPageMode(false);
  ShowPage(kNoPage);
  BuildList();
  list_->setFocus();
}

// Saves only in edit mode; in view mode there is nothing to save.
void TconsegnaMask::Save() {
  if (editing_) SavePage();
}

// Esc while editing cancels the page, asking when it changed, and leaves the dialog open.
void TconsegnaMask::reject() {
  if (editing_) {
    CancelPage();
    return;
  }
  QDialog::reject();
}

// Return or Enter in the list starts editing the shown page and is consumed, so the dialog's own
// key handling doesn't see it.
bool TconsegnaMask::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      EditPage();
      return true;
    }
  }
  return TMaskDialog::eventFilter(watched, event);
}

// Shows the dialog modally; SavePage writes the changes while it is open.
void EditSiteEvents(QWidget* parent, TconsegnaMask::Context context) {
  TconsegnaMask mask(std::move(context), parent);
  mask.exec();
}

}  // namespace valmor::accounting
