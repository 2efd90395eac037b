#pragma once
// The general-data dialog (page "Büro"): province, commune, place, office,
// engineer and address that new descriptions can take over, kept in
// "valmvar.ini" of the projects folder. "&Speichern" (F12) writes all
// eleven keys; "&Beenden" (Esc) asks before dropping typed changes.
#include <array>
#include <string>

#include "platform/widgets/entry_field.h"
#include "platform/widgets/mask_dialog.h"

namespace valmor {

class TBeschrFixMask : public TMaskDialog {
  Q_OBJECT
 public:
  explicit TBeschrFixMask(QWidget* parent = nullptr);

  // Fills the fields from the projects folder's "valmvar.ini".
  void Load(const std::string& projectsFolder);
  // Load and show modally; true when saved.
  bool Edit(const std::string& projectsFolder);
  // The field of a key ("provge", ..., "addr3").
  TEntryField* Field(const char* key) const;
  void Save() override;

 private:
  std::array<TEntryField*, 11> fields_{};
  std::string projectsFolder_;
};

}  // namespace valmor
