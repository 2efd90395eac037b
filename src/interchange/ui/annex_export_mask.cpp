/*
 * Builds the dialog that exports the annex workbook for one variant chosen from a tab bar. The
 * constructor lays out the controls and connects the export button, and showEvent rebuilds the
 * variant tabs each time the window opens. Export asks for a file, reads the controls through
 * Options, builds the workbook with BuildAnnexWorkbook, saves it and closes on success. The nested
 * Progress object goes into the list source, so the build can write the current code into the
 * read-only field and let the window repaint. The running_ flag blocks a second export, and
 * closing, while one is under way.
 */
#include "interchange/ui/annex_export_mask.h"

#include <QApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "interchange/export_names.h"
#include "interchange/ui/workbook_save.h"
#include "platform/widgets/hinted_controls.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/status_panels.h"
#include "platform/widgets/translate_form.h"
#include "shell/project_tree.h"
#include "store/massen_record.h"

namespace valmor::interchange {
namespace {

// Length limit given to the password field.
constexpr int kMaxPassword = 10;

}  // namespace

void TExcelKostenBZNeuMask::Progress::SetStatusText(const std::string& text) {
  mask_->current_->setText(QString::fromStdString(text));
}

void TExcelKostenBZNeuMask::Progress::LetPendingMessagesRun() {
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  // Throttles event processing to once per 20 ms. After a run at t, calls at t+5 and t+19 return
  // at once and a call at t+20 runs. Because lastRun_ starts at 0, the first call always runs.
  if (now - lastRun_ < 20) return;
  lastRun_ = now;
  // Handles clicks and key presses during the build, which is why Export and reject check
  // running_.
  QApplication::processEvents();
}

// Progress keeps this pointer and later writes to current_, which is only assigned further down,
// so no status text may arrive before the constructor finishes.
TExcelKostenBZNeuMask::TExcelKostenBZNeuMask(Context context, QWidget* parent)
    : TMaskDialog(parent), context_(std::move(context)), progress_(this) {
  setObjectName("ExcelKostenBZNeuMask");
  SetHint(this, "Export der Anlage C1 nach Excel#Export dell'allegato C1 in Excel");
  SetAsksBeforeDiscarding(false);
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabBar(this);
  tabs_->setObjectName("TabVar");
  layout->addWidget(tabs_);

  auto* middle = new QHBoxLayout;
  auto* group = MakeHinted<QGroupBox>(this, "Sprache", "Sprache#Lingua");
  auto* groupLayout = new QVBoxLayout(group);
  german_ = MakeHinted<QRadioButton>(group, "stmpGe", "Deutsch#Tedesco");
  italian_ = MakeHinted<QRadioButton>(group, "stmpIt", "Italienisch#Italiano");
  // The language buttons only choose the file-name suffix in SuggestedName; Options does not read
  // them.
  german_->setChecked(true);
  groupLayout->addWidget(german_);
  groupLayout->addWidget(italian_);
  middle->addWidget(group, 0, Qt::AlignTop);
  prices_ = MakeHinted<QCheckBox>(this, "checkPreis", "Preise einfügen#Inserire i prezzi");
  middle->addWidget(prices_, 1, Qt::AlignTop);
  layout->addLayout(middle);

  auto* grid = new QGridLayout;
  password_ = MakeHintedField(this, "passwd", "Passwort#Parola chiave", kMaxPassword);
  current_ = MakeHinted<QLineEdit>(this, "currKode", "");
  // The field is filled only by Progress while an export runs.
  current_->setReadOnly(true);
  current_->setFocusPolicy(Qt::NoFocus);
  grid->addWidget(MakeHintLabel(this, "Passwort#Parola chiave"), 0, 0);
  grid->addWidget(password_, 0, 1);
  grid->addWidget(MakeHintLabel(this, "Laufende Position#Voce corrente"), 1, 0);
  grid->addWidget(current_, 1, 1);
  grid->setColumnStretch(1, 1);
  layout->addLayout(grid);
  // A sentence, not a field's label: worded in showEvent, without the
  // colon labels get.
  note_ = new QLabel(this);
  note_->setObjectName("note");
  note_->setWordWrap(true);
  layout->addWidget(note_);

  auto* buttons = new QHBoxLayout;
  export_ = MakeHinted<QPushButton>(this, "Exportieren", "&Exportieren#&Esportare");
  export_->setDefault(true);
  buttons->addWidget(export_);
  buttons->addStretch(1);
  buttons->addWidget(MakeQuitButton("&Beenden#&Chiudere"));
  layout->addLayout(buttons);
  layout->addStretch(1);
  layout->addWidget(StatusPanels());
  connect(export_, &QPushButton::clicked, this, [this] { Export(); });
  TranslateForm(this, CurrentUiLanguage());
  resize(520, 330);
}

void TExcelKostenBZNeuMask::FillTabs() {
  // Removing and re-adding tabs would emit currentChanged for every step in between; the blocker
  // keeps listeners quiet.
  const QSignalBlocker block(tabs_);
  // currentIndex is -1 while the bar is empty, so it is clamped to 0.
  const int current = std::max(0, tabs_->currentIndex());
  while (tabs_->count() > 0) tabs_->removeTab(0);
  // Clamped to 0 through kMaxVariant-1: a result of -1 still gives one tab, and anything past the
  // limit stops at kMaxVariant-1.
  const int highest =
      std::min(std::max(context_.source->massen.HighestVariant(context_.source->slot), 0),
               store::kMaxVariant - 1);
  for (int variant = 0; variant <= highest; ++variant) {
    tabs_->addTab(QString::fromStdString(shell::VariantCaption(variant, CurrentUiLanguage())));
  }
  // Restores the earlier tab if it still exists. For example, index 4 with only 3 tabs left
  // becomes 2.
  tabs_->setCurrentIndex(std::min(current, tabs_->count() - 1));
}

void TExcelKostenBZNeuMask::showEvent(QShowEvent* event) {
  FillTabs();
  current_->clear();
  note_->setText(
      UiPair("Die Funktion kann einige Minuten dauern, da alle Texte in Excel kopiert "
             "werden müssen",
             "La funzione può durare alcuni minuti perché devono essere inseriti in "
             "Excel tutti i testi"));
  TMaskDialog::showEvent(event);
  // Keeps the width and fits the height to the controls, now that the note has its text.
  resize(width(), sizeHint().height());
}

AnnexOptions TExcelKostenBZNeuMask::Options() const {
  AnnexOptions options;
  // Tab index equals variant number, because FillTabs adds the tabs from variant 0 upward.
  options.variant = std::max(0, tabs_->currentIndex());
  options.withPrices = prices_->isChecked();
  options.password = password_->text().toStdString();
  return options;
}

std::string TExcelKostenBZNeuMask::SuggestedName() const {
  return ProjectWorkbookName(
      context_.description->projkode, tabs_->tabText(tabs_->currentIndex()).toStdString(),
      AnnexFileSuffix(italian_->isChecked() ? Language::Italian : Language::German));
}

bool TExcelKostenBZNeuMask::Export() {
  if (running_) return false;
  // An empty path means the file choice was cancelled.
  const std::filesystem::path path = AskWorkbookFile(this, context_.projectFolder, SuggestedName());
  if (path.empty()) return false;

  running_ = true;
  export_->setEnabled(false);
  // Clears panel 0 so that an earlier "Keine Position gefunden" does not linger.
  StatusPanels()->SetPanelText(0, QString());
  estimate::TListSource source{context_.source->massen, context_.source->texts, progress_,
                               context_.source->slot, context_.source->newPriceLabel};
  BillProject project{source, *context_.description, context_.projectFolder};
  const AnnexResult result = BuildAnnexWorkbook(Options(), project);
  // The note is only informative; the workbook is still saved.
  if (result.noPosition) {
    StatusPanels()->SetPanelText(0, UiPair("Keine Position gefunden", "Nessuna voce trovata"));
  }
  const bool saved = SaveExportedWorkbook(this, result.workbook, path);
  // Reset whether or not saving worked, so a failed save can be retried with the window still
  // open.
  running_ = false;
  export_->setEnabled(true);
  if (saved) accept();
  return saved;
}

void TExcelKostenBZNeuMask::reject() {
  if (running_) return;
  TMaskDialog::reject();
}

}  // namespace valmor::interchange
