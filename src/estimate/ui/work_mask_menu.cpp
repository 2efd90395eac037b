// The estimate editor's work-page menu (MenuWork), its relabelling in the
// dialogue language, and the word search window opened beside the editor.
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTabBar>

#include "estimate/ui/line_editor.h"
#include "estimate/ui/source_mask.h"
#include "estimate/ui/work_mask.h"
#include "estimate/ui/work_mask_parts.h"
#include "foundation/bilingual.h"
#include "interchange/export_names.h"
#include "interchange/ui/list_export.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/hinted_controls.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/not_yet_hint.h"
#include "platform/widgets/status_panels.h"
#include "platform/widgets/translate_form.h"
#include "shell/node_dispatch.h"
#include "texts/ui/suche_text_mask.h"

namespace valmor::estimate {

QAction* TWorkMask::AddAction(QMenu* menu, const char* name, const char* hint,
                              const QKeySequence& key) {
  return AddHintedAction(menu, name, hint, key);
}

// The lookup searches all descendants by object name and gives null when no action has that name.
QAction* TWorkMask::Action(const char* name) const { return findChild<QAction*>(name); }

// Entries whose work is done by parts of the program still to come: shown,
// disabled, and explained in the status bar when the mouse rests on them.
void TWorkMask::DisabledAction(QAction* action) { MarkNotYet(action); }

void TWorkMask::BuildMenus() {
  // The work page's menu: its entries sit directly in the menu bar.
  menuWork_ = new QMenu(this);
  menuWork_->setObjectName("MenuWork");
  connect(AddAction(menuWork_, "Beenden", "&Beenden#&Fine"), &QAction::triggered, this,
          &TWorkMask::reject);
  connect(AddAction(menuWork_, "AlleZeigen", "&Alle zeigen#&Mostra tutti"), &QAction::triggered,
          this, [this] {
            // Expanding everything is refused with a beep on the standard tab only.
            if (tabs_->currentIndex() == kTabStandard) return interaction_.Beep();
            CurrentList()->ExpandAll();
          });
  connect(AddAction(menuWork_, "AesteSchliessen", "Äste schließen#Chiudere rami"),
          &QAction::triggered, this, [this] { CurrentList()->CollapseAll(); });
  // A caption of its own, the same in both languages.
  QAction* dragDrop = menuWork_->addAction("&Drag && drop");
  dragDrop->setObjectName("DragDrop");
  // Without a source window the Drag & drop entry stays visible but disabled.
  if (context_.sourceWindow == nullptr) {
    DisabledAction(dragDrop);
  } else {
    connect(dragDrop, &QAction::triggered, this,
            [this] { context_.sourceWindow->Open(TSourceMode::kEstimate, this); });
  }

  auto* view = menuWork_->addMenu(QString());
  view->setObjectName("Ansicht");
  SetHint(view->menuAction(), "Ansicht#Vista");
  auto* details = AddAction(view, "Details", "Details#Dettaglio");
  details->setCheckable(true);
  connect(details, &QAction::toggled, this, &TWorkMask::ShowDetails);

  auto* functions = menuWork_->addMenu(QString());
  functions->setObjectName("Funktionen");
  // "Fu&nzioni": Alt+F is "&Fine" in Italian.
  SetHint(functions->menuAction(), "&Funktionen#Fu&nzioni");
  // Each import entry is connected only when its prerequisite exists (the project callback, the
  // measurement book). All others go to DisabledAction.
  const std::pair<const char*, const char*> imports[] = {
      {"AusVariante", "Aus anderer &Variante importieren#Importare da altra &variante"},
      {"AusMassenberechnung",
       "Aus anderer &Massenberechung importieren#Importare da altro &progetto"},
      {"StandardtexteUebernehmen",
       "&Verwendete Standardtexte als Projekttexte übernehmen#&Copiare testi standard usati come "
       "testi progetto"},
      {"AusMassbuch", "Aus Maß&buch importieren#Importare da &libretto delle misure"},
      {"PreiseAusAngebot", "Preise aus Angebot eingeben#Prezzi da offerta"},
      {"ImportExcel", "Importieren aus Excel#Importare da Excel"},
      {"ImportTextora", "Aus Textora importieren#Importare da Textora"},
  };
  for (const auto& [name, hint] : imports) {
    QAction* action = AddAction(functions, name, hint);
    // The name is copied into a std::string so that `==` compares text, not pointers.
    const std::string entry = name;
    if (entry == "AusVariante") {
      connect(action, &QAction::triggered, this, [this] { ImportPositions(false); });
    } else if (entry == "AusMassenberechnung" && context_.openSourceProject) {
      connect(action, &QAction::triggered, this, [this] { ImportPositions(true); });
    } else if (entry == "AusMassbuch" && context_.msbu != nullptr) {
      connect(action, &QAction::triggered, this, &TWorkMask::ImportFromMeasurementBook);
    } else if (entry == "StandardtexteUebernehmen") {
      connect(action, &QAction::triggered, this, &TWorkMask::TakeOverTexts);
    } else {
      DisabledAction(action);
    }
  }
  // The revaluation windows keep their place after the offered prices.
  QAction* beforeImports = Action("ImportExcel");
  QAction* revision = AddAction(functions, "Preisrevision", "Preisrevision#Revisione prezzi");
  QAction* quantities = AddAction(functions, "MengenDirekt",
                                  "&Mengen direkt eingeben#Specificare &quantità direttamente");
  functions->insertAction(beforeImports, revision);
  functions->insertAction(beforeImports, quantities);
  connect(revision, &QAction::triggered, this, [this] { OpenRevaluation(false); });
  connect(quantities, &QAction::triggered, this, [this] { OpenRevaluation(true); });
  QAction* special = AddAction(functions, "SonderpositionenBearbeiten",
                               "Sonderpositionen bearbeiten#Modificare i testi speciali");
  // The editor callback runs only when it is set; the special and variant trees are marked for
  // rebuilding and refilled either way.
  connect(special, &QAction::triggered, this, [this] {
    if (context_.editSpecialPositions) context_.editSpecialPositions();
    // The special positions may have changed: their tree is rebuilt when shown.
    loaded_[kTabSpecial] = false;
    loaded_[kTabVariant] = false;
    FillLists();
  });
  auto* language = functions->addMenu(QString());
  language->setObjectName("Sprache");
  SetHint(language->menuAction(), "&Sprache wechseln#&Cambiare lingua");
  connect(AddAction(language, "SpracheWechseln", "&Italienisch#&Italiano"), &QAction::triggered,
          this, &TWorkMask::SwitchTextLanguage);

  auto* sums = menuWork_->addMenu(QString());
  sums->setObjectName("Zusammenfassungen");
  SetHint(sums->menuAction(), "Zusammenfassungen#Sommarii");
  connect(AddAction(sums, "Zusammenfassung", "&Zusammenfassung#&Sommario"), &QAction::triggered,
          this, [this] { OpenSums(false); });
  connect(AddAction(sums, "Vergleich", "&Vergleichende Zusammenfassung#Sommario &comparativo"),
          &QAction::triggered, this, [this] { OpenSums(true); });

  auto* list = menuWork_->addMenu(QString());
  list->setObjectName("Liste");
  SetHint(list->menuAction(), "&Liste#&Lista");
  auto* print = list->addMenu(QString());
  print->setObjectName("ListeDrucken");
  SetHint(print->menuAction(), "&Liste drucken#Stampare &lista");
  connect(AddAction(print, "DruckenAlle", "&Alle#&Tutti"), &QAction::triggered, this,
          [this] { PrintList(false); });
  connect(AddAction(print, "DruckenPositionen", "&Nur Positionen#&Solo posizioni"),
          &QAction::triggered, this, [this] { PrintList(true); });
  connect(AddAction(list, "ListeExcel", "Liste in &Excel exportieren#Esportare lista in &Excel"),
          &QAction::triggered, this, [this] { ExportList(false); });
  connect(AddAction(list, "ListeExcelStr",
                    "Liste in Excel für STR exportieren#Esportare lista in Excel per STR"),
          &QAction::triggered, this, [this] { ExportList(true); });

  connect(AddAction(menuWork_, "Textsuche", "Text&suche#Ricerca &testo"), &QAction::triggered, this,
          &TWorkMask::ShowWordSearch);

  // The calculation page's, the text page's and the details panel's menus.
  BuildCalculationMenu();
  BuildTextMenu();
  BuildDetailsMenu();
  // The work page's menu is shown first, which puts its entries into the bar and its shortcuts
  // onto the window.
  ShowMenu(menuWork_);
  auto* hint = new TNotYetHint(status_, shell::EditorNotAvailableMessage(), this);
  // The not-yet hint filters every submenu and the bar, so the status text for disabled entries
  // works in all of them.
  for (QMenu* menu : findChildren<QMenu*>()) menu->installEventFilter(hint);
  menuBar_->installEventFilter(hint);
}

// The clipboard menu "Berechnungen" of a line list, enabled in copy mode
// only; `prefix` keeps its entries' names apart from another list's.
QMenu* TWorkMask::AddClipboardMenu(QMenu* menu, const std::string& prefix, TLineEditor* lines) {
  auto* clipboard = menu->addMenu(QString());
  // The prefix keeps the object names of two lists' entries distinct, which the name lookup in
  // Action() relies on.
  clipboard->setObjectName(QString::fromStdString(prefix + "Berechnungen"));
  SetHint(clipboard->menuAction(), "Berechnungen#Calcoli");
  // The helper captures by reference and is used only within this call; each entry triggers the
  // given TLineEditor member on `lines`.
  auto add = [&](const char* name, const char* hint, const QKeySequence& key,
                 void (TLineEditor::*command)()) {
    connect(AddAction(clipboard, (prefix + name).c_str(), hint, key), &QAction::triggered, lines,
            command);
  };
  add("Kopieren", "Kopieren#Copia", QKeySequence::Copy, &TLineEditor::CopyLines);
  add("Ausschneiden", "Ausschneiden#Taglia", QKeySequence::Cut, &TLineEditor::CutLines);
  add("Einfuegen", "Einfügen#Incolla", QKeySequence::Paste, &TLineEditor::PasteLines);
  add("Loeschen", "Löschen#Cancellare", Qt::CTRL | Qt::Key_Delete,
      &TLineEditor::DeleteSelectedLines);
  add("AlleWaehlen", "Alle wählen#Selezionare tutti", QKeySequence::SelectAll,
      &TLineEditor::SelectAllLines);
  // The menu starts disabled and is returned so the caller can enable it in copy mode.
  clipboard->setEnabled(false);
  return clipboard;
}

// Taking the lines of a position picked in the position search, in place
// of or after the lines shown. Their access keys differ from the bar's
// other entries ("&übernehmen": Alt+B is "&Beenden").
void TWorkMask::AddTakeOverEntries(QMenu* menu, const std::string& prefix) {
  // The prefix "Sotto" marks the details panel's copy of these entries and is passed to
  // TakeOverCalculation as its second argument.
  const bool details = prefix == "Sotto";
  QAction* takeOver = AddAction(menu, (prefix + "BerechnungenUebernehmen").c_str(),
                                "Berechnungen aus anderer Position &übernehmen#&Copiare i calcoli "
                                "da altra voce");
  QAction* append = AddAction(menu, (prefix + "BerechnungenAnhaengen").c_str(),
                              "Berechnungen aus anderer Position &anhängen#&Aggiungere calcoli da "
                              "altra voce");
  // Without a position search neither entry can pick a source, so both stay disabled.
  if (!context_.pickPosition) {
    DisabledAction(takeOver);
    DisabledAction(append);
    return;
  }
  connect(takeOver, &QAction::triggered, this,
          [this, details] { TakeOverCalculation(false, details); });
  connect(append, &QAction::triggered, this,
          [this, details] { TakeOverCalculation(true, details); });
}

// The menu bar and the keys of the shown page: only that page's entries
// answer their shortcuts ("Speichern" is F12 on two pages).
void TWorkMask::ShowMenu(QMenu* menu) {
  // Every window action is removed before the new menu's entries are added, so the shortcuts of
  // the page shown before stop answering.
  menuBar_->clear();
  menuBar_->addActions(menu->actions());
  for (QAction* action : actions()) removeAction(action);
  addActions(menu->actions());
}

void TWorkMask::Relabel() {
  // TranslateForm runs first, then each hinted action gets its hint's part for the current
  // language. For example, "&Beenden#&Fine" yields "&Fine" in Italian.
  TranslateForm(this, CurrentUiLanguage());
  setWindowTitle(UiPair("Bearbeiten Projekt %1", "Editare progetto %1")
                     .arg(QString::fromStdString(context_.projectCode)));
  for (QAction* action : findChildren<QAction*>()) {
    const QString hint = HintOf(action);
    if (!hint.isEmpty()) action->setText(HintPart(hint, CurrentUiLanguage()));
  }
  RelabelLegend(legend_);
  // The entry names the other text language: with German texts it offers Italian, otherwise
  // German.
  if (QAction* language = Action("SpracheWechseln")) {
    const bool germanTexts = Languages().textLanguage == Language::German;
    language->setText(germanTexts ? UiPair("&Italienisch", "&Italiano")
                                  : UiPair("&Deutsch", "&Tedesco"));
  }
  // Editing special positions needs both special positions in the project and an editor callback.
  Action("SonderpositionenBearbeiten")
      ->setEnabled(context_.specialPositions && context_.editSpecialPositions != nullptr);
}

void TWorkMask::ShowWordSearch() {
  // The word search window is created once and reused; each call passes it the current archive
  // names, with the special name left empty when there are no special positions.
  if (!wordSearch_) {
    wordSearch_ = std::make_unique<TSucheTextMask>(context_.texts, this);
  }
  wordSearch_->ShowWordSearch({context_.standardName,
                               context_.specialPositions ? context_.specialName : std::string(),
                               context_.projectCode});
  // Beside the editor, over its right-hand side, so both stay in reach.
  const QRect frame = geometry();
  // Its right edge sits 40 to the right of the editor's right edge (x = frame.right() − width +
  // 40), 60 below the editor's top.
  wordSearch_->move(frame.right() - wordSearch_->width() + 40, frame.top() + 60);
}

void TWorkMask::PrintList(bool positionsOnly) {
  // The standard archive is far too large for a list printout.
  if (ListIndexOfTab(tabs_->currentIndex(), context_.specialPositions) == kTabStandard) {
    interaction_.ShowInformation(
        UiText("Das Standardarchiv kann nicht mit dieser Funktion gesdruckt werden",
               "Il prezzario non può essere stampato con questa funzione"));
    return;
  }
  if (!interaction_.Confirm(
          UiText("Wollen Sie wirklich die Liste drucken?", "Conferma la stampa dell'intera lista?"),
          false)) {
    return;
  }
  // The printout title joins the project code and the tab caption, for example "P1: Variante".
  const std::string title =
      context_.projectCode + ": " + tabs_->tabText(tabs_->currentIndex()).toStdString();
  if (CurrentList() == nullptr) return;
  PrintTreeList(*CurrentList(), title, positionsOnly, context_.printing, interaction_);
}

void TWorkMask::ExportList(bool forStr) {
  // As for printing: the standard archive is far too large.
  if (ListIndexOfTab(tabs_->currentIndex(), context_.specialPositions) == kTabStandard) {
    interaction_.ShowInformation(
        UiText("Das Standardarchiv kann nicht mit dieser Funktion exportiert werden",
               "Il prezzario non può essere esportato con questa funzione"));
    return;
  }
  if (!interaction_.Confirm(UiText("Wollen Sie wirklich die Liste exportieren?",
                                   "Conferma l'export dell'intera lista?"),
                            false)) {
    return;
  }
  TTreeList* list = CurrentList();
  if (list == nullptr) return;
  const std::string caption = tabs_->tabText(tabs_->currentIndex()).toStdString();
  // The STR export writes a workbook named with "_STR.xls"; the plain export uses ".xls".
  if (forStr) {
    interchange::ExportListForStr(
        this, *list, interchange::ProjectWorkbookName(context_.projectCode, caption, "_STR.xls"),
        context_.projectFolder);
    return;
  }
  // The long text in sheet column B; on the estimate list the total (F)
  // may be written as quantity (D) times unit price (E).
  const bool estimateList = list == listMassen_;
  // The zero-based column constants become one-based sheet columns by adding 1. Lists other than
  // the estimate pass 0 and an empty formula, so no total column is computed.
  interchange::ExportList(this, *list, kColText + 1,
                          interchange::ProjectWorkbookName(context_.projectCode, caption, ".xls"),
                          false, estimateList ? kColTotal + 1 : 0, estimateList ? "=D%d*E%d" : "",
                          context_.projectFolder);
}

void TWorkMask::ShowTab(int tab) {
  // `tab` is a list index. Without special positions the special tab is missing, so later tabs
  // shift down one. For example, kTabSpecial + 1 becomes index kTabSpecial, and asking for
  // kTabSpecial itself does nothing.
  int index = tab;
  if (!context_.specialPositions && tab > kTabSpecial) --index;
  if (!context_.specialPositions && tab == kTabSpecial) return;
  tabs_->setCurrentIndex(index);
}

}  // namespace valmor::estimate
