#pragma once
// The list exports as the editors call them: each shows its export window
// modally, with the editor's tree list and its own values.
#include <QWidget>
#include <filesystem>
#include <string>

#include "interchange/exported_list.h"
#include "store/text_db.h"

namespace valmor {
class TTreeList;
}

namespace valmor::interchange {

// The tree list as exported: its columns (captions in the dialogue
// language, widths, right-aligned figure columns) and every loaded row.
ExportedList ListOfTree(const TTreeList& list);

// The generic layout. `textColumn` and `formulaColumn` are sheet columns
// from 1 (0 for none); `formulaPattern` holds two "%d" for the sheet row;
// `backwards` takes the rows from the last to the first. The save dialog
// opens in `folder` with `fileName` (its extension becomes ".xlsx").
void ExportList(QWidget* parent, const TTreeList& list, int textColumn, const std::string& fileName,
                bool backwards, int formulaColumn, const std::string& formulaPattern,
                const std::filesystem::path& folder);

// The STR layout of an estimate list.
void ExportListForStr(QWidget* parent, const TTreeList& list, const std::string& fileName,
                      const std::filesystem::path& folder);

// The catalogue layout of the archive open in `texts` as `kind`.
void ExportArchiveForStr(QWidget* parent, store::TTextDB& texts, const std::string& archiveName,
                         store::TextKind kind, const std::filesystem::path& folder);

}  // namespace valmor::interchange
