#pragma once
// The keys of a book entry's calculation lines beyond those of the shared
// line editor: Shift+Enter moves the line one place down as Shift+Down
// does; in copy mode the lines are read-only, the Page keys, Insert and
// Delete are ignored and Shift has no effect on Up and Down.
#include <QObject>

namespace valmor::estimate {
class TLineEditor;
}

namespace valmor::accounting {

class TBookLineKeys : public QObject {
  Q_OBJECT

 public:
  // Watches the keys of `lines`' list ahead of the line editor.
  TBookLineKeys(estimate::TLineEditor* lines, QObject* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  estimate::TLineEditor* lines_;
};

}  // namespace valmor::accounting
