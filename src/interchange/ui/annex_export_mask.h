#pragma once
// TExcelKostenBZNeuMask ("Export der Anlage C1 nach Excel"): the annex C1
// offer form of one variant. The tabs choose the variant, the language
// group only the suffix of the suggested file name (the workbook always
// holds the German and the Italian sheet), "Preise einfügen" writes the
// project's unit prices, a password protects both sheets. "Exportieren"
// asks for the file, builds the workbook (showing the code being written
// under "Laufende Position:"), saves it, reports "Export beendet" and
// closes; "Beenden" (Esc) closes without exporting.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <string>

#include "estimate/list_source.h"
#include "interchange/annex_workbook.h"
#include "platform/widgets/entry_field.h"
#include "platform/widgets/mask_dialog.h"
#include "platform/widgets/qt_interaction.h"
#include "shell/description.h"

namespace valmor::interchange {

class TExcelKostenBZNeuMask : public TMaskDialog {
  Q_OBJECT
 public:
  struct Context {
    estimate::TListSource* source = nullptr;  // the open project's stores
    const shell::Description* description = nullptr;
    std::string projectFolder;
  };

  explicit TExcelKostenBZNeuMask(Context context, QWidget* parent = nullptr);

  AnnexOptions Options() const;
  // The file name suggested for the chosen variant and language.
  std::string SuggestedName() const;
  // "Exportieren": true when the workbook was saved (the window then closes).
  bool Export();

  QTabBar* VariantTabs() const { return tabs_; }
  QRadioButton* GermanButton() const { return german_; }
  QRadioButton* ItalianButton() const { return italian_; }
  QCheckBox* PricesBox() const { return prices_; }
  TEntryField* PasswordField() const { return password_; }
  QLineEdit* CurrentPositionField() const { return current_; }
  QPushButton* ExportButton() const { return export_; }

  void reject() override;  // not while an export runs

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Shows the code being written and lets the window repaint every 20 ms.
  class Progress : public QtInteraction {
   public:
    explicit Progress(TExcelKostenBZNeuMask* mask) : QtInteraction(mask), mask_(mask) {}
    void SetStatusText(const std::string& text) override;
    void LetPendingMessagesRun() override;

   private:
    TExcelKostenBZNeuMask* mask_;
    qint64 lastRun_ = 0;
  };

  void FillTabs();

  Context context_;
  Progress progress_;
  QTabBar* tabs_;
  QRadioButton* german_;
  QRadioButton* italian_;
  QCheckBox* prices_;
  TEntryField* password_;
  QLineEdit* current_;
  QLabel* note_;
  QPushButton* export_;
  bool running_ = false;
};

}  // namespace valmor::interchange
