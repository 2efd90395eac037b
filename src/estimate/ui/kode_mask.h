#pragma once
// The code dialog "Kode ändern": one field "Neuer Kode" prefilled with a
// position's code, checked when left and on "Annehmen" (a code of the
// active structure, and, unless switched off, not yet a position of the
// variant), and a search menu that picks the code from a catalogue with the
// code picker. Shown in the dialogue language.
#include <QLineEdit>
#include <QMenuBar>
#include <functional>
#include <string>

#include "estimate/list_source.h"
#include "estimate/position_search.h"
#include "platform/widgets/mask_dialog.h"

namespace valmor {
class TSucheTMask;
}

namespace valmor::estimate {

class TKodeMask : public TMaskDialog {
  Q_OBJECT
 public:
  // `picker` may be null (no search menu); `specialPositions` shows the
  // special positions' search entry.
  TKodeMask(TListSource& source, TSucheTMask* picker, bool specialPositions,
            QWidget* parent = nullptr);

  // Adds "Massenbrechnung" to the search menu: a position of any variant
  // picked with the position search, positions only, into the field.
  using PositionPicker = std::function<TPickedPosition(const TSearchRequest&)>;
  void AddPositionSearch(PositionPicker pick);

  // Prefills the field and checks codes against `variant`; `checkExisting`
  // false leaves out the check for a position already there.
  void Prepare(const std::string& currentCode, int variant, bool checkExisting = true);
  // Runs the dialog: the new code in storage form, or "" when cancelled.
  std::string AskCode(const std::string& currentCode, int variant, bool checkExisting = true);
  void Save() override;  // "Annehmen"
  // The code typed, in storage form, once accepted.
  const std::string& Result() const { return result_; }
  QLineEdit* Field() const { return code_; }

 private:
  bool Check();
  void Pick(store::TextKind slot);

  TListSource& source_;
  TSucheTMask* picker_;
  QLineEdit* code_;
  QMenuBar* menu_;
  PositionPicker pickPosition_;
  int variant_ = 0;
  bool checkExisting_ = true;
  std::string result_;
};

}  // namespace valmor::estimate
