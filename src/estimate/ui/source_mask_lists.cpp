// The source window's lists: filled the first time their tab is chosen (the
// variants, books and lists when another one is chosen), the double click on
// a row, and copying a row's calculation lines to the clipboard.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QVBoxLayout>

#include "accounting/book_context.h"
#include "accounting/book_list.h"
#include "accounting/entry_page.h"
#include "accounting/regm_context.h"
#include "accounting/regm_list.h"
#include "estimate/catalogue_tree.h"
#include "estimate/clipboard_lines.h"
#include "estimate/list_columns.h"
#include "estimate/numbered_lists.h"
#include "estimate/position_list.h"
#include "estimate/ui/calculation_view.h"
#include "estimate/ui/source_mask.h"
#include "estimate/ui/work_mask_parts.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/translate_form.h"
#include "platform/widgets/tree_list.h"
#include "store/msbu_db.h"
#include "store/regie_db.h"

namespace valmor::estimate {
namespace {

// Returns the selected rows as an int, the count that CopyCalculationsEnabled and
// CheckCopyCalculations take.
int SelectedCount(TTreeList* list) { return static_cast<int>(list->SelectedNodes().size()); }

}  // namespace

// The archive and new-prices lists are filled once, guarded by loaded_ until Refresh or Reset
// clears it (Refresh leaves new prices loaded). The other lists go to their fill functions with
// the number from the current bar tab's data; the variant and book fills skip a number already
// shown.
void TSourceMask::FillList(TSourceTab tab) {
  TTreeList* list = List(tab);
  switch (tab) {
    case kSourceTabStandard:
    case kSourceTabProjectTexts:
    case kSourceTabSpecial:
    case kSourceTabNewPrices: {
      if (loaded_[static_cast<size_t>(tab)]) return;
      if (tab == kSourceTabStandard) {
        BuildLazyCatalogueTree(list->Rows(), store::TextKind::kStandard, source_);
      } else if (tab == kSourceTabNewPrices) {
        TNumberedLists{context_.massen, context_.texts, context_.books, interaction_}.FillRows(
            TNumberedKind::kNewPrices, list->Rows());
      } else {
        BuildCatalogueTree(list->Rows(),
                           tab == kSourceTabProjectTexts ? store::TextKind::kProject
                                                         : store::TextKind::kSpecial,
                           source_);
      }
      loaded_[static_cast<size_t>(tab)] = true;
      return;
    }
    case kSourceTabVariants:
      if (variantBar_->currentIndex() >= 0) {
        FillVariants(variantBar_->tabData(variantBar_->currentIndex()).toInt());
      }
      return;
    case kSourceTabBooksOrLists:
      if (bookBar_->currentIndex() < 0) return;
      if (mode_ == TSourceMode::kBook) {
        FillBook(bookBar_->tabData(bookBar_->currentIndex()).toInt());
      } else {
        FillDaywork(bookBar_->tabData(bookBar_->currentIndex()).toInt());
      }
      return;
    case kSourceTabSafety:
      FillSafety();
      return;
  }
}

// Nothing happens when this variant is already shown or positions slot 0 is closed. When
// BuildPositionList fails, the shown state stays untouched.
void TSourceMask::FillVariants(int variant) {
  if (variant == shownVariant_ || !context_.massen.IsOpen(0)) return;
  const std::string filter = labelFilter_->text().trimmed().toStdString();
  if (!BuildPositionList(List(kSourceTabVariants)->Rows(), variant, source_, filter)) return;
  // The positions slot's filter is shared with the editors: off again, the
  // rows keep the quantities of the selected labels.
  context_.massen.SetLabelFilter(0, "");
  ColourRows(List(kSourceTabVariants)->Rows());
  shownVariant_ = variant;
  // The filter used is recorded so ApplyLabelFilter can tell whether the typed one differs.
  shownFilter_ = filter;
  loaded_[kSourceTabVariants] = true;
}

// Example: variant 2 is shown under filter A, and the user leaves the field with B. shownVariant_
// becomes -1 so FillVariants does not skip variant 2, the list is rebuilt under B, and
// shownVariant_ is 2 again. Nothing happens before any variant has been shown.
void TSourceMask::ApplyLabelFilter() {
  const std::string filter = labelFilter_->text().trimmed().toStdString();
  if (filter == shownFilter_ || shownVariant_ < 0) return;
  const int variant = shownVariant_;
  shownVariant_ = -1;
  FillVariants(variant);
  // An invalid filter keeps the list as it was.
  if (shownVariant_ < 0) shownVariant_ = variant;
}

// A book already shown is not refilled; the BookContext lives only for this fill.
void TSourceMask::FillBook(int book) {
  if (book == shownBook_ || context_.books == nullptr) return;
  accounting::BookContext books{*context_.books, context_.massen, context_.texts, interaction_,
                                book};
  accounting::FillBookRows(books, List(kSourceTabBooksOrLists)->Rows());
  shownBook_ = book;
}

// `book` is a statement here. shownBook_ is set first because FillDayworkList does not run without
// it, and the rental or daywork slot follows the mode.
void TSourceMask::FillDaywork(int book) {
  if (book == shownBook_ || context_.books == nullptr || context_.lists == nullptr) return;
  shownBook_ = book;
  shownList_ = 0;
  const int slot = mode_ == TSourceMode::kRental ? store::kRentalSlot : store::kDayworkSlot;
  const int count = context_.lists->ListCount(book, slot);
  {
    // The list bar is rebuilt with lists 1..count, each number in its tab data, with signals
    // blocked so the bar's lambda fills nothing midway.
    const QSignalBlocker block(listBar_);
    while (listBar_->count() > 0) listBar_->removeTab(0);
    for (int list = 1; list <= count; ++list) {
      const int index = listBar_->addTab(UiPair(ListTabCaption(list)));
      listBar_->setTabData(index, list);
    }
  }
  listBar_->updateGeometry();
  // Rows are cleared so a statement without lists shows an empty list; otherwise list 1 is
  // selected silently and filled directly.
  List(kSourceTabBooksOrLists)->Rows().Clear();
  if (count > 0) {
    const QSignalBlocker block(listBar_);
    listBar_->setCurrentIndex(0);
    FillDayworkList(1);
  }
}

// Needs a statement chosen (shownBook_ not 0). Unlike the other fills, it never skips a list
// already shown.
void TSourceMask::FillDayworkList(int list) {
  if (context_.books == nullptr || context_.lists == nullptr || shownBook_ == 0) return;
  accounting::RegmContext lists{*context_.lists, *context_.books, context_.massen, context_.texts,
                                interaction_};
  lists.statement = shownBook_;
  lists.list = list;
  lists.kind = mode_ == TSourceMode::kRental ? accounting::RegmKind::kRental
                                             : accounting::RegmKind::kDaywork;
  accounting::FillRegmRows(lists, List(kSourceTabBooksOrLists)->Rows());
  shownList_ = list;
}

// There is no loaded_ or shown guard, so every call rebuilds the safety rows.
void TSourceMask::FillSafety() {
  TNumberedLists{context_.massen, context_.texts, context_.books, interaction_}.FillRows(
      TNumberedKind::kSafety, List(kSourceTabSafety)->Rows());
}

// Expanding a row with Shift held expands its whole subtree, except in the books, new-prices and
// safety lists. expanding_ makes any Expanded signal raised while Expand runs return at once, so
// only the row the user opened starts an expansion.
void TSourceMask::ExpandedRow(TTreeList* list, TTreeNode* row) {
  if (expanding_ || row == nullptr) return;
  if (!(QApplication::keyboardModifiers() & Qt::ShiftModifier)) return;
  if (list == List(kSourceTabBooksOrLists) || list == List(kSourceTabNewPrices) ||
      list == List(kSourceTabSafety)) {
    return;
  }
  expanding_ = true;
  list->Expand(row, true);
  expanding_ = false;
}

// Archive rows show their text, and rows of the missing kind are ignored. New-price rows pass
// kNone so ShowText looks up the archive. Variant positions open the calculation of the shown
// variant, with -1 read as 0. Book entries open the entry whose number atoi reads from the number
// column, where non-digits give 0. A failed lookup beeps, and daywork, rental and safety rows do
// nothing.
void TSourceMask::Activate(TSourceTab tab, TTreeNode* row) {
  if (row == nullptr) return;
  switch (tab) {
    case kSourceTabStandard:
    case kSourceTabProjectTexts:
    case kSourceTabSpecial: {
      if (row->Kind() == kKindMissing) return;
      const store::TextKind kind = tab == kSourceTabStandard       ? store::TextKind::kStandard
                                   : tab == kSourceTabProjectTexts ? store::TextKind::kProject
                                                                   : store::TextKind::kSpecial;
      ShowText(row->Hidden(kHiddenStorageCode), kind);
      return;
    }
    case kSourceTabNewPrices:
      ShowText(row->Hidden(kHiddenStorageCode), store::TextKind::kNone);
      return;
    case kSourceTabVariants: {
      if (row->Kind() != kKindPosition) return;
      const auto lines = PositionCalculationView(context_.massen, row->Hidden(kHiddenStorageCode),
                                                 std::max(shownVariant_, 0));
      if (!lines) return interaction_.Beep();
      // A viewer set by tests replaces the calculation window.
      calculationViewer_ ? calculationViewer_(*lines) : ShowCalculationWindow(this, *lines);
      return;
    }
    case kSourceTabBooksOrLists: {
      if (mode_ != TSourceMode::kBook || context_.books == nullptr) return;
      accounting::BookContext books{*context_.books, context_.massen, context_.texts,
                                    interaction_, shownBook_};
      const int number = std::atoi(row->Value(accounting::kBookColNumber).c_str());
      const auto page = accounting::OpenEntry(books, number);
      if (!page) return interaction_.Beep();
      calculationViewer_ ? calculationViewer_(page->lines) : ShowCalculationWindow(this, page->lines);
      return;
    }
    case kSourceTabSafety:
      return;
  }
}

// Applies to measurement-book lists only in book mode. The copy entry is enabled from the
// selection count and from whether the single selected row is a position; CopyCalculationsOf
// checks the same inputs again when the entry is chosen.
void TSourceMask::ListContextMenu(TSourceTab tab, TTreeNode*, const QPoint& where) {
  TTreeList* list = List(tab);
  if (tab == kSourceTabBooksOrLists && mode_ != TSourceMode::kBook) return;
  const TDragSource source =
      tab == kSourceTabVariants ? TDragSource::kVariant : TDragSource::kBookEntries;
  const auto selected = list->SelectedNodes();
  const bool position = selected.size() == 1 && selected.front()->Kind() == kKindPosition;
  QMenu menu(this);
  QAction* copy = menu.addAction(UiPair("Berechnungen kopieren", "Copia calcoli"), this,
                                 [this, list] { CopyCalculationsOf(list); });
  copy->setEnabled(CopyCalculationsEnabled(source, SelectedCount(list), position));
  menu.exec(where);
}

// A list other than the variants or books-or-lists list returns false at once. A refused check
// shows its message as a warning, while a missing calculation or entry later returns false
// silently. The texts of the viewed lines, in order, go through CalculationClipboardText in the UI
// language and replace the clipboard.
bool TSourceMask::CopyCalculationsOf(TTreeList* list) {
  const bool variants = list == List(kSourceTabVariants);
  if (!variants && list != List(kSourceTabBooksOrLists)) return false;
  const auto selected = list->SelectedNodes();
  const bool position = selected.size() == 1 && selected.front()->Kind() == kKindPosition;
  const TCopyCheck check = CheckCopyCalculations(
      variants ? TDragSource::kVariant : TDragSource::kBookEntries, SelectedCount(list), position);
  if (check != TCopyCheck::kCopy) {
    interaction_.ShowWarning(UiText(CopyCheckMessage(check)));
    return false;
  }
  std::vector<std::string> lines;
  if (variants) {
    const auto viewed = PositionCalculationView(
        context_.massen, selected.front()->Hidden(kHiddenStorageCode), std::max(shownVariant_, 0));
    if (!viewed) return false;
    for (const TViewedLine& line : *viewed) lines.push_back(line.text);
  } else {
    if (context_.books == nullptr || mode_ != TSourceMode::kBook) return false;
    accounting::BookContext books{*context_.books, context_.massen, context_.texts,
                                  interaction_, shownBook_};
    const auto page = accounting::OpenEntry(
        books, std::atoi(selected.front()->Value(accounting::kBookColNumber).c_str()));
    if (!page) return false;
    for (const TViewedLine& line : page->lines) lines.push_back(line.text);
  }
  QGuiApplication::clipboard()->setText(
      QString::fromStdString(CalculationClipboardText(lines, CurrentUiLanguage())));
  return true;
}

// This is a test hook; an empty function brings back the built-in window.
void TSourceMask::SetCalculationViewer(
    std::function<void(const std::vector<TViewedLine>&)> viewer) {
  calculationViewer_ = std::move(viewer);
}

void TSourceMask::SetTextViewer(
    std::function<void(const std::string& code, store::TextKind kind)> viewer) {
  textViewer_ = std::move(viewer);
}

// An empty code shows nothing. A test viewer receives the code and the resolved archive before any
// read; otherwise a failed read beeps. The built-in window is modal and read-only and shows the
// full text in the text language (German, else Italian), which can differ from the UI language of
// its captions.
void TSourceMask::ShowText(const std::string& code, store::TextKind kind) {
  if (code.empty()) return;
  const store::TextKind archive = kind == store::TextKind::kNone ? context_.texts.ArchiveOf(code)
                                                                  : kind;
  if (textViewer_) return textViewer_(code, archive);
  const auto text = context_.texts.Read(code, archive);
  if (!text) return interaction_.Beep();
  TMaskDialog viewer(this);
  viewer.setObjectName("TViewText");
  viewer.SetAsksBeforeDiscarding(false);
  SetHint(&viewer, "Text zeigen#Mostra testo");
  auto* menu = new QMenuBar(&viewer);
  QAction* quit = menu->addAction(QString());
  SetHint(quit, "&Beenden#&Fine");
  connect(quit, &QAction::triggered, &viewer, &QDialog::reject);
  const bool german = Languages().textLanguage == Language::German;
  auto* shown = new QPlainTextEdit(
      QString::fromStdString(german ? text->fullGerman : text->fullItalian), &viewer);
  shown->setReadOnly(true);
  auto* layout = new QVBoxLayout(&viewer);
  layout->setMenuBar(menu);
  layout->addWidget(shown);
  viewer.resize(560, 360);
  TranslateForm(&viewer, CurrentUiLanguage());
  // exec blocks until the window is closed; the dialog lives on the stack and goes away on return.
  viewer.exec();
}

}  // namespace valmor::estimate
