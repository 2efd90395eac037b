// The list editor's small dialogs: the name of a daywork entry (AskName)
// and the description of a list (EditListDescription).
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "accounting/regm_messages.h"
#include "accounting/ui/work_regm_mask.h"
#include "foundation/bilingual.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/hinted_controls.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/mask_dialog.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/status_panels.h"
#include "texts/ui/upper_case_field.h"

namespace valmor::accounting {
namespace {

// Asks for a name in a single field that is upper-cased while typing, with Einfügen and Abbrechen
// buttons.
class TAskNameMask : public TMaskDialog {
 public:
  explicit TAskNameMask(QWidget* parent) : TMaskDialog(parent) {
    setObjectName("AskName");
    SetHint(this, "Namen eingeben#Specificare il nome");
    // Cancelling returns nothing: there is nothing to ask about.
    SetAsksBeforeDiscarding(false);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    name_ = MakeHintedField(this, "EditName", "Name#Nome", 30);
    UpperCaseWhileTyping(name_);
    form->addRow(MakeHintLabel(this, "Name#Nome"), name_);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MakeSaveButton("&Einfügen#&Inserire"));
    buttons->addWidget(MakeQuitButton("&Abbrechen#&Interrompere"));
    layout->addLayout(buttons);
    layout->addWidget(StatusPanels());
  }
  // Strips leading and trailing whitespace, so a name made only of blanks comes back as "".
  std::string Name() const { return name_->text().trimmed().toStdString(); }

 private:
  TEntryField* name_;
};

// Edits the description of context.list in context.statement and slot. Changes are written only
// through Save.
class TListDescriptionMask : public TMaskDialog {
 public:
  TListDescriptionMask(RegmContext& context, QWidget* parent)
      : TMaskDialog(parent), context_(context) {
    setObjectName("EditListDescription");
    const std::string numbers = std::to_string(context.list);
    const std::string statement = std::to_string(context.statement);
    // The title depends on Daywork. For example, list 3 of statement 2 as daywork gives
    // "Beschreibung Regieliste 3, Massbuch 2#Descrizione liste lavori in economia 3, S.A.L. 2".
    const std::string title =
        context.Daywork()
            ? "Beschreibung Regieliste " + numbers + ", Massbuch " + statement +
                  "#Descrizione liste lavori in economia " + numbers + ", S.A.L. " + statement
            : "Beschreibung Liste der Mieten " + numbers + ", Massbuch " + statement +
                  "#Descrizione liste dei noli " + numbers + ", S.A.L. " + statement;
    SetHint(this, QString::fromStdString(title));
    SetAsksBeforeDiscarding(false);
    resize(520, 320);
    auto* layout = new QVBoxLayout(this);
    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName("MemoBeschreibung");
    // The loaded text is kept so reject can tell whether the user changed anything.
    original_ = QString::fromStdString(
        context.lists.GetDescription(context.statement, context.list, context.Slot()));
    memo_->setPlainText(original_);
    layout->addWidget(memo_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MakeSaveButton("&Speichern#&Salvare"));
    buttons->addWidget(MakeQuitButton("&Beenden#&Fine"));
    layout->addLayout(buttons);
  }
  // When writing fails, an error is shown and the dialog stays open, so the edited text is not
  // lost.
  void Save() override {
    if (!context_.lists.SetDescription(context_.statement, context_.list,
                                       memo_->toPlainText().toStdString(), context_.Slot())) {
      ShowError(this, UiPair(regm_messages::kWriteFailed));
      return;
    }
    accept();
  }
  // Asks only when the text differs from what was loaded. Declining the confirmation keeps the
  // dialog open.
  void reject() override {
    if (memo_->toPlainText() != original_ &&
        !Confirm(this, UiPair(regm_messages::kIgnoreChanges), true))
      return;
    TMaskDialog::reject();
  }

 private:
  RegmContext& context_;
  QPlainTextEdit* memo_;
  QString original_;
};

}  // namespace

std::string AskName(QWidget* parent) {
  TAskNameMask mask(parent);
  // Cancelling and confirming an empty name both return "", so callers cannot tell the two apart.
  return mask.exec() == QDialog::Accepted ? mask.Name() : std::string();
}

// True only when the description was written and the dialog accepted.
bool EditListDescription(RegmContext& context, QWidget* parent) {
  TListDescriptionMask mask(context, parent);
  return mask.exec() == QDialog::Accepted;
}

}  // namespace valmor::accounting
