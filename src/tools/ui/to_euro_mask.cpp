/*
 * Builds the euro conversion window and routes its menu entries to the conversion tools. The
 * constructor creates all four entries under object names that Item looks up later. SetMode shows
 * either the project entry or the two catalogue entries and sets the caption to match. Each
 * conversion first checks the mode, then asks a Context callback for its target and returns on an
 * empty answer. Only then does it run the tool with the shared stores and the panel-backed
 * interaction.
 */
#include "tools/ui/to_euro_mask.h"

#include <QMenuBar>
#include <QVBoxLayout>

#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/translate_form.h"
#include "tools/catalogue_euro_conversion.h"
#include "tools/project_euro_conversion.h"

namespace valmor {

namespace {

// Adds an action with empty text and attaches `hint` to it; the object name set here is what Item
// and SetMode look up.
QAction* MenuItem(QMenuBar* menu, const char* name, const char* hint) {
  QAction* action = menu->addAction(QString());
  action->setObjectName(name);
  SetHint(action, hint);
  return action;
}

}  // namespace

TToEuroMask::TToEuroMask(Context context, QWidget* parent)
    : TMaskDialog(parent), context_(std::move(context)) {
  setObjectName("TToEuroMask");
  SetAsksBeforeDiscarding(false);
  auto* layout = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  layout->setMenuBar(menu);
  connect(MenuItem(menu, "Beenden1", "&Beenden#&Fine"), &QAction::triggered, this,
          &TToEuroMask::reject);
  connect(MenuItem(menu, "Umrechnen1", "Umrechnen#Convertire"), &QAction::triggered, this,
          &TToEuroMask::ConvertProject);
  connect(MenuItem(menu, "StndUmrechnen", "Standardtexe umrechnen#Convertire testi standard"),
          &QAction::triggered, this, [this] { ConvertCatalogue(store::TextKind::kStandard); });
  connect(MenuItem(menu, "SpUmrechnen", "Sonderpositionen umrechnen#Convertire testi speciali"),
          &QAction::triggered, this, [this] { ConvertCatalogue(store::TextKind::kSpecial); });
  layout->addStretch();
  // The panels are added after the stretch, so they sit at the bottom of the window.
  panels_ = std::make_unique<TToolPanels>(this, layout);
  ui_ = std::make_unique<TToolInteraction>(this, *panels_);
  resize(520, 140);
  // Without this call all four entries would stay visible until the caller picks a mode; it also
  // sets the project caption.
  SetMode(Mode::kProject);
}

QAction* TToEuroMask::Item(const char* name) const {
  // Returns null when no child action has that name; SetMode dereferences the result, so its names
  // must match those given in the constructor.
  return findChild<QAction*>(QString::fromUtf8(name));
}

void TToEuroMask::SetMode(Mode mode) {
  mode_ = mode;
  const bool project = mode == Mode::kProject;
  SetHint(this, project ? "Projekt in Euro umrechnen#Convertire progetto in Euro"
                        : "Texte in Euro umrechnen#Convertire prezzari in Euro");
  Item("Umrechnen1")->setVisible(project);
  Item("StndUmrechnen")->setVisible(!project);
  Item("SpUmrechnen")->setVisible(!project);
  TranslateForm(this, CurrentUiLanguage());
}

void TToEuroMask::Save() {
  // In catalogue mode F12 does nothing, because that mode has two conversion entries and neither
  // is the default.
  if (mode_ == Mode::kProject) ConvertProject();
}

void TToEuroMask::ConvertProject() {
  // The mode check also stops calls made from code while the entry is hidden; without a picker
  // callback nothing can be chosen.
  if (mode_ != Mode::kProject || !context_.chooseProject) return;
  const std::string folder = context_.chooseProject();
  // An empty folder is the picker's answer for no choice, so nothing is converted.
  if (folder.empty()) return;
  tools::ConvertProjectToEuro(folder, context_.stores, *ui_);
}

void TToEuroMask::ConvertCatalogue(store::TextKind kind) {
  if (mode_ != Mode::kCatalogues || !context_.chooseCatalogue) return;
  const std::string name = context_.chooseCatalogue(kind);
  if (name.empty()) return;
  tools::ConvertCatalogueToEuro(context_.textsFolder, name, kind, context_.stores, *ui_);
}

}  // namespace valmor
