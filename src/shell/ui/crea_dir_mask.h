#pragma once
// The new-folder dialog: asks for the name of a folder to create.
#include <QLineEdit>
#include <optional>

#include "platform/widgets/mask_dialog.h"

namespace valmor {

class TCreaDir : public TMaskDialog {
  Q_OBJECT
 public:
  explicit TCreaDir(QWidget* parent = nullptr);

  // The trimmed name, or nullopt when the user went back.
  static std::optional<QString> AskName(QWidget* parent);

  QLineEdit* NameField() const { return name_; }
  // "Anlegen": accepts a usable name; an empty one, or one that is not a
  // single folder name ("/", ".", ".."), beeps and keeps the dialog open.
  void Save() override;

 private:
  QLineEdit* name_;
};

}  // namespace valmor
