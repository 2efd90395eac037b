// The daywork editor's part in drag and drop: the source window opened
// beside it in the mode of the list shown, and rows dragged from there onto
// the list made entries.
#include <QAction>

#include "accounting/regm_drop.h"
#include "accounting/regm_list.h"
#include "accounting/ui/work_regm_mask.h"
#include "estimate/list_columns.h"
#include "estimate/source_window.h"
#include "estimate/ui/source_mask.h"
#include "platform/widgets/status_panels.h"
#include "platform/widgets/tree_list.h"

namespace valmor::accounting {
namespace {

// Maps the source window's drag origin to the drop category of the daywork list. The standard,
// special, project-text and variant lists all count as positions. Any other origin yields no
// value, and DropAcceptable then refuses the drop.
std::optional<RegmDropSource> RegmSourceOf(estimate::TDragSource source) {
  using estimate::TDragSource;
  switch (source) {
    case TDragSource::kStandard:
    case TDragSource::kSpecial:
    case TDragSource::kProjectTexts:
    case TDragSource::kVariant:
      return RegmDropSource::kPositions;
    case TDragSource::kDaywork:
      return RegmDropSource::kDaywork;
    case TDragSource::kRental:
      return RegmDropSource::kRental;
    case TDragSource::kNewPrices:
      return RegmDropSource::kNewPrices;
    default:
      return std::nullopt;  // book entries and safety costs are not offered here
  }
}

// Gives an empty string when the row has fewer cells than the column asked for. A short row then
// yields an empty key or code instead of indexing past the end.
std::string Cell(const std::vector<std::string>& cells, size_t column) {
  return cells.size() > column ? cells[column] : std::string();
}

// Each dragged row keeps its kind. Daywork and rental rows carry key and storage code in the regm
// hidden cells. Rows from every other source read their code from the estimate hidden layout.
std::vector<RegmDraggedRow> RowsOf(const TDraggedRows& dragged, RegmDropSource source) {
  std::vector<RegmDraggedRow> rows;
  for (const TDraggedRow& from : dragged.rows) {
    RegmDraggedRow row;
    row.kind = from.kind;
    if (source == RegmDropSource::kDaywork || source == RegmDropSource::kRental) {
      row.key = Cell(from.hidden, kRegmHiddenKey);
      row.code = Cell(from.hidden, kRegmHiddenStorageCode);
    } else {
      // A new price's code stands in its second column.
      row.code = Cell(from.hidden, estimate::kHiddenStorageCode);
      // Falls back to the visible values only when the hidden storage code is empty.
      if (row.code.empty()) {
        row.code = Cell(from.values, source == RegmDropSource::kNewPrices ? 1 : 0);
      }
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

// Without a source window this returns at once, so the DragDrop action is left as it is and the
// list is never made a drop target. The action opens the source window in daywork mode for a
// daywork list and in rental mode otherwise.
void TWorkRegmMask::ConnectSourceDrops() {
  if (context_.sourceWindow == nullptr) return;
  QAction* drag = findChild<QAction*>("DragDrop");
  drag->setEnabled(true);
  connect(drag, &QAction::triggered, this, [this] {
    context_.sourceWindow->Open(
        regm_.Daywork() ? estimate::TSourceMode::kDaywork : estimate::TSourceMode::kRental, this);
  });
  list_->SetDropTarget(true);
  // A drop is offered only for rows that come from a list the source window owns and that pass
  // DropAcceptable, so drags from any other list are refused.
  connect(list_, &TTreeList::DropChecking, this,
          [this](const TDraggedRows& dragged, TTreeNode*, TTreeList* from, bool* accepted) {
            *accepted = context_.sourceWindow->Owns(from) && DropAcceptable(dragged);
          });
  connect(list_, &TTreeList::RowsDropped, this,
          [this](const TDraggedRows& dragged, TTreeNode*, TTreeList* from) {
            if (context_.sourceWindow->Owns(from)) DropFromSource(dragged);
          });
}

// Checks run in order: a source window, a drag the window knows by its tag, a mapped category,
// then the list's own refusal rules. A refusal's reason goes to the status line, so the user
// learns why the drop was turned down.
bool TWorkRegmMask::DropAcceptable(const TDraggedRows& dragged) {
  if (context_.sourceWindow == nullptr) return false;
  const auto drag = context_.sourceWindow->DragOf(dragged.sourceTag);
  if (!drag) return false;
  const auto source = RegmSourceOf(drag->source);
  if (!source) return false;
  if (const auto refusal = RegmDropRefusal(regm_, *source, RowsOf(dragged, *source))) {
    interaction_.SetStatusText(UiText(*refusal));
    return false;
  }
  return true;
}

// Runs the full check again before changing anything. Once it passes, the drag and the category
// looked up below are known to exist, so both dereferences hold.
bool TWorkRegmMask::DropFromSource(const TDraggedRows& dragged) {
  if (!DropAcceptable(dragged)) return false;
  const auto drag = context_.sourceWindow->DragOf(dragged.sourceTag);
  const RegmDropSource source = *RegmSourceOf(drag->source);
  const std::vector<std::string> made =
      DropOnRegm(regm_, source, RowsOf(dragged, source), RegmDropOrigin{drag->book, drag->list},
                 [this] { return askName_ ? askName_() : AskName(this); });
  // The returned keys name the entries made. When there are none, the list is not reloaded;
  // otherwise focus lands on the last one made.
  if (made.empty()) return false;
  FillList();
  FocusKey(made.back());
  return true;
}

}  // namespace valmor::accounting
