#pragma once
// The new-archive dialog: name, code structure, currency and table layout
// of a new catalogue of standard texts or special positions. "Anlegen"
// creates it through the text store; the caller opens it.
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <filesystem>
#include <string>

#include "platform/widgets/mask_dialog.h"
#include "store/text_db.h"

namespace valmor {

class TNewTxtMask : public TMaskDialog {
  Q_OBJECT
 public:
  TNewTxtMask(store::TTextDB& texts, std::filesystem::path textsFolder, QWidget* parent = nullptr);
  // Prepares the dialog for kind kStandard or kSpecial.
  void Prepare(store::TextKind kind);
  void Save() override;
  // Runs the dialog; the new archive's name or "".
  std::string NewArchive(store::TextKind kind);
  const std::string& Created() const { return created_; }
  // The structure descriptor of the archive created.
  const std::string& Structure() const { return structure_; }

  QLineEdit* NameField() const { return name_; }
  QListWidget* Structures() const { return structures_; }
  QRadioButton* Lire() const { return lire_; }
  QRadioButton* Euro() const { return euro_; }
  QCheckBox* NewLayout() const { return newLayout_; }

 private:
  store::TTextDB& texts_;
  std::filesystem::path textsFolder_;
  store::TextKind kind_ = store::TextKind::kStandard;
  QLineEdit* name_;
  QListWidget* structures_;
  QRadioButton* lire_;
  QRadioButton* euro_;
  QCheckBox* newLayout_;
  std::string created_;
  std::string structure_;
};

}  // namespace valmor
