// The edit page of the text archive editor: one entry with its code, units,
// prices and texts; saving, leaving, and walking to the neighbouring entries.
#include <QApplication>

#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "platform/widgets/field_registry.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/translate_form.h"
#include "texts/catalogue_messages.h"
#include "texts/catalogue_tree.h"
#include "texts/ui/suche_t_mask.h"
#include "texts/ui/text_entry_fields.h"
#include "texts/ui/worktxt_mask.h"

namespace valmor {

using store::TextKind;

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

std::string OriginHint(TextKind slot) {
  switch (slot) {
    case TextKind::kStandard:
      return "Standard-Text#Testo standard";
    case TextKind::kSpecial:
      return "Sonderposition#Testo speciale";
    case TextKind::kProject:
      return "Projektext#Testo progetto";
    default:
      return "";
  }
}

}  // namespace

void TWorktxtMask::ClearFields() {
  code_->clear();
  unitGerman_->setEditText(QString());
  unitItalian_->setEditText(QString());
  withShortText_->setChecked(false);
  priceLire_->setText(Q(FormatNumber(0, 0)));
  priceEuro_->setText(Q(FormatNumber(0, 2)));
  german_->clear();
  italian_->clear();
}

void TWorktxtMask::FillFromRecord() {
  record_ = context_.texts->Read(recordCode_, recordSlot_);
  if (!record_) {
    ClearFields();
    return;
  }
  code_->setText(Q(CodeToDisplay(record_->code)));
  unitGerman_->setEditText(Q(record_->unitGerman));
  unitItalian_->setEditText(Q(record_->unitItalian));
  priceLire_->setText(Q(FormatAmount(record_->euro, false, record_->price)));
  priceEuro_->setText(Q(FormatAmount(record_->euro, true, record_->price)));
  german_->setPlainText(StoredToMemo(record_->fullGerman));
  italian_->setPlainText(StoredToMemo(record_->fullItalian));
  withShortText_->setChecked(record_->headingGerman);
  const std::string origin = OriginHint(recordSlot_);
  SetHint(origin_, Q(origin));
  origin_->setText(Q(HintText(origin, Languages().uiLanguage)));
}

void TWorktxtMask::OpenRecord(bool viewOnly, bool newRecord, TTreeNode* node, TextKind slot,
                              const std::string& code) {
  pages_->setCurrentIndex(1);
  listMenu_->setVisible(false);
  editMenu_->setVisible(true);
  viewOnly_ = viewOnly;
  newRecord_ = newRecord;
  returnNode_ = node;
  recordSlot_ = slot;
  recordCode_ = code.empty() ? "" : CodeToStorage(code);
  record_.reset();
  // Cleared before a field takes the focus and shows its hint there.
  StatusPanels()->SetPanelText(0, QString());
  Action("Previous")->setVisible(!newRecord);
  Action("Next")->setVisible(!newRecord);
  Action("Save")->setVisible(!viewOnly);
  Action("EditFunctions")->setVisible(!viewOnly);
  Action("SaveNew")->setVisible(newRecord);
  Action("CopyUpper")->setVisible(other_ != TextKind::kNone);
  const bool editable = !viewOnly;
  for (QWidget* field :
       std::initializer_list<QWidget*>{unitGerman_, unitItalian_, withShortText_}) {
    field->setEnabled(editable);
  }
  german_->setReadOnly(!editable);
  italian_->setReadOnly(!editable);
  // The price of the other currency only shows the conversion; disabled,
  // Enter passes it by.
  priceLire_->setReadOnly(!editable || euro_);
  priceEuro_->setReadOnly(!editable || !euro_);
  priceLire_->setEnabled(!euro_);
  priceEuro_->setEnabled(euro_);
  if (newRecord) {
    ClearFields();
    code_->setReadOnly(false);
    if (!code.empty()) code_->setText(Q(CodeToDisplay(code)));
    const std::string origin = OriginHint(slot);
    origin_->setText(Q(HintText(origin, Languages().uiLanguage)));
    code_->setFocus();
  } else {
    code_->setReadOnly(true);
    FillFromRecord();
    if (!viewOnly) unitGerman_->setFocus();
  }
  StatusPanels()->SetPanelText(0, QString());
  FieldRegistry::Instance().SetMode(this, viewOnly    ? FieldMode::kNone
                                          : newRecord ? FieldMode::kInsert
                                                      : FieldMode::kEdit);
}

bool TWorktxtMask::ValidateCodeField() {
  const std::string code = code_->text().trimmed().toStdString();
  const TextPair problem = editing_->NewCodeProblem(code);
  if (!problem.german.empty()) {
    QApplication::beep();
    // The focus goes back first: the field's hint, shown as it takes the
    // focus, would otherwise replace the message.
    code_->setFocus();
    StatusPanels()->SetPanelText(0, Q(UiText(problem)));
    return false;
  }
  code_->setText(Q(CodeToDisplay(code)));
  return true;
}

void TWorktxtMask::LireLeft() {
  if (euro_) return;
  const double lire = ParseAmount(priceLire_->text().toStdString());
  priceLire_->setText(Q(FormatNumber(lire, 0)));
  priceEuro_->setText(Q(FormatAmount(false, true, lire)));
}

void TWorktxtMask::EuroLeft() {
  if (!euro_) return;
  const double euro = ParseAmount(priceEuro_->text().toStdString());
  priceEuro_->setText(Q(FormatNumber(euro, 2)));
  priceLire_->setText(Q(FormatAmount(true, false, euro)));
}

bool TWorktxtMask::RecordModified() const {
  if (newRecord_) return true;
  if (!record_) return false;
  const double price = ParseAmount((euro_ ? priceEuro_ : priceLire_)->text().toStdString());
  const double stored = ToCurrency(record_->euro, euro_, record_->price);
  return price != stored || withShortText_->isChecked() != record_->headingGerman ||
         unitGerman_->currentText().toStdString() != record_->unitGerman ||
         unitItalian_->currentText().toStdString() != record_->unitItalian ||
         MemoToStored(german_) != record_->fullGerman ||
         MemoToStored(italian_) != record_->fullItalian;
}

bool TWorktxtMask::FocusedFieldValid() {
  auto* field = qobject_cast<TEntryField*>(QApplication::focusWidget());
  if (field == nullptr || field->window() != window()) return true;
  if (!field->ApplyLeaveRules()) return false;
  if (field == code_ && newRecord_) return ValidateCodeField();
  return true;
}

bool TWorktxtMask::SaveRecord() {
  if (viewOnly_) return false;
  if (!FocusedFieldValid()) return false;
  if (newRecord_ && !ValidateCodeField()) return false;
  LireLeft();
  EuroLeft();
  if (!editing_->CheckMayChange()) return false;
  store::TText text = newRecord_ || !record_ ? store::TText{} : *record_;
  text.code = newRecord_ ? code_->text().trimmed().toStdString() : recordCode_;
  text.price = ParseAmount((euro_ ? priceEuro_ : priceLire_)->text().toStdString());
  text.unitGerman = unitGerman_->currentText().trimmed().toStdString();
  text.unitItalian = unitItalian_->currentText().trimmed().toStdString();
  text.fullGerman = MemoToStored(german_);
  text.fullItalian = MemoToStored(italian_);
  text.headingGerman = withShortText_->isChecked();
  text.headingItalian = withShortText_->isChecked();
  if (newRecord_) {
    text.recordNumber = store::kAppendRecord;
    text.italianRecordNumber = store::kAppendRecord;
  }
  if (!editing_->Save(text)) return false;
  recordCode_ = CodeToStorage(text.code);
  ShowNodeFor(recordCode_);
  newRecord_ = false;
  record_ = context_.texts->Read(recordCode_, recordSlot_);
  return true;
}

void TWorktxtMask::ShowNodeFor(const std::string& code) {
  TTreeNode* node = texts::ShowTextInTree(lower_->Rows(), *context_.texts, edited_, code);
  returnNode_ = node;
  lower_->SetFocusedNode(node);
}

void TWorktxtMask::SaveAndNew() {
  const std::string saved = code_->text().trimmed().toStdString();
  if (!SaveRecord()) return;
  OpenRecord(false, true, returnNode_, edited_, saved);
}

void TWorktxtMask::LeaveEditPage() {
  if (!viewOnly_ && RecordModified()) {
    if (ui_.Confirm(UiText("Wollen Sie die Änderungen speichern JA / NEIN?",
                           "Vuole memorizzare le modifica SI / NO?"),
                    false, Interaction::DefaultAnswer::kYes)) {
      if (!SaveRecord()) return;
    }
  }
  ShowListPage();
  if (returnNode_ != nullptr) lower_->SetFocusedNode(returnNode_);
}

void TWorktxtMask::MoveToNeighbour(bool next) {
  if (newRecord_ || returnNode_ == nullptr) return;
  if (!viewOnly_ && !FocusedFieldValid()) return;
  if (!viewOnly_ && RecordModified()) {
    if (ui_.Confirm(UiText("Änderungen speichern?", "Memorizzare le modifica?"), false,
                    Interaction::DefaultAnswer::kYes)) {
      if (!SaveRecord()) return;
    }
  }
  const TTreeRows& rows = returnNode_->Rows();
  TTreeNode* node = next ? rows.Next(returnNode_) : rows.Prev(returnNode_);
  while (node != nullptr && node->Kind() == kKindMissing) {
    node = next ? rows.Next(node) : rows.Prev(node);
  }
  if (node == nullptr) {
    ui_.ShowInformation(UiText("Ende der Liste", "Fine della lista"));
    return;
  }
  OpenRecord(viewOnly_, false, node, recordSlot_, texts::NodeCode(*node));
}

void TWorktxtMask::CopyTextsFrom(bool upper) {
  const TextKind slot = upper ? other_ : edited_;
  if (slot == TextKind::kNone) return;
  const std::string code = picker_->PickCode(false, slot, "", upper ? upper_ : lower_);
  if (code.empty()) return;
  const auto text = context_.texts->Read(code, slot);
  if (!text) return;
  german_->setPlainText(StoredToMemo(text->fullGerman));
  italian_->setPlainText(StoredToMemo(text->fullItalian));
  withShortText_->setChecked(text->headingGerman);
}

}  // namespace valmor
