/*
 * Variant exchange dialog. Export and Import gather the selected tab, the code range and the field
 * and check values into option structs. They take a file from an injected chooser or the built-in
 * text-file dialog and pass everything to ExportVariantText or ImportVariantFile. During an import
 * the dialog itself serves as the TVariantImportDialog: Ask waits in a nested event loop for Ja,
 * Nein or Unterbrechen, ShowCode fills the current-position field and InterruptRequested reports
 * the interrupt flag. Messages go to ui_, which points at the internal QtInteraction unless a test
 * swaps it.
 */
#include "interchange/ui/exp_imp_txt_mask.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFileDialog>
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
#include "platform/widgets/translate_form.h"

namespace valmor::interchange {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Two entries separated by ";;": text files and all files.
constexpr const char* kTextFilter = "Text files (*.txt);;All files (*.*)";

// Returns an empty path on cancel or when nothing is selected. Save mode accepts new names and
// adds "txt" when no suffix is typed, while open mode requires an existing file.
std::filesystem::path AskTextFile(QWidget* parent, const std::filesystem::path& folder,
                                  bool save) {
  QFileDialog dialog(parent, save ? UiPair("Speichern unter", "Salva con nome")
                                  : UiPair("Öffnen", "Apri"));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilter(kTextFilter);
  if (save) dialog.setDefaultSuffix("txt");
  dialog.setDirectory(Q(folder.string()));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front().toStdString();
}

}  // namespace

TExpImpTxtMask::TExpImpTxtMask(TExpImpTxtContext context, QWidget* parent)
    : QDialog(parent), context_(std::move(context)), interaction_(this), ui_(&interaction_) {
  setObjectName("TExpImpTxtMask");
  SetHint(this, "Importieren#Importieren");
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabBar(this);
  tabs_->setObjectName("TabVarianten");
  layout->addWidget(tabs_);

  auto* grid = new QGridLayout;
  int row = 0;
  // Puts the label in column 0 and the field in column 1 of the current row; the caller advances
  // row afterwards.
  auto field = [&](const char* name, const char* hint, int length) {
    TEntryField* made = MakeHintedField(this, name, hint, length);
    grid->addWidget(MakeHintLabel(this, hint), row, 0);
    grid->addWidget(made, row, 1);
    return made;
  };
  // Puts the "Suchen" button in column 2 of the same row, disabled when no picker was given.
  auto search = [&](TEntryField* target, const char* name) {
    auto* button = MakeHinted<QPushButton>(this, name, "Suchen#Ricerca");
    button->setEnabled(static_cast<bool>(context_.pickCode));
    connect(button, &QPushButton::clicked, this, [this, target] { PickInto(target); });
    grid->addWidget(button, row, 2);
  };
  from_ = field("EdVon", "Von Position#Da voce", 20);
  search(from_, "BtSuchenVon");
  ++row;
  to_ = field("EdBis", "Bis Position#Fino a voce", 20);
  search(to_, "BtSuchenBis");
  ++row;
  sourceLabel_ = field("EdKuerzelQuelle", "Kürzel Quelldaten (Export)#Sigla sorgente (esportare)",
                       100);
  ++row;
  targetLabel_ = field("EdKuerzelZiel", "Kürzel Zieldaten (Import)#Sigla destinazione (Importare)",
                       10);
  ++row;
  title_ = field("EdTitel", "Titel vor Berechnungen#Titolo prima dei calcoli", 65);
  ++row;
  grid->setColumnStretch(1, 1);
  layout->addLayout(grid);

  confirmNew_ = MakeHinted<QCheckBox>(this, "CbNurBestaetigung",
                                      "Nur nach Bestätigung kopieren#Copiare solo dopo conferma");
  confirmExisting_ = MakeHinted<QCheckBox>(
      this, "CbBestehendeBestaetigung",
      "Bestehende Positionen nur nach Bestätigung ergänzen/überschreiben#Voci esistenti "
      "sovrascrivere/sostituire solo su conferma");
  replace_ = MakeHinted<QCheckBox>(
      this, "CbUeberschreiben",
      "Bestehende Berechnungen überschreiben#Sovrascrivere calcoli esistenti");
  withLabels_ = MakeHinted<QCheckBox>(this, "CbKuerzel",
                                      "Auch Kürzel übernehmen#Copiare anche le sigle");
  for (QCheckBox* box : {confirmNew_, confirmExisting_, replace_, withLabels_}) {
    layout->addWidget(box);
  }

  work_ = new QGroupBox(this);
  work_->setObjectName("GbArbeit");
  auto* workLayout = new QGridLayout(work_);
  current_ = MakeHintedField(work_, "EdLaufend", "Laufende Position#Voce corrente", 30);
  current_->setReadOnly(true);
  workLayout->addWidget(MakeHintLabel(work_, "Laufende Position#Voce corrente"), 0, 0);
  workLayout->addWidget(current_, 0, 1, 1, 4);
  question_ = new QLabel(work_);
  question_->setObjectName("LbFrage");
  question_->setMinimumHeight(28);
  workLayout->addWidget(question_, 1, 0, 1, 5);
  yes_ = MakeHinted<QPushButton>(work_, "BtJa", "Ja#Sì");
  no_ = MakeHinted<QPushButton>(work_, "BtNein", "Nein#No");
  next_ = MakeHinted<QPushButton>(work_, "BtWeiter", "Weiter#Continua");
  interrupt_ = MakeHinted<QPushButton>(work_, "BtUnterbrechen", "Unterbrechen#Interrompere");
  int column = 0;
  // Every button starts disabled; Ask enables the answer buttons and SetWorking enables the
  // interrupt button.
  for (QPushButton* button : {yes_, no_, next_, interrupt_}) {
    workLayout->addWidget(button, 2, column++);
    button->setEnabled(false);
  }
  // Stores the answer and ends Ask's loop if one is waiting. A click with no loop only sets
  // answer_, which Ask overwrites with kNo before it waits.
  auto answer = [this](TImportAnswer given) {
    answer_ = given;
    if (waiting_ != nullptr) waiting_->quit();
  };
  connect(yes_, &QPushButton::clicked, this, [answer] { answer(TImportAnswer::kYes); });
  connect(no_, &QPushButton::clicked, this, [answer] { answer(TImportAnswer::kNo); });
  // The flag is set even without an open question, so the importer sees it at its next
  // InterruptRequested poll.
  connect(interrupt_, &QPushButton::clicked, this, [this, answer] {
    interruptPressed_ = true;
    if (waiting_ != nullptr) answer(TImportAnswer::kInterrupt);
  });
  layout->addWidget(work_);

  auto* buttons = new QHBoxLayout;
  auto* exportButton = MakeHinted<QPushButton>(this, "BtExport", "Exportieren#Esportare");
  auto* importButton = MakeHinted<QPushButton>(this, "BtImport", "&Importieren#&Importare");
  auto* finish = MakeHinted<QPushButton>(this, "BtBeenden", "&Beenden#&Fine");
  buttons->addWidget(exportButton);
  buttons->addWidget(importButton);
  buttons->addStretch();
  buttons->addWidget(finish);
  layout->addLayout(buttons);
  connect(exportButton, &QPushButton::clicked, this, [this] { Export(); });
  connect(importButton, &QPushButton::clicked, this, [this] { Import(); });
  connect(finish, &QPushButton::clicked, this, &TExpImpTxtMask::Finish);
  resize(640, 520);
}

TExpImpTxtMask::~TExpImpTxtMask() = default;

void TExpImpTxtMask::Reset() {
  for (TEntryField* field : {from_, to_, sourceLabel_, targetLabel_, title_, current_}) {
    field->clear();
  }
  confirmNew_->setChecked(false);
  // Existing positions are confirmed by default, and the other three options start off.
  confirmExisting_->setChecked(true);
  replace_->setChecked(false);
  withLabels_->setChecked(false);
  question_->clear();
  while (tabs_->count() > 0) tabs_->removeTab(0);
  // One tab per variant 0..HighestVariant(0): 2 gives "Ursprünglich", "Variante 1" and "Variante
  // 2". Without a store there is only the first tab, and a negative result leaves the bar empty.
  const int highest = context_.massen != nullptr ? context_.massen->HighestVariant(0) : 0;
  for (int variant = 0; variant <= highest; ++variant) {
    tabs_->addTab(variant == 0 ? UiPair("Ursprünglich", "Originale")
                               : UiPair("Variante %1", "Variante %1").arg(variant));
  }
  tabs_->setCurrentIndex(0);
  SetWorking(false);
  TranslateForm(this, CurrentUiLanguage());
}

void TExpImpTxtMask::Open() {
  Reset();
  exec();
}

// With no tabs currentIndex is -1, which maps to variant 0.
int TExpImpTxtMask::SelectedVariant() const { return std::max(0, tabs_->currentIndex()); }

// Looks up by object name and gives null when no child has that name; Check and Button work the
// same way.
TEntryField* TExpImpTxtMask::Field(const char* name) const {
  return findChild<TEntryField*>(name);
}

QCheckBox* TExpImpTxtMask::Check(const char* name) const { return findChild<QCheckBox*>(name); }

QPushButton* TExpImpTxtMask::Button(const char* name) const {
  return findChild<QPushButton*>(name);
}

TCodeRange TExpImpTxtMask::Range() const {
  return {from_->text().trimmed().toStdString(), to_->text().trimmed().toStdString()};
}

// Clears the interrupt flag on every switch, so a press before or after a run does not carry into
// the next one.
void TExpImpTxtMask::SetWorking(bool working) {
  work_->setEnabled(working);
  interrupt_->setEnabled(working);
  interruptPressed_ = false;
  if (!working) current_->clear();
}

void TExpImpTxtMask::PickInto(TEntryField* field) {
  if (!context_.pickCode) return;
  const std::string code =
      context_.pickCode(SelectedVariant(), field->text().trimmed().toStdString());
  // An empty pick leaves the field as it was.
  if (!code.empty()) field->setText(Q(code));
}

TExportOutcome TExpImpTxtMask::Export() {
  // Without a store nothing is asked and kCreateFailed comes back.
  if (context_.massen == nullptr) return TExportOutcome::kCreateFailed;
  const std::filesystem::path file = chooseExport_
                                         ? chooseExport_(this, context_.projectFolder)
                                         : AskTextFile(this, context_.projectFolder, true);
  // A cancelled file choice is reported as kNoPosition.
  if (file.empty()) return TExportOutcome::kNoPosition;
  TVariantExportOptions options;
  options.variant = SelectedVariant();
  options.range = Range();
  options.labelFilter = sourceLabel_->text().trimmed().toStdString();
  options.withLabels = withLabels_->isChecked();
  SetWorking(true);
  // SetWorking(true) enabled the interrupt button, so it is switched off again here.
  interrupt_->setEnabled(false);  // an export cannot be interrupted
  const TExportOutcome outcome =
      ExportVariantText(*context_.massen, options, file, *ui_,
                        [this](const std::string& code) { ShowCode(code); });
  SetWorking(false);
  return outcome;
}

TImportResult TExpImpTxtMask::Import() {
  // Without a store, or when the file choice is cancelled, the result is kNotOpened.
  if (context_.massen == nullptr) return {TImportOutcome::kNotOpened};
  TVariantImportOptions options;
  options.variant = SelectedVariant();
  options.range = Range();
  options.targetLabel = targetLabel_->text().trimmed().toStdString();
  // Unlike the other fields, the title is not trimmed.
  options.title = title_->text().toStdString();
  options.confirmNew = confirmNew_->isChecked();
  options.confirmExisting = confirmExisting_->isChecked();
  options.replaceExisting = replace_->isChecked();
  const std::filesystem::path file = chooseImport_
                                         ? chooseImport_(this, context_.projectFolder)
                                         : AskTextFile(this, context_.projectFolder, false);
  if (file.empty()) return {TImportOutcome::kNotOpened};
  SetWorking(true);
  // The dialog itself is passed as the importer's question and position interface.
  const TImportResult result = ImportVariantFile(*context_.massen, file, options, *this, *ui_);
  SetWorking(false);
  return result;
}

// Blocks the importer's call in a nested loop that keeps the dialog live until an answer button
// quits it. Afterwards Ja and Nein are disabled again, while Unterbrechen stays enabled for the
// rest of the run.
TImportAnswer TExpImpTxtMask::Ask(const std::string& question) {
  question_->setText(Q(question));
  for (QPushButton* button : {yes_, no_, interrupt_}) button->setEnabled(true);
  yes_->setFocus();
  QEventLoop loop;
  // Set before exec so the answer buttons and Finish can see that a question is open; cleared once
  // the loop returns.
  waiting_ = &loop;
  answer_ = TImportAnswer::kNo;
  loop.exec();
  waiting_ = nullptr;
  question_->clear();
  for (QPushButton* button : {yes_, no_}) button->setEnabled(false);
  return answer_;
}

void TExpImpTxtMask::ShowCode(const std::string& displayCode) {
  current_->setText(Q(displayCode));
  // Paints at once, because the importer may not return to the event loop between positions.
  current_->repaint();
}

bool TExpImpTxtMask::InterruptRequested() { return interruptPressed_; }

void TExpImpTxtMask::Finish() {
  // Closing while Ask's loop waits would end the dialog under a running import, so Finish does
  // nothing then.
  if (waiting_ != nullptr) return;  // a question is open
  if (context_.refreshProject) context_.refreshProject();
  finishing_ = true;
  accept();
  finishing_ = false;
}

// Esc and the window's close button do not close it: only "Beenden" does.
void TExpImpTxtMask::reject() {
  if (finishing_) QDialog::reject();
}

}  // namespace valmor::interchange
