/*
 * Implements the common dialog base. Each show relabels the form and registers it and its entry
 * fields with the FieldRegistry, and each hide unregisters it. Quit, Esc and the close button all
 * go through reject(), which checks the registry for typed changes. Save, F12 and the save button
 * all go through the virtual Save().
 */
#include "platform/widgets/mask_dialog.h"

#include <QKeyEvent>

#include "platform/widgets/entry_field.h"
#include "platform/widgets/field_registry.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/status_panels.h"
#include "platform/widgets/translate_form.h"

namespace valmor {

TMaskDialog::TMaskDialog(QWidget* parent) : QDialog(parent) {}

QPushButton* TMaskDialog::MakeQuitButton(const char* hint) {
  auto* button = new QPushButton(this);
  SetHint(button, hint);
  // Without auto-default, Enter does not press this button, so it cannot quit the dialog by
  // accident.
  button->setAutoDefault(false);
  connect(button, &QPushButton::clicked, this, &TMaskDialog::reject);
  return button;
}

QPushButton* TMaskDialog::MakeSaveButton(const char* hint) {
  auto* button = new QPushButton(this);
  SetHint(button, hint);
  button->setAutoDefault(false);
  connect(button, &QPushButton::clicked, this, [this] { Save(); });
  return button;
}

TStatusPanels* TMaskDialog::StatusPanels() {
  // The status bar is created on first request. showEvent passes whatever exists then, which may
  // be null.
  if (status_ == nullptr) status_ = new TStatusPanels(this);
  return status_;
}

void TMaskDialog::Save() { accept(); }

void TMaskDialog::reject() {
  // The question is only asked when asking is switched on and the registry reports typing on this
  // form. It defaults to Yes, so Enter keeps the dialog open and only No discards.
  if (asksBeforeDiscarding_ && FieldRegistry::Instance().AnyTyped(this) &&
      !Confirm(this, UiPair("Änderungen ignorieren?", "Ignorare le modifiche?"), true)) {
    return;
  }
  QDialog::reject();
}

void TMaskDialog::showEvent(QShowEvent* event) {
  // Relabelling on every show lets a dialog that is shown again follow a change of the dialogue
  // language.
  TranslateForm(this, CurrentUiLanguage());
  FieldRegistry& registry = FieldRegistry::Instance();
  if (registry.RegisterForm(this, status_)) {
    for (TEntryField* field : findChildren<TEntryField*>()) {
      // Registration stops at the first field the registry refuses. The remaining fields are not
      // registered.
      if (!registry.RegisterField(this, field)) break;
    }
    // The dialog then starts with no typing recorded, so reject() does not ask until the user
    // types.
    registry.ForgetTyping(this);
  }
  QDialog::showEvent(event);
}

void TMaskDialog::hideEvent(QHideEvent* event) {
  FieldRegistry::Instance().UnregisterForm(this);
  QDialog::hideEvent(event);
}

void TMaskDialog::keyPressEvent(QKeyEvent* event) {
  // Only a plain F12 saves. Shift+F12 and other combinations fall through to QDialog.
  if (event->key() == Qt::Key_F12 && event->modifiers() == Qt::NoModifier) {
    Save();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace valmor
