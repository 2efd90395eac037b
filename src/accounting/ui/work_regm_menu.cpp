// The list editor's menus: the list page's main and context menus, the
// entry page's two menus (position data, dated quantities), the series
// page's menu, and the status hint of the commands that come with later
// parts of the program.
#include <QMenu>
#include <QMenuBar>

#include "accounting/ui/work_regm_mask.h"
#include "foundation/bilingual.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/hinted_controls.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/not_yet_hint.h"
#include "platform/widgets/status_panels.h"
#include "platform/widgets/tree_list.h"
#include "shell/node_dispatch.h"

namespace valmor::accounting {
namespace {

// Which page (and state of the entry page) a menu entry belongs to.
enum MenuOf { kListMenu = 0, kQuantityMenu = 1, kPositionMenu = 2, kEntryMenu = 3, kSeriesMenu = 4 };
// The dynamic property that tags every top-level menu-bar entry with its page; ShowMenusOf reads
// it back with toInt(), so an entry without it counts as kListMenu (0).
constexpr const char* kMenuOf = "menuOf";

// Adds a drop-down menu captioned with the current UI language's part of the bilingual hint and
// tags its menu action with `menuOf`, so ShowMenusOf shows and hides the whole drop-down together
// with its page.
QMenu* AddMenu(QMenuBar* bar, const char* name, const char* hint, int menuOf) {
  auto* menu = bar->addMenu(HintPart(QString::fromUtf8(hint), CurrentUiLanguage()));
  menu->setObjectName(name);
  SetHint(menu, hint);
  SetHint(menu->menuAction(), hint);
  menu->menuAction()->setProperty(kMenuOf, menuOf);
  return menu;
}

}  // namespace

// Every action of the editor, in the bar's menus and in the context menu, is made through this one
// call.
QAction* TWorkRegmMask::AddAction(QMenu* menu, const char* name, const char* hint,
                                  const QKeySequence& key) {
  return AddHintedAction(menu, name, hint, key);
}

// A command that comes with a later part of the program: made like any other action, then marked
// so ShowMenusOf keeps it disabled.
QAction* TWorkRegmMask::AddNotYet(QMenu* menu, const char* name, const char* hint) {
  QAction* action = AddAction(menu, name, hint);
  MarkNotYet(action);
  return action;
}

// Builds the entries of all three pages at once; ShowMenusOf later hides the ones not for the
// current page. status_ and menuBar_ must already exist, and context_ decides several entries
// (source window, position search, special positions).
void TWorkRegmMask::BuildMenus() {
  // Installed at the end as event filter on the bar and its menus; it shows the
  // editor-not-available message in the status panels for marked entries.
  auto* hint = new TNotYetHint(status_, shell::EditorNotAvailableMessage(), this);
  // An action placed directly on the bar, without a drop-down. Several of them share Escape or
  // F12; they don't clash only because ShowMenusOf disables every entry of the other pages.
  auto addTop = [this](const char* name, const char* text, const QKeySequence& key, int menuOf) {
    auto* action = menuBar_->addAction(HintPart(QString::fromUtf8(text), CurrentUiLanguage()));
    action->setObjectName(name);
    SetHint(action, text);
    action->setShortcut(key);
    action->setProperty(kMenuOf, menuOf);
    return action;
  };

  // --- The list page
  connect(addTop("Beenden", "&Beenden#&Fine", Qt::Key_Escape, kListMenu), &QAction::triggered,
          this, &TWorkRegmMask::reject);
  // With no source window there is nothing to drag from, so the entry is marked as not yet
  // available.
  QAction* drag = addTop("DragDrop", "&Drag && drop", {}, kListMenu);
  if (context_.sourceWindow == nullptr) MarkNotYet(drag);
  QMenu* functions = AddMenu(menuBar_, "Funktionen", "Funktionen#Funzioni", kListMenu);
  AddNotYet(functions, "AusProjekt",
            "Importieren aus einem anderen Projekt#Importare da un altro progetto");
  AddNotYet(functions, "PreiseVariante",
            "Preise aus einer Variante übernehmen#Applicare i prezzi di una variante");
  QMenu* language = AddMenu(menuBar_, "Sprache", "&Sprache wechseln#&Cambiare lingua", kListMenu);
  // Created with an empty caption; Translate gives it its text.
  language_ = language->addAction(QString());
  language_->setObjectName("SpracheText");
  // Toggles the text language between German and Italian, relabels, and reloads the list, because
  // the texts shown in the list's rows depend on that language.
  connect(language_, &QAction::triggered, this, [this] {
    Languages().textLanguage = Languages().textLanguage == Language::German
                                   ? Language::Italian
                                   : Language::German;
    Translate();
    FillList();
  });
  connect(addTop("Beschreibung", "&Beschreibung#&Descrizione", {}, kListMenu),
          &QAction::triggered, this, &TWorkRegmMask::DescriptionClick);
  QMenu* listMenu = AddMenu(menuBar_, "Liste", "&Liste#&Lista", kListMenu);
  connect(AddAction(listMenu, "ListeDrucken", "&Liste drucken#Stampare &lista"),
          &QAction::triggered, this, &TWorkRegmMask::PrintListClick);
  connect(
      AddAction(listMenu, "ListeExcel", "Liste in &Excel exportieren#Esportare lista in &Excel"),
      &QAction::triggered, this, &TWorkRegmMask::ExportListClick);
  // Enabled only when the owner has set onPrintList; ShowMenusOf sets this after its loop.
  printList_ = AddAction(listMenu, "ListeAusdruck", "Ausdruck der Liste#Stampa della lista");
  connect(printList_, &QAction::triggered, this, [this] {
    if (onPrintList) onPrintList(regm_.statement, regm_.list, regm_.kind);
  });
  connect(addTop("Serie", "Dateneingabe in Serie#Introduzione dati in serie", {}, kListMenu),
          &QAction::triggered, this, &TWorkRegmMask::SeriesClick);
  connect(addTop("Tabelle", "Tabellarische Dateneigabe#Inserire dati tramite tabella", {},
                 kListMenu),
          &QAction::triggered, this, &TWorkRegmMask::TableInputClick);

  // --- The entry page, dated quantities
  connect(addTop("EntryBeenden", "&Beenden#&Fine", Qt::Key_Escape, kQuantityMenu),
          &QAction::triggered, this, &TWorkRegmMask::LeaveEntryPage);
  // The lambda drops SaveEntryPage's bool result, which a slot can't use.
  connect(addTop("EntrySpeichern", "&Speichern#&Salvare", Qt::Key_F12, kQuantityMenu),
          &QAction::triggered, this, [this] { SaveEntryPage(); });
  connect(addTop("PositionBearbeiten", "Position bearbeiten#Modificare la voce", {},
                 kQuantityMenu),
          &QAction::triggered, this, &TWorkRegmMask::EditPositionData);

  // --- The entry page, position data
  connect(addTop("Ignorieren", "Ignorieren#Ignorare", Qt::Key_Escape, kPositionMenu),
          &QAction::triggered, this, &TWorkRegmMask::IgnorePositionData);
  // As with Speichern, AcceptPositionData's result is dropped here.
  connect(addTop("Annehmen", "Annehmen#Accettare", Qt::Key_F12, kPositionMenu),
          &QAction::triggered, this, [this] { AcceptPositionData(); });
  QMenu* search = AddMenu(menuBar_, "Suche", "Suche#Ricera", kPositionMenu);
  QAction* fromEstimate = AddAction(search, "SucheMassen", "Massenberechnung#Computo metrico");
  // Massenberechnung works only through the owner's position search; without one the entry is
  // marked as not yet available instead of connected.
  if (context_.pickPosition) {
    connect(fromEstimate, &QAction::triggered, this, &TWorkRegmMask::PickEntryCodeFromEstimate);
  } else {
    MarkNotYet(fromEstimate);
  }
  connect(AddAction(search, "SucheStandard", "Standardtexte#Testi standard"), &QAction::triggered,
          this, [this] { PickEntryCode(store::TextKind::kStandard); });
  connect(AddAction(search, "SucheProjekt", "Projekttexte#Testi progetto"), &QAction::triggered,
          this, [this] { PickEntryCode(store::TextKind::kProject); });
  QAction* special = AddAction(search, "SucheSonder", "Sonderpositionen#Testi speciali");
  // Hidden, not just disabled, when the project uses no special positions; ShowMenusOf only
  // touches the bar's own entries, so this stays as set.
  special->setVisible(context_.specialPositions);
  connect(special, &QAction::triggered, this, [this] { PickEntryCode(store::TextKind::kSpecial); });

  // Both states of the entry page.
  connect(addTop("LetzteMessungen", "Letzte Messungen einfügen#Inserire misurazioni precedenti",
                 {}, kEntryMenu),
          &QAction::triggered, this, &TWorkRegmMask::InsertLastRows);

  // --- The series page
  connect(addTop("SerieSpeichern", "Speichern#Salvare", Qt::Key_F12, kSeriesMenu),
          &QAction::triggered, this, [this] { SaveSeriesPage(); });
  connect(addTop("SerieBeenden", "Beenden#Fine", Qt::Key_Escape, kSeriesMenu),
          &QAction::triggered, this, &TWorkRegmMask::LeaveSeriesPage);

  // Every menu made by AddMenu is a child of the bar, so each gets the hint filter.
  for (QMenu* menu : menuBar_->findChildren<QMenu*>()) menu->installEventFilter(hint);
  menuBar_->installEventFilter(hint);
}

// Page 0 is the list page, 1 the entry page, any other value the series page. Only the bar's own
// entries are switched; the items inside a drop-down follow its menu action. On the entry page the
// result depends on positionData_, so this must be called again whenever that flag changes.
void TWorkRegmMask::ShowMenusOf(int page) {
  for (QAction* action : menuBar_->actions()) {
    const int menuOf = action->property(kMenuOf).toInt();
    bool shown = false;
    switch (page) {
      case 0:
        shown = menuOf == kListMenu;
        break;
      case 1:
        // Example: with positionData_ true the entry page shows Ignorieren, Annehmen, Suche and
        // Letzte Messungen, while Beenden, Speichern and Position bearbeiten stay hidden and
        // disabled.
        shown = menuOf == kEntryMenu || menuOf == (positionData_ ? kPositionMenu : kQuantityMenu);
        break;
      default:
        shown = menuOf == kSeriesMenu;
        break;
    }
    action->setVisible(shown);
    // A hidden entry's shortcut must not fire on another page.
    action->setEnabled(shown && !action->property("notYet").toBool());
  }
  // Comes after the loop, which has just enabled this action whenever the list menu is shown;
  // without the owner's callback there is nothing to print.
  if (printList_ != nullptr) printList_->setEnabled(static_cast<bool>(onPrintList));
}

// Built anew as a local menu on each call; exec blocks until the menu closes. The clicked node is
// not used; deleting and renaming act on the focused node, and both are disabled when there is
// none.
void TWorkRegmMask::ListContextMenu(TTreeNode*, const QPoint& where) {
  QMenu menu(this);
  connect(AddAction(&menu, "Einfuegen", "Position einfügen#Inserire voce", Qt::Key_Insert),
          &QAction::triggered, this, &TWorkRegmMask::NewEntry);
  QAction* remove = AddAction(&menu, "Loeschen", "Position löschen#Cancellare voce",
                              Qt::Key_Delete);
  remove->setEnabled(list_->FocusedNode() != nullptr);
  connect(remove, &QAction::triggered, this, &TWorkRegmMask::DeleteFocused);
  // The caption follows the list kind: "Namen ändern" for daywork lists, "Kode ändern" for rental
  // lists.
  QAction* key = AddAction(&menu, "KeyAendern",
                           regm_.Daywork() ? "Namen ändern#Cambiare nominativo"
                                           : "Kode ändern#Cambiare codice");
  key->setEnabled(list_->FocusedNode() != nullptr);
  connect(key, &QAction::triggered, this, &TWorkRegmMask::ChangeKeyClick);
  menu.exec(where);
}

}  // namespace valmor::accounting
