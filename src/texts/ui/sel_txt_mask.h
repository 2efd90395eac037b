#pragma once
// The archive chooser: lists the archives of a folder by name and returns
// the one chosen ("Öffnen", F12 or a double-click) or nothing ("Zurück").
#include <QListWidget>
#include <filesystem>
#include <string>

#include "platform/widgets/mask_dialog.h"

namespace valmor {

class TSelTxtMask : public TMaskDialog {
  Q_OBJECT
 public:
  explicit TSelTxtMask(QWidget* parent = nullptr);
  // The names of `folder`'s files matching `pattern`, without `exclude`;
  // the first one preselected.
  void Fill(const std::filesystem::path& folder, const std::string& pattern,
            const std::string& exclude);
  void Save() override;
  std::string Chosen() const { return chosen_; }
  QListWidget* List() const { return list_; }

  // Runs the chooser; "" when the user went back.
  static std::string ChooseArchive(QWidget* parent, const std::filesystem::path& folder,
                                   const std::string& pattern, const std::string& exclude);

 private:
  QListWidget* list_;
  std::string chosen_;
};

}  // namespace valmor
