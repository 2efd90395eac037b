/*
 * Base dialog for the comparison-workbook exports. The constructor builds the shared controls
 * under an empty body layout that subclasses fill, and Finish then applies hint, translation and
 * size. Export asks for a file and builds the request from the subclass's Request plus the label
 * filter and the surcharge callback. It hands that to ExportComparison together with the stores
 * and the Progress helper. Progress writes status text into the current-position field and pumps
 * the event loop, so running_ must block a second export and closing while a run is under way.
 */
#include "interchange/ui/comparison_export_mask.h"

#include <QApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <algorithm>

#include "interchange/comparison_models.h"
#include "interchange/ui/workbook_save.h"
#include "platform/widgets/hinted_controls.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/status_panels.h"
#include "platform/widgets/translate_form.h"
#include "shell/project_tree.h"
#include "store/massen_db.h"

namespace valmor::interchange {
namespace {
// Passed as the length of the "Kürzel" field.
constexpr int kLabelsLength = 100;
}

void TComparisonExportMask::Progress::SetStatusText(const std::string& text) {
  mask_->current_->setText(QString::fromStdString(text));
}

// Throttles event processing: calls closer than 10 ms apart return at once. Because lastRun_
// starts at 0, the first call always runs.
void TComparisonExportMask::Progress::LetPendingMessagesRun() {
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  if (now - lastRun_ < 10) return;
  lastRun_ = now;
  // Lets clicks, Esc and repaints be handled during the export; this is why Export and reject
  // check running_.
  QApplication::processEvents();
}

TComparisonExportMask::TComparisonExportMask(ComparisonKind kind, ComparisonMaskContext context,
                                             QWidget* parent)
    : TMaskDialog(parent), context_(std::move(context)), kind_(kind), progress_(this) {
  SetAsksBeforeDiscarding(false);
  auto* layout = new QVBoxLayout(this);
  // Added to the main layout before the shared grid, so subclass controls end up above the shared
  // ones.
  body_ = new QVBoxLayout;
  layout->addLayout(body_);
  auto* grid = new QGridLayout;
  labels_ = MakeHintedField(this, "Kuerzel", "Kürzel#Sigla", kLabelsLength);
  current_ = MakeHinted<QLineEdit>(this, "currKode", "");
  // Only Progress::SetStatusText writes here, so the user can neither edit nor focus it.
  current_->setReadOnly(true);
  current_->setFocusPolicy(Qt::NoFocus);
  grid->addWidget(MakeHintLabel(this, "Kürzel#Sigla"), 0, 0);
  grid->addWidget(labels_, 0, 1);
  grid->addWidget(MakeHintLabel(this, "Laufende Position#Voce corrente"), 1, 0);
  grid->addWidget(current_, 1, 1);
  grid->setColumnStretch(1, 1);
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  export_ = MakeHinted<QPushButton>(this, "Exportieren", "&Exportieren#&Esportare");
  export_->setDefault(true);
  buttons->addWidget(export_);
  buttons->addStretch(1);
  buttons->addWidget(MakeQuitButton("&Beenden#&Fine"));
  layout->addLayout(buttons);
  layout->addStretch(1);
  layout->addWidget(StatusPanels());
  connect(export_, &QPushButton::clicked, this, [this] { Export(); });
}

void TComparisonExportMask::Finish(const char* hint) {
  SetHint(this, hint);
  TranslateForm(this, CurrentUiLanguage());
  resize(560, 300);
}

void TComparisonExportMask::FillVariantTabs(QTabBar* tabs) {
  // Blocks currentChanged while tabs are removed and re-added, so listeners do not react to the
  // passing indices.
  const QSignalBlocker block(tabs);
  while (tabs->count() > 0) tabs->removeTab(0);
  // HighestVariant is clamped to 0..kMaxVariant-1. A result of -1 gives one tab (variant 0), and a
  // result of 3 gives four tabs (0..3).
  const int highest =
      std::min(std::max(context_.massen->HighestVariant(0), 0), store::kMaxVariant - 1);
  for (int variant = 0; variant <= highest; ++variant)
    tabs->addTab(QString::fromStdString(shell::VariantCaption(variant, CurrentUiLanguage())));
  tabs->setCurrentIndex(0);
}

bool TComparisonExportMask::Export() {
  // Guards against re-entry, since processEvents during a run can deliver another click.
  if (running_) return false;
  const std::filesystem::path path = AskWorkbookFile(this, context_.projectFolder, SuggestedName());
  if (path.empty()) return false;
  running_ = true;
  export_->setEnabled(false);
  StatusPanels()->SetPanelText(0, QString());
  ComparisonRequest request = Request();
  request.labels = labels_->text().toStdString();
  // Without a surcharge callback the request carries 0.
  request.vaufab = context_.vaufab ? context_.vaufab() : 0;
  RowSources sources{*context_.massen, *context_.texts, progress_, context_.books, context_.lists};
  const auto model =
      FindComparisonModel(kind_, context_.modelsFolder, context_.programFolder);
  const ComparisonOutcome outcome = ExportComparison(request, sources, model, path);
  // State is restored before any message box, whatever the outcome.
  running_ = false;
  export_->setEnabled(true);
  current_->clear();
  // Only kWritten closes the window. kNoPosition goes to the status panel with a beep, and every
  // other status shows outcome.message in an error box.
  switch (outcome.status) {
    case ComparisonStatus::kWritten:
      ShowInformation(this, UiPair("Export beendet", "Export completato"));
      accept();
      return true;
    case ComparisonStatus::kNoPosition:
      StatusPanels()->SetPanelText(0, UiPair("Keine Position gefunden", "Nessuna voce trovata"));
      QApplication::beep();
      return false;
    default:
      ShowError(this, UiPair(outcome.message));
      return false;
  }
}

// Ignored during a run, because Esc or the close button can arrive through processEvents.
void TComparisonExportMask::reject() {
  if (running_) return;
  TMaskDialog::reject();
}

}  // namespace valmor::interchange
