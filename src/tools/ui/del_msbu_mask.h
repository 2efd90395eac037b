#pragma once
// "Löschen eines Baufortscritts": deletes the progress statement of the
// selected tab (its measurement book, daywork and rental lists) from the
// open project; `cosaPanel` names the table at work.
#include <filesystem>

#include "tools/tool_stores.h"
#include "tools/ui/deletion_mask.h"

namespace valmor {

class TDelMsbuMask : public TDeletionMask {
  Q_OBJECT
 public:
  struct Context {
    tools::ToolStores stores;
    std::filesystem::path accountingFolder;
  };
  TDelMsbuMask(Context context, QWidget* parent = nullptr);
  // The selected statement (tab index + 1).
  int SelectedStatement() const { return Tabs()->currentIndex() + 1; }
  QLabel* CosaPanel() const { return cosaPanel_; }
  void Delete() override;

 protected:
  std::vector<std::string> TabCaptions() override;
  const char* CaptionHint() const override {
    return "Löschen eines Baufortscritts#Cancellazione di un S.A.L.";
  }

 private:
  Context context_;
  QLabel* cosaPanel_;
};

}  // namespace valmor
