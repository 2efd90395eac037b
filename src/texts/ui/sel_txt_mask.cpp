/*
 * Lists the archive files of one folder in a single-column list and returns the name the user
 * picks. Fill clears and refills the list. Save, reached by "Öffnen" or a double-click, copies the
 * current row's text into chosen_ and accepts. ChooseArchive runs the whole sequence modally:
 * build, Fill, exec.
 */
#include "texts/ui/sel_txt_mask.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/widgets/hint.h"
#include "texts/archive_files.h"

namespace valmor {

TSelTxtMask::TSelTxtMask(QWidget* parent) : TMaskDialog(parent), list_(new QListWidget(this)) {
  setObjectName("TSelTxtMask");
  SetHint(this, "Preisliste wählen#Scegliere l'elenco prezzi");
  SetAsksBeforeDiscarding(false);
  auto* open = MakeSaveButton("Ö&ffnen#&Aprire");
  open->setDefault(true);
  auto* back = MakeQuitButton("&Zurück#&Ritorna");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(open);
  buttons->addWidget(back);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addLayout(buttons);
  // A double-click takes the same path as "Öffnen", so an empty list beeps in both cases.
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { Save(); });
  resize(300, 360);
}

void TSelTxtMask::Fill(const std::filesystem::path& folder, const std::string& pattern,
                       const std::string& exclude) {
  // Clearing first keeps a second Fill on the same dialog from adding names twice.
  list_->clear();
  for (const std::string& name : texts::ListArchives(folder, pattern, exclude)) {
    list_->addItem(QString::fromStdString(name));
  }
  // Preselecting row 0 lets "Öffnen" work without a click; with no matches there is no current
  // row.
  if (list_->count() > 0) list_->setCurrentRow(0);
}

void TSelTxtMask::Save() {
  QListWidgetItem* item = list_->currentItem();
  if (item == nullptr) {
    QApplication::beep();
    return;
  }
  chosen_ = item->text().toStdString();
  accept();
}

std::string TSelTxtMask::ChooseArchive(QWidget* parent, const std::filesystem::path& folder,
                                       const std::string& pattern, const std::string& exclude) {
  TSelTxtMask dialog(parent);
  dialog.Fill(folder, pattern, exclude);
  // chosen_ is only set by Save before accept, so any other way of leaving yields an empty string.
  return dialog.exec() == QDialog::Accepted ? dialog.Chosen() : std::string();
}

}  // namespace valmor
