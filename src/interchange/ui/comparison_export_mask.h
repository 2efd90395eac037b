#pragma once
// What the two comparison-workbook windows share: the "Kürzel" field (label
// filter), "Laufende Position:", "Exportieren" and "Beenden" (Esc). On
// "Exportieren" the window asks where to save (the project folder, the
// suggested name), fills the model from the models folder, saves the new
// workbook, says "Export beendet" and closes. A model that cannot be
// opened, an invalid label filter or an unreadable position is told in an
// error box and the window stays open; "Keine Position gefunden" goes to
// the status bar with a beep.
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>
#include <functional>
#include <string>

#include "interchange/comparison_export.h"
#include "platform/widgets/entry_field.h"
#include "platform/widgets/mask_dialog.h"
#include "platform/widgets/qt_interaction.h"

namespace valmor::store {
class TMassenDB;
class TMsbuDB;
class TRegieDB;
class TTextDB;
}  // namespace valmor::store

namespace valmor::interchange {

struct ComparisonMaskContext {
  store::TMassenDB* massen = nullptr;
  store::TTextDB* texts = nullptr;
  store::TMsbuDB* books = nullptr;   // may be null
  store::TRegieDB* lists = nullptr;  // may be null
  std::string projectFolder;
  std::string modelsFolder;
  std::string programFolder;
  // The project's contract surcharge (+) or discount (-) in per cent.
  std::function<double()> vaufab;
  // The German and Italian remark of a variant.
  std::function<std::pair<std::string, std::string>(int variant)> variantNotes;
};

class TComparisonExportMask : public TMaskDialog {
  Q_OBJECT
 public:
  // "Exportieren": true when the workbook was saved (the window then closes).
  bool Export();
  TEntryField* LabelsField() const { return labels_; }
  QPushButton* ExportButton() const { return export_; }
  void reject() override;  // not while an export runs

 protected:
  TComparisonExportMask(ComparisonKind kind, ComparisonMaskContext context, QWidget* parent);
  // Adds the controls of a subclass above the shared ones.
  QVBoxLayout* Body() const { return body_; }
  // Finishes the window after the subclass added its controls.
  void Finish(const char* hint);
  // Refills a strip with one tab per variant and shows its first tab.
  void FillVariantTabs(QTabBar* tabs);
  virtual ComparisonRequest Request() const = 0;
  virtual std::string SuggestedName() const = 0;

  ComparisonMaskContext context_;

 private:
  class Progress : public QtInteraction {
   public:
    explicit Progress(TComparisonExportMask* mask) : QtInteraction(mask), mask_(mask) {}
    void SetStatusText(const std::string& text) override;
    void LetPendingMessagesRun() override;

   private:
    TComparisonExportMask* mask_;
    qint64 lastRun_ = 0;
  };

  ComparisonKind kind_;
  Progress progress_;
  QVBoxLayout* body_;
  TEntryField* labels_;
  QLineEdit* current_;
  QPushButton* export_;
  bool running_ = false;
};

}  // namespace valmor::interchange
