/*
 * Implements the document-filling dialog: a menu with quit and print, a tab bar of estimate
 * variants, and the status panels. The constructor supplies a default hand-over and a default
 * template chooser when the context lacks them, so Print can call both without checks. The tabs
 * are rebuilt from the context's highest variant at construction and on every show. Print loads
 * the chosen variant's data and offers a template. It then fills the template into the working
 * file, reporting through the dialog's interaction, and hands that file over.
 */
#include "reports/ui/document_fill_mask.h"

#include <QLabel>
#include <QMenuBar>
#include <QShowEvent>
#include <QVBoxLayout>

#include "foundation/bilingual.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/hinted_controls.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/status_panels.h"
#include "platform/widgets/translate_form.h"
#include "reports/template_files.h"
#include "reports/template_values.h"
#include "reports/ui/new_prices_mask.h"

namespace valmor {

TDokAusfMask::TDokAusfMask(Context context, QWidget* parent)
    : TMaskDialog(parent), context_(std::move(context)), interaction_(this, StatusPanels()) {
  setObjectName("TDokAusfMask");
  SetHint(this, "Dokument ausfüllen#Compilare documento");
  SetAsksBeforeDiscarding(false);
  auto* menu = new QMenuBar(this);
  QAction* quit = menu->addAction(QString());
  quit->setObjectName("Beenden");
  SetHint(quit, "&Beenden#&Chiudere");
  QAction* print = menu->addAction(QString());
  print->setObjectName("Drucken");
  SetHint(print, "&Drucken#&Stampare");
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menu);
  variants_ = new QTabBar(this);
  variants_->setObjectName("TabVarianten");
  variants_->setExpanding(false);
  layout->addWidget(MakeHintLabel(this, "Variante#Variante"));
  layout->addWidget(variants_);
  layout->addStretch(1);
  layout->addWidget(StatusPanels());
  connect(quit, &QAction::triggered, this, &TDokAusfMask::reject);
  connect(print, &QAction::triggered, this, [this] { Print(); });
  // The default hand-over creates the word-processor window on the first print, as a child of this
  // dialog, and reuses it afterwards. printMask_ owns that window.
  if (!context_.handOver) {
    context_.handOver = [this](const std::filesystem::path& file, const std::string& name) {
      if (!printMask_) printMask_ = std::make_unique<TWordPrtMask>(context_.print, this);
      printMask_->PrintDocument(file, name);
    };
  }
  if (!context_.chooseTemplate) {
    context_.chooseTemplate = [this](const QString& preset) {
      return ChooseTemplateFile(this, preset);
    };
  }
  RefreshTabs();
  TranslateForm(this, CurrentUiLanguage());
  resize(420, 160);
}

TDokAusfMask::~TDokAusfMask() = default;

void TDokAusfMask::RefreshTabs() {
  // A missing or negative highest variant gives a single tab, variant 0.
  const int highest = context_.highestVariant ? std::max(context_.highestVariant(), 0) : 0;
  // The selection is read before the tabs are removed so that it survives the rebuild. For
  // example, tab 2 stays chosen if the highest variant is still 2 or more; otherwise tab 0 is
  // chosen.
  const int chosen = variants_->currentIndex();
  while (variants_->count() > 0) variants_->removeTab(0);
  const bool german = CurrentUiLanguage() == Language::German;
  for (int v = 0; v <= highest; ++v) {
    variants_->addTab(v == 0 ? QString::fromUtf8(german ? "Ursprünglich" : "Originale")
                             : QString("Variante %1").arg(v));
  }
  variants_->setCurrentIndex(chosen >= 0 && chosen <= highest ? chosen : 0);
}

void TDokAusfMask::showEvent(QShowEvent* event) {
  // Rebuilding on every show queries highestVariant again, so variants added while the dialog was
  // hidden appear.
  RefreshTabs();
  TMaskDialog::showEvent(event);
}

bool TDokAusfMask::Print() {
  // std::max turns a currentIndex of -1 into variant 0.
  const int variant = std::max(variants_->currentIndex(), 0);
  // Without a loader, an empty TemplateData is filled in.
  const TemplateData data = context_.loadData ? context_.loadData(variant) : TemplateData{};
  const auto templates = ListTemplates(context_.programFilesFolder, context_.programFolder);
  // The first listed template is offered as the preset. With none, a *.rtf pattern in the program
  // files folder is offered instead.
  const std::filesystem::path preset =
      templates.empty() ? std::filesystem::path(context_.programFilesFolder) / "*.rtf"
                        : templates.front();
  const QString chosen = context_.chooseTemplate(QString::fromStdString(preset.string()));
  // An empty choice stops the print and returns false before anything is written.
  if (chosen.isEmpty()) return false;
  const ProjectTemplateValues values(data);
  // Only a result of 1 counts as success. Any other value returns false without a hand-over.
  if (FillTemplateTelling(chosen.toStdString(), context_.workingFile, values, interaction_,
                          CurrentUiLanguage()) != 1) {
    return false;
  }
  context_.handOver(context_.workingFile, "doc.rtf");
  return true;
}

}  // namespace valmor
