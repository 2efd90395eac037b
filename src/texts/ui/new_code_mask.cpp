/*
 * Dialog that asks for a new code. AskNewCode fills in the current code in display form and runs
 * the dialog modally. Save accepts only when Check finds no problem with the trimmed text, and the
 * accepted text is returned in storage form.
 */
#include "texts/ui/new_code_mask.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "foundation/active_code_structure.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/status_panels.h"
#include "texts/ui/upper_case_field.h"

namespace valmor {

TNewCodeMask::TNewCodeMask(texts::CatalogueEditing& editing, QWidget* parent)
    : TMaskDialog(parent), editing_(editing), code_(new QLineEdit(this)) {
  setObjectName("TNewCodeMask");
  SetHint(this, "Kode ändern#Cambiare codice");
  SetAsksBeforeDiscarding(false);
  code_->setMaxLength(20);
  UpperCaseWhileTyping(code_);
  auto* label = new QLabel(this);
  SetHint(label, "Neuer Kode#Codice nuovo");
  auto* accept = MakeSaveButton("Annehmen#Accettare");
  auto* back = MakeQuitButton("&Beenden#&Fine");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(accept);
  buttons->addWidget(back);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(code_);
  layout->addLayout(buttons);
  layout->addWidget(StatusPanels());
}

// An empty German text means there is no problem. Otherwise the dialog beeps, shows the problem in
// the first status panel, returns focus to the field and stays open.
bool TNewCodeMask::Check() {
  const TextPair problem = editing_.NewCodeProblem(code_->text().trimmed().toStdString());
  if (problem.german.empty()) return true;
  QApplication::beep();
  StatusPanels()->SetPanelText(0, QString::fromStdString(UiText(problem)));
  code_->setFocus();
  return false;
}

void TNewCodeMask::Save() {
  if (Check()) accept();
}

std::string TNewCodeMask::AskNewCode(const std::string& currentCode) {
  code_->setText(QString::fromStdString(CodeToDisplay(currentCode)));
  // Any way of leaving the dialog other than acceptance returns an empty string.
  if (exec() != QDialog::Accepted) return "";
  // Check tested the text as typed; the conversion to storage form happens only here.
  return CodeToStorage(code_->text().trimmed().toStdString());
}

}  // namespace valmor
