#pragma once
// The new-code dialog of "Kode ändern" and "Kopie mit anderem Kode": one
// code field, prefilled with the current code, checked when left (valid,
// not yet in the archive).
#include <QLineEdit>
#include <string>

#include "platform/widgets/mask_dialog.h"
#include "texts/catalogue_editing.h"

namespace valmor {

class TNewCodeMask : public TMaskDialog {
  Q_OBJECT
 public:
  TNewCodeMask(texts::CatalogueEditing& editing, QWidget* parent = nullptr);
  // The new code in storage form, or "" when the user went back.
  std::string AskNewCode(const std::string& currentCode);
  void Save() override;
  QLineEdit* Field() const { return code_; }

 private:
  bool Check();

  texts::CatalogueEditing& editing_;
  QLineEdit* code_;
};

}  // namespace valmor
