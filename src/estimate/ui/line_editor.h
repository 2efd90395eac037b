#pragma once
// The line editor of a position's measurement text on a tree list: every
// line is checked as it is typed (a formula line is evaluated with the
// position's own code and the variant's quantities and refused with a beep
// when it fails), the keys move through the lines, insert, delete and
// reorder them, the footer sums the calculation lines, and in copy mode
// lines are multi-selected and go to and come from the clipboard.
//
// The estimate editor's calculation page and its details panel each drive
// their line list with one; the rules themselves are in
// estimate/calculation_lines.h and estimate/clipboard_lines.h.
#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace valmor {
class Interaction;
class QuantityResolver;
class TTreeList;
class TTreeNode;
struct TEditOutcome;
namespace store {
class TMassenDB;
}
}  // namespace valmor

namespace valmor::estimate {

class TLineEditor : public QObject {
  Q_OBJECT

 public:
  // `ownCode` gives the storage code of the position whose lines these are
  // (a line may not refer to it), `variant` the variant whose quantities
  // the lines refer to. Sets up the list's two columns and its footer.
  TLineEditor(TTreeList* list, int lineWidth, int valueWidth, store::TMassenDB& massen,
              Interaction& ui, std::function<std::string()> ownCode, std::function<int()> variant,
              QObject* parent = nullptr);

  TTreeList* List() const { return list_; }

  // What the lines' references name, when not the variant's positions (the
  // entries of a measurement book refer to the book's other entries).
  void SetResolver(std::function<std::unique_ptr<QuantityResolver>()> resolver) {
    resolver_ = std::move(resolver);
  }

  // Whether lines can be typed at all (always on the calculation page; in
  // the details panel only while it is being edited).
  void SetEditable(bool editable) { editable_ = editable; }
  bool Editable() const { return editable_; }

  // Fills the list from the lines, each evaluated; false when some formula
  // line fails (it stays visible, marked, without a value).
  bool Load(const std::vector<std::string>& lines);
  std::vector<std::string> Lines() const;
  // The sum of the values beside the "=" lines, as the footer shows it.
  double Quantity() const;
  QString Footer() const;

  // Types a line into row `index` (rows are appended up to it) as the user
  // would, with its check; false when the line was refused.
  bool TypeLine(int index, const QString& text);
  // Takes the line still open in its editor, checked as typed lines are;
  // false when it was refused (the editor stays open with it).
  bool CommitTyping();
  int CurrentLine() const;
  // Focuses a line; with `edit` (and outside copy mode) its editor opens.
  void FocusLine(int index, bool edit);
  // Inserts lines before row `before` (-1: at the end), each checked.
  void InsertLines(const std::vector<std::string>& lines, int before);
  // Takes the lines of another position (storage `code` in `variant`), in
  // place of the lines shown or, with `append`, after them and one empty
  // line; each is evaluated where it comes from, and an empty line ends
  // them.
  void TakeLinesOf(const std::vector<std::string>& lines, bool append, const std::string& code,
                   int variant);

  // --- Copy mode and the clipboard ------------------------------------------
  void SetCopyMode(bool on);
  bool CopyMode() const { return copyMode_; }
  void CopyLines();
  void CutLines();
  void DeleteSelectedLines();
  void SelectAllLines();
  // Pastes before the one selected line (or at the end); refused with a
  // message when several lines are selected or the clipboard holds no text.
  void PasteLines();

 signals:
  // A line was typed, moved, inserted or deleted.
  void Changed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LineEdited(TTreeNode* node, int column, TEditOutcome* outcome);
  bool LineKey(int key, Qt::KeyboardModifiers modifiers);
  std::unique_ptr<QuantityResolver> Resolver() const;

  TTreeList* list_;
  store::TMassenDB& massen_;
  Interaction& ui_;
  std::function<std::string()> ownCode_;
  std::function<int()> variant_;
  std::function<std::unique_ptr<QuantityResolver>()> resolver_;
  bool editable_ = true;
  bool copyMode_ = false;
};

}  // namespace valmor::estimate
