#pragma once
// Base of the program's dialogs. It relabels itself in the dialogue
// language each time it is shown, holds a slot in the field registry while
// visible, and follows the dialog commands: Esc (or the quit button) closes
// without storing, asking "Änderungen ignorieren?" first when something was
// typed; F12 (or the save button) runs Save(), which validates, stores and
// closes. Pickers switch the question off: Esc there simply goes back.
#include <QDialog>
#include <QPushButton>

namespace valmor {

class TStatusPanels;

class TMaskDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TMaskDialog(QWidget* parent = nullptr);

  // Whether leaving asks before typed changes are dropped (default yes).
  void SetAsksBeforeDiscarding(bool asks) { asksBeforeDiscarding_ = asks; }

  // Buttons wired to the dialog commands, with their bilingual hints.
  QPushButton* MakeQuitButton(const char* hint = "&Beenden#&Fine");
  QPushButton* MakeSaveButton(const char* hint = "&Speichern#&Salvare");

  // The status bar the entry fields report to (created on first use).
  TStatusPanels* StatusPanels();

  // Validates, stores and closes; the default only closes with OK.
  virtual void Save();

  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  TStatusPanels* status_ = nullptr;
  bool asksBeforeDiscarding_ = true;
};

}  // namespace valmor
