#pragma once
// The catalogue export window: every entry of a text archive in the eight
// columns for the STR program. Captioned "Export nach Excel für STR" /
// "Export in Excel per STR"; "&Exportieren" (or F12) asks where to save,
// writes, reports and closes; "&Beenden" (Esc) closes.
#include <QLabel>
#include <filesystem>
#include <string>

#include "platform/widgets/mask_dialog.h"
#include "store/text_db.h"

namespace valmor::interchange {

class TExcelExpTxtMask : public TMaskDialog {
  Q_OBJECT
 public:
  TExcelExpTxtMask(store::TTextDB& texts, QWidget* parent = nullptr);

  // The archive open in the store as `kind`, named `archiveName` (the
  // suggested file name, with ".xlsx"); the save dialog opens in `folder`.
  void Prepare(const std::string& archiveName, store::TextKind kind,
               const std::filesystem::path& folder);

  // "Exportieren": false when cancelled or not written (the window stays).
  bool Export();
  void Save() override { Export(); }

 private:
  store::TTextDB& texts_;
  std::string archiveName_;
  store::TextKind kind_ = store::TextKind::kNone;
  std::filesystem::path folder_;
  QLabel* archive_ = nullptr;
};

}  // namespace valmor::interchange
