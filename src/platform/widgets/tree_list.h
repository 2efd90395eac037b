#pragma once
// The tree list every list of the program uses: rows of headings and
// positions (TTreeRows) shown in columns, with a footer row, single or
// multiple selection, in-place editing checked by the owner, cell colours,
// expanding and collapsing, lazily loaded branches, and drag and drop of
// rows between lists, also between windows.
//
// The owner builds and changes the rows through Rows(); the list follows
// every change. Columns are relabelled by TranslateForm from the list's
// hint ("£"-separated column captions, set by SetColumns); a list marked as
// a text display (tag 1) takes the list font and background colour.
#include <QWidget>
#include <vector>

#include "foundation/bilingual.h"
#include "platform/rows/tree_rows.h"
#include "platform/widgets/tree_list_columns.h"
#include "platform/widgets/tree_list_drag.h"

class QTreeView;

namespace valmor {

class TTreeListDelegate;
class TTreeListFooter;
class TTreeListModel;
class TTreeListView;

// What the owner decides about a text typed into a cell.
enum class TEditVerdict {
  Accept,       // store `text` in the cell
  Refuse,       // keep the cell's old text
  KeepEditing,  // keep the editor open with what was typed
};

struct TEditOutcome {
  QString text;  // the typed text; the owner may change it (reformatting)
  TEditVerdict verdict = TEditVerdict::Accept;
};

class TTreeList : public QWidget {
  Q_OBJECT

 public:
  explicit TTreeList(QWidget* parent = nullptr);
  ~TTreeList() override;

  // --- Rows -----------------------------------------------------------
  TTreeRows& Rows();
  const TTreeRows& Rows() const;

  // --- Columns and look -------------------------------------------------
  // Replaces the columns (and the list's hint with their captions); the
  // captions show in the dialogue language.
  void SetColumns(std::vector<TTreeColumn> columns);
  const std::vector<TTreeColumn>& Columns() const;
  // Relabels columns (from the hint) and footer captions.
  void Translate(Language language);
  // Text lines per row; memo columns wrap within them. Default 1.
  void SetRowLines(int lines);

  // --- Footer -----------------------------------------------------------
  // The footer shows once a cell is set.
  void SetFooter(int column, TFooterCell cell);
  void ClearFooter();
  QString FooterText(int column) const;

  // --- Focus, selection, visibility ---------------------------------------
  void SetMultiSelect(bool multi);
  TTreeNode* FocusedNode() const;
  // Focuses the row (nullptr: none), opening its branch and scrolling to it;
  // with `select` it also becomes the only selected row.
  void SetFocusedNode(TTreeNode* node, bool select = true);
  // Selected rows in list order.
  std::vector<TTreeNode*> SelectedNodes() const;
  void SetSelected(TTreeNode* node, bool selected);
  void ClearSelection();
  void MakeVisible(TTreeNode* node);

  // --- Expanding --------------------------------------------------------
  bool IsExpanded(const TTreeNode* node) const;
  // Opens the row's branch (loading a lazy one), with `wholeBranch` every
  // branch below it too.
  void Expand(TTreeNode* node, bool wholeBranch = false);
  void Collapse(TTreeNode* node);
  // Every loaded branch; lazy branches stay closed.
  void ExpandAll();
  void CollapseAll();

  // --- Editing ----------------------------------------------------------
  // Typing a character on a row opens the editor of `column` in that row
  // with the character, and a click on a selected row edits that column
  // (-1, the default: typing searches the rows).
  void SetTypingColumn(int column);
  // Escape in an open editor goes on to the window, whose Escape command
  // takes the edit, instead of reverting the cell (default: it reverts).
  void SetEscapePassesOn(bool passes);
  // Opens the editor of an editable cell (the owner is asked first).
  void EditCell(TTreeNode* node, int column);
  // Takes the text of an open cell editor as if the editor were left (the
  // owner decides through Edited) and closes it, so that a command such as
  // saving sees what was typed. False when the owner kept the editor open
  // for a correction; true when it accepted, refused or nothing was open.
  bool CommitOpenEditor();

  // --- Drag and drop ----------------------------------------------------
  // Rows can be dragged out of this list, carrying `tag` to tell the target
  // which list they came from.
  void SetDragSource(bool enabled, int tag = 0);
  void SetDropTarget(bool enabled);

  // The parts, for what the list does not wrap (scrolling, header look).
  QTreeView* View() const;
  TTreeListModel* Model() const;

 signals:
  // Enter or a double click on a row.
  void NodeActivated(TTreeNode* node);
  void InsertPressed();
  void DeletePressed();
  // Function keys other than F2 (which edits), for the owner's commands.
  void KeyPressed(int key, Qt::KeyboardModifiers modifiers);
  void FocusedNodeChanged(TTreeNode* node);
  void SelectionChanged();
  void Expanded(TTreeNode* node);
  void Collapsed(TTreeNode* node);
  void HeaderClicked(int column);
  void ContextMenuRequested(TTreeNode* node, const QPoint& globalPos);
  // An editor is about to open; set *allowed to false to refuse.
  void EditStarting(TTreeNode* node, int column, bool* allowed);
  // A text was typed into a cell; decide with *outcome (default: store it).
  // Not sent when the text did not change.
  void Edited(TTreeNode* node, int column, TEditOutcome* outcome);
  // Rows are dragged over the list; set *accepted to false to refuse them.
  // `target` is the row under the mouse (nullptr: below the last row),
  // `source` the list they come from (nullptr: another program).
  void DropChecking(const TDraggedRows& rows, TTreeNode* target, TTreeList* source, bool* accepted);
  void RowsDropped(const TDraggedRows& rows, TTreeNode* target, TTreeList* source);

 private:
  TTreeNode* NodeOf(const QModelIndex& index) const;
  static TTreeList* ListOf(QObject* dragSource);
  void Commit(const QModelIndex& index, const QString& text);
  // The cell of the current row whose editor is open, else an invalid index.
  QModelIndex OpenEditorIndex() const;

  TTreeListModel* model_;
  TTreeListView* view_;
  TTreeListDelegate* delegate_;
  TTreeListFooter* footer_;
  Language language_;
  TEditVerdict lastVerdict_ = TEditVerdict::Accept;
  bool takingOpenEditor_ = false;  // CommitOpenEditor is at work
};

}  // namespace valmor
