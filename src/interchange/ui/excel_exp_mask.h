#pragma once
// "Export nach Excel" / "Export in Excel": writes a tree list of an editor
// into a new workbook, column for column, or in the seven columns for the
// STR program (caption then ends in " für STR" / " per STR"). Its three
// controls start afresh on every show: the length the long texts are cut
// to (0..400, 0 keeps them whole), "Nur Positionen exportieren", and
// ""Gesamt" als Formel exportieren" (only when the caller gave a formula
// pattern). "&Exportieren" (or F12) asks where to save, writes, reports and
// closes; "&Beenden" (Esc) closes.
#include <QCheckBox>
#include <filesystem>
#include <string>

#include "interchange/exported_list.h"
#include "interchange/list_workbook.h"
#include "platform/widgets/mask_dialog.h"

namespace valmor {
class TEntryField;
}

namespace valmor::interchange {

// What the caller hands over with the list.
struct ListExportCall {
  ListLayout layout = ListLayout::kGeneric;
  int textColumn = 0;    // sheet column from 1, 0 for none
  std::string fileName;  // suggested name; its extension becomes ".xlsx"
  bool backwards = false;
  int formulaColumn = 0;         // sheet column from 1, 0 for none
  std::string formulaPattern;    // "=D%d*E%d"; empty for none
  std::filesystem::path folder;  // where the save dialog opens
};

class TExcelExpMask : public TMaskDialog {
  Q_OBJECT
 public:
  explicit TExcelExpMask(QWidget* parent = nullptr);

  // Takes the list and the caller's values; the controls start afresh.
  void Prepare(ExportedList list, ListExportCall call);

  // The options the controls give now.
  ListExportOptions Options() const;

  // "Exportieren": asks for the file; false when cancelled or the file
  // could not be written (the window stays open), true after the
  // completion message (the window closes).
  bool Export();
  void Save() override { Export(); }

  TEntryField* TextLength() const { return textLength_; }
  QCheckBox* PositionsOnly() const { return positionsOnly_; }
  QCheckBox* UseFormula() const { return useFormula_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Reset();

  ExportedList list_;
  ListExportCall call_;
  TEntryField* textLength_ = nullptr;
  QCheckBox* positionsOnly_ = nullptr;
  QCheckBox* useFormula_ = nullptr;
};

}  // namespace valmor::interchange
