#pragma once
// The field a print dialog shows its progress in (the entry or position
// being written): repainted for every step, while pending repaints and
// timers run about every 20 ms; typing and clicks wait until the document
// is written.
#include <QElapsedTimer>
#include <QLineEdit>
#include <QString>

namespace valmor {

class TPrintProgress {
 public:
  void Show(QLineEdit* field, const QString& text);

 private:
  QElapsedTimer sinceEvents_;  // since pending events last ran
};

}  // namespace valmor
