/*
 * Builds the dialog that copies the catalogue texts of a variant's positions into its project
 * texts, with six check boxes, a progress panel and an import button. TakeOverProjectTexts calls
 * Prepare to store the variant and clear wrote_, then runs the dialog modally. Each click on
 * "Importieren", or Save, reads the boxes into a ProjectTextTakeover and passes it, with the two
 * databases and the interaction, to estimate::TakeOverProjectTexts, which reports to the progress
 * panel. running_ keeps a second run from starting and turns closing the window into an interrupt.
 */
#include "estimate/ui/imp_as_projt_mask.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "estimate/ui/import_progress_panel.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/hinted_controls.h"
#include "platform/widgets/status_panels.h"

namespace valmor::estimate {

TImpAsProjtMask::TImpAsProjtMask(store::TMassenDB& massen, store::TTextDB& texts, QWidget* parent)
    : TMaskDialog(parent), massen_(massen), texts_(texts), interaction_(this) {
  setObjectName("ImpAsProjtMask");
  SetHint(this,
          "Verwendete Standardtexte als Projekttexte übernehmen#Copiare testi standard usati come "
          "testi progetto");
  SetAsksBeforeDiscarding(false);
  interaction_.SetStatusPanels(StatusPanels());
  auto* layout = new QVBoxLayout(this);
  const std::pair<QCheckBox**, std::pair<const char*, const char*>> boxes[] = {
      {&special_, {"CheckSonder", "Texte aus Sonderpositionen übernehmen#Copiare da testi s&peciali"}},
      {&standard_, {"CheckStandard", "Texte aus Standardarchiv übernehmen#Copiare da testi &standard"}},
      {&base_, {"CheckMutter", "Auch Muttertexte übernehmen#Copiare anche testi &madre"}},
      {&mainPositions_,
       {"CheckHauptpositionen",
        "Auch Hauptpositionen übernehmen (xx.xx.xx.00)#Copiare anche i sottogruppi (xx.xx.xx.00)"}},
      {&subcategories_,
       {"CheckUnterkategorien",
        "Auch Unterkategorien übernehmen (xx.xx.00.00)#Copiare anche i gruppi (xx.xx.00.00)"}},
      {&categories_,
       {"CheckKategorien",
        "Auch Kategorien übernehmen (xx.00.00.00)#Copiare anche le categorie (xx.xx.xx.00)"}},
  };
  for (const auto& [box, names] : boxes) {
    *box = MakeHinted<QCheckBox>(this, names.first, names.second);
    layout->addWidget(*box);
  }
  // Only the three source choices start checked; the three level choices start unchecked. Prepare
  // resets neither, so choices carry over between uses of the same window.
  for (QCheckBox* on : {special_, standard_, base_}) on->setChecked(true);
  progress_ = new TImportProgressPanel("Laufende Position#Voce corrente", false, this);
  layout->addWidget(progress_);
  auto* buttons = new QHBoxLayout;
  import_ = MakeHinted<QPushButton>(this, "Importieren", "&Importieren#&Importare");
  import_->setAutoDefault(false);
  buttons->addWidget(import_);
  buttons->addStretch(1);
  buttons->addWidget(MakeQuitButton());
  layout->addLayout(buttons);
  layout->addWidget(StatusPanels());
  connect(import_, &QPushButton::clicked, this, [this] { Import(); });
  resize(520, 420);
}

bool TImpAsProjtMask::TakeOverProjectTexts(int variant) {
  Prepare(variant);
  exec();
  return wrote_;
}

ProjectTextTakeoverResult TImpAsProjtMask::Import() {
  // While a run is under way this returns an empty result, so no second run can start on top of
  // it.
  if (running_) return {};
  ProjectTextTakeover takeover;
  takeover.variant = variant_;
  takeover.fromSpecial = special_->isChecked();
  takeover.fromStandard = standard_->isChecked();
  takeover.baseTexts = base_->isChecked();
  takeover.mainPositions = mainPositions_->isChecked();
  takeover.subcategories = subcategories_->isChecked();
  takeover.categories = categories_->isChecked();
  // running_ is set before the run so that reject interrupts the run instead of closing the
  // window.
  running_ = true;
  import_->setEnabled(false);
  progress_->SetRunning(true);
  const auto result =
      estimate::TakeOverProjectTexts({massen_, texts_, interaction_}, takeover, *progress_);
  progress_->SetRunning(false);
  import_->setEnabled(true);
  running_ = false;
  // wrote_ is only ever set here and cleared in Prepare, so a later run that writes nothing does
  // not undo an earlier one that did.
  if (!result.written.empty()) wrote_ = true;
  return result;
}

void TImpAsProjtMask::reject() {
  // Escape or closing during a run asks the panel to interrupt and leaves the window open.
  if (running_) return progress_->Interrupt();
  TMaskDialog::reject();
}

}  // namespace valmor::estimate
