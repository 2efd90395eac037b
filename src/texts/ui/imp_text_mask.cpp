/*
 * Dialog for the group import from another archive. Save builds GroupImportOptions from the range
 * fields and check boxes, enables the working area and calls RunGroupImport with two callbacks.
 * Ask shows an entry's question and waits in a local event loop until a button sets answer_ or the
 * window is hidden. The progress callback shows the current code and returns true to stop. The
 * shared flags interrupt_ and answer_ are set by the buttons and by reject, and wrote_ gathers the
 * results of all runs.
 */
#include "texts/ui/imp_text_mask.h"

#include <QEventLoop>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/widgets/hint.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/status_panels.h"
#include "texts/ui/suche_t_mask.h"
#include "texts/ui/upper_case_field.h"

namespace valmor {

using texts::ImportAnswer;

namespace {
QString Q(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

TImpTextMask::TImpTextMask(texts::CatalogueEditing& editing, store::TTextDB& texts,
                           store::TextKind other, TSucheTMask& picker, const QString& sourceCaption,
                           QWidget* parent)
    : TMaskDialog(parent),
      editing_(editing),
      texts_(texts),
      other_(other),
      picker_(picker),
      from_(new QLineEdit(this)),
      to_(new QLineEdit(this)),
      overwrite_(new QCheckBox(this)),
      confirm_(new QCheckBox(this)),
      working_(new QWidget(this)),
      current_(new QLabel(working_)),
      shortText_(new QPlainTextEdit(working_)),
      question_(new QLabel(working_)),
      newCode_(new QLineEdit(working_)) {
  setObjectName("TImpTextMask");
  SetAsksBeforeDiscarding(false);
  SetHint(this, "Importieren aus: " + sourceCaption + "#Importare da: " + sourceCaption);
  auto label = [this](QWidget* parent, const char* hint) {
    auto* l = new QLabel(parent);
    SetHint(l, hint);
    return l;
  };
  // Builds a "Suchen" button that fills its field only when the picker returns a non-empty code
  // from the other archive; the opposite field's trimmed text is passed along.
  auto searchButton = [this](QLineEdit* field, QLineEdit* opposite) {
    auto* button = new QPushButton(this);
    SetHint(button, "Suchen#Ricerca");
    connect(button, &QPushButton::clicked, this, [this, field, opposite] {
      const std::string code =
          picker_.PickCode(false, other_, opposite->text().trimmed().toStdString());
      if (!code.empty()) field->setText(Q(code));
    });
    return button;
  };
  // All three code fields take at most 20 characters and are made upper case while typing.
  for (QLineEdit* field : {from_, to_, newCode_}) {
    field->setMaxLength(20);
    UpperCaseWhileTyping(field);
  }
  SetHint(overwrite_,
          "Bestehende Positionen automatisch überschreiben#Sovrascrivere voci "
          "esistenti");
  SetHint(confirm_, "Nur nach Bestätigung kopieren#Copiare solo su conferma");
  auto* range = new QGridLayout;
  range->addWidget(label(this, "Von Position#Da voce"), 0, 0);
  range->addWidget(from_, 0, 1);
  range->addWidget(searchButton(from_, to_), 0, 2);
  range->addWidget(label(this, "Bis Position#Fino a voce"), 1, 0);
  range->addWidget(to_, 1, 1);
  range->addWidget(searchButton(to_, from_), 1, 2);

  auto* yes = new QPushButton(working_);
  SetHint(yes, "Ja#Sì");
  auto* no = new QPushButton(working_);
  SetHint(no, "Nein#No");
  auto* change = new QPushButton(working_);
  SetHint(change, "Kodenummer ändern#Cambiare codice");
  auto* stop = new QPushButton(working_);
  stop_ = stop;
  SetHint(stop, "Unterbrechen#Interrompere");
  connect(yes, &QPushButton::clicked, this, [this] { Answer(ImportAnswer::kYes); });
  connect(no, &QPushButton::clicked, this, [this] { Answer(ImportAnswer::kNo); });
  connect(change, &QPushButton::clicked, this, [this] { Answer(ImportAnswer::kNewCode); });
  // Unlike the other buttons, "Unterbrechen" also sets interrupt_, so the progress callback and
  // all later questions stop too, not only the waiting question.
  connect(stop, &QPushButton::clicked, this, [this] {
    interrupt_ = true;
    Answer(ImportAnswer::kInterrupt);
  });
  auto* work = new QGridLayout(working_);
  work->addWidget(label(working_, "Laufende Position#Voce corrente"), 0, 0);
  work->addWidget(current_, 0, 1, 1, 3);
  work->addWidget(shortText_, 1, 0, 1, 4);
  work->addWidget(question_, 2, 0, 1, 4);
  work->addWidget(yes, 3, 0);
  work->addWidget(no, 3, 1);
  work->addWidget(change, 3, 2);
  work->addWidget(label(working_, "Neue Kodenummer#Nuovo codice"), 4, 0);
  work->addWidget(newCode_, 4, 1, 1, 2);
  work->addWidget(stop, 5, 3);
  shortText_->setReadOnly(true);
  shortText_->setMaximumHeight(60);

  auto* run = MakeSaveButton("&Importieren#&Importare");
  auto* quit = MakeQuitButton("&Beenden#&fine");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(run);
  buttons->addWidget(quit);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(range);
  layout->addWidget(overwrite_);
  layout->addWidget(confirm_);
  layout->addWidget(working_);
  layout->addLayout(buttons);
  layout->addWidget(StatusPanels());
  // The working area starts disabled and empty until Save runs.
  SetWorking(false);
}

void TImpTextMask::SetWorking(bool on) {
  working_->setEnabled(on);
  // The fields are cleared only when the area is switched off, so no entry's code or question
  // remains after a run.
  if (!on) {
    current_->clear();
    shortText_->clear();
    question_->clear();
    newCode_->clear();
  }
}

void TImpTextMask::Answer(ImportAnswer answer) {
  // Answers outside a run are ignored.
  if (running_) answer_ = answer;
}

texts::ImportReply TImpTextMask::Ask(const texts::ImportQuestion& question) {
  // Once interrupted, every further question gets kInterrupt without being shown.
  if (interrupt_) return {ImportAnswer::kInterrupt, {}};
  current_->setText(Q(question.displayCode));
  shortText_->setPlainText(Q(question.shortText));
  question_->setText(
      Q(UiText(question.exists ? texts::OverwriteQuestion() : texts::InsertQuestion())));
  // A problem is shown in the first status panel only when it has German text; the panel is
  // cleared after the answer.
  if (!question.problem.german.empty()) {
    StatusPanels()->SetPanelText(0, Q(UiText(question.problem)));
  }
  // Reset so that an earlier answer cannot answer this question.
  answer_.reset();
  QEventLoop wait;
  // WaitForMoreEvents blocks until an event arrives. The loop ends when a button sets answer_ or
  // the window is no longer visible, and in that case value_or turns the missing answer into
  // kInterrupt. The new code field's trimmed text goes with every reply.
  while (!answer_ && isVisible()) {
    wait.processEvents(QEventLoop::WaitForMoreEvents);
  }
  StatusPanels()->SetPanelText(0, QString());
  return {answer_.value_or(ImportAnswer::kInterrupt), newCode_->text().trimmed().toStdString()};
}

void TImpTextMask::Save() {
  // Guards against starting a second run from the event processing inside Ask.
  if (running_) return;
  running_ = true;
  interrupt_ = false;
  SetWorking(true);
  texts::GroupImportOptions options{from_->text().toStdString(), to_->text().toStdString(),
                                    overwrite_->isChecked(), confirm_->isChecked()};
  // While the import walks, the window keeps answering: "Unterbrechen",
  // "Beenden" or Esc end it before the next entry.
  const texts::GroupImportResult result = texts::RunGroupImport(
      editing_, texts_, other_, options,
      [this](const texts::ImportQuestion& question) { return Ask(question); },
      [this](const std::string& displayCode) {
        // Returning true ends the walk, either after an interrupt or once the window is hidden.
        if (interrupt_ || !isVisible()) return true;
        current_->setText(Q(displayCode));
        return false;
      });
  running_ = false;
  SetWorking(false);
  // wrote_ stays true once any run has written.
  wrote_ = wrote_ || result.written > 0;
  // When no entry is found, the warning replaces the completion message.
  if (result.noneFound) {
    ShowWarning(this,
                Q(UiText("Keine entsprechende Position gefunden.", "Nessuna voce corrispondente")));
    return;
  }
  ShowInformation(this, Q(UiText("Import beendet.", "Import completato")));
}

void TImpTextMask::reject() {
  // While running, a close request is turned into an interrupt and the dialog stays open; the
  // waiting Ask receives kInterrupt.
  if (running_) {
    interrupt_ = true;
    Answer(ImportAnswer::kInterrupt);
    return;
  }
  // Closes with Rejected through done, without calling TMaskDialog::reject.
  done(QDialog::Rejected);
}

bool TImpTextMask::Run() {
  exec();
  return wrote_;
}

}  // namespace valmor
