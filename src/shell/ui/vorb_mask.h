#pragma once
// TVorbMask: the remark dialog. Preliminary or closing remarks of the five
// documents (price list, list of planned items, bill of quantities,
// quantity calculation, cost estimate), one tab each, German above
// Italian. The texts and their files are handled by shell::RemarkEditing.
#include <memory>

#include "platform/widgets/mask_dialog.h"
#include "platform/widgets/qt_interaction.h"
#include "shell/remark_editing.h"

class QMenuBar;
class QPlainTextEdit;
class QTabBar;

namespace valmor {

class TVorbMask : public TMaskDialog {
  Q_OBJECT
 public:
  TVorbMask(const std::string& projectFolder, const std::string& projectsFolder,
            shell::RemarkGroup group, QWidget* parent = nullptr);

  // Saves the five pairs into the project folder and closes.
  void Save() override;
  // Asks "Änderungen ignorieren?" when a box was edited or the standard
  // texts were loaded; closes without writing on yes.
  void reject() override;

  shell::RemarkEditing& Editing() { return editing_; }
  QPlainTextEdit* GermanBox() const { return german_; }
  QPlainTextEdit* ItalianBox() const { return italian_; }
  QTabBar* Tabs() const { return tabs_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QMenuBar* BuildMenu();
  void ShowCurrent();
  void StoreBoxes();
  void TabChanged(int tab);
  void LoadStandard();
  void SaveAsStandard();

  QtInteraction interaction_;
  shell::RemarkEditing editing_;
  QTabBar* tabs_;
  QPlainTextEdit* german_;
  QPlainTextEdit* italian_;
  bool edited_ = false;  // a box changed since the current tab was shown
};

}  // namespace valmor
