#pragma once
// What every export window does with the workbook it built: asks where to
// save it (a save dialog in the project folder, suggesting a name and
// asking before it overwrites), writes it, and says so: "Export beendet" /
// "Export completato", or why the file could not be written.
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>

namespace valmor::sheet {
class Workbook;
}

namespace valmor::interchange {

// The file the user picked, with ".xlsx" added when the name has no
// extension; empty when the dialog was cancelled.
using ChooseWorkbookFile = std::function<std::filesystem::path(
    QWidget* parent, const std::filesystem::path& folder, const std::string& suggestedName)>;

// The program's save dialog: "Excel (*.xlsx)", in `folder`, `suggestedName`
// proposed. Tests replace it with SetChooseWorkbookFile.
std::filesystem::path AskWorkbookFile(QWidget* parent, const std::filesystem::path& folder,
                                      const std::string& suggestedName);
// Replaces the dialog (an empty function restores it).
void SetChooseWorkbookFile(ChooseWorkbookFile choose);

// Writes `workbook` to `path`. True after the completion message; false
// after an error message naming the file (an existing file stays as it was).
bool SaveExportedWorkbook(QWidget* parent, const sheet::Workbook& workbook,
                          const std::filesystem::path& path);

}  // namespace valmor::interchange
