#pragma once
// Pieces every print dialog of the program has in the same form: the menu
// of four items ("&Beenden", "&Drucken", "Seiten &Layout", "Einstellungen
// speichern"), tab bars of statements, lists or variants, the dates of the
// date fields, and the message when the options could not be saved.
#include <QDate>

#include "foundation/dates.h"

class QAction;
class QBoxLayout;
class QDateEdit;
class QLineEdit;
class QTabBar;
class QWidget;

namespace valmor {

class Interaction;

struct PrintDialogMenu {
  QAction* quit = nullptr;        // "&Beenden#&Chiudere" (the dialog's Esc)
  QAction* print = nullptr;       // "&Drucken#&Stampare"
  QAction* pageLayout = nullptr;  // "Seiten &Layout#&Disposizione pagina"
  QAction* save = nullptr;        // "Einstellungen speichern#Salvare impostazioni"
};

// Puts the menu bar with the four items on `layout` of `parent`; the items
// are named "Beenden", "Drucken", "Layout" and "Speichern".
PrintDialogMenu AddPrintDialogMenu(QWidget* parent, QBoxLayout* layout);

// A tab bar named `name` whose tabs keep their own width.
QTabBar* MakeChoiceTabs(QWidget* parent, const char* name);

// "Laufende Nr." ("EdLaufend"): shows what is being printed; read-only and
// out of the tab order.
QLineEdit* MakeProgressField(QWidget* parent);

// "Datum des Dokuments" ("EdDatum") with its calendar.
QDateEdit* MakeDocumentDateField(QWidget* parent);

// The date a date field shows, none for an invalid one; and back, today
// for none.
CalendarDate CalendarDateOf(const QDate& date);
QDate FieldDateOf(const CalendarDate& date);

// "Die Einstellungen konnten nicht gespeichert werden" as an error.
void ReportSettingsNotSaved(Interaction& interaction);

}  // namespace valmor
