/*
 * Builds the pieces that print dialogs share and converts dates both ways. The menu items start
 * with no text; their hints supply the labels when the form is relabelled. Dates cross between
 * QDate and CalendarDate: an invalid QDate becomes "none", and "none" comes back as today. A round
 * trip therefore does not restore "none".
 */
#include "platform/widgets/print_dialog_parts.h"

#include <QAction>
#include <QBoxLayout>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabBar>

#include "platform/interaction/interaction.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"

namespace valmor {
namespace {

QAction* MenuItem(QMenuBar* menu, const char* name, const char* hint) {
  // The label is left empty here. Unlike AddHintedAction, the text appears only once the dialog is
  // relabelled from the hint.
  QAction* action = menu->addAction(QString());
  action->setObjectName(name);
  SetHint(action, hint);
  return action;
}

}  // namespace

PrintDialogMenu AddPrintDialogMenu(QWidget* parent, QBoxLayout* layout) {
  auto* menu = new QMenuBar(parent);
  PrintDialogMenu items;
  items.quit = MenuItem(menu, "Beenden", "&Beenden#&Chiudere");
  items.print = MenuItem(menu, "Drucken", "&Drucken#&Stampare");
  items.pageLayout = MenuItem(menu, "Layout", "Seiten &Layout#&Disposizione pagina");
  items.save = MenuItem(menu, "Speichern", "Einstellungen speichern#Salvare impostazioni");
  // setMenuBar places the bar above the layout's other contents instead of adding it as an
  // ordinary item.
  layout->setMenuBar(menu);
  return items;
}

QTabBar* MakeChoiceTabs(QWidget* parent, const char* name) {
  auto* tabs = new QTabBar(parent);
  tabs->setObjectName(name);
  // Without this the tabs would stretch to fill the bar's width.
  tabs->setExpanding(false);
  return tabs;
}

QLineEdit* MakeProgressField(QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setObjectName("EdLaufend");
  field->setReadOnly(true);
  // NoFocus keeps the field out of the tab order and away from keyboard focus; setReadOnly alone
  // would still let it take focus.
  field->setFocusPolicy(Qt::NoFocus);
  return field;
}

QDateEdit* MakeDocumentDateField(QWidget* parent) {
  auto* field = new QDateEdit(parent);
  field->setObjectName("EdDatum");
  field->setCalendarPopup(true);
  SetHint(field, "Datum des Dokuments#Data del documento");
  return field;
}

CalendarDate CalendarDateOf(const QDate& date) {
  // An invalid QDate, such as a default-constructed one, maps to the default CalendarDate, which
  // is taken as "none".
  return date.isValid() ? CalendarDate{date.year(), date.month(), date.day()} : CalendarDate{};
}

QDate FieldDateOf(const CalendarDate& date) {
  // "None" shows as today, so saving the field without touching it stores today's date rather than
  // "none".
  return date.IsNone() ? QDate::currentDate() : QDate(date.year, date.month, date.day);
}

void ReportSettingsNotSaved(Interaction& interaction) {
  // The error goes through the Interaction, so under a script or a test it is recorded rather than
  // shown.
  interaction.ShowError(UiText("Die Einstellungen konnten nicht gespeichert werden",
                               "Non è stato possibile salvare le impostazioni"));
}

}  // namespace valmor
