#pragma once
// A short list of text-archive names to choose one from: "Ö&ffnen" (F12)
// or a double-click chooses, "&Zurück" (Esc) goes back, "Öffnen" without a
// selection beeps. The first name starts selected.
#include <QListWidget>
#include <string>
#include <vector>

#include "platform/widgets/mask_dialog.h"

namespace valmor {

class TArchiveListPicker : public TMaskDialog {
  Q_OBJECT
 public:
  TArchiveListPicker(const std::vector<std::string>& names, QWidget* parent = nullptr);
  void Save() override;
  const std::string& Chosen() const { return chosen_; }
  QListWidget* List() const { return list_; }

 private:
  QListWidget* list_;
  std::string chosen_;
};

// Shows the picker; the chosen name or "".
std::string PickArchiveName(QWidget* parent, const std::vector<std::string>& names);

}  // namespace valmor
