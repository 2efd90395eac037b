/*
 * Builds the position-import dialog and answers, as ImportQuestions, what the import asks while it
 * runs. Prepare sets the target variant and the source slot (ImportFromVariant passes 0,
 * ImportFromProject passes 1), refills one tab per source variant and resets the panels; both
 * entry points then show the window modally. Import reads the fields into a PositionImport and
 * calls ImportPositions with this window as its questions. During the run Ask and Notice wait in a
 * nested event loop until a button's Answer or Interrupt quits it, so the window keeps handling
 * input. SetRunning switches between the enabled options group and the enabled progress group.
 */
#include "estimate/ui/imp_massen_mask.h"

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "estimate/ui/work_mask_parts.h"
#include "foundation/active_code_structure.h"
#include "foundation/bilingual.h"
#include "platform/widgets/entry_field.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/hinted_controls.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/status_panels.h"
#include "store/massen_db.h"
#include "texts/ui/upper_case_field.h"

namespace valmor::estimate {
namespace {

constexpr auto Label = &MakeHintLabel;
constexpr auto Box = &MakeHinted<QCheckBox>;

// Buttons are not auto-default, so pressing Return in the dialog does not press whichever button
// has focus.
QPushButton* Button(QWidget* parent, const char* name, const char* hint) {
  auto* button = MakeHinted<QPushButton>(parent, name, hint);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

TImpMassenMask::TImpMassenMask(store::TMassenDB& massen, store::TTextDB& texts, QWidget* parent)
    : TMaskDialog(parent), massen_(massen), texts_(texts), interaction_(this) {
  setObjectName("ImpMassenMask");
  SetHint(this, "Importieren aus anderer Variante#Importare da altra Variante");
  SetAsksBeforeDiscarding(false);
  interaction_.SetStatusPanels(StatusPanels());
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabBar(this);
  tabs_->setObjectName("TabQuelle");
  layout->addWidget(tabs_);
  BuildFields();
  layout->addWidget(fields_);
  BuildProgressPanel();
  layout->addWidget(progress_);
  auto* buttons = new QHBoxLayout;
  import_ = Button(this, "Importieren", "&Importieren#&Importare");
  buttons->addWidget(import_);
  buttons->addStretch(1);
  buttons->addWidget(MakeQuitButton());
  layout->addLayout(buttons);
  layout->addWidget(StatusPanels());
  connect(import_, &QPushButton::clicked, this, [this] { Import(); });
  connect(tabs_, &QTabBar::currentChanged, this, &TImpMassenMask::ChooseTab);
  resize(640, 560);
}

void TImpMassenMask::BuildFields() {
  fields_ = new QGroupBox(this);
  fields_->setObjectName("Auswahl");
  auto* grid = new QGridLayout(fields_);
  from_ = MakeHintedField(fields_, "EditVon", "Von Position#Da voce", 20);
  to_ = MakeHintedField(fields_, "EditBis", "Bis Position#Fino a voce", 20);
  UpperCaseWhileTyping(from_);
  UpperCaseWhileTyping(to_);
  fromSearch_ = Button(fields_, "SucheVon", "Suchen#Ricerca");
  toSearch_ = Button(fields_, "SucheBis", "Suchen#Ricerca");
  sourceLabels_ =
      MakeHintedField(fields_, "EditKuerzelQuelle", "Kürzel Quelldaten#Sigla sorgente", 100);
  targetLabel_ =
      MakeHintedField(fields_, "EditKuerzelZiel", "Kürzel Zieldaten#Sigla destinazione", 10);
  title_ = MakeHintedField(fields_, "EditTitel",
                           "Titel vor Berechnungen#Titolo prima dei calcoli", 65);
  const std::pair<const char*, QWidget*> rows[] = {
      {"Von Position#Da voce", from_},
      {"Bis Position#Fino a voce", to_},
      {"Kürzel Quelldaten#Sigla sorgente", sourceLabels_},
      {"Kürzel Zieldaten#Sigla destinazione", targetLabel_},
      {"Titel vor Berechnungen#Titolo prima dei calcoli", title_},
  };
  // The five labelled fields take rows 0 to 4; the search buttons sit in column 2 beside "Von" and
  // "Bis", and the check boxes continue from row 5 across all three columns.
  int row = 0;
  for (const auto& [hint, field] : rows) {
    grid->addWidget(Label(fields_, hint), row, 0);
    grid->addWidget(field, row, 1);
    ++row;
  }
  grid->addWidget(fromSearch_, 0, 2);
  grid->addWidget(toSearch_, 1, 2);
  askCopy_ = Box(fields_, "askCopy", "Nur nach Bestätigung kopieren#Copiare solo dopo conferma");
  askAdd_ = Box(fields_, "askAdd",
                "Bestehende Positionen nur nach Bestätigung ergänzen#Voci esistenti sovrascrivere "
                "solo su conferma");
  askNewProj_ = Box(fields_, "askNewProj",
                    "Positionen mit neuen Projektexten nur nach Bestätigung kopieren#Copiare voci "
                    "con nuovi testi progetto solo su conferma");
  withLabels_ = Box(fields_, "auchSigle", "Auch Kürzel übernehmen#Copiare anche le sigle");
  noFormulas_ = Box(fields_, "noFormule", "Berechnungen nicht kopieren#Non copiare i calcoli");
  for (QCheckBox* box : {askCopy_, askAdd_, askNewProj_, withLabels_, noFormulas_}) {
    grid->addWidget(box, row++, 0, 1, 3);
  }
  grid->setColumnStretch(1, 1);
  // "Auch Kürzel übernehmen" only while no label filter is given.
  connect(sourceLabels_, &QLineEdit::textChanged, this,
          [this](const QString& text) { withLabels_->setEnabled(text.trimmed().isEmpty()); });
  // Each search starts from the code in the other field and writes its result into its own field,
  // so a "Bis" search opens at the "Von" code.
  connect(fromSearch_, &QPushButton::clicked, this, [this] { PickCode(from_, to_); });
  connect(toSearch_, &QPushButton::clicked, this, [this] { PickCode(to_, from_); });
}

void TImpMassenMask::BuildProgressPanel() {
  progress_ = new QGroupBox(this);
  progress_->setObjectName("Fortschritt");
  auto* grid = new QGridLayout(progress_);
  code_ = new QLabel(progress_);
  code_->setObjectName("LaufendeKode");
  text_ = new QPlainTextEdit(progress_);
  text_->setObjectName("LaufenderText");
  text_->setReadOnly(true);
  text_->setMaximumHeight(80);
  question_ = new QLabel(progress_);
  question_->setObjectName("Frage");
  question_->setWordWrap(true);
  yes_ = Button(progress_, "Ja", "Ja#Sì");
  no_ = Button(progress_, "Nein", "Nein#No");
  continue_ = Button(progress_, "Weiter", "Weiter#Continua");
  interrupt_ = Button(progress_, "Unterbrechen", "Unterbrechen#Interrompere");
  grid->addWidget(Label(progress_, "Laufende Position#Voce corrente"), 0, 0);
  grid->addWidget(code_, 0, 1, 1, 3);
  grid->addWidget(text_, 1, 0, 1, 4);
  grid->addWidget(question_, 2, 0, 1, 4);
  grid->addWidget(yes_, 3, 0);
  grid->addWidget(no_, 3, 1);
  grid->addWidget(continue_, 3, 2);
  grid->addWidget(interrupt_, 3, 3);
  connect(yes_, &QPushButton::clicked, this, [this] { Answer(ImportAnswer::kYes); });
  connect(no_, &QPushButton::clicked, this, [this] { Answer(ImportAnswer::kNo); });
  connect(continue_, &QPushButton::clicked, this, [this] { Answer(ImportAnswer::kContinue); });
  connect(interrupt_, &QPushButton::clicked, this, &TImpMassenMask::Interrupt);
  // The progress panel stays disabled until SetRunning(true) starts a run.
  progress_->setEnabled(false);
}

void TImpMassenMask::FillTabs() {
  // The blocker keeps the tab removals, additions and the index change from calling ChooseTab,
  // which could beep and overwrite shownTab_ while the tabs are rebuilt.
  const QSignalBlocker block(tabs_);
  while (tabs_->count() > 0) tabs_->removeTab(0);
  // There is one tab per variant, 0 to HighestVariant, so tab index i is variant i.
  const int last = massen_.HighestVariant(sourceSlot_);
  for (int variant = 0; variant <= last; ++variant) tabs_->addTab(VariantCaption(variant));
  // Importing from the open project into variant 0 shows tab 1 first, since variant 0 may not be
  // its own source; with variants 0 to 3 there are four tabs and tab 1 is shown. With a single
  // tab, min(1, 0) gives 0. In every other case tab 0 is shown.
  shownTab_ = sourceSlot_ == 0 && currentVariant_ == 0 ? std::min(1, tabs_->count() - 1) : 0;
  tabs_->setCurrentIndex(shownTab_);
}

void TImpMassenMask::ChooseTab(int index) {
  // The variant being filled cannot be its own source.
  if (sourceSlot_ == 0 && index == currentVariant_) {
    interaction_.Beep();
    // Going back to the previous tab under a blocker avoids calling ChooseTab again.
    const QSignalBlocker block(tabs_);
    tabs_->setCurrentIndex(shownTab_);
    return;
  }
  // shownTab_ is used directly as the source variant in PickCode and Import.
  shownTab_ = index;
}

void TImpMassenMask::PickCode(TEntryField* field, TEntryField* other) {
  // Without a picker set through SetPositionSearch, a search only beeps.
  if (!pickPosition_) return interaction_.Beep();
  TSearchRequest request;
  request.slot = sourceSlot_;
  request.variant = shownTab_;
  // The search is held to the shown source variant.
  request.variantFixed = true;
  request.initialCode = other->text().trimmed().toStdString();
  const TPickedPosition picked = pickPosition_(request);
  // A cancelled search leaves the field as it was.
  if (picked.accepted) field->setText(QString::fromStdString(CodeToDisplay(picked.code)));
}

void TImpMassenMask::Prepare(int currentVariant, int sourceSlot) {
  currentVariant_ = currentVariant;
  sourceSlot_ = sourceSlot;
  wrote_ = false;
  // Only these two confirmations are checked again on each Prepare; the other three boxes keep
  // their earlier state.
  askAdd_->setChecked(true);
  askNewProj_->setChecked(true);
  // "Positionen mit neuen Projekttexten" can only be chosen when importing from a source project
  // (slot 1).
  askNewProj_->setEnabled(sourceSlot == 1);
  // The position search lists the open project's variants only.
  for (QPushButton* search : {fromSearch_, toSearch_}) {
    search->setEnabled(sourceSlot == 0 && pickPosition_ != nullptr);
  }
  FillTabs();
  // This also clears the progress lines from a previous run and enables the options again.
  SetRunning(false);
}

bool TImpMassenMask::ImportFromVariant(int currentVariant) {
  SetHint(this, "Importieren aus anderer Variante#Importare da altra Variante");
  Prepare(currentVariant, 0);
  exec();
  return wrote_;
}

bool TImpMassenMask::ImportFromProject(int currentVariant,
                                       const std::optional<ProjectArchives>& source,
                                       const std::function<void()>& closeSource) {
  // With no source the window is not shown, closeSource is not called and nothing counts as
  // written.
  if (!source) return false;
  const std::string german = "Importieren aus Projekt " + source->code;
  const std::string italian = "Importare da progetto " + source->code;
  SetHint(this, QString::fromStdString(german + "#" + italian));
  Prepare(currentVariant, 1);
  exec();
  // closeSource runs once the window has closed, whatever the runs did.
  if (closeSource) closeSource();
  return wrote_;
}

void TImpMassenMask::SetRunning(bool running) {
  running_ = running;
  fields_->setEnabled(!running);
  tabs_->setEnabled(!running);
  import_->setEnabled(!running);
  progress_->setEnabled(running);
  // All three answer buttons start disabled; Await enables only those that fit the current
  // question.
  for (QPushButton* button : {yes_, no_, continue_}) button->setEnabled(false);
  if (!running) {
    code_->clear();
    text_->clear();
    question_->clear();
  }
}

PositionImportResult TImpMassenMask::Import() {
  if (running_) return {};
  // withLabels counts only while its box is enabled, so a checked box greyed out by a label filter
  // counts as off.
  PositionImport import;
  import.sourceSlot = sourceSlot_;
  import.sourceVariant = shownTab_;
  import.targetVariant = currentVariant_;
  import.fromCode = from_->text().trimmed().toStdString();
  import.toCode = to_->text().trimmed().toStdString();
  import.sourceLabels = sourceLabels_->text().trimmed().toStdString();
  import.targetLabel = targetLabel_->text().trimmed().toStdString();
  import.title = title_->text().trimmed().toStdString();
  import.askCopy = askCopy_->isChecked();
  import.askAdd = askAdd_->isChecked();
  import.askNewProj = askNewProj_->isChecked();
  import.withLabels = withLabels_->isEnabled() && withLabels_->isChecked();
  import.noFormulas = noFormulas_->isChecked();
  // The flag is cleared before each run so that an interrupt from an earlier run does not end this
  // one at its first question.
  interrupted_ = false;
  SetRunning(true);
  const PositionImportResult result =
      ImportPositions({massen_, texts_, interaction_}, import, *this);
  SetRunning(false);
  // Only a completed run with at least one copied, appended or text item sets wrote_; a run with
  // any other outcome leaves it as it was, whatever its counts.
  if (result.outcome == ImportOutcome::kCompleted &&
      result.copied + result.appended + result.texts > 0) {
    wrote_ = true;
  }
  return result;
}

void TImpMassenMask::ShowItem(const std::string& code, const std::string& text) {
  code_->setText(QString::fromStdString(code));
  text_->setPlainText(QString::fromStdString(text));
  // Processing events here repaints the current item and lets an "Unterbrechen" click be handled
  // between items.
  QApplication::processEvents();
}

ImportAnswer TImpMassenMask::Ask(const std::string& question) { return Await(question, true); }

ImportAnswer TImpMassenMask::Notice(const std::string& line) { return Await(line, false); }

ImportAnswer TImpMassenMask::Await(const std::string& line, bool yesNo) {
  // After an interrupt every further question returns kInterrupt at once, without showing
  // anything.
  if (interrupted_) return ImportAnswer::kInterrupt;
  question_->setText(QString::fromStdString(line));
  yes_->setEnabled(yesNo);
  no_->setEnabled(yesNo);
  continue_->setEnabled(!yesNo);
  (yesNo ? yes_ : continue_)->setFocus();
  // Clearing the old answer means a quit without Answer, such as a nested close, yields kInterrupt
  // through value_or below.
  answer_.reset();
  QEventLoop loop;
  waiting_ = &loop;
  // The import is held here until Answer quits this loop; meanwhile button clicks, reject and
  // other events are still processed.
  loop.exec();
  waiting_ = nullptr;
  question_->clear();
  for (QPushButton* button : {yes_, no_, continue_}) button->setEnabled(false);
  return answer_.value_or(ImportAnswer::kInterrupt);
}

void TImpMassenMask::Answer(ImportAnswer answer) {
  answer_ = answer;
  // With no question pending the answer is only stored, and the next Await discards it by
  // resetting answer_.
  if (waiting_ != nullptr) waiting_->quit();
}

void TImpMassenMask::Interrupt() {
  interrupted_ = true;
  // Setting the flag first makes Interrupted() true and later questions end at once; Answer then
  // releases a question that is waiting.
  Answer(ImportAnswer::kInterrupt);
}

void TImpMassenMask::reject() {
  // A run is interrupted first; the window closes only when idle.
  if (running_) return Interrupt();
  TMaskDialog::reject();
}

}  // namespace valmor::estimate
