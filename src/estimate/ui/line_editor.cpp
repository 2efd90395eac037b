/*
 * Drives a two-column tree list of calculation lines, with the line text in column 0, its value in
 * column 1 and a footer showing the summed quantity. Every typed line passes through LineEdited.
 * LineEdited checks it with CheckCalculationLine, using the own code and a QuantityResolver from
 * Resolver (the one set, or else the variant's positions in the Massen database), and stores it
 * with SetLineRow. The event filter on the list's view sends keys to LineKey, which moves,
 * inserts, reorders and deletes lines. Copy mode switches the list to multi-select and enables the
 * clipboard actions, and every change to the lines emits Changed.
 */
#include "estimate/ui/line_editor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTreeView>
#include <algorithm>

#include "estimate/calculation_lines.h"
#include "estimate/clipboard_lines.h"
#include "estimate/position_quantities.h"
#include "foundation/bilingual.h"
#include "foundation/formatting.h"
#include "platform/interaction/interaction.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/tree_list.h"

namespace valmor::estimate {

TLineEditor::TLineEditor(TTreeList* list, int lineWidth, int valueWidth, store::TMassenDB& massen,
                         Interaction& ui, std::function<std::string()> ownCode,
                         std::function<int()> variant, QObject* parent)
    : QObject(parent),
      list_(list),
      massen_(massen),
      ui_(ui),
      ownCode_(std::move(ownCode)),
      variant_(std::move(variant)) {
  TTreeColumn line{"Berechnungen#Calcoli", lineWidth, TColumnKind::Text, TColumnAlign::Default,
                   true};
  TTreeColumn value{"Menge#Quantità", valueWidth, TColumnKind::Number};
  list_->SetColumns({line, value});
  // The footer is recomputed from the rows, so it follows every change without this class updating
  // it.
  list_->SetFooter(1, TFooterCell{"", [](const TTreeRows& rows) {
                                    return FormatQuantity(ShownQuantity(rows));
                                  }});
  connect(list_, &TTreeList::Edited, this, &TLineEditor::LineEdited);
  // Typing on a line, a click on the selected line and a double click all
  // edit the line's text, wherever in the row they happen.
  list_->SetTypingColumn(0);
  // Escape while a line is typed is the page's "Beenden", which takes the
  // line and asks about saving, rather than a silent undo of the line.
  list_->SetEscapePassesOn(true);
  connect(list_, &TTreeList::NodeActivated, this, [this](TTreeNode* node) {
    // In copy mode, activation only selects, so lines being chosen are not opened for editing.
    if (node != nullptr && !copyMode_) FocusLine(node->Index(), true);
  });
  connect(list_, &TTreeList::EditStarting, this,
          [this](TTreeNode*, int, bool* allowed) { *allowed = *allowed && editable_; });
  // Key presses reach LineKey through eventFilter before the view handles them.
  list_->View()->installEventFilter(this);
}

bool TLineEditor::Load(const std::vector<std::string>& lines) {
  // A fresh resolver per call asks variant_ anew, so the variant current at this moment is used.
  const auto quantities = Resolver();
  return FillLineRows(list_->Rows(), lines, ownCode_(), quantities.get());
}

std::vector<std::string> TLineEditor::Lines() const { return LinesOfRows(list_->Rows()); }

std::unique_ptr<QuantityResolver> TLineEditor::Resolver() const {
  // A resolver set with SetResolver takes precedence over the variant's positions.
  if (resolver_) return resolver_();
  return std::make_unique<PositionQuantities>(massen_, variant_());
}

double TLineEditor::Quantity() const { return ShownQuantity(list_->Rows()); }

QString TLineEditor::Footer() const { return list_->FooterText(1); }

void TLineEditor::LineEdited(TTreeNode* node, int column, TEditOutcome* outcome) {
  // Only the line text column is checked; edits in other columns pass unchanged.
  if (column != 0) return;
  // An overlong line keeps the editor open so it can be shortened, while any edit made when lines
  // are not editable is refused outright; both beep.
  if (!editable_ || outcome->text.size() > static_cast<int>(kMaxTypedLineLength)) {
    ui_.Beep();
    outcome->verdict = editable_ ? TEditVerdict::KeepEditing : TEditVerdict::Refuse;
    return;
  }
  // The trimmed text is what is checked and stored, and it is written back into the outcome so the
  // cell shows it.
  const std::string typed = outcome->text.trimmed().toStdString();
  const auto quantities = Resolver();
  const LineCheck check = CheckCalculationLine(typed, ownCode_(), quantities.get());
  // A failed check keeps the editor open with the text for correction.
  if (!check.accepted) {
    ui_.Beep();
    outcome->verdict = TEditVerdict::KeepEditing;
    return;
  }
  outcome->text = QString::fromStdString(typed);
  SetLineRow(*node, typed, check);
  emit Changed();
}

bool TLineEditor::TypeLine(int index, const QString& text) {
  TTreeRows& rows = list_->Rows();
  while (rows.TopCount() <= index) AppendEmptyLine(rows);
  // Takes the same path as a typed edit, so the verdict tells whether the line was taken; typing
  // into index 3 of a one-line list first appends three empty lines, so that rows 0 to 3 exist.
  TEditOutcome outcome{text, TEditVerdict::Accept};
  LineEdited(rows.Top(index), 0, &outcome);
  return outcome.verdict == TEditVerdict::Accept;
}

bool TLineEditor::CommitTyping() { return list_->CommitOpenEditor(); }

int TLineEditor::CurrentLine() const {
  TTreeNode* node = list_->FocusedNode();
  return node ? node->Index() : -1;
}

void TLineEditor::FocusLine(int index, bool edit) {
  TTreeRows& rows = list_->Rows();
  // Out-of-range indexes are ignored, including the -1 that CurrentLine gives with nothing
  // focused.
  if (index < 0 || index >= rows.TopCount()) return;
  list_->SetFocusedNode(rows.Top(index));
  // The editor opens only on a visible list, and never in copy mode or while lines are not
  // editable.
  if (edit && editable_ && !copyMode_ && list_->isVisible()) list_->EditCell(rows.Top(index), 0);
}

bool TLineEditor::LineKey(int key, Qt::KeyboardModifiers modifiers) {
  // Returning false lets the view process keys that are not handled here.
  if (copyMode_ || !editable_) return false;
  const bool shift = modifiers & Qt::ShiftModifier;
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
    case Qt::Key_Up:
    case Qt::Key_Insert:
      // The line being typed is checked first; a refused one keeps its
      // editor open for the correction.
      if (!CommitTyping()) return true;
      break;
    case Qt::Key_Delete:
      // Plain Delete is left to the view, and only Shift+Delete removes a line.
      if (!shift) return false;
      break;
    default:
      return false;
  }
  TTreeRows& rows = list_->Rows();
  const int index = CurrentLine();
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
      // MoveLine gives the new index, or a negative value when the line cannot move; Changed is
      // emitted in either case.
      if (shift && key == Qt::Key_Down) {
        if (int moved = MoveLine(rows, index, +1); moved >= 0) FocusLine(moved, false);
        emit Changed();
        return true;
      }
      // On the last line, Return, Enter or Down appends an empty line first; at index 4 of 5
      // lines, a sixth line is added and focused.
      if (index + 1 >= rows.TopCount()) AppendEmptyLine(rows);
      FocusLine(index + 1, true);
      return true;
    case Qt::Key_Up:
      if (shift) {
        if (int moved = MoveLine(rows, index, -1); moved >= 0) FocusLine(moved, false);
        emit Changed();
        return true;
      }
      // On the first line, or with no line focused, Up only beeps.
      if (index <= 0) {
        ui_.Beep();
      } else {
        FocusLine(index - 1, true);
      }
      return true;
    case Qt::Key_Insert:
      InsertEmptyLine(rows, index);
      FocusLine(index < 0 ? 0 : index, true);
      emit Changed();
      return true;
    case Qt::Key_Delete:
      // The focus goes to the line index that DeleteLine returns.
      FocusLine(DeleteLine(rows, index), false);
      emit Changed();
      return true;
    default:
      return false;
  }
}

bool TLineEditor::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched == list_->View()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // A handled key is consumed so that the view does not also act on it.
    if (LineKey(key->key(), key->modifiers())) return true;
  }
  return QObject::eventFilter(watched, event);
}

void TLineEditor::SetCopyMode(bool on) {
  copyMode_ = on;
  list_->SetMultiSelect(on);
}

void TLineEditor::CopyLines() {
  if (!copyMode_) return;
  std::vector<std::string> lines;
  // Column 0 of each selected row, the line text, is what gets copied.
  for (TTreeNode* row : list_->SelectedNodes()) lines.push_back(row->Value(0));
  QGuiApplication::clipboard()->setText(
      QString::fromStdString(CalculationClipboardText(lines, CurrentUiLanguage())));
}

void TLineEditor::DeleteSelectedLines() {
  if (!copyMode_ || !editable_) return;
  // From the last, so that the indexes of the others stay as they are.
  const auto selected = list_->SelectedNodes();
  for (auto row = selected.rbegin(); row != selected.rend(); ++row) {
    DeleteLine(list_->Rows(), (*row)->Index());
  }
  emit Changed();
}

void TLineEditor::CutLines() {
  // Because the copy comes first, a cut in a list that is not editable still copies but deletes
  // nothing.
  CopyLines();
  DeleteSelectedLines();
}

void TLineEditor::SelectAllLines() {
  if (!copyMode_) return;
  list_->Rows().ForEach([this](TTreeNode& row) { list_->SetSelected(&row, true); });
}

void TLineEditor::PasteLines() {
  if (!copyMode_ || !editable_) return;
  const auto selected = list_->SelectedNodes();
  if (selected.size() > 1) {
    ui_.ShowError(UiText("Nur eine Zeile wählen", "Selezionare una sola riga"));
    return;
  }
  const QString text = QGuiApplication::clipboard()->text();
  if (text.isEmpty()) {
    ui_.ShowError(UiText("Keine Berechnungen zum Einfügen", "Non ci sono calcoli"));
    ui_.Beep();
    return;
  }
  const PastedLines pasted = ParseCalculationClipboard(text.toStdString(), CurrentUiLanguage());
  // Parse messages are shown, but the parsed lines are still inserted.
  for (const std::string& message : pasted.messages) ui_.ShowError(message);
  InsertLines(pasted.lines, selected.empty() ? -1 : selected.front()->Index());
}

void TLineEditor::InsertLines(const std::vector<std::string>& lines, int before) {
  TTreeRows& rows = list_->Rows();
  const auto quantities = Resolver();
  const std::string ownCode = ownCode_();
  // A negative position means after the last row; each inserted line advances the position, so the
  // lines keep their order.
  int at = before < 0 ? rows.TopCount() : before;
  for (const std::string& line : lines) {
    TTreeNode* row = InsertEmptyLine(rows, at++);
    // Unlike typed lines, inserted lines are kept whatever their check says; the check result goes
    // to SetLineRow with them.
    SetLineRow(*row, line, CheckCalculationLine(line, ownCode, quantities.get()));
  }
  emit Changed();
}

void TLineEditor::TakeLinesOf(const std::vector<std::string>& lines, bool append,
                              const std::string& code, int variant) {
  TTreeRows& rows = list_->Rows();
  const std::vector<std::string> shown = Lines();
  // Lines that are all empty count as nothing shown.
  const bool anyShown = std::any_of(shown.begin(), shown.end(),
                                    [](const std::string& line) { return !line.empty(); });
  if (!append) {
    rows.Clear();
  } else if (anyShown) {
    // An empty line separates the kept lines from the taken ones.
    InsertEmptyLine(rows, rows.TopCount());
  } else {
    rows.Clear();  // nothing but an empty line yet: nothing to keep apart
  }
  // The taken lines are evaluated with the other position's code and variant, not with this
  // editor's own.
  PositionQuantities quantities(massen_, variant);
  for (const std::string& line : lines) {
    TTreeNode* row = InsertEmptyLine(rows, rows.TopCount());
    SetLineRow(*row, line, CheckCalculationLine(line, code, &quantities));
  }
  // A trailing empty line is left for typing after the taken lines.
  InsertEmptyLine(rows, rows.TopCount());
  emit Changed();
}

}  // namespace valmor::estimate
