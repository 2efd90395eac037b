/*
 * Catalogue export dialog for one text archive. Prepare records the archive name, kind and start
 * folder and shows the name in a label. Export asks for a workbook file named after the archive
 * and builds the catalogue workbook from the text store under a wait cursor. It warns if the walk
 * through the archive stopped early, then saves and closes on success.
 */
#include "interchange/ui/excel_exp_txt_mask.h"

#include <QApplication>
#include <QMenuBar>
#include <QVBoxLayout>

#include "foundation/bilingual.h"
#include "interchange/catalogue_workbook.h"
#include "interchange/export_names.h"
#include "interchange/ui/workbook_save.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/status_panels.h"
#include "platform/widgets/message_boxes.h"

namespace valmor::interchange {
namespace {

QAction* MenuItem(QMenuBar* menu, const char* name, const char* hint) {
  QAction* action = menu->addAction(QString());
  action->setObjectName(name);
  SetHint(action, hint);
  return action;
}

}  // namespace

TExcelExpTxtMask::TExcelExpTxtMask(store::TTextDB& texts, QWidget* parent)
    : TMaskDialog(parent), texts_(texts) {
  setObjectName("ExcelExpTxtMask");
  SetHint(this, "Export nach Excel für STR#Export in Excel per STR");
  SetAsksBeforeDiscarding(false);
  auto* layout = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  connect(MenuItem(menu, "Exportieren", "&Exportieren#&Esportare"), &QAction::triggered, this,
          &TExcelExpTxtMask::Export);
  connect(MenuItem(menu, "Beenden", "&Beenden#&Chiudere"), &QAction::triggered, this,
          &TExcelExpTxtMask::reject);
  layout->setMenuBar(menu);
  archive_ = new QLabel(this);
  archive_->setObjectName("Archiv");
  layout->addWidget(archive_);
  layout->addStretch(1);
  layout->addWidget(StatusPanels());
  resize(420, 120);
}

void TExcelExpTxtMask::Prepare(const std::string& archiveName, store::TextKind kind,
                               const std::filesystem::path& folder) {
  // Must be called before Export; otherwise kind_ stays kNone and the suggested name is empty.
  archiveName_ = archiveName;
  kind_ = kind;
  folder_ = folder;
  archive_->setText(QString::fromStdString(archiveName));
}

bool TExcelExpTxtMask::Export() {
  const std::filesystem::path file =
      AskWorkbookFile(this, folder_, WithWorkbookExtension(archiveName_));
  if (file.empty()) return false;
  // The wait cursor covers only the build and is restored before the warning box and the save.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const CatalogueExport exported = BuildCatalogueWorkbook(texts_, kind_);
  QApplication::restoreOverrideCursor();
  if (!exported.walkError.empty()) {
    // The entries before the damaged record are in the workbook; the user
    // learns that the archive wants repair before the workbook is used.
    ShowWarning(this, QString::fromStdString(exported.walkError));
  }
  // A walk error does not stop the save: the partial workbook is still written.
  if (!SaveExportedWorkbook(this, exported.workbook, file)) return false;
  accept();
  return true;
}

}  // namespace valmor::interchange
