// The estimate editor's safety and new-price lists (numbers and prices
// edited in place, entries dropped on and removed) and the drops onto the
// estimate list and the project-texts tree.
#include <QMenu>
#include <QTimer>

#include "estimate/list_columns.h"
#include "estimate/position_editing.h"
#include "estimate/position_list.h"
#include "estimate/safety_costs.h"
#include "estimate/source_window.h"
#include "estimate/ui/source_mask.h"
#include "estimate/ui/work_mask.h"
#include "estimate/ui/work_mask_parts.h"
#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "platform/widgets/language_bridge.h"
#include "store/massen_db.h"
#include "texts/catalogue_editing.h"
#include "texts/catalogue_messages.h"
#include "texts/ui/suche_text_mask.h"

namespace valmor::estimate {
namespace {

// The code a dragged row stands for: its storage code when it carries one,
// else its shown code in `column`.
std::string DraggedCode(const TDraggedRow& row, size_t column) {
  // The size check keeps rows with fewer hidden fields from being read past their end. An empty
  // storage code counts as none and falls through to the shown column.
  if (row.hidden.size() > kHiddenStorageCode && !row.hidden[kHiddenStorageCode].empty()) {
    return row.hidden[kHiddenStorageCode];
  }
  // A column beyond the row's values yields an empty code, which the estimate and project-texts
  // drops skip.
  return row.values.size() > column ? row.values[column] : std::string();
}

}  // namespace

// Each call builds a new value from the context's current stores, the interaction and the euro
// setting, so the mask caches no list state of its own.
TNumberedLists TWorkMask::NumberedLists() {
  return TNumberedLists{context_.massen, context_.texts, context_.msbu, interaction_,
                        context_.euro};
}

// Both numbered lists get the same setup: only columns 0 (the number) and 4 (the price) are
// editable, rows show two lines, and both accept drops.
void TWorkMask::BuildNumberedLists() {
  for (TTreeList* list : {listSic_, listNp_}) {
    auto columns = list->Columns();
    columns[0].editable = true;
    columns[4].editable = true;
    list->SetColumns(columns);
    list->SetRowLines(2);
    list->SetDropTarget(true);
    // Edits are refused on empty space and on any column other than the two marked editable above;
    // a change to one of these must be made in both places.
    connect(list, &TTreeList::EditStarting, this, [](TTreeNode* node, int column, bool* allowed) {
      *allowed = node != nullptr && (column == 0 || column == 4);
    });
    // The list is captured so that one handler serves both lists and still knows which one was
    // edited.
    connect(list, &TTreeList::Edited, this,
            [this, list](TTreeNode* node, int column, TEditOutcome* outcome) {
              NumberedCellEdited(list, node, column, outcome);
            });
    connect(list, &TTreeList::ContextMenuRequested, this, &TWorkMask::NumberedContextMenu);
  }
  // The distinct drag tags let DropOnEstimate tell safety rows from new-price rows when they are
  // dropped onto the estimate list.
  listSic_->SetDragSource(true, kDragSafety);
  listNp_->SetDragSource(true, kDragNewPrices);
  // The safety costs of the variant: every entry's price times its quantity there.
  listSic_->SetFooter(3, FooterCaption("Gesamt: #Totale:"));
  // The footer is recomputed from the store on each refresh rather than summed from the rows, with
  // 2 decimals when euros are shown and 0 otherwise.
  listSic_->SetFooter(4, TFooterCell{"", [this](const TTreeRows&) {
                                       return FormatNumber(SafetyCosts(context_.massen, variant_),
                                                           Display().showEuro ? 2 : 0);
                                     }});
  connect(listSic_, &TTreeList::NodeActivated, this, &TWorkMask::ActivateSafetyRow);
  // A double click on a new price edits its price (the number with F2).
  connect(listNp_, &TTreeList::NodeActivated, this, [this](TTreeNode* node) {
    if (node != nullptr) listNp_->EditCell(node, 4);
  });
  // The drop handlers are connected last, after every list has been made a drop target.
  ConnectNumberedDrops();
}

// Each code's estimate node is refreshed against the current variant and source, then all rows are
// recoloured once, so the estimate list follows any change made in the numbered lists.
void TWorkMask::ReannotateRows(const std::vector<std::string>& codes) {
  for (const std::string& code : codes) {
    RefreshPositionNode(code, variant_, listMassen_->Rows(), source_);
  }
  ColourRows(listMassen_->Rows());
}

void TWorkMask::FillSafetyList() {
  NumberedLists().FillRows(TNumberedKind::kSafety, listSic_->Rows());
}

void TWorkMask::FillNewPricesList() {
  NumberedLists().FillRows(TNumberedKind::kNewPrices, listNp_->Rows());
}

void TWorkMask::NumberedCellEdited(TTreeList* list, TTreeNode* node, int column,
                                   TEditOutcome* outcome) {
  // The list pointer picks the kind: any list other than listSic_ is treated as the new-price
  // list.
  const TNumberedKind kind = list == listSic_ ? TNumberedKind::kSafety : TNumberedKind::kNewPrices;
  const std::string code = node->Hidden(kHiddenStorageCode);
  if (column == 0) {
    bool number = false;
    // The number must be a positive integer after trimming, and Renumber must accept it. For
    // example, " 7 " becomes 7 and is tried, while "0" or "x" beeps and is refused.
    const int wanted = outcome->text.trimmed().toInt(&number);
    if (!number || wanted <= 0 || !NumberedLists().Renumber(kind, code, wanted)) {
      interaction_.Beep();
      outcome->verdict = TEditVerdict::Refuse;
      return;
    }
    // The list is ordered by number: rebuilt once the edit is over.
    QTimer::singleShot(0, this, [this, kind] {
      kind == TNumberedKind::kSafety ? FillSafetyList() : FillNewPricesList();
    });
    // The estimate row for the renumbered code is refreshed at once; only the numbered list waits
    // for the timer.
    ReannotateRows({code});
    return;
  }
  // Every other column that reaches this point is the price column. Reprice interprets the typed
  // text and returns no value when it cannot be stored, and the cell is then refused.
  const auto price = NumberedLists().Reprice(kind, code, outcome->text.toStdString());
  if (!price) {
    interaction_.Beep();
    outcome->verdict = TEditVerdict::Refuse;
    return;
  }
  // The accepted cell shows the stored price formatted for the current currency, not the text as
  // typed.
  outcome->text = QString::fromStdString(FormatShownAmount(context_.euro, *price));
}

void TWorkMask::RemoveFocusedNumbered(TTreeList* list) {
  TTreeNode* node = list->FocusedNode();
  // Both calls return void, so the beep and the return share one line.
  if (node == nullptr) return interaction_.Beep();
  const TNumberedKind kind = list == listSic_ ? TNumberedKind::kSafety : TNumberedKind::kNewPrices;
  const std::string code = node->Hidden(kHiddenStorageCode);
  // The row leaves the list and the estimate row is refreshed only when Remove reports success;
  // the highest variant is passed along with the code.
  if (NumberedLists().Remove(kind, code, context_.massen.HighestVariant(0))) {
    list->Rows().Remove(node);
    ReannotateRows({code});
  }
}

// A double click on a safety row opens its calculation when the code exists in the current
// variant. Otherwise it opens the entry's text, after the user confirms, with textList_ set to the
// safety list first.
void TWorkMask::ActivateSafetyRow(TTreeNode* node) {
  if (node == nullptr) return;
  const std::string code = node->Hidden(kHiddenStorageCode);
  if (context_.massen.Exists(code, variant_)) {
    OpenCalculation(false, code);
    return;
  }
  if (!interaction_.Confirm(UiText(UnusedSafetyQuestion()), true)) return;
  textList_ = listSic_;
  OpenText(code, store::TextKind::kNone);
}

// This is the menu's counterpart of ActivateSafetyRow: an unused entry only gets a message, and no
// text is opened.
void TWorkMask::EditSafetyCalculation(TTreeNode* node) {
  if (node == nullptr) return interaction_.Beep();
  const std::string code = node->Hidden(kHiddenStorageCode);
  if (!context_.massen.Exists(code, variant_)) {
    interaction_.ShowInformation(UiText(UnusedSafetyMessage()));
    return;
  }
  OpenCalculation(false, code);
}

// sender() tells which list asked. The new-price list gets one entry and the safety list three;
// each entry is disabled when the click hit no row, so the lambdas that capture `node` run only
// with a row.
void TWorkMask::NumberedContextMenu(TTreeNode* node, const QPoint& where) {
  auto* list = qobject_cast<TTreeList*>(sender());
  if (list == nullptr) return;
  QMenu menu(this);
  if (list == listNp_) {
    menu.addAction(UiPair("Neuen Preis entfernen", "Rimuovere Nuovo Prezzo"), this,
                   [this] { RemoveFocusedNumbered(listNp_); })
        ->setEnabled(node != nullptr);
  } else {
    menu.addAction(UiPair("Sicherheit entfernen", "Rimuovere Nuovo Prezzo"), this,
                   [this] { RemoveFocusedNumbered(listSic_); })
        ->setEnabled(node != nullptr);
    menu.addAction(UiPair("Berechnungen bearbeiten", "Modificare le formule"), this,
                   [this, node] { EditSafetyCalculation(node); })
        ->setEnabled(node != nullptr);
    menu.addAction(UiPair("Text bearbeiten", "Modificare il testo"), this,
                   [this, node] {
                     textList_ = listSic_;
                     OpenText(node->Hidden(kHiddenStorageCode), store::TextKind::kNone);
                   })
        ->setEnabled(node != nullptr);
  }
  // The menu lives on the stack; exec blocks until an entry is chosen or the menu is dismissed.
  menu.exec(where);
}

// Only position rows are collected; when none are among them the call just beeps.
void TWorkMask::AddToNewPrices(const std::vector<TTreeNode*>& rows) {
  std::vector<std::string> codes;
  for (TTreeNode* row : rows) {
    if (row->Kind() == kKindPosition) codes.push_back(row->Hidden(kHiddenStorageCode));
  }
  if (codes.empty()) return interaction_.Beep();
  if (NumberedLists().AddNewPrices(codes) > 0) {
    FillNewPricesList();
    // The list was just filled, so its tab is marked loaded and is not rebuilt again when shown.
    loaded_[kTabNewPrices] = true;
    ReannotateRows(codes);
  }
}

void TWorkMask::ConnectEstimateDrops() {
  // The estimate list takes drops only from another list. The tag must either map to no drag
  // source or come from the source window as FromSourceWindow decides.
  connect(listMassen_, &TTreeList::DropChecking, this,
          [this](const TDraggedRows& dragged, TTreeNode*, TTreeList* from, bool* accepted) {
            *accepted = from != nullptr && from != listMassen_ &&
                        (!DragSourceOfTag(dragged.sourceTag) ||
                         FromSourceWindow(dragged.sourceTag));
          });
  connect(listMassen_, &TTreeList::RowsDropped, this,
          [this](const TDraggedRows& dragged, TTreeNode*, TTreeList* from) {
            // The `from` check here repeats the one in DropChecking, so rows dragged within the
            // estimate list never reach DropOnEstimate.
            if (from != listMassen_) DropOnEstimate(dragged);
          });

  listText_->SetDropTarget(true);
  // The project-texts tree accepts word-search, standard and special drags. From the source window
  // it accepts only standard, special and variant rows.
  connect(listText_, &TTreeList::DropChecking, this,
          [this](const TDraggedRows& dragged, TTreeNode*, TTreeList* from, bool* accepted) {
            const auto origin = DragSourceOfTag(dragged.sourceTag);
            *accepted = from != nullptr &&
                        (dragged.sourceTag == kDragWordSearch ||
                         dragged.sourceTag == kDragStandard || dragged.sourceTag == kDragSpecial ||
                         (FromSourceWindow(dragged.sourceTag) &&
                          (origin == TDragSource::kStandard || origin == TDragSource::kSpecial ||
                           origin == TDragSource::kVariant)));
          });
  connect(listText_, &TTreeList::RowsDropped, this,
          [this](const TDraggedRows& dragged, TTreeNode*, TTreeList* from) {
            DropOnProjectTexts(dragged, from);
          });
}

void TWorkMask::DropOnProjectTexts(const TDraggedRows& dragged, TTreeList* from) {
  // The archive kind comes from the tag. A word-search drop uses the slot the word search window
  // currently shows, and a source-window drag of standard or special rows overrides it.
  store::TextKind other = KindOfDrag(dragged.sourceTag);
  if (dragged.sourceTag == kDragWordSearch) {
    other = wordSearch_ ? wordSearch_->Slot() : store::TextKind::kNone;
  }
  const auto origin = DragSourceOfTag(dragged.sourceTag);
  if (FromSourceWindow(dragged.sourceTag)) {
    if (origin == TDragSource::kStandard) other = store::TextKind::kStandard;
    if (origin == TDragSource::kSpecial) other = store::TextKind::kSpecial;
  }
  // Positions of a variant bring the texts of the archives holding them.
  const bool fromVariant = FromSourceWindow(dragged.sourceTag) && origin == TDragSource::kVariant;
  // Non-variant drops are ignored when no archive is known, when the archive is the project texts
  // themselves, or when the rows came from this tree. Variant drops skip this test because each
  // code's archive is looked up below.
  if (!fromVariant &&
      (other == store::TextKind::kNone || other == store::TextKind::kProject || from == listText_)) {
    return;
  }
  std::vector<std::string> codes;
  for (const TDraggedRow& row : dragged.rows) {
    if (row.kind != kKindPosition) continue;
    // Codes are converted to storage form; rows whose code comes out empty are left out.
    const std::string code = CodeToStorage(DraggedCode(row, 0));
    if (!code.empty()) codes.push_back(code);
  }
  if (codes.empty()) return;
  texts::CatalogueEditing editing(context_.texts, store::TextKind::kProject, interaction_);
  // Only a multi-row drop is filtered here; a single code already present is passed to CopyFrom.
  // For example, with 3 codes of which 1 is present, the message is shown and 2 are copied; if all
  // are present, nothing is copied.
  if (codes.size() > 1) {
    // Among several, texts already there are named once and passed over.
    std::vector<std::string> fresh;
    for (const std::string& code : codes) {
      if (!context_.texts.Exists(code, store::TextKind::kProject)) fresh.push_back(code);
    }
    if (fresh.size() < codes.size()) {
      interaction_.ShowError(
          UiText("Eine oder mehrere Texte schon vorhanden; die anderen werden eingefügt.",
                 "Una o più testi sono già presenti. Le altre vengono inserite."));
    }
    codes = std::move(fresh);
    if (codes.empty()) return;
  }
  bool copied = false;
  if (fromVariant) {
    // Codes are grouped by the archive that holds them, and each non-empty group is copied from
    // its archive. Codes held by neither archive are not copied. One group copying anything is
    // enough to refresh.
    for (const store::TextKind archive : {store::TextKind::kStandard, store::TextKind::kSpecial}) {
      std::vector<std::string> held;
      for (const std::string& code : codes) {
        if (context_.texts.ArchiveOf(code) == archive) held.push_back(code);
      }
      if (!held.empty() && !editing.CopyFrom(archive, held).empty()) copied = true;
    }
  } else {
    copied = !editing.CopyFrom(other, codes).empty();
  }
  // The tab is reloaded only when something was copied.
  if (!copied) return;
  loaded_[kTabProjectTexts] = false;
  FillTab(kTabProjectTexts);
}

bool TWorkMask::FromSourceWindow(int tag) const {
  const auto origin = DragSourceOfTag(tag);
  // Tags with no drag source, or any tag when there is no source window, count as not coming from
  // it.
  if (!origin || context_.sourceWindow == nullptr) return false;
  switch (*origin) {
    case TDragSource::kBookEntries:
    case TDragSource::kDaywork:
    case TDragSource::kRental:
      return false;  // their rows are entries, not positions to be priced
    default:
      return true;
  }
}

void TWorkMask::DropOnEstimate(const TDraggedRows& dragged) {
  // `drag` is set only for tags known to the source window. Otherwise origin defaults to
  // kStandard, and the tag constants alone decide whether the rows are numbered.
  const std::optional<TSourceDrag> drag =
      context_.sourceWindow != nullptr ? context_.sourceWindow->DragOf(dragged.sourceTag)
                                       : std::nullopt;
  const TDragSource origin = drag ? drag->source : TDragSource::kStandard;
  const bool numbered =
      drag ? origin == TDragSource::kSafety || origin == TDragSource::kNewPrices
           : dragged.sourceTag == kDragSafety || dragged.sourceTag == kDragNewPrices;
  const bool safety = drag ? origin == TDragSource::kSafety : dragged.sourceTag == kDragSafety;
  const auto listed =
      numbered ? NumberedLists().Entries(safety ? TNumberedKind::kSafety : TNumberedKind::kNewPrices)
               : std::vector<TNumberedEntry>{};
  std::vector<TDroppedEntry> entries;
  for (const TDraggedRow& row : dragged.rows) {
    if (row.kind != kKindPosition) continue;
    TDroppedEntry entry;
    // Rows of a numbered list keep their number in column 0, so their code is read from column 1;
    // all other rows have it in column 0.
    entry.code = DraggedCode(row, numbered ? 1 : 0);
    if (entry.code.empty()) continue;
    // From the source window's archives: the archive holding the code.
    entry.kind = drag ? store::TextKind::kNone : KindOfDrag(dragged.sourceTag);
    // A numbered entry's kept price travels with the dropped code, compared in storage form; if
    // the code were listed twice, the last match would win.
    for (const TNumberedEntry& kept : listed) {
      if (kept.code == CodeToStorage(entry.code)) entry.price = kept.price;
    }
    entries.push_back(entry);
  }
  // `variant` lives on this stack frame. `fromVariant` points to it only for variant drags and
  // stays null otherwise, which InsertDroppedPositions receives.
  TVariantOrigin variant;
  const TVariantOrigin* fromVariant = nullptr;
  if (drag && origin == TDragSource::kVariant) {
    variant = TVariantOrigin{drag->variant, drag->copyCalculations, drag->labelLine};
    fromVariant = &variant;
  }
  const TDropResult result = InsertDroppedPositions(entries, variant_, context_.euro, source_,
                                                    listMassen_->Rows(), fromVariant);
  // Rows are recoloured after the insert, and focus moves to the last inserted position when there
  // is one.
  ColourRows(listMassen_->Rows());
  if (result.lastInserted) listMassen_->SetFocusedNode(result.lastInserted);
}

void TWorkMask::ConnectNumberedDrops() {
  // The safety list accepts only variant rows dragged from the estimate list.
  connect(listSic_, &TTreeList::DropChecking, this,
          [this](const TDraggedRows& dragged, TTreeNode*, TTreeList* from, bool* accepted) {
            *accepted = from == listMassen_ && dragged.sourceTag == kDragVariant;
          });
  connect(listSic_, &TTreeList::RowsDropped, this,
          [this](const TDraggedRows& dragged, TTreeNode*, TTreeList*) {
            std::vector<std::pair<std::string, double>> entries;
            for (const TDraggedRow& row : dragged.rows) {
              if (row.kind != kKindPosition) continue;
              // The price as shown, kept in the project currency.
              const double shown =
                  row.values.size() > kColPrice ? ParseAmount(row.values[kColPrice]) : 0;
              entries.emplace_back(DraggedCode(row, 0),
                                   ToCurrency(Display().showEuro, context_.euro, shown));
            }
            // The list is refilled and the estimate rows refreshed only when at least one entry
            // was added.
            if (NumberedLists().AddSafety(entries) > 0) {
              FillSafetyList();
              std::vector<std::string> codes;
              for (const auto& entry : entries) codes.push_back(entry.first);
              ReannotateRows(codes);
            }
          });
  // New prices accept rows from any list except the two numbered ones, and only while a
  // measurement book is present.
  connect(listNp_, &TTreeList::DropChecking, this,
          [this](const TDraggedRows&, TTreeNode*, TTreeList* from, bool* accepted) {
            *accepted =
                from != nullptr && from != listNp_ && from != listSic_ && context_.msbu != nullptr;
          });
  connect(listNp_, &TTreeList::RowsDropped, this,
          [this](const TDraggedRows& dragged, TTreeNode*, TTreeList*) {
            std::vector<std::string> codes;
            for (const TDraggedRow& row : dragged.rows) {
              if (row.kind == kKindPosition) codes.push_back(DraggedCode(row, 0));
            }
            if (NumberedLists().AddNewPrices(codes) > 0) {
              FillNewPricesList();
              ReannotateRows(codes);
            }
          });
}

}  // namespace valmor::estimate
