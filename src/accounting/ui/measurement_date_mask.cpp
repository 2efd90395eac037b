/*
 * Asks for the date that rows dropped on a book receive, using a menu and one optional date field.
 * Both insert actions go through Accept, which stores the date and the calculations choice in
 * result_ only when DropDateAccepted lets the date through, and then closes the dialog as
 * accepted. AskMeasurementDate seeds the field with the date of the book's newest entry, runs the
 * dialog modally and returns result_, or nothing on cancel.
 */
#include "accounting/ui/measurement_date_mask.h"

#include <QMenuBar>
#include <QVBoxLayout>

#include "accounting/entry_drop.h"
#include "accounting/ui/optional_date_edit.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/translate_form.h"
#include "store/msbu_db.h"

namespace valmor::accounting {

TMsbuDateMask::TMsbuDateMask(BookContext& book, const CalendarDate& initial, bool canCopy,
                             QWidget* parent)
    : TMaskDialog(parent), book_(book) {
  setObjectName("TMsbuDateMask");
  SetAsksBeforeDiscarding(false);
  SetHint(this, "Datum der Messung#Data della misura");
  auto* menu = new QMenuBar(this);
  // Each action gets an empty text and an object name, and SetHint supplies its bilingual caption.
  auto add = [this, menu](const char* name, const char* hint) {
    QAction* action = menu->addAction(QString());
    action->setObjectName(name);
    SetHint(action, hint);
    return action;
  };
  QAction* insert = add("Einfuegen", "&Einfügen#&Inserire");
  insert->setShortcut(Qt::Key_F12);
  connect(insert, &QAction::triggered, this, [this] { Accept(false); });
  withCalculations_ = add("EinfuegenBerechnungen", "Einfügen mit &Berechnungen#Inserire con &calcoli");
  // Without copyable lines this action stays disabled.
  withCalculations_->setEnabled(canCopy);
  connect(withCalculations_, &QAction::triggered, this, [this] { Accept(true); });
  connect(add("Abbrechen", "&Abbrechen#&Interrompere"), &QAction::triggered, this,
          &TMsbuDateMask::reject);
  date_ = MakeOptionalDateEdit(this, "EdDatum", "Datum#Data");
  SetOptionalDate(date_, initial);
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menu);
  layout->addWidget(date_);
  TranslateForm(this, CurrentUiLanguage());
  ShowDatesInDialogueLanguage(date_);
  resize(320, 90);
}

bool TMsbuDateMask::Accept(bool withCalculations) {
  // A direct call with calculations is refused as well while the action is disabled.
  if (withCalculations && !withCalculations_->isEnabled()) return false;
  const CalendarDate date = OptionalDate(date_);
  // A refused date leaves the dialog open and result_ unchanged.
  if (!DropDateAccepted(book_, date)) return false;
  result_ = MeasurementDate{date, withCalculations};
  accept();
  return true;
}

std::optional<MeasurementDate> AskMeasurementDate(QWidget* parent, BookContext& book,
                                                  bool canCopy) {
  const auto last = book.books.LastEntry(book.book, 0);
  const CalendarDate initial = last && !last->date.IsNone() ? last->date : CalendarDate{};
  TMsbuDateMask mask(book, initial, canCopy, parent);
  // Any other outcome, such as "&Abbrechen" or Esc, counts as cancelled.
  if (mask.exec() != QDialog::Accepted) return std::nullopt;
  return mask.Result();
}

}  // namespace valmor::accounting
