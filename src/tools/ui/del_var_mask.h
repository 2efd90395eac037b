#pragma once
// "Löschen einer Variante": deletes the variant of the selected tab from the
// open project, with its percentage settings moved along.
#include <filesystem>

#include "tools/ui/deletion_mask.h"

namespace valmor::store {
class TMassenDB;
}

namespace valmor {

class TDelVarMask : public TDeletionMask {
  Q_OBJECT
 public:
  struct Context {
    store::TMassenDB& massen;
    std::filesystem::path projectFolder;
    int nextVariant = 0;  // variants 0 ... nextVariant - 1 exist
  };
  TDelVarMask(Context context, QWidget* parent = nullptr);
  // The selected variant (the tab index).
  int SelectedVariant() const { return Tabs()->currentIndex(); }
  void Delete() override;

 protected:
  std::vector<std::string> TabCaptions() override;
  const char* CaptionHint() const override {
    return "Löschen einer Variante#Cancellazione di una variante";
  }

 private:
  Context context_;
};

}  // namespace valmor
