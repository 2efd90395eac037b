#pragma once
// What the two deletion windows share: a tab per variant or statement, the
// advice to make a backup copy first, the status panel and the progress
// bar, a menu with "&Beenden" (Esc) and "Löschen" (F12), and a deleted flag
// the main window reads after the window closed. The tabs are filled 200 ms
// after the window is shown. The window closes only through its commands.
#include <QAction>
#include <QLabel>
#include <QTabBar>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/mask_dialog.h"
#include "tools/ui/tool_panels.h"

class QVBoxLayout;

namespace valmor {

class TDeletionMask : public TMaskDialog {
  Q_OBJECT
 public:
  // `adviceHint`: the backup advice as "German#Italian".
  TDeletionMask(const char* name, const char* adviceHint, QWidget* parent);

  // Set once a deletion succeeded; false while the window is shown.
  bool Deleted() const { return deleted_; }
  QTabBar* Tabs() const { return tabs_; }
  QLabel* Advice() const { return advice_; }
  QTimer* FillTimer() const { return fillTimer_; }
  QAction* Item(const char* name) const;
  TToolInteraction& Ui() { return *ui_; }
  const TToolPanels& Panels() const { return *panels_; }
  // F12: "Löschen".
  void Save() override { Delete(); }
  virtual void Delete() = 0;

 protected:
  void showEvent(QShowEvent* event) override;
  // The tab captions, and the window caption as "German#Italian".
  virtual std::vector<std::string> TabCaptions() = 0;
  virtual const char* CaptionHint() const = 0;
  QVBoxLayout* Layout() const { return layout_; }
  void SetDeleted() { deleted_ = true; }
  // Adds the status panel and the progress bar below what the subclass
  // placed (called by it at the end of its constructor).
  void AddPanels();

 private:
  void FillTabs();

  QVBoxLayout* layout_;
  QTabBar* tabs_;
  QLabel* advice_;
  QString adviceHint_;
  QTimer* fillTimer_;
  std::unique_ptr<TToolPanels> panels_;
  std::unique_ptr<TToolInteraction> ui_;
  bool deleted_ = false;
};

}  // namespace valmor
