/*
 * Connects the editors' tree lists to the list export windows. ListOfTree copies the tree's
 * columns and rows into an ExportedList. ExportList and ExportListForStr pack their arguments into
 * a ListExportCall and open a modal TExcelExpMask. ExportArchiveForStr opens the catalogue mask on
 * a text archive instead.
 */
#include "interchange/ui/list_export.h"

#include "foundation/bilingual.h"
#include "interchange/ui/excel_exp_mask.h"
#include "interchange/ui/excel_exp_txt_mask.h"
#include "platform/widgets/tree_list.h"

namespace valmor::interchange {
namespace {

// An explicit Right wins. A Default column is right-aligned only when it holds numbers, and every
// other case is left-aligned.
bool RightAligned(const TTreeColumn& column) {
  if (column.align == TColumnAlign::Right) return true;
  return column.align == TColumnAlign::Default && column.kind == TColumnKind::Number;
}

// Captions are stored as "German#Italian" and split at the first '#'. For example,
// "Menge#Quantità" gives the part for the current language, and a caption without '#' is returned
// unchanged.
std::string CaptionOf(const std::string& hint) {
  const size_t hash = hint.find('#');
  if (hash == std::string::npos) return hint;
  return UiText(hint.substr(0, hash), hint.substr(hash + 1));
}

// The mask lives on the stack and exec() blocks until the user closes it.
void ShowListExport(QWidget* parent, const TTreeList& list, ListExportCall call) {
  TExcelExpMask mask(parent);
  mask.Prepare(ListOfTree(list), std::move(call));
  mask.exec();
}

}  // namespace

ExportedList ListOfTree(const TTreeList& list) {
  std::vector<ExportedColumn> columns;
  for (const TTreeColumn& column : list.Columns()) {
    // The order of the fields is caption, width, right alignment, in the same order as the tree's
    // columns.
    columns.push_back({CaptionOf(column.caption), column.width, RightAligned(column)});
  }
  return ListFromRows(list.Rows(), std::move(columns));
}

void ExportList(QWidget* parent, const TTreeList& list, int textColumn, const std::string& fileName,
                bool backwards, int formulaColumn, const std::string& formulaPattern,
                const std::filesystem::path& folder) {
  ListExportCall call;
  call.textColumn = textColumn;
  call.fileName = fileName;
  call.backwards = backwards;
  call.formulaColumn = formulaColumn;
  call.formulaPattern = formulaPattern;
  call.folder = folder;
  ShowListExport(parent, list, std::move(call));
}

// Only the layout, file name and folder are set. The text and formula columns keep the defaults of
// ListExportCall.
void ExportListForStr(QWidget* parent, const TTreeList& list, const std::string& fileName,
                      const std::filesystem::path& folder) {
  ListExportCall call;
  call.layout = ListLayout::kStr;
  call.fileName = fileName;
  call.folder = folder;
  ShowListExport(parent, list, std::move(call));
}

void ExportArchiveForStr(QWidget* parent, store::TTextDB& texts, const std::string& archiveName,
                         store::TextKind kind, const std::filesystem::path& folder) {
  TExcelExpTxtMask mask(texts, parent);
  mask.Prepare(archiveName, kind, folder);
  mask.exec();
}

}  // namespace valmor::interchange
