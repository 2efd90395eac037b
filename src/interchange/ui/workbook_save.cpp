/*
 * Saves export workbooks. AskWorkbookFile shows the xlsx save dialog, unless a replacement chooser
 * has been installed with SetChooseWorkbookFile. SaveExportedWorkbook writes the file and reports
 * success or the writer's error in the current language. The chooser is stored in a single
 * function-local static shared by every caller.
 */
#include "interchange/ui/workbook_save.h"

#include <QFileDialog>

#include "foundation/bilingual.h"
#include "platform/sheet/xlsx_writer.h"
#include "platform/widgets/message_boxes.h"

namespace valmor::interchange {
namespace {

// This starts empty, and an empty function means the real dialog is used.
ChooseWorkbookFile& Chooser() {
  static ChooseWorkbookFile choose;
  return choose;
}

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

std::filesystem::path AskWorkbookFile(QWidget* parent, const std::filesystem::path& folder,
                                      const std::string& suggestedName) {
  // An installed chooser replaces the whole dialog, including the step below that adds the
  // extension.
  if (Chooser()) return Chooser()(parent, folder, suggestedName);
  QFileDialog dialog(parent, Q(UiText("Speichern unter", "Salva con nome")));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter("Excel (*.xlsx)");
  dialog.setDefaultSuffix("xlsx");
  dialog.setDirectory(Q(folder.string()));
  dialog.selectFile(Q(suggestedName));
  // Cancel, or an accepted dialog with no file, gives an empty path.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  std::filesystem::path chosen = dialog.selectedFiles().front().toStdString();
  // Only a name with no extension gets ".xlsx". For example, "report" becomes "report.xlsx", while
  // "report.v1" keeps ".v1".
  if (!chosen.has_extension()) chosen += ".xlsx";
  return chosen;
}

void SetChooseWorkbookFile(ChooseWorkbookFile choose) { Chooser() = std::move(choose); }

bool SaveExportedWorkbook(QWidget* parent, const sheet::Workbook& workbook,
                          const std::filesystem::path& path) {
  const sheet::WriteResult written = sheet::WriteXlsx(workbook, path);
  if (!written.ok) {
    // The writer's error comes in both languages, and UiText picks the one to show.
    ShowError(parent, Q(UiText(written.error.german, written.error.italian)));
    return false;
  }
  ShowInformation(parent, Q(UiText("Export beendet", "Export completato")));
  return true;
}

}  // namespace valmor::interchange
