// The measurement-book editor's menus: the list page's main and context
// menus, the entry page's menu, and the status hint of the commands that
// come with later parts of the program.
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>

#include "accounting/calculation_paste.h"
#include "accounting/ui/work_msbu_mask.h"
#include "estimate/ui/calculation_view.h"
#include "estimate/ui/line_editor.h"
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

// Creates a top-level menu on the bar. Its title is the part of the bilingual "German#Italian"
// hint for the current UI language, the full hint goes to both the menu and its menu action, and
// the "entryPage" property records whether the menu belongs to the entry page (true) or the list
// page (false).
QMenu* AddMenu(QMenuBar* bar, const char* name, const char* hint, bool entryPage) {
  auto* menu = bar->addMenu(HintPart(QString::fromUtf8(hint), CurrentUiLanguage()));
  menu->setObjectName(name);
  SetHint(menu, hint);
  SetHint(menu->menuAction(), hint);
  menu->menuAction()->setProperty("entryPage", entryPage);
  return menu;
}

}  // namespace

// Thin wrapper over AddHintedAction. The default empty key sequence means the action gets no
// shortcut.
QAction* TWorkMsbuMask::AddAction(QMenu* menu, const char* name, const char* hint,
                                  const QKeySequence& key) {
  return AddHintedAction(menu, name, hint, key);
}

// Adds a command that is not offered yet. MarkNotYet tags the action so that the TNotYetHint
// filter, which BuildMenus installs on the menus, can show its status hint.
QAction* TWorkMsbuMask::AddNotYet(QMenu* menu, const char* name, const char* hint) {
  QAction* action = AddAction(menu, name, hint);
  MarkNotYet(action);
  return action;
}

// Builds the menus of both pages on one menu bar; each top-level item carries "entryPage" to say
// which page it belongs to. The hint filter is parented to the dialog, so it lives as long as the
// menus. The final loop that installs it must run after every menu has been created.
void TWorkMsbuMask::BuildMenus() {
  auto* hint = new TNotYetHint(status_, shell::EditorNotAvailableMessage(), this);
  // Adds a plain command directly on the bar, with no drop-down, and gives it its shortcut and
  // page tag.
  auto addTop = [this](const char* name, const char* text, const QKeySequence& key,
                       bool entryPage) {
    auto* action = menuBar_->addAction(HintPart(QString::fromUtf8(text), CurrentUiLanguage()));
    action->setObjectName(name);
    SetHint(action, text);
    action->setShortcut(key);
    action->setProperty("entryPage", entryPage);
    return action;
  };

  // --- The list page
  connect(addTop("Beenden", "&Beenden#&Fine", Qt::Key_Escape, false), &QAction::triggered, this,
          &TWorkMsbuMask::reject);
  // The command is only created and marked here; this function connects no handler to it. Without
  // a source window it is marked not-yet.
  QAction* drag = addTop("DragDrop", "&Drag && drop", {}, false);
  if (context_.sourceWindow == nullptr) MarkNotYet(drag);
  QMenu* view = AddMenu(menuBar_, "Ansicht", "Ansicht#Vista", false);
  detailsAction_ = AddAction(view, "Details", "Details#Dettaglio");
  detailsAction_->setCheckable(true);
  // Toggling the details panel also returns to the list page (page 0). FocusedRowChanged then
  // refreshes the panel for the focused entry.
  connect(detailsAction_, &QAction::toggled, this, [this](bool on) {
    details_->setVisible(on);
    ShowPage(0);
    FocusedRowChanged();
  });
  QMenu* functions = AddMenu(menuBar_, "Funktionen", "&Funktionen#&Funzioni", false);
  connect(AddAction(functions, "AusVariante",
                    "Maßbuch aus &Variante anlegen#Creare libretto da &variante"),
          &QAction::triggered, this, &TWorkMsbuMask::ImportFromVariantClick);
  connect(AddAction(functions, "AusMassbuch",
                    "Aus anderem Maßbuch importieren#Importare da altro libretto"),
          &QAction::triggered, this, [this] { ImportFromBookClick(false); });
  const char* fromProject =
      "Aus einem Maßbuch eines anderen Projekts importieren#Importare da un libretto di "
      "un altro progetto";
  // The cross-project import needs the main window's source-project picker. Without it, the
  // command is still listed but marked not-yet.
  if (context_.openSourceProject) {
    connect(AddAction(functions, "AusProjekt", fromProject), &QAction::triggered, this,
            [this] { ImportFromBookClick(true); });
  } else {
    AddNotYet(functions, "AusProjekt", fromProject);
  }
  AddNotYet(functions, "PreiseVariante",
            "Preise aus Variante übernehmen#Applicare i prezzi di una variante");
  connect(AddAction(functions, "PreiseKontrollieren",
                    "Preise in allen Maßbüchern kontrollieren#controllare i prezzi di tutte le "
                    "registrazioni"),
          &QAction::triggered, this, &TWorkMsbuMask::CheckPricesClick);
  connect(AddAction(functions, "DatumAendern",
                    "Datum aller Messungen ändern#modificare la data di tutte le registrazioni"),
          &QAction::triggered, this, &TWorkMsbuMask::ChangeDateClick);
  AddNotYet(functions, "Textora", "Aus Textora importieren#Importare da Textora");
  connect(addTop("Summieren", "&Positionen summieren#Sommare per &posizioni", {}, false),
          &QAction::triggered, this, &TWorkMsbuMask::SumsClick);
  QAction* compare =
      addTop("Vergleich", "Vergleich mit Massenberechnung#Confronto con stima", {}, false);
  connect(compare, &QAction::triggered, this, &TWorkMsbuMask::CompareClick);
  QMenu* language = AddMenu(menuBar_, "Sprache", "&Sprache wechseln#&Cambiare lingua", false);
  language_ = language->addAction(QString());
  language_->setObjectName("SpracheText");
  // Flips the text language: German becomes Italian, and any other value becomes German. Translate
  // relabels the dialog, and FillList reloads the entries so their texts appear in the new
  // language.
  connect(language_, &QAction::triggered, this, [this] {
    Languages().textLanguage = Languages().textLanguage == Language::German
                                   ? Language::Italian
                                   : Language::German;
    Translate();
    FillList();
  });
  QMenu* listMenu = AddMenu(menuBar_, "Liste", "&Liste#&Lista", false);
  connect(AddAction(listMenu, "ListeDrucken", "&Liste drucken#Stampare &lista"),
          &QAction::triggered, this, &TWorkMsbuMask::PrintListClick);
  connect(
      AddAction(listMenu, "ListeExcel", "Liste in &Excel exportieren#Esportare lista in &Excel"),
      &QAction::triggered, this, &TWorkMsbuMask::ExportListClick);
  // The details panel's own Copy and Select All menu, acting on detailsLines_. These are the same
  // standard shortcuts the entry page's menu uses below.
  listMenu_ = AddMenu(menuBar_, "BerechnungenListe", "Berechnungen#Calcoli", false);
  connect(AddAction(listMenu_, "DetailsKopieren", "Kopieren#Copia", QKeySequence::Copy),
          &QAction::triggered, this, [this] { detailsLines_->Copy(); });
  connect(AddAction(listMenu_, "DetailsAlle", "Alle wählen#Selezionare tutti",
                    QKeySequence::SelectAll),
          &QAction::triggered, this, [this] { detailsLines_->SelectAll(); });
  // Marks this menu as belonging to the details panel only, separately from the "entryPage" tag.
  listMenu_->menuAction()->setProperty("detailsOnly", true);

  // --- The entry page
  connect(addTop("EntryBeenden", "&Beenden#&Fine", Qt::Key_Escape, true), &QAction::triggered,
          this, &TWorkMsbuMask::LeaveEntryPage);
  // The result of SaveEntryPage is dropped here. The entry page's Beenden shares Escape with the
  // list page's Beenden and differs from it only by its "entryPage" tag.
  connect(addTop("EntrySpeichern", "&Speichern#&Salvare", Qt::Key_F12, true),
          &QAction::triggered, this, [this] { SaveEntryPage(); });
  QMenu* entryFunctions = AddMenu(menuBar_, "EntryFunktionen", "&Funktionen#&Funzioni", true);
  // Created before the search menu, so it can be connected or marked not-yet together with
  // "Varianten" further down.
  QAction* fromPosition =
      AddAction(entryFunctions, "AusPosition",
                "Berechnungen aus einer &Position anhängen#Aggiungere calcoli da una &voce");
  connect(AddAction(entryFunctions, "AusMessung",
                    "Berechnungen aus einer &Messung anhängen#Aggiungere calcoli da una "
                    "&registrazione"),
          &QAction::triggered, this, &TWorkMsbuMask::AppendLinesFromEntry);
  QMenu* search = AddMenu(menuBar_, "Suche", "S&uche#&Ricerca", true);
  QAction* fromVariants = AddAction(search, "SucheVarianten", "&Varianten#&Varianti");
  // Both commands depend on the position search. They are connected only when pickPosition is set,
  // and otherwise stay listed but marked not-yet.
  if (context_.pickPosition) {
    connect(fromPosition, &QAction::triggered, this, &TWorkMsbuMask::AppendLinesFromPosition);
    connect(fromVariants, &QAction::triggered, this, &TWorkMsbuMask::PickEntryCodeFromVariants);
  } else {
    MarkNotYet(fromPosition);
    MarkNotYet(fromVariants);
  }
  connect(AddAction(search, "SucheMassbuecher", "&Maßbücher#&Libretti delle misure"),
          &QAction::triggered, this, &TWorkMsbuMask::PickEntryCodeFromBooks);
  connect(AddAction(search, "SucheStandard", "&Standardtexte#Testi &standard"), &QAction::triggered,
          this, [this] { PickEntryCode(store::TextKind::kStandard); });
  connect(AddAction(search, "SucheProjekt", "&Projekttexte#Testi &progetto"), &QAction::triggered,
          this, [this] { PickEntryCode(store::TextKind::kProject); });
  QAction* special = AddAction(search, "SucheSonder", "S&onderpositionen#Testi s&peciali");
  // Shown only for projects with special positions. It is connected in either case.
  special->setVisible(context_.specialPositions);
  connect(special, &QAction::triggered, this, [this] { PickEntryCode(store::TextKind::kSpecial); });
  entryMenu_ = AddMenu(menuBar_, "Berechnungen", "Berechnungen#Calcoli", true);
  connect(AddAction(entryMenu_, "Kopieren", "Kopieren#Copia", QKeySequence::Copy),
          &QAction::triggered, this, [this] { lines_->CopyLines(); });
  connect(AddAction(entryMenu_, "Ausschneiden", "Ausschneiden#Taglia", QKeySequence::Cut),
          &QAction::triggered, this, [this] { lines_->CutLines(); });
  connect(AddAction(entryMenu_, "Einfuegen", "Einfügen#Incolla", QKeySequence::Paste),
          &QAction::triggered, this, [this] { lines_->PasteLines(); });
  connect(AddAction(entryMenu_, "Loeschen", "Löschen#Cancellare", Qt::CTRL | Qt::Key_Delete),
          &QAction::triggered, this, [this] { lines_->DeleteSelectedLines(); });
  connect(AddAction(entryMenu_, "AlleWaehlen", "Alle wählen#Selezionare tutti",
                    QKeySequence::SelectAll),
          &QAction::triggered, this, [this] { lines_->SelectAllLines(); });
  // Every calculation command of the entry page starts disabled.
  for (QAction* action : entryMenu_->actions()) action->setEnabled(false);

  // findChildren searches recursively, so the filter reaches every QMenu under the bar, including
  // the entry page's menus.
  for (QMenu* menu : menuBar_->findChildren<QMenu*>()) menu->installEventFilter(hint);
}

// Builds a new context menu on the stack each time it opens. The clicked node is ignored; the
// list's current selection and focus decide what is enabled. Delete needs a non-empty selection,
// Insert and Preis ändern need a focused row, and Paste needs calculations on the clipboard.
void TWorkMsbuMask::ListContextMenu(TTreeNode*, const QPoint& where) {
  QMenu menu(this);
  connect(AddAction(&menu, "Anhaengen", "Position anhängen#Aggiungere voce", Qt::Key_Insert),
          &QAction::triggered, this, &TWorkMsbuMask::AppendEntry);
  QAction* remove = AddAction(&menu, "Loeschen", "Position löschen#Cancellare voce",
                              Qt::Key_Delete);
  remove->setEnabled(!list_->SelectedNodes().empty());
  connect(remove, &QAction::triggered, this, &TWorkMsbuMask::DeleteSelected);
  QAction* insert = AddAction(&menu, "Einfuegen", "Position einfügen#Inserire voce");
  insert->setEnabled(list_->FocusedNode() != nullptr);
  connect(insert, &QAction::triggered, this, &TWorkMsbuMask::InsertEntryBefore);
  connect(AddAction(&menu, "BerKopieren", "Berechnungen kopieren#Copia calcoli"),
          &QAction::triggered, this, &TWorkMsbuMask::CopyCalculationsClick);
  QAction* paste = AddAction(&menu, "BerEinfuegen", "Berechnungen einfügen#Incolla calcoli");
  // The clipboard is checked only when the menu opens, not again when the command is chosen.
  paste->setEnabled(ClipboardHoldsCalculations(
      QGuiApplication::clipboard()->text().toStdString()));
  connect(paste, &QAction::triggered, this, &TWorkMsbuMask::PasteCalculationsClick);
  QAction* price = AddAction(&menu, "PreisAendern", "Preis ändern#Modificare il prezzo");
  price->setEnabled(list_->FocusedNode() != nullptr);
  connect(price, &QAction::triggered, this, &TWorkMsbuMask::ChangePriceClick);
  // The hint filter lives on the stack only for the duration of exec, which blocks until the menu
  // closes.
  TNotYetHint hint(status_, shell::EditorNotAvailableMessage(), &menu);
  menu.installEventFilter(&hint);
  menu.exec(where);
}

}  // namespace valmor::accounting
