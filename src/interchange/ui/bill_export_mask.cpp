/*
 * Builds the dialog that exports the tender workbook for one variant chosen from a tab bar. The
 * checkboxes are made from the kBoxes table and are found again by object name through Box, which
 * Options uses together with the language group, password and tab. showEvent rebuilds the tabs
 * whenever the window opens. Export asks for a file, builds the workbook with BuildBillWorkbook,
 * saves it and closes on success. A nested Progress object shows the current code and keeps the
 * window responsive. The running_ flag blocks re-entry and closing while a build runs.
 */
#include "interchange/ui/bill_export_mask.h"

#include <QApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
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

// The object name under which Box later finds the checkbox, plus its hint text.
struct BoxSpec {
  const char* name;
  const char* hint;
};
// Boxes appear in this order. Every name passed to Box in the constructor and in Options must
// appear here, because findChild returns null for an unknown name.
constexpr BoxSpec kBoxes[] = {
    {"auch98_99", "auch Kategorien 98 u. 99#categorie 98 e 99"},
    {"auchMaterial", "mit Grundpreisen ergänzen#aggiungere elenco prezzi"},
    {"sicSeparat",
     "Sicherheitskosten gesondert drucken#Stampare le spese di sicurezza separatamente"},
    {"newkode", "Kode fortlaufend berechnen#calcolare codice in serie"},
    {"auchPreis", "Preise einsetzen#inserire i prezzi"},
};
constexpr int kMaxPassword = 10;

}  // namespace

void TExcelLeistNewMask::Progress::SetStatusText(const std::string& text) {
  mask_->current_->setText(QString::fromStdString(text));
}

void TExcelLeistNewMask::Progress::LetPendingMessagesRun() {
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  // At most one event pass per 20 ms. For example, after a pass at t, calls up to t+19 return at
  // once. lastRun_ starting at 0 lets the first call run.
  if (now - lastRun_ < 20) return;
  lastRun_ = now;
  QApplication::processEvents();
}

// Progress writes to current_, which is set only further down, so no status may be reported before
// construction ends.
TExcelLeistNewMask::TExcelLeistNewMask(Context context, QWidget* parent)
    : TMaskDialog(parent), context_(std::move(context)), progress_(this) {
  setObjectName("ExcelLeistNewMask");
  SetHint(this,
          "Export des Leistungsverzeichnisses nach Excel#Export dell'elenco delle prestazioni "
          "in Excel");
  SetAsksBeforeDiscarding(false);
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabBar(this);
  tabs_->setObjectName("TabVar");
  layout->addWidget(tabs_);

  auto* middle = new QHBoxLayout;
  language_ = MakeHinted<TRadioGroup>(this, "Sprache",
                                      "Sprache#Lingua£Deutsch#Tedesco£Italienisch#Italiano");
  // Index 0 is German, and Options maps only index 1 to Italian.
  language_->SetItems({"0", "1"});
  language_->SetItemIndex(0);
  middle->addWidget(language_, 0, Qt::AlignTop);
  auto* boxes = new QVBoxLayout;
  for (const BoxSpec& spec : kBoxes) boxes->addWidget(MakeHinted<QCheckBox>(this, spec.name, spec.hint));
  // Prices start checked; every other box starts unchecked.
  Box("auchPreis")->setChecked(true);
  middle->addLayout(boxes, 1);
  layout->addLayout(middle);

  auto* grid = new QGridLayout;
  password_ = MakeHintedField(this, "passwd", "Passwort#Parola chiave", kMaxPassword);
  current_ = MakeHinted<QLineEdit>(this, "currKode", "");
  current_->setReadOnly(true);
  // Only Progress writes this field.
  current_->setFocusPolicy(Qt::NoFocus);
  grid->addWidget(MakeHintLabel(this, "Passwort#Parola chiave"), 0, 0);
  grid->addWidget(password_, 0, 1);
  grid->addWidget(MakeHintLabel(this, "Laufende Position#Voce corrente"), 1, 0);
  grid->addWidget(current_, 1, 1);
  grid->setColumnStretch(1, 1);
  layout->addLayout(grid);

  auto* buttons = new QHBoxLayout;
  export_ = MakeHinted<QPushButton>(this, "Exportieren", "Exportieren#Esportare");
  export_->setDefault(true);
  buttons->addWidget(export_);
  buttons->addStretch(1);
  buttons->addWidget(MakeQuitButton("&Beenden#&Fine"));
  layout->addLayout(buttons);
  layout->addStretch(1);
  layout->addWidget(StatusPanels());
  connect(export_, &QPushButton::clicked, this, [this] { Export(); });
  TranslateForm(this, CurrentUiLanguage());
  resize(520, 330);
}

QCheckBox* TExcelLeistNewMask::Box(const char* name) const {
  return findChild<QCheckBox*>(name);
}

void TExcelLeistNewMask::FillTabs() {
  // Blocks currentChanged while the tabs are torn down and rebuilt.
  const QSignalBlocker block(tabs_);
  const int current = std::max(0, tabs_->currentIndex());
  while (tabs_->count() > 0) tabs_->removeTab(0);
  // A variant count of -1 still yields one tab; the top is capped at kMaxVariant-1.
  const int highest =
      std::min(std::max(context_.source->massen.HighestVariant(context_.source->slot), 0),
               store::kMaxVariant - 1);
  for (int variant = 0; variant <= highest; ++variant) {
    tabs_->addTab(QString::fromStdString(shell::VariantCaption(variant, CurrentUiLanguage())));
  }
  // Keeps the earlier selection when it survives. For example, 4 becomes 2 when only 3 tabs
  // remain.
  tabs_->setCurrentIndex(std::min(current, tabs_->count() - 1));
}

// The tabs are rebuilt on each show, so variants added since the last opening appear.
void TExcelLeistNewMask::showEvent(QShowEvent* event) {
  FillTabs();
  current_->clear();
  TMaskDialog::showEvent(event);
  // Labelled now: no taller than its controls.
  resize(width(), sizeHint().height());
}

BillOptions TExcelLeistNewMask::Options() const {
  BillOptions options;
  // Tab index equals variant number because FillTabs adds tabs from 0 in order; an empty bar's -1
  // becomes 0.
  options.variant = std::max(0, tabs_->currentIndex());
  options.language = language_->ItemIndex() == 1 ? Language::Italian : Language::German;
  options.include98_99 = Box("auch98_99")->isChecked();
  options.withBasePriceList = Box("auchMaterial")->isChecked();
  options.safetySeparate = Box("sicSeparat")->isChecked();
  options.renumber = Box("newkode")->isChecked();
  options.withPrices = Box("auchPreis")->isChecked();
  options.password = password_->text().toStdString();
  return options;
}

bool TExcelLeistNewMask::Export() {
  if (running_) return false;
  // The suffix is fixed, so the chosen language does not change the suggested name.
  const std::string name = ProjectWorkbookName(context_.description->projkode,
                                               tabs_->tabText(tabs_->currentIndex()).toStdString(),
                                               "_leist.xlsx");
  const std::filesystem::path path = AskWorkbookFile(this, context_.projectFolder, name);
  // An empty path means the file choice was cancelled.
  if (path.empty()) return false;

  running_ = true;
  export_->setEnabled(false);
  // Clears the earlier result note before the new build.
  StatusPanels()->SetPanelText(0, QString());
  // The build's status and event pumping are routed through progress_ to this dialog.
  estimate::TListSource source{context_.source->massen, context_.source->texts, progress_,
                               context_.source->slot, context_.source->newPriceLabel};
  BillProject project{source, *context_.description, context_.projectFolder};
  const BillResult result = BuildBillWorkbook(Options(), project);
  // Only a note: the workbook is still saved.
  if (result.noPosition) {
    StatusPanels()->SetPanelText(0, UiPair("Keine Position gefunden", "Nessuna voce trovata"));
  }
  const bool saved = SaveExportedWorkbook(this, result.workbook, path);
  // Cleared before the save result is checked, so a failed save leaves the window usable.
  running_ = false;
  export_->setEnabled(true);
  if (saved) accept();
  return saved;
}

void TExcelLeistNewMask::reject() {
  // Escape or the quit button do nothing while a build runs, since Progress would otherwise write
  // into a closing window.
  if (running_) return;
  TMaskDialog::reject();
}

}  // namespace valmor::interchange
