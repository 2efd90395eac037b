/*
 * Asks for one folder name in a small modal dialog. Save checks the text, and AskName returns it
 * trimmed once the dialog is accepted; creating the folder is left to the caller.
 */
#include "shell/ui/crea_dir_mask.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/widgets/hint.h"

namespace valmor {

TCreaDir::TCreaDir(QWidget* parent) : TMaskDialog(parent), name_(new QLineEdit(this)) {
  setObjectName("TCreaDir");
  SetHint(this, "Neues Verzeichnis#Nuova cartella");
  SetAsksBeforeDiscarding(false);
  auto* label = new QLabel(this);
  SetHint(label, "Neues Verzeichnis#Nuova cartella");
  auto* create = MakeSaveButton("Anlegen#Creare");
  // Makes Enter press "Anlegen".
  create->setDefault(true);
  auto* back = MakeQuitButton("Zurück#Ritorna");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(create);
  buttons->addWidget(back);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(name_);
  layout->addLayout(buttons);
  resize(320, height());
}

void TCreaDir::Save() {
  const QString name = name_->text().trimmed();
  // Only a name of one folder below the current one is created.
  if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name == "." ||
      name == "..") {
    QApplication::beep();
    return;
  }
  accept();
}

std::optional<QString> TCreaDir::AskName(QWidget* parent) {
  TCreaDir dialog(parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // Trims again, so the returned text is exactly the text that Save checked.
  return dialog.name_->text().trimmed();
}

}  // namespace valmor
