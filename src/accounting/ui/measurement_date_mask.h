#pragma once
// The date asked before rows dropped on a book become entries: one date
// field (the newest entry's date at first) and the menu "&Einfügen" (F12),
// "Einfügen mit &Berechnungen" (only where the lines can be copied) and
// "&Abbrechen" (Esc). A date before the newest entry's date is refused with
// "Datum außer der Reihe" and the dialog stays.
#include <QDateEdit>
#include <functional>
#include <optional>

#include "accounting/book_context.h"
#include "foundation/dates.h"
#include "platform/widgets/mask_dialog.h"

class QAction;

namespace valmor::accounting {

struct MeasurementDate {
  CalendarDate date;
  bool withCalculations = false;
};

class TMsbuDateMask : public TMaskDialog {
  Q_OBJECT

 public:
  TMsbuDateMask(BookContext& book, const CalendarDate& initial, bool canCopy,
                QWidget* parent = nullptr);
  // Takes the date with or without the lines: false (the dialog stays) for
  // a date out of order.
  bool Accept(bool withCalculations);
  const MeasurementDate& Result() const { return result_; }
  QDateEdit* DateField() const { return date_; }
  QAction* WithCalculations() const { return withCalculations_; }

 private:
  BookContext& book_;
  QDateEdit* date_;
  QAction* withCalculations_;
  MeasurementDate result_;
};

// Runs the dialog modally; nothing when it was cancelled.
std::optional<MeasurementDate> AskMeasurementDate(QWidget* parent, BookContext& book,
                                                  bool canCopy);

}  // namespace valmor::accounting
