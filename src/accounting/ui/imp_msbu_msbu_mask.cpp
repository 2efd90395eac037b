/*
 * Copies measurement entries from another book into the context's current book, either within the
 * open project (slot 0) or from the source project (slot 1). Prepare lists the source books as
 * tabs, takes the target book's newest entry date as the default, and picks a first tab; choosing
 * a tab resets the range to 1 up to that book's last entry. Import gathers tab, range, date and
 * confirmation choice into a BookEntriesImport and runs accounting::ImportBookEntries with the
 * dialog itself as the question callback. While it runs, SetRunning locks the fields and enables
 * the work panel. Ask waits in a nested event loop that Answer or Interrupt quits, and wrote_
 * remembers whether a completed run copied anything.
 */
#include "accounting/ui/imp_msbu_msbu_mask.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "foundation/bilingual.h"
#include "platform/widgets/entry_field.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/hinted_controls.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/status_panels.h"

namespace valmor::accounting {
namespace {

using estimate::ImportAnswer;

// With auto-default off, Enter in one of the fields does not press one of these buttons.
QPushButton* Button(QWidget* parent, const char* name, const char* hint) {
  auto* button = MakeHinted<QPushButton>(parent, name, hint);
  button->setAutoDefault(false);
  return button;
}

// Book numbers start at 1, so tab index 0 is captioned with book 1.
QString BookCaption(int book) {
  return QString::fromStdString(UiText("Maßbuch " + std::to_string(book),
                                       "Libretto " + std::to_string(book)));
}

}  // namespace

TImpMsbuMsbuMask::TImpMsbuMsbuMask(BookContext& context, QWidget* parent)
    : TMaskDialog(parent),
      interaction_(this),
      context_{context.books, context.massen, context.texts, interaction_, context.book} {
  setObjectName("ImpMsbuMsbuMask");
  SetHint(this, "Importieren aus anderem Maßbuch#Importare da altro libretto delle misure");
  SetAsksBeforeDiscarding(false);
  // Import warnings shown through interaction_ go to this dialog's own status panels.
  interaction_.SetStatusPanels(StatusPanels());
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabBar(this);
  tabs_->setObjectName("TabMassbuecher");
  layout->addWidget(tabs_);

  auto* grid = new QGridLayout;
  from_ = MakeHintedField(this, "EditVon", "Von Messung#Da registrazione", 4);
  to_ = MakeHintedField(this, "EditBis", "Bis Messung#A registrazione", 4);
  date_ = MakeHinted<QDateEdit>(this, "EditDatum", "Datum der Messungen#Data delle misurazioni");
  date_->setCalendarPopup(true);
  grid->addWidget(MakeHintLabel(this, "Von Messung#Da registrazione"), 0, 0);
  grid->addWidget(from_, 0, 1);
  grid->addWidget(MakeHintLabel(this, "Bis Messung#A registrazione"), 1, 0);
  grid->addWidget(to_, 1, 1);
  grid->addWidget(MakeHintLabel(this, "Datum der Messungen#Data delle misurazioni"), 2, 0);
  grid->addWidget(date_, 2, 1);
  grid->setColumnStretch(1, 1);
  layout->addLayout(grid);
  confirm_ = MakeHinted<QCheckBox>(this, "CheckBestaetigung",
                                   "Nur nach Bestätigung kopieren#Copiare solo dopo conferma");
  layout->addWidget(confirm_);

  work_ = new QGroupBox(this);
  work_->setObjectName("Arbeit");
  auto* panel = new QGridLayout(work_);
  current_ = new QLabel(work_);
  current_->setObjectName("LaufendeMessung");
  question_ = new QLabel(work_);
  question_->setObjectName("Frage");
  yes_ = Button(work_, "Ja", "Ja#Sì");
  no_ = Button(work_, "Nein", "Nein#No");
  interrupt_ = Button(work_, "Unterbrechen", "Unterbrechen#Interrompere");
  panel->addWidget(MakeHintLabel(work_, "Laufende Messung#Registrazione corrente"), 0, 0);
  panel->addWidget(current_, 0, 1, 1, 2);
  panel->addWidget(question_, 1, 0, 1, 3);
  panel->addWidget(yes_, 2, 0);
  panel->addWidget(no_, 2, 1);
  panel->addWidget(interrupt_, 2, 2);
  layout->addWidget(work_);

  auto* buttons = new QHBoxLayout;
  import_ = Button(this, "Importieren", "&Importieren#&Importare");
  buttons->addWidget(import_);
  buttons->addStretch(1);
  buttons->addWidget(MakeQuitButton());
  layout->addLayout(buttons);
  layout->addWidget(StatusPanels());
  // Import's result is dropped here; wrote_ carries what the caller of ImportBookEntries needs.
  connect(import_, &QPushButton::clicked, this, [this] { Import(); });
  connect(yes_, &QPushButton::clicked, this, [this] { Answer(ImportAnswer::kYes); });
  connect(no_, &QPushButton::clicked, this, [this] { Answer(ImportAnswer::kNo); });
  connect(interrupt_, &QPushButton::clicked, this, &TImpMsbuMsbuMask::Interrupt);
  // Each tab change resets the range and re-checks whether importing from that book is allowed.
  connect(tabs_, &QTabBar::currentChanged, this, &TImpMsbuMsbuMask::ChooseBook);
  resize(480, 360);
}

void TImpMsbuMsbuMask::Prepare(int sourceSlot, const std::string& projectCode) {
  sourceSlot_ = sourceSlot;
  wrote_ = false;
  // Only slot 1 retitles the window; slot 0 keeps whatever caption the dialog already has.
  if (sourceSlot == 1) {
    SetHint(this, QString::fromStdString("Importieren aus Projekt " + projectCode +
                                         "#Importare da progetto " + projectCode));
  }
  {
    // Blocking signals stops the removals and additions from calling ChooseBook for each passing
    // index; ChooseBook runs once below instead.
    const QSignalBlocker block(tabs_);
    while (tabs_->count() > 0) tabs_->removeTab(0);
    const int books = context_.books.BookCount(sourceSlot);
    for (int book = 1; book <= books; ++book) tabs_->addTab(BookCaption(book));
  }
  // The new entries follow the newest one: its date is the default.
  const auto newest = context_.books.LastEntry(context_.book, 0);
  // With no entry, or an entry without a date, the field falls back to today's date.
  const CalendarDate date = newest && !newest->date.IsNone() ? newest->date : CalendarDate{};
  date_->setDate(date.IsNone() ? QDate::currentDate() : QDate(date.year, date.month, date.day));
  date_->setDisplayFormat(CurrentUiLanguage() == Language::German ? "dd.MM.yyyy" : "dd/MM/yyyy");
  // Within the project while book 1 is the target, tab 0 would be book 1 itself, so tab 1 (book 2)
  // is chosen if it exists. For example, target 1 with three books gives index 1, while target 3
  // gives index 0 (book 1).
  const int first = sourceSlot == 0 && context_.book == 1 && tabs_->count() > 1 ? 1 : 0;
  tabs_->setCurrentIndex(first);
  ChooseBook(first);
  SetRunning(false);
}

bool TImpMsbuMsbuMask::ImportBookEntries(int sourceSlot, const std::string& projectCode) {
  Prepare(sourceSlot, projectCode);
  exec();
  // wrote_ is reset by Prepare, so it reflects only the runs of this showing.
  return wrote_;
}

void TImpMsbuMsbuMask::ChooseBook(int index) {
  // Tabs are 0-based and books are 1-based: index 0 is book 1.
  const int book = index + 1;
  from_->setText("1");
  to_->setText(QString::number(SourceBookLastNumber(context_.books, book, sourceSlot_)));
  // A book is not imported into itself.
  import_->setEnabled(!(sourceSlot_ == 0 && book == context_.book));
}

void TImpMsbuMsbuMask::SetRunning(bool running) {
  running_ = running;
  tabs_->setEnabled(!running);
  for (QWidget* field : std::initializer_list<QWidget*>{from_, to_, date_, confirm_}) {
    field->setEnabled(!running);
  }
  work_->setEnabled(running);
  // Yes and No become enabled only inside Ask, while a question is pending.
  yes_->setEnabled(false);
  no_->setEnabled(false);
  if (!running) {
    current_->clear();
    question_->clear();
    // Resetting the range here is why Import saves the typed range before the run and restores it
    // afterwards.
    ChooseBook(std::max(0, tabs_->currentIndex()));
  } else {
    import_->setEnabled(false);
  }
}

BookImportResult TImpMsbuMsbuMask::Import() {
  // Guards against a second run, for instance through Save (F12) while Ask's nested loop is still
  // waiting, and against a book that may not be imported.
  if (running_ || !import_->isEnabled()) return {};
  BookEntriesImport import;
  import.sourceSlot = sourceSlot_;
  import.sourceBook = std::max(0, tabs_->currentIndex()) + 1;
  import.from = from_->text().trimmed().toInt();
  import.to = to_->text().trimmed().toInt();
  const QDate date = date_->date();
  import.date = CalendarDate{date.year(), date.month(), date.day()};
  import.confirmEach = confirm_->isChecked();
  // Captured before the run because SetRunning(false) calls ChooseBook, which overwrites both
  // fields.
  const QString from = from_->text();
  const QString to = to_->text();
  // Clears an interruption left over from an earlier run.
  interrupted_ = false;
  SetRunning(true);
  const BookImportResult result = accounting::ImportBookEntries(context_, import, *this);
  SetRunning(false);
  // The typed range stays for another run.
  from_->setText(from);
  to_->setText(to);
  // Once a completed run has copied something, wrote_ stays true; a later run that copies nothing
  // does not clear it.
  if (result.outcome == estimate::ImportOutcome::kCompleted && result.copied > 0) wrote_ = true;
  return result;
}

void TImpMsbuMsbuMask::ShowItem(const std::string& code, const std::string&) {
  current_->setText(QString::fromStdString(code));
  // The import runs on the UI thread, so events are processed here to repaint the label and
  // register clicks such as Unterbrechen.
  QApplication::processEvents();
}

ImportAnswer TImpMsbuMsbuMask::Ask(const std::string& question) {
  // After Unterbrechen, later questions are answered at once without being shown.
  if (interrupted_) return ImportAnswer::kInterrupt;
  question_->setText(QString::fromStdString(question));
  yes_->setEnabled(true);
  no_->setEnabled(true);
  yes_->setFocus();
  // Cleared so that a loop ended without a Yes or No, for instance by Interrupt, yields
  // kInterrupt.
  answer_.reset();
  QEventLoop loop;
  waiting_ = &loop;
  // Blocks here while still dispatching events, until Answer quits the loop.
  loop.exec();
  waiting_ = nullptr;
  question_->clear();
  yes_->setEnabled(false);
  no_->setEnabled(false);
  return answer_.value_or(ImportAnswer::kInterrupt);
}

ImportAnswer TImpMsbuMsbuMask::Notice(const std::string& line) {
  interaction_.ShowWarning(line);
  // A warning never stops the run by itself; only an earlier Unterbrechen turns the answer into
  // kInterrupt.
  return interrupted_ ? ImportAnswer::kInterrupt : ImportAnswer::kContinue;
}

void TImpMsbuMsbuMask::Answer(ImportAnswer answer) {
  answer_ = answer;
  // Outside Ask there is no loop to quit; the stored answer is cleared by the next Ask.
  if (waiting_ != nullptr) waiting_->quit();
}

void TImpMsbuMsbuMask::Interrupt() {
  // Set before answering so that Interrupted, and every later Ask or Notice, also reports the
  // interruption.
  interrupted_ = true;
  Answer(ImportAnswer::kInterrupt);
}

void TImpMsbuMsbuMask::reject() {
  // Esc or closing during a run only interrupts it, so the dialog is not closed while Ask's nested
  // loop and the import are still active.
  if (running_) return Interrupt();
  TMaskDialog::reject();
}

}  // namespace valmor::accounting
