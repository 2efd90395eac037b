#pragma once
// The group import dialog: a code range of the other archive, the overwrite
// and confirmation choices, and a working area where each entry's question
// ("Bestehende Position überschreiben?", "Position einfügen?") waits for
// Yes, No or a new code.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <optional>

#include "platform/widgets/mask_dialog.h"
#include "texts/group_import.h"

namespace valmor {

class TSucheTMask;

class TImpTextMask : public TMaskDialog {
  Q_OBJECT
 public:
  TImpTextMask(texts::CatalogueEditing& editing, store::TTextDB& texts, store::TextKind other,
               TSucheTMask& picker, const QString& sourceCaption, QWidget* parent = nullptr);
  // Runs the dialog; true when anything was written.
  bool Run();
  void Save() override;  // "Importieren"
  void reject() override;
  QPushButton* InterruptButton() const { return stop_; }

 private:
  texts::ImportReply Ask(const texts::ImportQuestion& question);
  void Answer(texts::ImportAnswer answer);
  void SetWorking(bool on);

  texts::CatalogueEditing& editing_;
  store::TTextDB& texts_;
  store::TextKind other_;
  TSucheTMask& picker_;
  QLineEdit* from_;
  QLineEdit* to_;
  QCheckBox* overwrite_;
  QCheckBox* confirm_;
  QWidget* working_;
  QLabel* current_;
  QPlainTextEdit* shortText_;
  QLabel* question_;
  QLineEdit* newCode_;
  QPushButton* stop_ = nullptr;  // "Unterbrechen"
  bool running_ = false;
  bool interrupt_ = false;
  bool wrote_ = false;
  std::optional<texts::ImportAnswer> answer_;
};

}  // namespace valmor
