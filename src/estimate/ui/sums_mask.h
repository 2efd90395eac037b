#pragma once
// The two summary windows of the estimate editor: the sums of one variant
// per chapter, sub-chapter and title ("Zusammenfassung"), and the
// comparison of the current variant with another ("Vergleichende
// Zusammenfassung"), with a label filter, the choice of chapters 98 and 99
// and recalculation.
#include <QDialog>
#include <filesystem>
#include <string>

#include "estimate/list_source.h"
#include "estimate/ui/list_printing.h"
#include "platform/widgets/qt_interaction.h"

class QCheckBox;
class QTabBar;

namespace valmor {
class TEntryField;
class TTreeList;
class TTreeRows;
}  // namespace valmor

namespace valmor::estimate {

class TSumsMask : public QDialog {
  Q_OBJECT

 public:
  TSumsMask(TListSource& source, int variant, bool euro, std::string projectCode, bool comparison,
            QWidget* parent = nullptr);

  // Where "Liste drucken" writes the tree and the print window it goes to.
  void SetPrinting(TListPrinting printing) { printing_ = std::move(printing); }
  // "Liste drucken": the tree titled with the project code, the variant's
  // name and the window caption.
  bool PrintList();
  std::string PrintTitle() const;
  // "Liste in Excel exportieren": the tree to a workbook named
  // "<project code>_<variant name>_[<window caption>]", saved in `folder`.
  void SetExportFolder(std::filesystem::path folder) { exportFolder_ = std::move(folder); }
  void ExportList();
  std::string ExportName() const;

  // Sums window: the headings of a filled estimate list with their sums.
  void CopyFrom(const TTreeRows& positionList);
  // "Neu berechnen": with the label filter and the 98/99 choice; for the
  // comparison with the variant of the chosen tab. False on an invalid
  // filter (the rows stay as they were).
  bool Recalculate();

  TTreeList* List() const { return list_; }
  TEntryField* FilterField() const { return filter_; }
  QCheckBox* Include98() const { return include98_; }
  QTabBar* Tabs() const { return tabs_; }

 private:
  int ComparedVariant() const;

  TListSource& source_;
  int variant_;
  std::string projectCode_;
  TListPrinting printing_;
  std::filesystem::path exportFolder_;
  QtInteraction interaction_;
  bool euro_;
  bool comparison_;
  TTreeList* list_ = nullptr;
  TEntryField* filter_ = nullptr;
  QCheckBox* include98_ = nullptr;
  QTabBar* tabs_ = nullptr;
  std::vector<int> compared_;
};

}  // namespace valmor::estimate
