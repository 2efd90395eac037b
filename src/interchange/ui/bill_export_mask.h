#pragma once
// TExcelLeistNewMask ("Export des Leistungsverzeichnisses nach Excel"): the
// tender workbook of one variant. The tabs choose the variant, the group
// the language of the workbook, the boxes what it holds; "Exportieren"
// asks for the file, builds the workbook (showing the code being written
// under "Laufende Position:"), saves it, reports "Export beendet" and
// closes. "&Beenden" closes without exporting.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <string>

#include "estimate/list_source.h"
#include "interchange/bill_workbook.h"
#include "platform/widgets/entry_field.h"
#include "platform/widgets/mask_dialog.h"
#include "platform/widgets/qt_interaction.h"
#include "platform/widgets/radio_group.h"
#include "shell/description.h"

namespace valmor::interchange {

class TExcelLeistNewMask : public TMaskDialog {
  Q_OBJECT
 public:
  struct Context {
    estimate::TListSource* source = nullptr;  // the open project's stores
    const shell::Description* description = nullptr;
    std::string projectFolder;
  };

  explicit TExcelLeistNewMask(Context context, QWidget* parent = nullptr);

  // The options as the window shows them.
  BillOptions Options() const;
  // "Exportieren": true when the workbook was saved (the window then closes).
  bool Export();

  QTabBar* VariantTabs() const { return tabs_; }
  TRadioGroup* LanguageGroup() const { return language_; }
  QCheckBox* Box(const char* name) const;
  TEntryField* PasswordField() const { return password_; }
  QLineEdit* CurrentPositionField() const { return current_; }
  QPushButton* ExportButton() const { return export_; }

  void reject() override;  // not while an export runs

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Shows the code being written in "Laufende Position:" and lets the
  // window repaint every 20 ms.
  class Progress : public QtInteraction {
   public:
    Progress(TExcelLeistNewMask* mask) : QtInteraction(mask), mask_(mask) {}
    void SetStatusText(const std::string& text) override;
    void LetPendingMessagesRun() override;

   private:
    TExcelLeistNewMask* mask_;
    qint64 lastRun_ = 0;
  };

  void FillTabs();

  Context context_;
  Progress progress_;
  QTabBar* tabs_;
  TRadioGroup* language_;
  TEntryField* password_;
  QLineEdit* current_;
  QPushButton* export_;
  bool running_ = false;
};

}  // namespace valmor::interchange
