#pragma once
// TSucheMask, the position search: a modal window with the positions of a
// variant in the columns of the estimate list (code, text, unit, quantity,
// price, total, the sum of the totals in the footer), a tab per variant of
// the project, and "&Annehmen" (F12, double click), "&Zurück" (Esc), "Alle
// zeigen" and "Aktualisieren". It returns the chosen row's code in display
// form and the variant it was chosen in. A right click on a position shows
// its calculation lines read-only; expanding a row with Shift held expands
// its whole branch.
//
// The window is made once and reused: it keeps its list between calls (see
// TPositionSearch for when it fills it again) until "Aktualisieren" or
// Reset, which the main window calls when a project is closed. A code the
// caller names is selected whenever the shown list holds it.
#include <QTabBar>
#include <functional>
#include <string>
#include <vector>

#include "estimate/calculation_view.h"
#include "estimate/position_search.h"
#include "platform/widgets/mask_dialog.h"
#include "platform/widgets/qt_interaction.h"

class QAction;

namespace valmor {
class TTreeList;
class TTreeNode;
}  // namespace valmor

namespace valmor::estimate {

// What the search knows of the project in a positions slot.
struct TSearchSlot {
  TListSource* source = nullptr;  // null: no project open in the slot
  std::string projectCode;        // shown in the caption
  int highestVariant = 0;         // the variant tabs run from 0 to it
};

class TSucheMask : public TMaskDialog {
  Q_OBJECT

 public:
  // The project of a slot, asked on every call.
  using SlotOf = std::function<TSearchSlot(int slot)>;
  explicit TSucheMask(SlotOf slotOf, QWidget* parent = nullptr);
  ~TSucheMask() override;

  // Shows the search for `request` modally; the chosen code and variant,
  // or not accepted (cancelled, or no list could be shown).
  TPickedPosition PickPosition(const TSearchRequest& request);

  // The steps of PickPosition without the modal run (tests): false when no
  // list can be shown.
  bool Prepare(const TSearchRequest& request);
  void Save() override;  // "&Annehmen"
  void ShowAll();        // "Alle zeigen"
  void Refresh();        // "Aktualisieren"
  // Forgets the list and what it was filled for (a project closed).
  void Reset();
  const TPickedPosition& Result() const { return result_; }

  // The right click on `row`: its calculation lines, or a beep when it is
  // not a position. True when the lines were shown.
  bool ShowCalculation(const TTreeNode* row);
  // Replaces the small window of ShowCalculation (tests).
  void SetCalculationViewer(std::function<void(const std::vector<TViewedLine>&)> viewer);

  TTreeList* List() const { return list_; }
  QTabBar* Variants() const { return tabs_; }
  // The variant whose list is shown.
  int ShownVariant() const;
  const TPositionSearch& Memory() const { return search_; }

 private:
  void TabChosen(int index);
  void RebuildTabs(int highestVariant, int shownVariant);
  void SelectVariantTab(int variant);
  void Relabel();
  void ExpandedRow(TTreeNode* row);

  SlotOf slotOf_;
  TPositionSearch search_;
  QtInteraction interaction_;
  QTabBar* tabs_;
  TTreeList* list_;
  std::function<void(const std::vector<TViewedLine>&)> viewer_;
  TSearchRequest request_;
  TPickedPosition result_;
  std::string projectCode_;
  bool preparing_ = false;
  bool expanding_ = false;
};

}  // namespace valmor::estimate
