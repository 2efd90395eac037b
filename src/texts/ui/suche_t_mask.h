#pragma once
// The code picker: shows the tree of one archive (or a copy of a caller's
// list) and returns the code of the entry accepted. The tree is kept
// between openings for the same archive until ResetCodePicker or
// "Aktualisieren".
#include <QAction>
#include <string>

#include "platform/widgets/mask_dialog.h"
#include "platform/widgets/tree_list.h"
#include "store/text_db.h"

namespace valmor {

class TSucheTMask : public TMaskDialog {
  Q_OBJECT
 public:
  explicit TSucheTMask(store::TTextDB& texts, QWidget* parent = nullptr);

  // Runs the picker; the accepted code in display form, or "".
  std::string PickCode(bool positionsOnly, store::TextKind slot, const std::string& initialCode,
                       const TTreeList* source = nullptr);
  void ResetCodePicker();

  // The steps of PickCode without the modal run (tests).
  void Prepare(bool positionsOnly, store::TextKind slot, const std::string& initialCode,
               const TTreeList* source);
  void Save() override;  // "Annehmen"
  void Refresh();        // "Aktualisieren"
  const std::string& Result() const { return result_; }
  TTreeList* List() const { return list_; }
  int BuildCount() const { return builds_; }

 private:
  void Build(store::TextKind slot);

  store::TTextDB& texts_;
  TTreeList* list_;
  QAction* showAll_;
  bool positionsOnly_ = false;
  store::TextKind slot_ = store::TextKind::kNone;
  store::TextKind cached_ = store::TextKind::kNone;
  std::string result_;
  int builds_ = 0;
};

}  // namespace valmor
