/*
 * A tree list wraps a model, a view, a delegate and a footer inside a zero-margin layout. It turns
 * the view's model indexes into TTreeNode pointers for its own signals and methods. The model
 * holds the rows and columns, the view handles keys, drags and editors, and the delegate commits
 * typed text to Commit. Commit asks the owner through Edited and then stores, refuses or reopens
 * the edit. The footer is marked stale on every model change and is shown only while it has cells.
 */
#include "platform/widgets/tree_list.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/tree_list_delegate.h"
#include "platform/widgets/tree_list_footer.h"
#include "platform/widgets/tree_list_model.h"
#include "platform/widgets/tree_list_view.h"

namespace valmor {

TTreeList::TTreeList(QWidget* parent)
    : QWidget(parent),
      model_(new TTreeListModel(this)),
      view_(new TTreeListView(this)),
      delegate_(new TTreeListDelegate(this)),
      footer_(new TTreeListFooter(view_, model_->Rows(), this)),
      language_(CurrentUiLanguage()) {
  view_->setModel(model_);
  view_->setItemDelegate(delegate_);
  view_->setContextMenuPolicy(Qt::CustomContextMenu);
  view_->header()->setSectionsClickable(true);
  view_->header()->setStretchLastSection(false);
  view_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  footer_->hide();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(view_);
  layout->addWidget(footer_);
  // Focusing the list focuses the view, which is where the keyboard is handled.
  setFocusProxy(view_);

  connect(view_, &TTreeListView::ActivatedByUser, this,
          [this](const QModelIndex& index) { emit NodeActivated(NodeOf(index)); });
  connect(view_, &TTreeListView::InsertPressed, this, &TTreeList::InsertPressed);
  connect(view_, &TTreeListView::DeletePressed, this, &TTreeList::DeletePressed);
  connect(view_, &TTreeListView::OtherKeyPressed, this, &TTreeList::KeyPressed);
  connect(view_, &QTreeView::expanded, this,
          [this](const QModelIndex& index) { emit Expanded(NodeOf(index)); });
  connect(view_, &QTreeView::collapsed, this,
          [this](const QModelIndex& index) { emit Collapsed(NodeOf(index)); });
  connect(view_->header(), &QHeaderView::sectionClicked, this, &TTreeList::HeaderClicked);
  connect(view_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
    // The position arrives in viewport coordinates; it is mapped to screen coordinates for the
    // owner's menu.
    emit ContextMenuRequested(NodeOf(view_->indexAt(pos)), view_->viewport()->mapToGlobal(pos));
  });
  connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { emit FocusedNodeChanged(NodeOf(current)); });
  connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TTreeList::SelectionChanged);
  connect(view_, &TTreeListView::EditAsked, this, [this](const QModelIndex& index, bool* allowed) {
    emit EditStarting(NodeOf(index), index.column(), allowed);
  });
  connect(delegate_, &TTreeListDelegate::TextCommitted, this, &TTreeList::Commit);
  connect(view_, &TTreeListView::EditorReturnPressed, this, [this] { CommitOpenEditor(); });
  connect(
      view_, &TTreeListView::DropAsked, this,
      [this](const TDraggedRows& rows, const QModelIndex& target, QObject* source, bool* accepted) {
        emit DropChecking(rows, NodeOf(target), ListOf(source), accepted);
      });
  connect(view_, &TTreeListView::Dropped, this,
          [this](const TDraggedRows& rows, const QModelIndex& target, QObject* source) {
            emit RowsDropped(rows, NodeOf(target), ListOf(source));
          });

  // Footer figures follow the rows.
  auto stale = [this] { footer_->Invalidate(); };
  connect(model_, &QAbstractItemModel::dataChanged, footer_, stale);
  connect(model_, &QAbstractItemModel::rowsInserted, footer_, stale);
  connect(model_, &QAbstractItemModel::rowsRemoved, footer_, stale);
  // All four change signals route to Invalidate, which marks the footer's figures out of date.
  connect(model_, &QAbstractItemModel::modelReset, footer_, stale);
}

TTreeList::~TTreeList() = default;

TTreeRows& TTreeList::Rows() { return model_->Rows(); }
const TTreeRows& TTreeList::Rows() const { return model_->Rows(); }
QTreeView* TTreeList::View() const { return view_; }
TTreeListModel* TTreeList::Model() const { return model_; }

TTreeNode* TTreeList::NodeOf(const QModelIndex& index) const { return model_->NodeOf(index); }

TTreeList* TTreeList::ListOf(QObject* dragSource) {
  // A drag source is the view inside a list, so its parent is the list. A source that is not a
  // view of a TTreeList gives nullptr.
  return dragSource != nullptr ? qobject_cast<TTreeList*>(dragSource->parent()) : nullptr;
}

void TTreeList::SetColumns(std::vector<TTreeColumn> columns) {
  QString hint;
  for (size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) hint += QStringLiteral("£");
    hint += QString::fromStdString(columns[i].caption);
  }
  SetHint(this, hint);
  model_->SetColumns(std::move(columns));
  QHeaderView* header = view_->header();
  // `columns` has been moved from, so widths and hidden flags are read back from the model.
  const auto& defined = model_->Columns();
  for (int column = 0; column < static_cast<int>(defined.size()); ++column) {
    header->resizeSection(column, defined[static_cast<size_t>(column)].width);
    view_->setColumnHidden(column, defined[static_cast<size_t>(column)].hidden);
  }
  // The columns are captioned at once in the last known language.
  Translate(language_);
}

const std::vector<TTreeColumn>& TTreeList::Columns() const { return model_->Columns(); }

void TTreeList::Translate(Language language) {
  // The language is remembered so that later SetColumns calls caption in it.
  language_ = language;
  const std::vector<std::string> captions = PieceTexts(HintOf(this).toStdString(), language);
  // Pieces beyond the column count are ignored, and columns without a piece keep their caption.
  const int count = std::min<int>(static_cast<int>(captions.size()), model_->columnCount());
  for (int column = 0; column < count; ++column) {
    model_->setHeaderData(column, Qt::Horizontal,
                          QString::fromStdString(captions[static_cast<size_t>(column)]));
  }
  footer_->SetLanguage(language);
}

void TTreeList::SetRowLines(int lines) {
  delegate_->SetRowLines(lines);
  // Uniform row heights are measured once; make the view measure again.
  view_->doItemsLayout();
}

void TTreeList::SetFooter(int column, TFooterCell cell) {
  footer_->SetCell(column, std::move(cell));
  // The footer is visible exactly while at least one cell is set.
  footer_->setVisible(footer_->HasCells());
}

void TTreeList::ClearFooter() {
  footer_->ClearCells();
  footer_->hide();
}

QString TTreeList::FooterText(int column) const { return footer_->Text(column); }

void TTreeList::SetMultiSelect(bool multi) {
  view_->setSelectionMode(multi ? QAbstractItemView::ExtendedSelection
                                : QAbstractItemView::SingleSelection);
}

TTreeNode* TTreeList::FocusedNode() const { return NodeOf(view_->currentIndex()); }

void TTreeList::SetFocusedNode(TTreeNode* node, bool select) {
  const QModelIndex index = model_->IndexOf(node);
  if (!index.isValid()) {
    // An unknown or null node clears the current row but leaves the selection as it is.
    view_->selectionModel()->clearCurrentIndex();
    return;
  }
  const auto flags = select ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                            : QItemSelectionModel::NoUpdate;
  view_->selectionModel()->setCurrentIndex(index, flags);
  MakeVisible(node);
}

std::vector<TTreeNode*> TTreeList::SelectedNodes() const {
  std::vector<TTreeNode*> nodes;
  for (const QModelIndex& index : view_->SelectedRowIndexes()) nodes.push_back(NodeOf(index));
  return nodes;
}

void TTreeList::SetSelected(TTreeNode* node, bool selected) {
  const QModelIndex index = model_->IndexOf(node);
  if (!index.isValid()) return;
  view_->selectionModel()->select(
      index, (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                 QItemSelectionModel::Rows);
}

void TTreeList::ClearSelection() { view_->clearSelection(); }

void TTreeList::MakeVisible(TTreeNode* node) {
  const QModelIndex index = model_->IndexOf(node);
  if (!index.isValid()) return;
  // Every ancestor is expanded, from the nearest up to the top, so that the row can be shown at
  // all.
  for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) view_->expand(up);
  view_->scrollTo(index);
}

bool TTreeList::IsExpanded(const TTreeNode* node) const {
  return view_->isExpanded(model_->IndexOf(node));
}

void TTreeList::Expand(TTreeNode* node, bool wholeBranch) {
  const QModelIndex index = model_->IndexOf(node);
  if (!index.isValid()) return;
  // A lazy branch is loaded before expanding, so that its children exist for the recursion below.
  if (model_->canFetchMore(index)) model_->fetchMore(index);
  view_->expand(index);
  if (wholeBranch) {
    // The recursion goes as deep as the branch. Leaf children reach expand, which has nothing to
    // open for them.
    for (int i = 0; i < node->Count(); ++i) Expand(node->Child(i), true);
  }
}

void TTreeList::Collapse(TTreeNode* node) { view_->collapse(model_->IndexOf(node)); }

void TTreeList::ExpandAll() { view_->expandAll(); }

void TTreeList::CollapseAll() { view_->collapseAll(); }

void TTreeList::EditCell(TTreeNode* node, int column) {
  const QModelIndex index = model_->IndexOf(node, column);
  if (!index.isValid()) return;
  view_->setCurrentIndex(index);
  view_->OpenEditor(index);
}

void TTreeList::SetTypingColumn(int column) { view_->SetTypingColumn(column); }

void TTreeList::SetEscapePassesOn(bool passes) { delegate_->SetEscapePassesOn(passes); }

QModelIndex TTreeList::OpenEditorIndex() const {
  const QModelIndex current = view_->currentIndex();
  if (!current.isValid()) return {};
  for (int column = 0; column < model_->columnCount(); ++column) {
    const QModelIndex cell = current.siblingAtColumn(column);
    // Only the current row is searched, one column at a time, for a cell that has an editor
    // widget.
    if (view_->indexWidget(cell) != nullptr) return cell;
  }
  return {};
}

bool TTreeList::CommitOpenEditor() {
  const QModelIndex index = OpenEditorIndex();
  QWidget* editor = index.isValid() ? view_->indexWidget(index) : nullptr;
  if (editor == nullptr) return true;
  // The verdict is reset first because Commit returns without setting it when the text is
  // unchanged or the row has no node. In that case the editor simply closes.
  lastVerdict_ = TEditVerdict::Accept;
  // The flag tells Commit, if it runs during setModelData, not to schedule reopening the editor.
  takingOpenEditor_ = true;
  delegate_->setModelData(editor, model_, index);
  takingOpenEditor_ = false;
  // Kept for a correction: the editor stays open with what was typed.
  if (lastVerdict_ == TEditVerdict::KeepEditing) return false;
  // Sending the delegate's closeEditor makes the view close the editor, just as leaving it would.
  emit delegate_->closeEditor(editor, QAbstractItemDelegate::NoHint);
  return true;
}

void TTreeList::Commit(const QModelIndex& index, const QString& text) {
  TTreeNode* node = NodeOf(index);
  if (node == nullptr) return;
  const int column = index.column();
  // Unchanged text reaches neither the owner nor the row.
  if (QString::fromStdString(node->Value(column)) == text) return;
  // Accept is the default, so an owner that ignores Edited gets the text stored. Text changed by
  // the owner is what gets stored.
  TEditOutcome outcome{text, TEditVerdict::Accept};
  emit Edited(node, column, &outcome);
  lastVerdict_ = outcome.verdict;
  switch (outcome.verdict) {
    case TEditVerdict::Accept:
      node->SetValue(column, outcome.text.toStdString());
      break;
    case TEditVerdict::Refuse:
      // Nothing is stored, and the closing editor leaves the old value showing.
      break;
    case TEditVerdict::KeepEditing: {
      // Taken by CommitOpenEditor: the editor is not closed at all.
      if (takingOpenEditor_) break;
      // The editor is closing now; open a new one with the typed text once
      // the old one is gone.
      const QPersistentModelIndex again(index);
      // A zero-delay single shot runs after control returns to the event loop, once the closing
      // editor is gone. The delegate then shows the typed text in the new editor.
      QTimer::singleShot(0, this, [this, again, typed = outcome.text] {
        if (!again.isValid()) return;
        delegate_->SetPendingText(again, typed);
        view_->setCurrentIndex(again);
        view_->OpenEditor(again);
      });
      break;
    }
  }
}

void TTreeList::SetDragSource(bool enabled, int tag) {
  view_->setDragEnabled(enabled);
  view_->SetDragTag(tag);
}

void TTreeList::SetDropTarget(bool enabled) {
  view_->setAcceptDrops(enabled);
  // Item views receive drop events on their viewport, so the viewport must accept drops as well.
  view_->viewport()->setAcceptDrops(enabled);
  view_->setDropIndicatorShown(enabled);
}

}  // namespace valmor
