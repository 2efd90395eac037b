// The book editor's part in drag and drop: the source window opened beside
// it, and rows dragged from there onto the book list made entries.
#include <QAction>
#include <QLineEdit>

#include "accounting/book_list.h"
#include "accounting/entry_drop.h"
#include "accounting/ui/work_msbu_mask.h"
#include "estimate/list_columns.h"
#include "estimate/source_window.h"
#include "estimate/ui/source_mask.h"
#include "foundation/formatting.h"
#include "platform/widgets/tree_list.h"

namespace valmor::accounting {
namespace {

std::optional<DragSource> BookDragSource(estimate::TDragSource source) {
  using estimate::TDragSource;
  switch (source) {
    case TDragSource::kStandard:
      return DragSource::kStandardTexts;
    case TDragSource::kSpecial:
      return DragSource::kSpecialPositions;
    case TDragSource::kProjectTexts:
      return DragSource::kProjectTexts;
    case TDragSource::kVariant:
      return DragSource::kVariantPositions;
    case TDragSource::kBookEntries:
      return DragSource::kBookEntries;
    case TDragSource::kNewPrices:
      return DragSource::kNewPrices;
    case TDragSource::kSafety:
      return DragSource::kSafetyCosts;
    default:
      return std::nullopt;  // daywork and rental lists are not offered here
  }
}

std::string ValueOf(const TDraggedRow& row, size_t column) {
  return row.values.size() > column ? row.values[column] : std::string();
}
std::string HiddenOf(const TDraggedRow& row, size_t column) {
  return row.hidden.size() > column ? row.hidden[column] : std::string();
}

// The dragged rows as the book's drop reads them: the code from the storage
// code the row keeps (the shown one else), a book entry's book and number.
std::vector<DraggedRow> RowsOf(const TDraggedRows& dragged, const estimate::TSourceDrag& drag) {
  std::vector<DraggedRow> rows;
  const bool numbered = drag.source == estimate::TDragSource::kNewPrices ||
                        drag.source == estimate::TDragSource::kSafety;
  for (const TDraggedRow& from : dragged.rows) {
    DraggedRow row;
    row.kind = from.kind;
    if (drag.source == estimate::TDragSource::kBookEntries) {
      row.code = HiddenOf(from, kBookHiddenStorageCode);
      row.book = drag.book;
      row.number = std::atoi(HiddenOf(from, kBookHiddenEntryNumber).c_str());
      if (row.number == 0) row.number = std::atoi(ValueOf(from, kBookColNumber).c_str());
    } else {
      row.code = HiddenOf(from, estimate::kHiddenStorageCode);
      if (row.code.empty()) row.code = ValueOf(from, numbered ? 1 : 0);
    }
    if (drag.source == estimate::TDragSource::kSafety) row.shownPrice = ParseAmount(ValueOf(from, 4));
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

void TWorkMsbuMask::ConnectSourceDrops() {
  QAction* drag = findChild<QAction*>("DragDrop");
  if (context_.sourceWindow == nullptr) return;
  drag->setEnabled(true);
  connect(drag, &QAction::triggered, this,
          [this] { context_.sourceWindow->Open(estimate::TSourceMode::kBook, this); });
  list_->SetDropTarget(true);
  connect(list_, &TTreeList::DropChecking, this,
          [this](const TDraggedRows& dragged, TTreeNode*, TTreeList* from, bool* accepted) {
            *accepted = context_.sourceWindow->Owns(from) && DropAcceptable(dragged);
          });
  connect(list_, &TTreeList::RowsDropped, this,
          [this](const TDraggedRows& dragged, TTreeNode*, TTreeList* from) {
            if (context_.sourceWindow->Owns(from)) DropFromSource(dragged);
          });
}

bool TWorkMsbuMask::DropAcceptable(const TDraggedRows& dragged) {
  if (context_.sourceWindow == nullptr) return false;
  const auto drag = context_.sourceWindow->DragOf(dragged.sourceTag);
  if (!drag) return false;
  const auto source = BookDragSource(drag->source);
  return source && DropAccepted(book_, *source, RowsOf(dragged, *drag));
}

bool TWorkMsbuMask::DropFromSource(const TDraggedRows& dragged) {
  if (!DropAcceptable(dragged)) return false;
  const auto drag = context_.sourceWindow->DragOf(dragged.sourceTag);
  const DragSource source = *BookDragSource(drag->source);
  const bool canCopy = DropCanCopyCalculations(source);
  const std::optional<MeasurementDate> date =
      askDate_ ? askDate_(canCopy) : AskMeasurementDate(this, book_, canCopy);
  if (!date) return false;
  DropOptions options;
  options.date = date->date;
  options.withCalculations = date->withCalculations;
  options.variant = drag->variant;
  // The label typed in the source window's "Kürzel" selects the lines
  // copied: "A" stands for "!A", a filter typed whole is taken as it is.
  const std::string typed = context_.sourceWindow->LabelFilter()->text().trimmed().toStdString();
  options.labels = typed.empty() || typed[0] == '!' || typed[0] == '-' ? typed : "!" + typed;
  const std::vector<int> made = DropRows(book_, source, RowsOf(dragged, *drag), options);
  if (made.empty()) return false;
  FillList();
  FocusEntryRow(made.back());
  return true;
}

}  // namespace valmor::accounting
