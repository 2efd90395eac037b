/*
 * Builds and runs the main window: menus, the project information panel, the project tree that
 * starts hidden, and the status bar. It also wires the store set, the project stores on top of it
 * and the project session, all using projectUi_ for their questions. Menu items are found by
 * object name, and whether they may be enabled is filtered through two records: pending_ (not
 * available yet) and disabledWhy_ (disabled with a reason). The status bar names either one while
 * such an item is highlighted. ApplyNoProjectState and the menu-open handlers switch items by
 * state_.projectOpen. The window closes only after EndProgram sets state_.mayClose.
 */
#include "shell/ui/valmor_mask.h"

#include "estimate/list_source.h"
#include "texts/ui/worktxt_mask.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/files/local_paths.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/toolkit_language.h"
#include "platform/widgets/translate_form.h"
#include "shell/disabled_reasons.h"
#include "shell/recent_projects.h"
#include "shell/store_project_stores.h"

namespace valmor {

namespace {
// The window's design size; the constructor resizes to it before adapting the form to the screen.
constexpr int kDesignWidth = 780;
constexpr int kDesignHeight = 540;
}  // namespace

// The values follow the field order of Environment: the given program folder, the user settings
// store, home, temp and documents folders.
TValmorMask::Environment TValmorMask::DefaultEnvironment(
    const std::filesystem::path& programFolder) {
  return {programFolder, UserSettingsPath(), files::HomeFolder(), files::TempFolder(),
          files::UserDocumentsFolder()};
}

// Order matters here: stores_ holds *storeSet_ and session_ holds *stores_, so each must be made
// after the one it refers to. BuildMenus may run before status_ exists because the hover lambda
// reads status_ only when a menu is hovered.
TValmorMask::TValmorMask(Environment environment, QWidget* parent)
    : QMainWindow(parent), env_(std::move(environment)) {
  setObjectName("TValmorMask");
  setWindowTitle("Valmor32");
  BuildMenus();
  BuildPanels();
  status_ = new TStatusPanels(this);
  setStatusBar(status_);
  interaction_.SetParent(this);
  interaction_.SetStatusPanels(status_);
  storeSet_ = std::make_unique<shell::StoreSet>(projectUi_);
  stores_ = std::make_unique<shell::StoreProjectStores>(*storeSet_);
  // The default engine initialiser; SetEngineInitialiser can replace it before start-up runs.
  engineInit_ = [this] { return storeSet_->StartEngine(); };
  session_ = std::unique_ptr<shell::ProjectSession>(
      new shell::ProjectSession{state_, record_, *stores_, projectUi_, env_.homeFolder, {}, false});
  // The session asks for the description through this call; SetDescriptionEditor replaces it.
  session_->editDescription = [this] { return EditDescription(false); };

  // A single-shot timer of 200 ms calling FolderCheckFires; it does nothing until something starts
  // it.
  timerVerzeichnisse_ = new QTimer(this);
  timerVerzeichnisse_->setObjectName("TimerVerzeichnisse");
  timerVerzeichnisse_->setSingleShot(true);
  timerVerzeichnisse_->setInterval(200);
  connect(timerVerzeichnisse_, &QTimer::timeout, this, &TValmorMask::FolderCheckFires);

  resize(kDesignWidth, kDesignHeight);
  AdaptFormToScreen(this, true, kDesignHeight, kDesignHeight + 160);
}

// Defined here rather than in the header, so the unique_ptr members whose types the header only
// forward-declares are destroyed where those types are complete.
TValmorMask::~TValmorMask() = default;

// A null parent makes a top-level menu on the menu bar. The menu's own action gets the same object
// name, so Item("Drucken") returns that action and enabling or disabling it switches the whole
// menu.
QMenu* TValmorMask::AddMenu(QMenu* parent, const char* name, const char* hint) {
  QMenu* menu = parent ? parent->addMenu(QString()) : menuBar()->addMenu(QString());
  menu->setObjectName(name);
  menu->menuAction()->setObjectName(name);
  SetHint(menu, hint);
  menu->setTitle(UiHint(QString::fromUtf8(hint)));
  // Status panel 0 shows the disabled reason of the hovered item, or an empty pair for an item
  // that has none.
  connect(menu, &QMenu::hovered, this,
          [this](QAction* action) { status_->SetPanelText(0, UiPair(DisabledReason(action))); });
  // A menu highlights no disabled item, so the mouse resting on one is
  // followed here to name why it is disabled.
  menu->installEventFilter(this);
  return menu;
}

QAction* TValmorMask::AddItem(QMenu* menu, const char* name, const char* hint) {
  QAction* action = menu->addAction(UiHint(QString::fromUtf8(hint)));
  action->setObjectName(name);
  SetHint(action, hint);
  return action;
}

// The item starts disabled and stays so: SetItemEnabled refuses to enable anything still in
// pending_.
QAction* TValmorMask::AddPendingItem(QMenu* menu, const char* name, const char* hint) {
  QAction* action = AddItem(menu, name, hint);
  action->setEnabled(false);
  pending_.insert(action);
  return action;
}

// Searches every QAction below the window, menu actions included, and returns the first match, so
// names must be unique to reach the intended item; nullptr when none matches.
QAction* TValmorMask::Item(const char* name) const {
  for (QAction* action : findChildren<QAction*>(QString::fromUtf8(name))) return action;
  return nullptr;
}

// Enabling is only a request. For example, SetItemEnabled("Sal1", true) leaves Sal1 disabled while
// it is in pending_ or has an entry in disabledWhy_; disabling always takes effect.
void TValmorMask::SetItemEnabled(const char* name, bool enabled) {
  if (QAction* action = Item(name)) {
    action->setEnabled(enabled && !pending_.contains(action) && !disabledWhy_.contains(action));
  }
}

// The stored reason also makes every later SetItemEnabled keep the item off, and the status bar
// shows the reason on hover.
void TValmorMask::DisableItemFor(const char* name, const TextPair& reason) {
  if (QAction* action = Item(name)) {
    disabledWhy_[action] = reason;
    action->setEnabled(false);
  }
}

// An explicit reason is reported before the pending notice; an item in neither record gives an
// empty pair.
TextPair TValmorMask::DisabledReason(const QAction* action) const {
  if (const auto it = disabledWhy_.find(action); it != disabledWhy_.end()) return it->second;
  if (pending_.contains(action)) return shell::NotYetAvailableReason();
  return {};
}

void TValmorMask::BuildMenus() {
  QMenu* projekt = AddMenu(nullptr, "Projekt1", "&Projekt#&Progetto");
  QMenu* neu = AddMenu(projekt, "Neu1", "&Neu ...#&Nuovo ...");
  connect(AddItem(neu, "NeuProj", "&Projekt mit Abrechnung#&Progetto e contabilità"),
          &QAction::triggered, this, &TValmorMask::NeuProjClick);
  connect(AddItem(neu, "NeueAbrechnungfrbestehendesProjekt1",
                  "Abrechnung für &bestehendes Projekt#Contabilità per progetto &esistente"),
          &QAction::triggered, this, &TValmorMask::NeueAbrechnungClick);
  connect(AddItem(neu, "AbrechnungohneProjekt1",
                  "Abrechnung &ohne Projekt#Contabilità &senza progetto"),
          &QAction::triggered, this, &TValmorMask::AbrechnungOhneProjektClick);
  connect(AddItem(projekt, "Offnen", "Ö&ffnen#&Aprire"), &QAction::triggered, this,
          &TValmorMask::OffnenClick);
  QAction* schliessen = AddItem(projekt, "Schliessen", "&Schließen#&Chiudere");
  schliessen->setEnabled(false);
  connect(schliessen, &QAction::triggered, this, &TValmorMask::CloseProjectClick);
  connect(AddItem(projekt, "Fine", "&Beenden#&Fine"), &QAction::triggered, this,
          &TValmorMask::FineClick);
  projekt->addSeparator();
  connect(AddItem(projekt, "allgemeineDaten",
                  "&Allgemeine Daten für die Beschreibung#Dati generali per la descrizione"),
          &QAction::triggered, this, &TValmorMask::AllgemeineDatenClick);
  connect(AddItem(projekt, "Laufwerke1",
                  "&Arbeitsverzeichnisse einstellen#Impostare cartelle di lavoro"),
          &QAction::triggered, this, &TValmorMask::Laufwerke1Click);
  connect(AddItem(projekt, "toeuro1", "Projekt in Euro umrechnen#Convertire progetto in Euro"),
          &QAction::triggered, this, [this] { ToEuroClick(true); });
  projekt->addSeparator();
  // The recent-project slots exist from the start but stay hidden until FillRecentProjects gives
  // them text.
  for (int i = 0; i < shell::kRecentCount; ++i) {
    const std::string name = "proj" + shell::RecentKey(i);
    recent_[i] = projekt->addAction(QString());
    recent_[i]->setObjectName(QString::fromStdString(name));
    recent_[i]->setVisible(false);
    // The entry is the caption without its first three characters, so each caption made by
    // RecentMenuCaption must put exactly three characters in front of the entry.
    connect(recent_[i], &QAction::triggered, this,
            [this, i] { OpenRecentEntry(recent_[i]->text().mid(3).toStdString()); });
  }
  // The close command and the recent list are refreshed each time the project menu opens, so they
  // reflect the state at that moment.
  connect(projekt, &QMenu::aboutToShow, this, &TValmorMask::ProjektMenuOpens);

  QMenu* testi = AddMenu(nullptr, "Testi", "&Text bearbeiten#Editare &testi");
  connect(AddItem(testi, "Standardtexte", "&Standardtexte#Testi &standard"), &QAction::triggered,
          this, &TValmorMask::StandardtexteClick);
  connect(AddItem(testi, "Sonderpositionen", "S&onderpositionen#Testi s&peciali"),
          &QAction::triggered, this, &TValmorMask::SonderpositionenClick);
  testi->addSeparator();
  connect(AddItem(testi, "newstnd", "Neue Standardtexte#Nuovi testi standard"), &QAction::triggered,
          this, [this] { NewArchiveClick(false); });
  connect(AddItem(testi, "newPS", "Neue Sonderpositionen#Nuovi testi speciali"),
          &QAction::triggered, this, [this] { NewArchiveClick(true); });
  testi->addSeparator();
  connect(AddItem(testi, "txttoeuro", "Texte in Euro umrechnen#Convertire testi in Euro"),
          &QAction::triggered, this, [this] { ToEuroClick(false); });

  QMenu* drucken = AddMenu(nullptr, "Drucken", "&Drucken#&Stampare");
  // A {nullptr, nullptr} pair marks a separator in the print menu.
  const std::pair<const char*, const char*> reports[] = {
      {"Preisliste", "&Preisliste#Elenco prezzi"},
      {"Verzeichnis", "&Verzeichnis der vorgesehenen Positionen#Elenco delle &voci"},
      {"Leistung", "&Leistungsverzeichnis#Elenco &prestazioni"},
      {"Leistungsverzeichnis1",
       "Leistungsverzeichnis laut Prov. BZ in Excel exportieren#Esportare l'elenco prestazioni "
       "in Excel secondo prov. BZ"},
      {"LeistungsverzeichnisinExcelexportieren1",
       "Leistungsverzeichnis in Excel exportieren#Esportare l'elenco prestazioni in Excel"},
      {"Massenberechnung1", "&Massenberechnung#Computo &metrico"},
      {"Kostenberechung1", "&Kostenberechnung#&Stima dei lavori"},
      {"VarKosten", "&Vergleichende Kostenberechnung#Stima dei lavori &comparativa"},
      {"VarianteVergleichExcel",
       "Vergleichende Kostenberechnung in Excel#Stima dei lavori comparativa in Excel"},
      {"Beilage1", "Anlage C1 in Excel laut prov. BZ#Allegato C1 in Excel secondo prov. BZ"},
      {nullptr, nullptr},
      {"PrtStandardtexte", "Standardtexte#Testi standard"},
      {"PrtSonderpositionen", "Sonderpositionen#Testi speciali"},
      {"PrtProjekttexte", "Projekttexte#Testi progetto"},
      {nullptr, nullptr},
      {"Mabuch1", "Maßbuch#Libretto delle misure"},
      {"Regie1", "Liste der Regiearbeiten#Liste dei lavori in economia"},
      {"Mieten1", "Liste der Mieten und Lieferungen#Liste dei noli e delle provviste"},
      {"Sal1", "Baufortschritte#Stati avanzamento lavori"},
      {"register1", "Buchhaltungsregister#Registro di contabilità"},
      {"somma1", "Buchhaltungsregister: Zusammenfassung#Registro di contabilità: sommario"},
      {"NeuePreise1", "Neue Preise#Nuovi prezzi"},
      {"perizia", "Kostenvergleich in Excel#Perizia in Excel"},
      {"exptxt",
       "Varianten als Textdatei exportieren/importieren#Esportare/importare varianti come file "
       "testo"},
      {"Dokumentausfllen", "Dokument ausfüllen#Compilare documento"},
  };
  for (const auto& [name, hint] : reports) {
    if (name == nullptr) {
      drucken->addSeparator();
    } else {
      // Every report starts out pending, hence disabled.
      AddPendingItem(drucken, name, hint);
    }
  }
  // The reports that are ready (enabled while a project is open).
  for (const char* ready :
       {"Preisliste", "Verzeichnis", "Leistung", "Leistungsverzeichnis1", "Kostenberechung1",
        "Massenberechnung1", "VarKosten", "Mabuch1", "Regie1", "Mieten1", "Sal1", "register1",
        "somma1", "NeuePreise1", "Dokumentausfllen", "VarianteVergleichExcel", "perizia", "exptxt",
        "Beilage1"}) {
    // Leaving pending_ does not enable an item; it only lets SetItemEnabled enable it later. The
    // reports not named in this list (the three text printouts and
    // "LeistungsverzeichnisinExcelexportieren1") stay pending and keep reporting that they are not
    // yet available.
    pending_.erase(Item(ready));
  }
  connect(Item("Preisliste"), &QAction::triggered, this,
          [this] { PriceListClick(PriceListMode::kPriceList); });
  connect(Item("Verzeichnis"), &QAction::triggered, this,
          [this] { PriceListClick(PriceListMode::kPlanned); });
  connect(Item("Leistung"), &QAction::triggered, this,
          [this] { PriceListClick(PriceListMode::kBill); });
  connect(Item("Leistungsverzeichnis1"), &QAction::triggered, this,
          &TValmorMask::BillExportClick);
  connect(Item("VarianteVergleichExcel"), &QAction::triggered, this,
          &TValmorMask::VarianteVergleichExcelClick);
  connect(Item("perizia"), &QAction::triggered, this, &TValmorMask::PeriziaClick);
  connect(Item("Beilage1"), &QAction::triggered, this, &TValmorMask::AnnexExportClick);
  connect(Item("Kostenberechung1"), &QAction::triggered, this, &TValmorMask::Kostenberechung1Click);
  connect(Item("Massenberechnung1"), &QAction::triggered, this,
          &TValmorMask::Massenberechnung1Click);
  connect(Item("VarKosten"), &QAction::triggered, this, &TValmorMask::VarKostenClick);
  connect(Item("Mabuch1"), &QAction::triggered, this, &TValmorMask::Mabuch1Click);
  // Kind 0 is the daywork list and kind 1 the rental and supply list.
  connect(Item("Regie1"), &QAction::triggered, this, [this] { PrintListsClick(0); });
  connect(Item("Mieten1"), &QAction::triggered, this, [this] { PrintListsClick(1); });
  connect(Item("Sal1"), &QAction::triggered, this, &TValmorMask::Sal1Click);
  connect(Item("register1"), &QAction::triggered, this, &TValmorMask::Register1Click);
  connect(Item("somma1"), &QAction::triggered, this, &TValmorMask::Somma1Click);
  connect(Item("NeuePreise1"), &QAction::triggered, this, &TValmorMask::NeuePreise1Click);
  connect(Item("Dokumentausfllen"), &QAction::triggered, this,
          &TValmorMask::DokumentAusfuellenClick);
  connect(Item("exptxt"), &QAction::triggered, this, &TValmorMask::ExpTxtClick);
  drucken->addSeparator();
  // A QActionGroup is exclusive by default, so checking one title language unchecks the other two.
  titleGroup_ = new QActionGroup(this);
  const std::tuple<const char*, const char*, TitleLanguage> titles[] = {
      {"titbilingue", "Titelblatt zweisprachig drucken#Stampare frontespizio bilingue",
       TitleLanguage::Bilingual},
      {"titsolotedesco", "Titelblatt nur auf Deutsch drucken#Stampare frontespizio solo ITedesco",
       TitleLanguage::GermanOnly},
      {"titsoloitaliano",
       "Titelblatt nur auf Italienisch drucken#Stampare frontespizio solo Italiano",
       TitleLanguage::ItalianOnly},
  };
  for (const auto& [name, hint, title] : titles) {
    QAction* action = AddItem(drucken, name, hint);
    action->setCheckable(true);
    titleGroup_->addAction(action);
    connect(action, &QAction::triggered, this, [this, t = title] { SetTitleLanguage(t); });
  }
  QAction* zeros = AddItem(drucken, "Soprimi00finali",
                           "Nullen am Ende der Kodes nicht drucken#Sopprimere gli zeri finali "
                           "nei codici");
  zeros->setCheckable(true);
  connect(zeros, &QAction::triggered, this, &TValmorMask::Soprimi00finaliClick);
  connect(drucken, &QMenu::aboutToShow, this, &TValmorMask::DruckenMenuOpens);

  // The print menu starts disabled, like the functions menu below.
  drucken->menuAction()->setEnabled(false);

  QMenu* funktionen = AddMenu(nullptr, "Funktionen", "Funktionen#Funzioni");
  funktionen->menuAction()->setEnabled(false);
  connect(AddItem(funktionen, "Varianteloschen", "Variante löschen#Cancellare una variante"),
          &QAction::triggered, this, &TValmorMask::DeleteVariantClick);
  connect(AddItem(funktionen, "massbuchloschen", "Baufortschritt löschen#Cancellare una S.A.L."),
          &QAction::triggered, this, &TValmorMask::DeleteStatementClick);
  connect(AddItem(funktionen, "Reindizieren", "Reindizieren#Ricreare indici"), &QAction::triggered,
          this, &TValmorMask::ReindizierenClick);

  QMenu* sprache = AddMenu(nullptr, "Sprache", "Dialog&sprache#&Lingua dialoghi");
  connect(AddItem(sprache, "Deutsch1", "&Italienisch#&Tedesco"), &QAction::triggered, this,
          &TValmorMask::Deutsch1Click);
  QAction* large = AddItem(sprache, "GrosseSchrift", "Große Schrift#Caratteri grandi");
  large->setCheckable(true);
  connect(large, &QAction::triggered, this, &TValmorMask::GrosseSchriftClick);
  QAction* no1600 =
      AddItem(sprache, "noschermo1600",
              "An Bildschirm mit 1600 Pixel nicht anpassen#Non adeguare a schermo con 1600 pixel");
  no1600->setCheckable(true);
  connect(no1600, &QAction::triggered, this, &TValmorMask::Noschermo1600Click);
  connect(AddItem(sprache, "Schrifteinstellen1", "Schrift einstellen#Scegliere il carattere"),
          &QAction::triggered, this, &TValmorMask::Schrifteinstellen1Click);
  connect(AddItem(sprache, "Hintergrundfarbeeinstellen1",
                  "Hintergrundfarbe einstellen#Scegliere il color di sfondo"),
          &QAction::triggered, this, &TValmorMask::Hintergrundfarbeeinstellen1Click);

  // The currency menu's caption carries the currency, so it has no hint.
  wahrung_ = menuBar()->addMenu(QString());
  wahrung_->setObjectName("Wahrung");
  wahrung_->menuAction()->setObjectName("Wahrung");
  QAction* valuta = wahrung_->addAction(QString());
  valuta->setObjectName("valuta");
  connect(valuta, &QAction::triggered, this, &TValmorMask::ValutaClick);
  connect(wahrung_, &QMenu::aboutToShow, this, &TValmorMask::WahrungMenuOpens);
  // Sets the currency menu's caption now; Relabel calls it again whenever the dialogue language
  // changes.
  RecaptionCurrency();

  // A bare action on the menu bar with a fixed caption and no hint, unlike the menus made through
  // AddMenu.
  QAction* upgrade = menuBar()->addAction("Check upgrade");
  upgrade->setObjectName("Checkupgrade");
  connect(upgrade, &QAction::triggered, this, [this] { AboutClick(true); });

  QMenu* hilfe = AddMenu(nullptr, "Hilfe", "Hilfe#Aiuto");
  connect(AddItem(hilfe, "About", "Über Win-Valmor 32 ...#&Informazioni su Win-Valmor 32 ..."),
          &QAction::triggered, this, [this] { AboutClick(false); });
}

void TValmorMask::BuildPanels() {
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);

  auto* info = new QFrame(central);
  info->setObjectName("InfoPanel");
  info->setFrameShape(QFrame::StyledPanel);
  auto* grid = new QGridLayout(info);
  const std::array<std::pair<const char*, const char*>, 5> rows = {{
      {"EdProjekt", "Projekt#Progetto"},
      {"EdOrt", "Ort#Luogo"},
      {"EdVom", "vom#del"},
      {"EdWahrung", "Währung#Valuta"},
      {"EdPath", "Path"},
  }};
  // Each row is a caption followed by a colon, next to a read-only field that also takes no focus,
  // so tabbing never stops on the information panel.
  for (int i = 0; i < 5; ++i) {
    auto* label = new QLabel(info);
    SetHint(label, rows[i].second);
    label->setText(UiHint(QString::fromUtf8(rows[i].second)) + u':');
    info_[i] = new QLineEdit(info);
    info_[i]->setObjectName(rows[i].first);
    info_[i]->setReadOnly(true);
    info_[i]->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(label, i, 0);
    grid->addWidget(info_[i], i, 1);
  }
  layout->addWidget(info);

  treePanel_ = new QWidget(central);
  treePanel_->setObjectName("TreePanel");
  auto* treeLayout = new QVBoxLayout(treePanel_);
  treeLayout->setContentsMargins(0, 0, 0, 0);
  projStruct_ = new QTreeWidget(treePanel_);
  projStruct_->setObjectName("ProjStruct");
  projStruct_->setColumnCount(1);
  projStruct_->setHeaderLabels({"colName"});
  // Double-click does not expand a node. Instead, the code kept in column 0 under Qt::UserRole is
  // passed to DispatchNode, and an item without such data passes an empty code.
  projStruct_->setExpandsOnDoubleClick(false);
  projStruct_->installEventFilter(this);
  connect(projStruct_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    if (item) DispatchNode(item->data(0, Qt::UserRole).toString().toStdString());
  });
  SetHint(projStruct_, "Projekt: #Progetto: ");
  treeLayout->addWidget(projStruct_);
  layout->addWidget(treePanel_, 1);
  // The tree panel starts hidden; it is the second widget in the layout and takes the stretch
  // factor 1.
  treePanel_->hide();
  layout->addStretch();
  setCentralWidget(central);
}

// Item("Drucken") and Item("Funktionen") are the menus' own actions, named in AddMenu, so
// BuildMenus must have run before this. Report items go through SetItemEnabled, so a pending or
// reasoned item is never touched beyond staying off.
void TValmorMask::ApplyNoProjectState() {
  state_.projectOpen = false;
  Item("Drucken")->setEnabled(false);
  Item("Funktionen")->setEnabled(false);
  Item("Testi")->setEnabled(true);
  SetItemEnabled("Sonderpositionen", true);
  SetItemEnabled("Schliessen", false);
  for (const char* report : {"Preisliste", "Verzeichnis", "Leistung", "Leistungsverzeichnis1",
                             "Kostenberechung1", "Massenberechnung1", "VarKosten",
                             "VarianteVergleichExcel", "perizia", "Beilage1"})
    SetItemEnabled(report, false);
  SetItemEnabled("Mabuch1", false);
  SetItemEnabled("Regie1", false);
  SetItemEnabled("Mieten1", false);
  SetItemEnabled("Sal1", false);
  SetItemEnabled("register1", false);
  SetItemEnabled("somma1", false);
  SetItemEnabled("NeuePreise1", false);
  SetItemEnabled("Dokumentausfllen", false);
  for (QLineEdit* field : info_) field->clear();
  treePanel_->hide();
}

void TValmorMask::ProjektMenuOpens() {
  // Going through SetItemEnabled means a reason recorded for "Schliessen" still keeps it off while
  // a project is open.
  SetItemEnabled("Schliessen", state_.projectOpen);
  FillRecentProjects();
}

void TValmorMask::FillRecentProjects() {
  // Before the user settings are loaded, the recent slots keep whatever state they had.
  if (!userSettings_) return;
  const shell::RecentList list = shell::ReadRecentProjects(userSettings_->Options());
  for (int i = 0; i < shell::kRecentCount; ++i) {
    // Each slot is shown only when its list entry is non-empty. For example, entries only in slots
    // 0 and 1 show two items and hide the other eight.
    const bool used = !list[i].empty();
    recent_[i]->setVisible(used);
    if (used) recent_[i]->setText(QString::fromStdString(shell::RecentMenuCaption(i, list[i])));
  }
}

void TValmorMask::Relabel() {
  // The toolkit's own dialogs and buttons follow the dialogue language too.
  ApplyToolkitLanguage(CurrentUiLanguage());
  TranslateForm(this, CurrentUiLanguage());
  RecaptionCurrency();
  // The tree and the information panel depend on an open project, so they are rebuilt only then.
  if (state_.projectOpen) {
    RebuildTree();
    ShowProjectInformation();
  }
}

// Closing the window by any route other than EndProgram is ignored while mayClose is false.
void TValmorMask::closeEvent(QCloseEvent* event) {
  if (!state_.mayClose) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

// An open project is closed before the window itself closes.
void TValmorMask::FineClick() {
  if (state_.projectOpen) CloseProjectClick();
  EndProgram();
}

void TValmorMask::EndOnRequest() {
  // Each open dialog and menu is closed and its loop ends before the next
  // round; a dialog that refuses to close (a question it asks in turn is
  // closed too) does not keep the program from ending after a few rounds.
  static int rounds = 0;
  // A popup is closed before a modal dialog. The next round is posted through a zero-length timer
  // so the closed dialog's event loop can return first. Example: a modal dialog showing a question
  // takes three rounds: close the question, close the dialog, then find nothing and end.
  QWidget* waiting = QApplication::activePopupWidget();
  if (waiting == nullptr) waiting = QApplication::activeModalWidget();
  if (waiting != nullptr && rounds++ < 20) {
    waiting->close();
    QTimer::singleShot(0, this, [this] { EndOnRequest(); });
    return;
  }
  FineClick();
  QCoreApplication::quit();
}

void TValmorMask::EndProgram() {
  // Must come before close(), since closeEvent ignores the request while mayClose is false.
  state_.mayClose = true;
  close();
}

}  // namespace valmor
