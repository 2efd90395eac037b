#pragma once
// The main window: menus of every part of the program, the project
// information panel, the (for now hidden) project tree and the three-panel
// status bar. It owns the application state and the user-interface
// settings, runs the start-up steps when it is first shown, and closes only
// through "Beenden" or a failed start.
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/interaction/forwarding_interaction.h"
#include "platform/profile/profile_file.h"
#include "platform/profile/user_settings.h"
#include "platform/widgets/qt_interaction.h"
#include "platform/widgets/status_panels.h"
#include "estimate/position_search.h"
#include "estimate/source_project_checks.h"
#include "reports/price_list_options.h"
#include "reports/ui/cost_estimate_mask.h"
#include "shell/app_state.h"
#include "shell/description.h"
#include "shell/node_dispatch.h"
#include "shell/project_opening.h"
#include "shell/project_tree.h"
#include "shell/ui/project_browser_view.h"
#include "shell/ui_settings.h"

class QAction;
class QActionGroup;
class QMenu;

namespace valmor {
class TWorktxtMask;
struct TStatementPrintProject;
namespace shell {
class StoreSet;
class StoreProjectStores;
}  // namespace shell
namespace estimate {
struct TListPrinting;
struct TListSource;
class TSucheMask;
class TSourceMask;
}  // namespace estimate

class TValmorMask : public QMainWindow {
  Q_OBJECT
 public:
  // Where the program finds itself and the user's folders.
  struct Environment {
    std::filesystem::path programFolder;     // folder of the program file
    std::filesystem::path userSettingsFile;  // the per-user settings store
    std::string homeFolder;
    std::string tempFolder;
    std::string documentsFolder;  // the user's documents (fixed-folders mode)
  };
  // The environment of the running program.
  static Environment DefaultEnvironment(const std::filesystem::path& programFolder);

  explicit TValmorMask(Environment environment, QWidget* parent = nullptr);
  ~TValmorMask() override;

  // Runs the folder dialog; true when it was closed with OK. Replaceable,
  // so that start-up can run without a person at the screen.
  using FolderDialogRunner = std::function<bool(TValmorMask& window)>;
  void SetFolderDialogRunner(FolderDialogRunner runner) { folderDialog_ = std::move(runner); }
  // Initialises the database engine (start-up step 10); false stops the
  // program. By default it starts the engine of the program's stores.
  void SetEngineInitialiser(std::function<bool()> init) { engineInit_ = std::move(init); }

  // The start-up steps; run once, when the window is first shown.
  void RunStartUp();
  bool StartedUp() const { return startedUp_; }

  // Menu items and menus by component name ("NeuProj", "Drucken", ...).
  QAction* Item(const char* name) const;
  // What the status bar says while `action` is highlighted: why it is
  // disabled, or nothing.
  TextPair DisabledReason(const QAction* action) const;
  const shell::AppState& State() const { return state_; }
  const shell::UiSettings& Settings() const { return ui_; }
  TStatusPanels* StatusPanels() const { return status_; }
  QTimer* FolderCheckTimer() const { return timerVerzeichnisse_; }
  ProfileFile& SettingsFile() { return *valmorIni_; }
  UserSettings& UserStore() { return *userSettings_; }

  // Relabels the window in the dialogue language (menus, panel, currency).
  void Relabel();

  // Menu commands.
  void Laufwerke1Click();  // folder dialog
  void FineClick();        // end the program
  // The system asks the program to end (a signal): dialogs waiting for the
  // user are closed as with Esc, then the program ends as through the menu.
  void EndOnRequest();
  void Deutsch1Click();  // dialogue language
  void GrosseSchriftClick();
  void Schrifteinstellen1Click();
  void Hintergrundfarbeeinstellen1Click();
  void Noschermo1600Click();
  void ValutaClick();
  void SetTitleLanguage(TitleLanguage title);
  void Soprimi00finaliClick();
  void AboutClick(bool checkUpgrade);
  // Text menu: choose and edit a catalogue, or create one and edit it.
  void StandardtexteClick();
  void SonderpositionenClick();
  void NewArchiveClick(bool special);
  // The text archive editor on the archive open as standard texts (kind 0)
  // or special positions (kind 2).
  void OpenTextEditor(bool special, const std::string& name);

  // The state without a project: print and function menus off, text menu
  // on, information panel empty, tree hidden.
  void ApplyNoProjectState();

  // Opens the project or accounting folder (closing an open one first);
  // reports a failure and closes everything again. True when it opened.
  bool OpenProjectFolder(const std::string& folder);
  void CloseProjectClick();  // "Schliessen"
  // The three "Neu" commands, "Öffnen" and the general-data dialog
  // (valmor_mask_new_project.cpp).
  void NeuProjClick();
  void NeueAbrechnungClick();
  void AbrechnungOhneProjektClick();
  void OffnenClick();
  void AllgemeineDatenClick();
  // The description dialog on the record, saving into the accounting
  // folder; true when it was saved.
  bool EditDescription(bool archivesFixed);
  void ReindizierenClick();
  // "Projekt in Euro umrechnen" (project, closing the open project first)
  // and "Texte in Euro umrechnen" (a catalogue); valmor_mask_tools.cpp.
  void ToEuroClick(bool project);
  // "Variante löschen" and "Baufortschritt löschen" on the open project;
  // the tree is rebuilt after a deletion.
  void DeleteVariantClick();
  void DeleteStatementClick();
  // "Preisliste", "Verzeichnis der vorgesehenen Positionen",
  // "Leistungsverzeichnis": the dialog of the mode on the open project.
  void PriceListClick(PriceListMode mode);
  // The context the estimate report dialogs are made with.
  TStKstMask::Context EstimateReportContext();
  QDialog* PriceListMask(PriceListMode mode) const {
    return priceListMasks_[static_cast<int>(mode)];
  }
  // "Kostenberechnung": the cost estimate dialog on the open project.
  void Kostenberechung1Click();
  QDialog* CostEstimateMask() const { return costMask_; }
  // "Massenberechnung": the quantity calculation dialog on the open project.
  void Massenberechnung1Click();
  QDialog* QuantityMask() const { return quantityMask_; }
  // "Vergleichende Kostenberechnung": the comparison of two variants.
  void VarKostenClick();
  // "Leistungsverzeichnis laut Prov. BZ in Excel exportieren": the tender
  // workbook of a variant.
  void BillExportClick();
  QDialog* BillExportMask() const { return billExportMask_; }
  // "Vergleichende Kostenberechnung in Excel" and "Kostenvergleich in Excel":
  // the comparison workbooks filled from their models.
  void VarianteVergleichExcelClick();
  void PeriziaClick();
  QDialog* VergleichExcelMask() const { return vergleichExcelMask_; }
  QDialog* PeriziaMask() const { return periziaMask_; }
  // "Anlage C1 in Excel laut prov. BZ": the annex C1 offer form.
  void AnnexExportClick();
  QDialog* AnnexExportMask() const { return annexExportMask_; }
  QDialog* ComparisonMask() const { return comparisonMask_; }
  void Mabuch1Click();
  // "Liste der Regiearbeiten" (kind 0) and "Liste der Mieten und
  // Lieferungen" (kind 1): the list printout of the open project.
  // A statement and list given open the dialog on that list (the list
  // editor's printout).
  void PrintListsClick(int kind, int statement = 0, int list = 0);
  void Sal1Click();
  // "Buchhaltungsregister" and its summary on the open project; each
  // dialog keeps its options while the project stays open.
  void Register1Click();
  void Somma1Click();
  void NeuePreise1Click();         // "Neue Preise": the new-prices minute
  void DokumentAusfuellenClick();  // "Dokument ausfüllen": a template filled for a variant
  void ExpTxtClick();  // "Varianten als Textdatei exportieren/importieren"
  QDialog* NewPricesMask() const { return newPricesMask_; }
  QDialog* DocumentFillMask() const { return documentFillMask_; }
  QDialog* RegisterMask() const { return registerMask_; }
  QDialog* SummaryMask() const { return summaryMask_; }
  QDialog* BookPrintMask() const { return bookPrintMask_; }
  // The position search on the open project (slot 0); the source project of
  // an import (slot 1) is refused while none is open. The window is made on
  // first use and kept; closing a project makes it forget its list.
  estimate::TPickedPosition PickPosition(const estimate::TSearchRequest& request);
  estimate::TSucheMask* SearchMask();
  // The source window of the editors, made once per project.
  estimate::TSourceMask* SourceMask();
  // Picks, opens and checks the source project of an import from another
  // project; empty when the user cancelled the picker.
  std::optional<estimate::ProjectArchives> OpenImportSource(QWidget* parent);
  void CloseImportSource();
  // A recent-projects entry: a folder, or a name in the projects folder.
  void OpenRecentEntry(const std::string& entry);
  // Rebuilds the project tree from the stores.
  void RebuildTree();
  // What a double-click or Enter on the node with `code` does.
  void DispatchNode(const std::string& code);
  // The tree's nodes as data, for checks: caption and code per item.
  QTreeWidget* ProjectTree() const { return projStruct_; }
  const shell::Description& Record() const { return record_; }
  // Replaces the description dialog of the opening (tests).
  void SetDescriptionEditor(std::function<bool()> editor) {
    session_->editDescription = std::move(editor);
  }
  // Replaces the percentages dialog of a variant; true when saved (tests).
  void SetPercentagesEditor(std::function<bool(int variant)> editor) {
    editPercentages_ = std::move(editor);
  }
  // Replaces the interaction of the project commands (tests).
  void SetProjectInteraction(Interaction& ui) { projectUi_.SetTarget(ui); }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // The open project's stores and folders as the accounting printouts read them.
  TStatementPrintProject AccountingPrintProject();
  void BuildMenus();
  void BuildPanels();
  QMenu* AddMenu(QMenu* parent, const char* name, const char* hint);
  QAction* AddItem(QMenu* menu, const char* name, const char* hint);
  // An item whose window comes with a later part of the program: present,
  // disabled, and telling so in the status bar.
  QAction* AddPendingItem(QMenu* menu, const char* name, const char* hint);
  void SetItemEnabled(const char* name, bool enabled);
  // Disables the item for good and names the reason in the status bar.
  void DisableItemFor(const char* name, const TextPair& reason);
  void FillRecentProjects();
  void ProjektMenuOpens();
  void DruckenMenuOpens();
  void WahrungMenuOpens();
  void RecaptionCurrency();
  void ApplyLook();
  void ApplyProjectOpenState();
  void ShowProjectInformation();
  void RunNodeCommand(const shell::NodeCommand& command);
  void DescriptionNodeChosen();
  // Creates a folder of one of the three kinds and opens it.
  enum class NewFolderKind { OwnAccounting, LinkedAccounting, AccountingOnly };
  void CreateAndOpen(NewFolderKind kind);
  TProjectBrowser::Places BrowserPlaces() const;
  // Opens the estimate editor for the variant, base price list and project
  // texts nodes; false for other nodes.
  bool OpenEstimateEditor(const shell::NodeCommand& command);
  // Opens the measurement-book editor for a book node.
  void OpenBookEditor(int book);
  // Opens the list editor for a daywork (daywork true) or rental list node.
  void OpenListEditor(int statement, int list, bool daywork);
  // The site events window ("U") and the payment certificate of a statement ("A s").
  void OpenSiteEvents();
  void OpenPaymentCertificate(int statement);
  // Where an editor's printed lists go: the working document, handed to the
  // print window over the editor that `editor` holds.
  estimate::TListPrinting EditorPrinting(QDialog* TValmorMask::*editor);
  bool eventFilter(QObject* watched, QEvent* event) override;
  void FolderCheckFires();
  void EndProgram();
  void AdoptFolders();
  bool RunFolderDialog();
  // Start-up steps 1 to 4; false when the program ends.
  bool FixConventionsAndFolders();
  // The texts folder of the catalogues' reader counts follows the folders.
  void AdoptTextsFolder();
  // Opens the chosen catalogue as the current one and edits it.
  void OpenAndEditArchive(bool special, const std::string& name);

  Environment env_;
  shell::AppState state_;
  shell::UiSettings ui_;
  std::unique_ptr<ProfileFile> valmorIni_;
  std::unique_ptr<UserSettings> userSettings_;
  QtInteraction interaction_;
  ForwardingInteraction projectUi_{interaction_};
  shell::Description record_;
  std::unique_ptr<shell::StoreSet> storeSet_;
  std::unique_ptr<shell::StoreProjectStores> stores_;
  std::unique_ptr<shell::ProjectSession> session_;
  std::function<bool(int variant)> editPercentages_;
  QDialog* workMask_ = nullptr;  // the estimate editor, made on first use for one project
  QDialog* msbuMask_ = nullptr;  // the measurement-book editor, likewise
  QDialog* regmMask_ = nullptr;  // the daywork and rental list editor, likewise
  QDialog* costMask_ = nullptr;  // the cost estimate dialog, likewise
  std::array<QDialog*, 3> priceListMasks_{};  // the price list dialog of each mode, likewise
  QDialog* quantityMask_ = nullptr;           // the quantity calculation dialog, likewise
  QDialog* comparisonMask_ = nullptr;         // the variant comparison dialog, likewise
  QDialog* billExportMask_ = nullptr;         // the tender workbook export, likewise
  QDialog* vergleichExcelMask_ = nullptr;     // the variant comparison workbook, likewise
  QDialog* periziaMask_ = nullptr;            // the cost comparison workbook, likewise
  QDialog* annexExportMask_ = nullptr;        // the annex C1 export, likewise
  QDialog* bookPrintMask_ = nullptr;          // the measurement-book printout dialog, likewise
  QDialog* registerMask_ = nullptr;           // the accounting register printout dialog, likewise
  QDialog* summaryMask_ = nullptr;            // the register summary printout dialog, likewise
  QDialog* newPricesMask_ = nullptr;          // the new-prices minute, made once per project
  QDialog* documentFillMask_ = nullptr;       // "Dokument ausfüllen", likewise
  std::unique_ptr<estimate::TListSource> costSource_;
  std::unique_ptr<estimate::TListSource> searchSource_;  // the position search's, slot 0
  estimate::TSucheMask* searchMask_ = nullptr;           // the position search, made once
  // The editors' source window; it lives with the editor that opened it last.
  QPointer<estimate::TSourceMask> sourceMask_;
  FolderDialogRunner folderDialog_;
  std::function<bool()> engineInit_;
  bool startedUp_ = false;

  TStatusPanels* status_ = nullptr;
  std::array<QLineEdit*, 5> info_{};
  QWidget* treePanel_ = nullptr;
  QTreeWidget* projStruct_ = nullptr;
  QMenu* wahrung_ = nullptr;
  QActionGroup* titleGroup_ = nullptr;
  std::array<QAction*, 10> recent_{};
  std::set<const QAction*> pending_;  // commands not available yet
  // Commands disabled for a reason the status bar names when highlighted.
  std::map<const QAction*, TextPair> disabledWhy_;
  QTimer* timerVerzeichnisse_ = nullptr;
  std::unique_ptr<TWorktxtMask> worktxt_;
};

}  // namespace valmor
