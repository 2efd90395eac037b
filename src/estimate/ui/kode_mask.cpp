/*
 * Runs the dialog that asks for a new position code. AskCode prefills the field through Prepare,
 * runs the dialog modally and returns the accepted code in storage form. Check validates the typed
 * code against the variant and the list source and shows any problem in the status panel. It runs
 * when the field is left, after each pick, and in Save before the dialog is accepted. The search
 * menu fills the field from the text picker, or from a position picker added later through
 * AddPositionSearch, and then checks it.
 */
#include "estimate/ui/kode_mask.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include "estimate/position_recoding.h"
#include "foundation/active_code_structure.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/status_panels.h"
#include "texts/ui/suche_t_mask.h"
#include "texts/ui/upper_case_field.h"

namespace valmor::estimate {

TKodeMask::TKodeMask(TListSource& source, TSucheTMask* picker, bool specialPositions,
                     QWidget* parent)
    : TMaskDialog(parent), source_(source), picker_(picker), code_(new QLineEdit(this)) {
  setObjectName("KodeMask");
  SetHint(this, "Kode ändern#Cambiare codice");
  SetAsksBeforeDiscarding(false);
  code_->setObjectName("NeuerKode");
  code_->setMaxLength(20);
  SetHint(code_, "Neuer Kode#Codice nuovo");
  UpperCaseWhileTyping(code_);
  connect(code_, &QLineEdit::editingFinished, this, [this] {
    // editingFinished also fires on Return while the field keeps its focus; that case is not
    // checked here, and only leaving the field checks at once.
    if (isVisible() && code_->hasFocus()) return;
    Check();
  });

  auto* menu = new QMenuBar(this);
  // Kept so that AddPositionSearch can find or create the Suche menu later.
  menu_ = menu;
  auto add = [this](QWidget* owner, const char* name, const char* hint) {
    auto* action = new QAction(owner);
    action->setObjectName(name);
    SetHint(action, hint);
    owner->addAction(action);
    return action;
  };
  connect(add(menu, "Beenden", "&Beenden#&Fine"), &QAction::triggered, this, &TKodeMask::reject);
  connect(add(menu, "Annehmen", "Annehmen#Accettare"), &QAction::triggered, this,
          [this] { Save(); });
  // Without a picker no search menu is built here, although AddPositionSearch may still create
  // one.
  if (picker_ != nullptr) {
    auto* search = menu->addMenu(QString());
    search->setObjectName("Suche");
    SetHint(search->menuAction(), "Suche#Ricerca");
    connect(add(search, "SucheStandard", "Standardtexte#Testi standard"), &QAction::triggered, this,
            [this] { Pick(store::TextKind::kStandard); });
    connect(add(search, "SucheProjekt", "Projekttexte#Testi progetto"), &QAction::triggered, this,
            [this] { Pick(store::TextKind::kProject); });
    if (specialPositions) {
      connect(add(search, "SucheSonder", "Sonderpositionen#Testi speciali"), &QAction::triggered,
              this, [this] { Pick(store::TextKind::kSpecial); });
    }
  }

  auto* label = new QLabel(this);
  SetHint(label, "Neuer Kode#Codice nuovo");
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menu);
  layout->addWidget(label);
  layout->addWidget(code_);
  layout->addWidget(StatusPanels());
  resize(360, 130);
}

void TKodeMask::Prepare(const std::string& currentCode, int variant, bool checkExisting) {
  variant_ = variant;
  checkExisting_ = checkExisting;
  // Cleared so that a run cancelled after an accepted one leaves no old code in Result.
  result_.clear();
  // An empty code leaves the field empty instead of going through CodeToDisplay.
  code_->setText(QString::fromStdString(currentCode.empty() ? "" : CodeToDisplay(currentCode)));
  StatusPanels()->SetPanelText(0, QString());
}

bool TKodeMask::Check() {
  const std::string typed = code_->text().trimmed().toStdString();
  // An empty German text in the problem means the code is acceptable.
  const TextPair problem = NewPositionCodeProblem(typed, variant_, source_, checkExisting_);
  if (problem.german.empty()) {
    StatusPanels()->SetPanelText(0, QString());
    return true;
  }
  QApplication::beep();
  StatusPanels()->SetPanelText(0, UiPair(problem));
  // Focus goes back to the field so the code can be corrected right away.
  code_->setFocus();
  return false;
}

void TKodeMask::Save() {
  if (!Check()) return;
  // The field holds the display form; the stored result is the storage form with trailing blanks
  // removed.
  result_ = CodeToStorage(code_->text().trimmed().toStdString());
  while (!result_.empty() && result_.back() == ' ') result_.pop_back();
  accept();
}

void TKodeMask::Pick(store::TextKind slot) {
  // The current field text is handed to the picker as its starting point; an empty result means
  // nothing was picked and the field stays as it is.
  const std::string code = picker_->PickCode(false, slot, code_->text().toStdString());
  if (code.empty()) return;
  code_->setText(QString::fromStdString(code));
  Check();
}

void TKodeMask::AddPositionSearch(PositionPicker pick) {
  // Only the first non-empty picker is taken, so the Varianten entry is added at most once.
  if (pickPosition_ || !pick) return;
  pickPosition_ = std::move(pick);
  // The Suche menu exists only when a text picker was given to the constructor; otherwise it is
  // made here with the same name and hint.
  auto* search = menu_->findChild<QMenu*>("Suche");
  if (search == nullptr) {
    search = menu_->addMenu(QString());
    search->setObjectName("Suche");
    SetHint(search->menuAction(), "Suche#Ricerca");
  }
  auto* action = new QAction(search);
  action->setObjectName("SucheVarianten");
  SetHint(action, "Massenbrechnung#Varianti");
  search->addAction(action);
  connect(action, &QAction::triggered, this, [this] {
    TSearchRequest request;
    request.variant = variant_;
    request.initialCode = code_->text().trimmed().toStdString();
    request.positionsOnly = true;
    const TPickedPosition picked = pickPosition_(request);
    // A cancelled search leaves the field unchanged.
    if (!picked.accepted) return;
    code_->setText(QString::fromStdString(picked.code));
    Check();
  });
}

std::string TKodeMask::AskCode(const std::string& currentCode, int variant, bool checkExisting) {
  Prepare(currentCode, variant, checkExisting);
  // Any close other than Annehmen, such as Beenden or Escape, gives an empty string.
  if (exec() != QDialog::Accepted) return "";
  return result_;
}

}  // namespace valmor::estimate
