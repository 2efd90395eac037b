/*
 * Lets the user choose one text-archive name from a list in a modal picker. PickArchiveName runs
 * it and returns the choice, or an empty string when the user went back.
 */
#include "shell/ui/archive_list_picker.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/widgets/hint.h"

namespace valmor {

TArchiveListPicker::TArchiveListPicker(const std::vector<std::string>& names, QWidget* parent)
    : TMaskDialog(parent), list_(new QListWidget(this)) {
  setObjectName("TArchiveListPicker");
  SetHint(this, "Texte wählen#Scegliere i testi");
  SetAsksBeforeDiscarding(false);
  for (const std::string& name : names) list_->addItem(QString::fromStdString(name));
  // With the first row current, Open works without a click; an empty list leaves no current item.
  if (list_->count() > 0) list_->setCurrentRow(0);
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { Save(); });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(MakeSaveButton("Ö&ffnen#&Aprire"));
  buttons->addWidget(MakeQuitButton("&Zurück#&Ritorna"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_, 1);
  layout->addLayout(buttons);
  resize(320, 360);
}

void TArchiveListPicker::Save() {
  const QListWidgetItem* item = list_->currentItem();
  // No current item, as with an empty list: beep and keep the picker open.
  if (item == nullptr) {
    QApplication::beep();
    return;
  }
  // Stored before accept so Chosen still holds it after exec returns.
  chosen_ = item->text().toStdString();
  accept();
}

std::string PickArchiveName(QWidget* parent, const std::vector<std::string>& names) {
  TArchiveListPicker picker(names, parent);
  if (picker.exec() != QDialog::Accepted) return {};
  return picker.Chosen();
}

}  // namespace valmor
