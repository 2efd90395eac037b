/*
 * Runs a modal editor for a text archive on two stacked pages: a list page, where the edited
 * archive fills the lower tree and another archive can fill the upper tree, and an edit page with
 * the entry fields, each page with its own menu bar. The constructor builds the pages, the menus
 * and their signal connections once. Prepare then resets the state for one opening: name, kind, a
 * new editing session, flags, which actions show, and the units. LoadLists fills the lower list
 * after that. Menu actions are kept by name in actions_, so later code reaches them through
 * Action(). Quit closes the archives and ends the dialog; other attempts to close are ignored
 * while an editing session exists.
 */
#include "texts/ui/worktxt_mask.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QMenuBar>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <tuple>

#include "foundation/active_code_structure.h"
#include "platform/widgets/entry_field.h"
#include "platform/widgets/field_registry.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/status_panels.h"
#include "platform/widgets/translate_form.h"
#include "texts/archive_files.h"
#include "texts/catalogue_messages.h"
#include "texts/catalogue_tree.h"
#include "texts/ui/catalogue_list.h"
#include "texts/ui/sel_txt_mask.h"
#include "texts/ui/suche_t_mask.h"
#include "texts/ui/text_entry_fields.h"
#include "texts/ui/upper_case_field.h"

namespace valmor {

using store::TextKind;

// The build order matters. pages_ must exist before both pages add themselves to it. BuildMenus
// must run after BuildListPage because "ShowAll" is connected to lower_. The picker dereferences
// context_.texts, so the store pointer must be set at construction.
TWorktxtMask::TWorktxtMask(TextEditorContext context, QWidget* parent)
    : TMaskDialog(parent), context_(std::move(context)), ui_(this) {
  setObjectName("TWorktxtMask");
  SetAsksBeforeDiscarding(false);
  ui_.SetStatusPanels(StatusPanels());
  // The list page is added first (index 0) and the edit page second (index 1); OnEditPage and
  // ShowListPage rely on these indexes.
  pages_ = new QStackedWidget(this);
  BuildListPage();
  BuildEditPage();
  BuildMenus();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  // Both menu bars stay in the layout; ShowListPage shows the list menu and hides the edit menu.
  layout->addWidget(listMenu_);
  layout->addWidget(editMenu_);
  layout->addWidget(pages_, 1);
  layout->addWidget(StatusPanels());
  picker_ = std::make_unique<TSucheTMask>(*context_.texts, this);
  resize(960, 720);
}

TWorktxtMask::~TWorktxtMask() = default;

// The picker is rebuilt so it refers to the new store. The current editing session keeps the old
// store until the next Prepare.
void TWorktxtMask::SetContext(TextEditorContext context) {
  context_ = std::move(context);
  picker_ = std::make_unique<TSucheTMask>(*context_.texts, this);
}

// The caption is left empty; the hint pairs a German and an Italian text around '#'. Registering
// an existing name again replaces its map entry, so Action() returns the newest action under that
// name.
QAction* TWorktxtMask::AddAction(QMenu* menu, const char* name, const char* hint) {
  QAction* action = menu->addAction(QString());
  action->setObjectName(name);
  SetHint(action, hint);
  actions_[name] = action;
  return action;
}

// Returns nullptr for a name never registered. Prepare and the menu lambdas dereference the result
// directly, so every name they use must be registered in BuildMenus.
QAction* TWorktxtMask::Action(const char* name) const {
  const auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

void TWorktxtMask::BuildListPage() {
  auto* page = new QWidget(pages_);
  tabs_ = new QTabBar(page);
  upper_ = new TTreeList(page);
  lower_ = new TTreeList(page);
  for (TTreeList* list : {upper_, lower_}) {
    SetCatalogueColumns(*list);
    MarkTextDisplay(list);
  }
  // Only the upper list is a multi-select drag source and only the lower list a drop target, so
  // copying runs from the other archive into the edited one.
  upper_->SetMultiSelect(true);
  upper_->SetDragSource(true, 1);
  lower_->SetDropTarget(true);
  auto* splitter = new QSplitter(Qt::Vertical, page);
  auto* upperBox = new QWidget(splitter);
  auto* upperLayout = new QVBoxLayout(upperBox);
  upperLayout->setContentsMargins(0, 0, 0, 0);
  upperLayout->addWidget(tabs_);
  upperLayout->addWidget(upper_);
  splitter->addWidget(upperBox);
  splitter->addWidget(lower_);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(splitter);
  pages_->addWidget(page);

  connect(lower_, &TTreeList::NodeActivated, this, [this] { EditFocused(); });
  connect(lower_, &TTreeList::InsertPressed, this, &TWorktxtMask::InsertRecord);
  connect(lower_, &TTreeList::DeletePressed, this, &TWorktxtMask::DeleteFocused);
  connect(lower_, &TTreeList::ContextMenuRequested, this, &TWorktxtMask::LowerContextMenu);
  connect(upper_, &TTreeList::NodeActivated, this, &TWorktxtMask::ViewUpper);
  connect(upper_, &TTreeList::ContextMenuRequested, this, &TWorktxtMask::UpperContextMenu);
  // A drop is accepted only from the upper list, only while it has a focused node, and only while
  // the edited archive may be changed.
  connect(lower_, &TTreeList::DropChecking, this,
          [this](const TDraggedRows&, TTreeNode*, TTreeList* source, bool* accepted) {
            *accepted = source == upper_ && upper_->FocusedNode() != nullptr && Writable();
          });
  connect(lower_, &TTreeList::RowsDropped, this,
          [this](const TDraggedRows&, TTreeNode*, TTreeList*) {
            // The dragged rows are ignored; every node selected in the upper list at drop time is
            // copied.
            CopyFromUpper(upper_->SelectedNodes());
          });
  // Shift while expanding opens every child too; collapsing a lazily loaded
  // branch of the standard texts releases its rows.
  for (TTreeList* list : {upper_, lower_}) {
    connect(list, &TTreeList::Expanded, this, [list](TTreeNode* node) {
      if (QApplication::keyboardModifiers() & Qt::ShiftModifier) {
        // Expands the direct children by index, from 0 to Count()-1. A node without children
        // leaves the loop empty.
        for (int i = 0; i < node->Count(); ++i) list->Expand(node->Child(i));
      }
    });
  }
}

void TWorktxtMask::BuildEditPage() {
  auto* page = new QWidget(pages_);
  // The shared helper builds the fields; their pointers are copied into members so the record code
  // and the accessors can reach them.
  const TTextEntryFields fields = BuildTextEntryFields(page, "mit Kurztext#con testo breve");
  code_ = fields.code;
  origin_ = fields.origin;
  unitGerman_ = fields.unitGerman;
  unitItalian_ = fields.unitItalian;
  withShortText_ = fields.withShortText;
  priceLire_ = fields.priceLire;
  priceEuro_ = fields.priceEuro;
  german_ = fields.german;
  italian_ = fields.italian;
  connect(code_, &QLineEdit::editingFinished, this, [this] {
    // The code is checked on leaving the field only for a new record whose code field is editable;
    // existing records keep their code unchecked here.
    if (newRecord_ && !code_->isReadOnly()) ValidateCodeField();
  });
  connect(priceLire_, &QLineEdit::editingFinished, this, &TWorktxtMask::LireLeft);
  connect(priceEuro_, &QLineEdit::editingFinished, this, &TWorktxtMask::EuroLeft);
  pages_->addWidget(page);
}

void TWorktxtMask::BuildMenus() {
  listMenu_ = new QMenuBar(this);
  // The quit entry sits directly on the menu bar, so it is registered by hand; AddAction only
  // serves QMenu entries.
  QAction* quit = listMenu_->addAction(QString());
  quit->setObjectName("Beenden");
  SetHint(quit, "&Beenden#&Fine");
  actions_["Beenden"] = quit;
  connect(quit, &QAction::triggered, this, &TWorktxtMask::Quit);
  QMenu* open = listMenu_->addMenu(QString());
  SetHint(open->menuAction(), "&Anderen Text öffnen#&Aprire altro testo");
  connect(AddAction(open, "OpenStandard", "&Standardtexte#Testi &standard"), &QAction::triggered,
          this, [this] { OpenOtherArchive(TextKind::kStandardSecond); });
  connect(AddAction(open, "OpenSpecial", "S&onderpositionen#Testi s&peciali"), &QAction::triggered,
          this, [this] { OpenOtherArchive(TextKind::kSpecialSecond); });
  connect(AddAction(open, "OpenProject", "&Projekttexte#Testo &progetto"), &QAction::triggered,
          this, [this] { OpenOtherArchive(TextKind::kProjectSecond); });
  QAction* reload = listMenu_->addAction(QString());
  SetHint(reload, "&Erneut lesen#&Rileggere");
  actions_["Reload"] = reload;
  connect(reload, &QAction::triggered, this, &TWorktxtMask::LoadLists);

  QMenu* functions = listMenu_->addMenu(QString());
  SetHint(functions->menuAction(), "&Funktionen#Fu&nzioni");
  connect(AddAction(functions, "GroupImport",
                    "&Gruppe von Texten importieren#&Importare un gruppo di testi"),
          &QAction::triggered, this, &TWorktxtMask::GroupImport);
  connect(AddAction(functions, "TaggedImport", "FXT-Datei einlesen#Importare testi FXT"),
          &QAction::triggered, this, &TWorktxtMask::TaggedFileImport);
  connect(AddAction(functions, "ReferencePrices",
                    "Richtpreise durch Excel einlesen#Importare prezzario tramite Excel"),
          &QAction::triggered, this,
          [this] { ImportReferencePrices(interchange::ReferenceMode::kFull); });
  connect(AddAction(functions, "NewPrices",
                    "Neue Preise aus Richtpreisen einlesen#Aggiornare prezzi da prezzario"),
          &QAction::triggered, this,
          [this] { ImportReferencePrices(interchange::ReferenceMode::kPricesOnly); });
  // Functions whose windows come with later parts of the program.
  for (auto [name, hint] : {std::pair{"ExcelImport", "Von Excel importieren#Importare da Excel"}}) {
    // Each entry in this list is added disabled and without a handler.
    AddAction(functions, name, hint)->setEnabled(false);
  }
  connect(AddAction(functions, "ExcelExport", "Nach Excel exportieren#Esportare per Excel"),
          &QAction::triggered, this, &TWorktxtMask::ExportArchive);
  connect(AddAction(functions, "Revision", "Preisrevision#Revisione prezzi"), &QAction::triggered,
          this, [this] {
            // Does nothing without a revaluation callback or outside special positions. It beeps
            // when the archive may not be changed, and reloads the lists only when the callback
            // reports saved prices.
            if (!context_.revalueSpecialPrices || edited_ != TextKind::kSpecial) return;
            if (!Writable()) return ui_.Beep();
            if (context_.revalueSpecialPrices()) LoadLists();
          });
  connect(functions, &QMenu::aboutToShow, this,
          [this] { Action("Revision")->setVisible(edited_ == TextKind::kSpecial); });
  QAction* print = listMenu_->addAction(QString());
  SetHint(print, "&Drucken#&Stampa");
  actions_["Print"] = print;
  // edited_ and other_ are read when the action fires, not when it is connected, so printing
  // follows the current archives.
  connect(print, &QAction::triggered, this, [this] { PrintCatalogue(edited_); });
  QAction* printOther = listMenu_->addAction(QString());
  SetHint(printOther, "Anderen Text drucken#Stampare l'altro testo");
  actions_["PrintOther"] = printOther;
  connect(printOther, &QAction::triggered, this, [this] { PrintCatalogue(other_); });
  languageMenu_ = listMenu_->addMenu(QString());
  SetHint(languageMenu_->menuAction(), "&Sprache wechseln#&Cambiare lingua");
  QAction* language = languageMenu_->addAction(QString());
  actions_["Language"] = language;
  connect(language, &QAction::triggered, this, &TWorktxtMask::SwitchTextLanguage);
  QAction* showAll = listMenu_->addAction(QString());
  SetHint(showAll, "Alle zeigen#Mostra tutti");
  actions_["ShowAll"] = showAll;
  connect(showAll, &QAction::triggered, lower_, &TTreeList::ExpandAll);

  editMenu_ = new QMenuBar(this);
  QAction* leave = editMenu_->addAction(QString());
  SetHint(leave, "&Beenden#&Fine");
  actions_["Leave"] = leave;
  connect(leave, &QAction::triggered, this, &TWorktxtMask::LeaveEditPage);
  QAction* save = editMenu_->addAction(QString());
  SetHint(save, "&Speichern#&Salvare");
  actions_["Save"] = save;
  connect(save, &QAction::triggered, this, [this] {
    // On a failed save the editor stays on the edit page with its fields unchanged.
    if (SaveRecord()) ShowListPage();
  });
  QAction* saveNew = editMenu_->addAction(QString());
  SetHint(saveNew, "Speichern&&Neu#Salvare&&Nuovo");
  actions_["SaveNew"] = saveNew;
  connect(saveNew, &QAction::triggered, this, &TWorktxtMask::SaveAndNew);
  QMenu* editFunctions = editMenu_->addMenu(QString());
  SetHint(editFunctions->menuAction(), "&Funktionen#Fu&nzioni");
  actions_["EditFunctions"] = editFunctions->menuAction();
  QMenu* copyText = editFunctions->addMenu(QString());
  SetHint(copyText->menuAction(), "Text &kopieren#&Copiare testo");
  connect(AddAction(copyText, "CopyOwn", "Aus &anderem Text#Da &altro testo"), &QAction::triggered,
          this, [this] { CopyTextsFrom(false); });
  connect(AddAction(copyText, "CopyUpper", "Aus &obiger Preiliste#Da elenco prezzi &superiore"),
          &QAction::triggered, this, [this] { CopyTextsFrom(true); });
  QAction* previous = editMenu_->addAction(QString());
  SetHint(previous, "&vorherige Pos.#Voce pr&ecedente");
  actions_["Previous"] = previous;
  connect(previous, &QAction::triggered, this, [this] { MoveToNeighbour(false); });
  QAction* next = editMenu_->addAction(QString());
  SetHint(next, "&nächste Pos.#Voce s&uccessiva");
  actions_["Next"] = next;
  connect(next, &QAction::triggered, this, [this] { MoveToNeighbour(true); });
}

// The entry names the language a switch would move to: while the text language is German it reads
// "Italienisch", otherwise "Deutsch".
void TWorktxtMask::RelabelLanguageEntry() {
  const bool german = Languages().textLanguage == Language::German;
  Action("Language")
      ->setText(QString::fromStdString(german ? UiText("&Italienisch", "&Italiano")
                                              : UiText("&Deutsch", "&Tedesco")));
}

// Called once per opening. The new editing session and the reset refusedTakeOver_ and
// duplicatesChecked_ make LoadLists ask about taking over, and check for duplicates, once again.
void TWorktxtMask::Prepare(const std::string& name, TextKind kind) {
  name_ = name;
  edited_ = kind;
  editing_ = std::make_unique<texts::CatalogueEditing>(*context_.texts, kind, ui_,
                                                       context_.editingForbidden);
  refusedTakeOver_ = false;
  duplicatesChecked_ = false;
  const bool special = kind == TextKind::kSpecial;
  SetHint(this,
          QString::fromStdString(
              std::string(special ? "Bearbeitung der Sonderposizionen "
                                  : "Bearbeitung der Standardtexte ") +
              name + "#" +
              (special ? "Modifica dei testi speciali " : "Modifica dei testi standard ") + name));
  // The text language is set before TranslateForm and RelabelLanguageEntry run, so the form and
  // the language entry already match it.
  if (GetKeyFormat() == "5  SA1sN2sN2sN4sN3") Languages().textLanguage = Language::Italian;
  TranslateForm(this, Languages().uiLanguage);
  RelabelLanguageEntry();
  // Imports and "Reload" show only for standard texts, while "ShowAll" works only for special
  // positions.
  const bool standard = kind == TextKind::kStandard;
  Action("TaggedImport")->setVisible(standard);
  Action("ReferencePrices")->setVisible(standard);
  Action("NewPrices")->setVisible(standard);
  Action("Reload")->setVisible(standard);
  Action("ShowAll")->setEnabled(kind == TextKind::kSpecial);
  // euro_ decides which price field is editable: a euro archive locks the lire field, otherwise
  // the euro field is locked.
  euro_ = context_.texts->EuroOf(kind);
  // Each opening starts with no other archive: one empty tab, an empty upper list, and the actions
  // that need it hidden.
  other_ = TextKind::kNone;
  while (tabs_->count() > 0) tabs_->removeTab(0);
  tabs_->addTab(QString());
  upper_->Rows().Clear();
  Action("CopyUpper")->setVisible(false);
  Action("GroupImport")->setVisible(false);
  Action("PrintOther")->setVisible(false);
  // The print and revaluation entries are enabled only when the program supplied their callbacks.
  Action("Print")->setEnabled(static_cast<bool>(context_.printCatalogue));
  Action("Revision")->setEnabled(static_cast<bool>(context_.revalueSpecialPrices));
  Action("PrintOther")->setEnabled(static_cast<bool>(context_.printCatalogue));
  priceLire_->setReadOnly(euro_);
  priceEuro_->setReadOnly(!euro_);
  unitGerman_->clear();
  unitItalian_->clear();
  // The unit combos are refilled on each opening. A failed read shows an error only when a program
  // folder is set; with an empty folder the combos simply stay empty.
  if (auto units = texts::ReadUnitsFile(context_.programFolder / "masse")) {
    AddUnits({.unitGerman = unitGerman_, .unitItalian = unitItalian_}, units->german,
             units->italian);
  } else if (!context_.programFolder.empty()) {
    ui_.ShowError(
        UiText("Fehler beim Lesen der Maße", "Errore durante la lettura delle unità di misura"));
  }
  ShowListPage();
}

// The 500 ms timer fires inside the modal loop that exec() starts, so LoadLists runs only after
// the window is on screen.
void TWorktxtMask::ShowEditor(const std::string& name, TextKind kind) {
  Prepare(name, kind);
  // The window paints before the potentially long list build.
  QTimer::singleShot(500, this, &TWorktxtMask::LoadLists);
  exec();
}

// The standard texts are built lazily; special positions are built in full.
void TWorktxtMask::LoadLists() {
  lower_->Rows().Clear();
  if (edited_ == TextKind::kStandard) {
    texts::BuildLazyCatalogueTree(lower_->Rows(), *context_.texts, edited_);
  } else {
    texts::BuildCatalogueTree(lower_->Rows(), *context_.texts, edited_);
  }
  // After a language switch has requested it, the upper list is rebuilt once as well.
  if (languageReload_) {
    languageReload_ = false;
    LoadUpper();
  }
  // A read-only archive prompts once per opening. Yes takes the archive over unless editing is
  // forbidden by configuration, in which case only a notice is shown. No is remembered until the
  // next Prepare.
  if (!Writable() && !refusedTakeOver_) {
    if (ui_.Confirm(UiText(texts::InUseResetQuestion()), false)) {
      if (context_.editingForbidden) {
        ui_.ShowInformation(UiText(texts::ForbiddenEditMessage()));
      } else {
        context_.texts->TakeOver(edited_);
      }
    } else {
      refusedTakeOver_ = true;
    }
  }
  // Codes the archive holds twice show only one of their texts: they are
  // reported once per opening, and their repair offered where the archive
  // may be changed; a repaired archive is listed again.
  if (!duplicatesChecked_) {
    // The flag is set before the recursive reload, so the nested LoadLists skips this block and
    // the recursion stops after one level.
    duplicatesChecked_ = true;
    if (context_.texts->CheckDuplicates(edited_) == store::TTextDB::DuplicateCheck::kRepaired) {
      LoadLists();
    }
  }
}

// With no other archive the upper list stays empty; the second standard archive is built lazily,
// like the edited standard texts.
void TWorktxtMask::LoadUpper() {
  upper_->Rows().Clear();
  if (other_ == TextKind::kNone) return;
  if (other_ == TextKind::kStandardSecond) {
    texts::BuildLazyCatalogueTree(upper_->Rows(), *context_.texts, other_);
  } else {
    texts::BuildCatalogueTree(upper_->Rows(), *context_.texts, other_);
  }
}

// False before the first Prepare and after Quit, when there is no editing session.
bool TWorktxtMask::Writable() { return editing_ && editing_->MayChange(); }

bool TWorktxtMask::OnEditPage() const { return pages_->currentIndex() == 1; }

// Returning to the list also clears the field mode and the first status panel, and gives the lower
// list the focus so its keys work at once.
void TWorktxtMask::ShowListPage() {
  pages_->setCurrentIndex(0);
  listMenu_->setVisible(true);
  editMenu_->setVisible(false);
  FieldRegistry::Instance().SetMode(this, FieldMode::kNone);
  StatusPanels()->SetPanelText(0, QString());
  lower_->setFocus();
}

void TWorktxtMask::Save() {
  // F12 saves only on the edit page and never for an entry opened only for viewing.
  if (OnEditPage() && !viewOnly_ && SaveRecord()) ShowListPage();
}

// Esc steps back one level: from the edit page to the list, and from the list page out of the
// editor.
void TWorktxtMask::reject() {
  if (OnEditPage()) {
    LeaveEditPage();
  } else {
    Quit();
  }
}

// The edited standard texts (both tables) and the special positions stay open while a project is
// open. editing_ is reset before done() so closeEvent no longer ignores the close.
void TWorktxtMask::Quit() {
  texts::CloseOtherArchives(*context_.texts);
  other_ = TextKind::kNone;
  if (!context_.projectOpen) {
    context_.texts->Close(TextKind::kStandard, store::TextTable::kItalian);
    context_.texts->Close(TextKind::kStandard);
    context_.texts->Close(TextKind::kSpecial);
  }
  editing_.reset();
  done(QDialog::Accepted);
}

// A close is ignored while an editing session exists; after Quit has reset it, closing goes
// through.
void TWorktxtMask::closeEvent(QCloseEvent* event) {
  // Only "Beenden" closes the editor.
  if (editing_) event->ignore();
}

void TWorktxtMask::showEvent(QShowEvent* event) {
  TMaskDialog::showEvent(event);
  // Without a place among the registered windows ("troppe forme") the
  // editor cannot follow the entry rules: it closes at once.
  if (!FieldRegistry::Instance().IsRegistered(this)) {
    // The zero-delay timer lets the show finish before Quit ends the dialog.
    QTimer::singleShot(0, this, &TWorktxtMask::Quit);
  }
}

void TWorktxtMask::hideEvent(QHideEvent* event) {
  // The rows are dropped on hiding so a later showing starts empty until LoadLists rebuilds them.
  lower_->Rows().Clear();
  upper_->Rows().Clear();
  TMaskDialog::hideEvent(event);
}

}  // namespace valmor
