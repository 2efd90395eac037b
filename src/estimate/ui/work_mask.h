#pragma once
// TWorkMask, the estimate editor: the positions of one variant (or of the
// base price list) as a tree with quantities, unit prices and totals, the
// catalogues from which positions are dropped onto it, and the calculation
// page on which one position's lines are edited with immediate evaluation.
//
// Pages: the work page (tabs of lists, menu MenuWork), the calculation
// page (menu MenuMassen) and the text page (menu MenuTesto); one is shown
// at a time. The details panel under the estimate list shows the focused
// position and, after "Bearbeiten", edits it in place with its own menu
// (MenuSotto). The calculation page and the panel drive their line lists
// with TLineEditor (line_editor.h). The window gathers input and shows
// results; the rules live in estimate/ (calculation_lines.h,
// clipboard_lines.h, numbered_lists.h, position_editing.h, position_list.h,
// position_recoding.h) and, for the catalogue texts, in texts/
// (catalogue_editing.h).
//
// Sources: work_mask.cpp (frame, work page, estimate list), work_mask_menu.cpp
// (MenuWork and the word search), work_mask_details.cpp (the details panel
// and its menu MenuSotto), work_mask_lists.cpp (safety and new-price
// lists), work_mask_codes.cpp (re-coding and copying), work_mask_calculation.cpp
// and work_mask_text_page.cpp (the two other pages).
#include <QDialog>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "estimate/list_source.h"
#include "estimate/numbered_lists.h"
#include "estimate/position_search.h"
#include "estimate/source_project_checks.h"
#include "estimate/ui/list_printing.h"
#include "platform/widgets/qt_interaction.h"
#include "platform/widgets/tree_list.h"
#include "texts/ui/text_entry_fields.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QMenuBar;
class QStackedWidget;
class QTabBar;
class QTextEdit;

namespace valmor {
class LoadingInteraction;
class TEntryField;
class TStatusPanels;
class TTreeList;
class TTreeNode;
class ProfileFile;
class TSucheTextMask;
class TSucheTMask;
namespace store {
class TMsbuDB;
}
namespace texts {
class CatalogueEditing;
}
}  // namespace valmor

namespace valmor::estimate {

class TCalculationView;
class TLineEditor;
class TSourceMask;

// What the editor works on: the open project's stores and settings.
struct TWorkContext {
  store::TMassenDB& massen;
  store::TTextDB& texts;
  std::string projectCode;
  bool euro = true;                     // the project's prices are in euro
  bool specialPositions = false;        // the project uses special positions
  ProfileFile* description = nullptr;   // "beschr.ini", for the percentages
  store::TMsbuDB* msbu = nullptr;       // keeps the new prices; null: none shown
  std::filesystem::path programFolder;  // holds the units file "masse"
  std::string standardName;             // archive names, for the word search's titles
  std::string specialName;
  // Opens the text archive editor on the special positions (main window).
  std::function<void()> editSpecialPositions;
  // Where "Liste drucken" writes the list and the print window it goes to.
  TListPrinting printing;
  std::filesystem::path projectFolder;  // where the list exports are saved
  // The position search (main window); without one the calculations of
  // another position cannot be taken over.
  std::function<TPickedPosition(const TSearchRequest&)> pickPosition;
  // The source window "&Drag && drop" opens beside the editor (main
  // window); without one the entry is disabled.
  TSourceMask* sourceWindow = nullptr;
  // Picks and opens the source project of an import from another project
  // and checks it (main window); empty when the user cancelled. Without
  // one that import is not offered.
  std::function<std::optional<ProjectArchives>()> openSourceProject;
  std::function<void()> closeSourceProject;
};

// Tabs of the work page, counted as if the special-positions tab were
// always there.
enum WorkTab {
  kTabVariant = 0,
  kTabProjectTexts,
  kTabStandard,
  kTabSpecial,
  kTabSafety,
  kTabNewPrices
};

// Pages of the editor.
enum WorkPage { kPageWork = 0, kPageCalculation, kPageText };

class TWorkMask : public QDialog {
  Q_OBJECT

 public:
  explicit TWorkMask(TWorkContext context, QWidget* parent = nullptr);
  ~TWorkMask() override;

  // Shows the editor for a variant (0, 1..24, or 25 the base price list);
  // `projectTexts` starts on the project-texts tab. The lists are filled
  // right after the window shows.
  void OpenVariant(int variant, bool projectTexts = false);
  // Fills the estimate list now (what the timer after showing does).
  void FillLists();
  LoadingInteraction& LoadingUi() const { return *loadingUi_; }
  int Variant() const { return variant_; }

  // --- Work page
  TTreeList* EstimateList() const { return listMassen_; }
  TTreeList* ProjectTextsList() const { return listText_; }
  TTreeList* StandardTextsList() const { return listStnd_; }
  TTreeList* SafetyList() const { return listSic_; }
  TTreeList* NewPricesList() const { return listNp_; }
  TTreeList* SpecialList() const { return listSp_; }
  QTabBar* Tabs() const { return tabs_; }
  QString FooterTotal() const;
  // Inserts positions for the catalogue rows (kind "P"), as a drop does.
  void InsertRows(const std::vector<const TTreeNode*>& rows, store::TextKind kind);
  // Deletes the selected positions after asking.
  void DeleteSelected();
  void ShowDetails(bool show);
  // "Aus anderer Variante importieren", "Aus anderer Massenberechung
  // importieren": the position import; the lists are filled again after it.
  void ImportPositions(bool fromProject);
  // "Aus Maß&buch importieren" and "&Verwendete Standardtexte als
  // Projekttexte übernehmen".
  void ImportFromMeasurementBook();
  void TakeOverTexts();

  // --- Details panel
  // "Bearbeiten": makes the panel editable for the focused position (a beep
  // on other rows); the list and the tab bar are disabled and MenuSotto is
  // shown until the panel is saved or left.
  void EditDetails();
  bool DetailsEditing() const { return detailsEditing_; }
  // "Speichern" (F12): writes the panel's position; false (panel stays
  // editable) when the price or a calculation line fails.
  bool SaveDetails();
  // "Beenden" (Esc): leaves the edit mode, asking about unsaved changes.
  void LeaveDetails();
  TLineEditor* DetailLines() const { return detailLines_; }
  // The panel's lines while it is not edited.
  TCalculationView* DetailView() const { return detailView_; }
  TEntryField* DetailPriceField() const { return detailPrice_; }
  TEntryField* DetailTotalField() const { return detailTotal_; }
  void SetDetailsCopyMode(bool on);
  // "Berechnungen aus anderer Position übernehmen" (`append` false) and
  // "... anhängen": the position search on a copy of the estimate list, the
  // variant free, positions only; the picked position's lines go into the
  // calculation page's lines or, with `details`, the details panel's.
  // False when nothing was picked or the position cannot be read.
  bool TakeOverCalculation(bool append, bool details);
  // Shows a tab by its index counted as if the special positions were there.
  void ShowTab(int tab);
  // "Liste drucken": the list of the current tab with every row or with the
  // positions only, after asking; refused on the standard texts.
  void PrintList(bool positionsOnly);
  // "Liste in Excel exportieren" and its STR form, for the current tab.
  void ExportList(bool forStr);

  // --- Codes
  // Asks for a new code with the code dialog; its storage form or "".
  // Replaceable (tests).
  using CodeAsker = std::function<std::string(const std::string& currentCode)>;
  void SetCodeAsker(CodeAsker asker) { askCode_ = std::move(asker); }
  // "Kode ändern" and "Kopie mit anderem Kode" on the focused estimate row.
  void ChangeCodeOfFocused();
  void CopyFocusedWithCode();

  // --- Safety and new-price lists
  // "In Neue Preise einfügen" for rows of a catalogue list.
  void AddToNewPrices(const std::vector<TTreeNode*>& rows);
  // Edits of the number (column 0) and price (column 4) cells.
  void NumberedCellEdited(TTreeList* list, TTreeNode* node, int column, TEditOutcome* outcome);
  void RemoveFocusedNumbered(TTreeList* list);
  void ActivateSafetyRow(TTreeNode* node);
  void EditSafetyCalculation(TTreeNode* node);

  // --- Word search
  void ShowWordSearch();
  TSucheTextMask* WordSearch() const { return wordSearch_.get(); }

  // --- Text page
  // "Text bearbeiten" on an estimate row: its catalogue text, or a new
  // project text for a code no archive holds.
  void EditTextOfRow(TTreeNode* node);
  // Opens the catalogue text of `code` (held in `kind`; kNone: the archive
  // holding it) on the text page; `isNew` for a new text. False (with a
  // beep) when no archive holds an existing text.
  bool OpenText(const std::string& code, store::TextKind kind, bool isNew = false);
  bool TextShown() const;
  bool SaveText();   // "Speichern"
  void LeaveText();  // "Beenden", asking about changes
  void StepText(int direction);
  QLineEdit* TextCodeField() const { return textFields_.code; }
  QLineEdit* TextPriceLire() const { return textFields_.priceLire; }
  QLineEdit* TextPriceEuro() const { return textFields_.priceEuro; }
  QPlainTextEdit* TextGerman() const { return textFields_.german; }
  QPlainTextEdit* TextItalian() const { return textFields_.italian; }
  QComboBox* TextUnitGerman() const { return textFields_.unitGerman; }
  QCheckBox* TextWithShort() const { return textFields_.withShortText; }
  QLabel* TextOrigin() const { return textFields_.origin; }

  // --- Calculation page
  // Opens a position of the variant (`isNew` false) or a new one (code may
  // be empty).
  void OpenCalculation(bool isNew, const std::string& code);
  bool CalculationShown() const;
  // Writes the working copy; false (page stays) when a field or line fails.
  bool SaveCalculation();
  // Leaves the page, asking about unsaved changes.
  void LeaveCalculation();
  // Types a line into the line list as the user would, with its check;
  // false when the line was refused.
  bool TypeLine(int index, const QString& text);
  TTreeList* LineList() const { return listFormule_; }
  TEntryField* PriceField() const;
  TEntryField* CodeField() const { return code_; }
  QString LineFooter() const;
  TStatusPanels* StatusPanels() const { return status_; }
  // Clipboard of the line list (copy mode).
  void CopyLines();
  void PasteLines();
  void SetCopyMode(bool on);
  // Moves to the previous (-1) or next (+1) position of the list.
  void StepPosition(int direction);
  // "Suche": picks a new position's code from a catalogue into the code
  // field. The picker is replaceable (tests); it returns the code in
  // display form, or "" when nothing was picked.
  using CataloguePicker =
      std::function<std::string(store::TextKind kind, const std::string& currentCode)>;
  void SetCataloguePicker(CataloguePicker picker) { pickCode_ = std::move(picker); }
  void PickPositionCode(store::TextKind kind);
  QTextEdit* CalculationText() const { return text_; }

  QAction* Action(const char* name) const;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildWorkPage();
  void BuildDetailsPanel(QWidget* page);
  void BuildDetailsMenu();
  QMenu* AddClipboardMenu(QMenu* menu, const std::string& prefix, TLineEditor* lines);
  void AddTakeOverEntries(QMenu* menu, const std::string& prefix);
  void BuildCalculationPage();
  void BuildTextPage();
  void BuildMenus();
  void BuildCalculationMenu();
  void BuildTextMenu();
  void ShowMenu(QMenu* menu);
  void BuildNumberedLists();
  void ConnectEstimateDrops();
  void ConnectNumberedDrops();
  QAction* AddAction(QMenu* menu, const char* name, const char* hint, const QKeySequence& key = {});
  void ShowWorkPage();
  void Relabel();
  void TabChanged(int index);
  void FillTab(int index);
  void FillSafetyList();
  // The estimate rows of codes whose safety or new-price entry changed
  // show their annotation anew.
  void ReannotateRows(const std::vector<std::string>& codes);
  void FillNewPricesList();
  TNumberedLists NumberedLists();
  void NumberedContextMenu(TTreeNode* node, const QPoint& where);
  void DropOnProjectTexts(const TDraggedRows& dragged, TTreeList* from);
  // Rows dropped on the estimate list from any list but itself.
  void DropOnEstimate(const TDraggedRows& dragged);
  // Whether the estimate list or the project texts take a drag with `tag`
  // from the source window (other tags: not from it).
  bool FromSourceWindow(int tag) const;
  std::string AskCode(const std::string& currentCode);
  void ChangeCatalogueCode(TTreeList* list, bool copy);
  void DisabledAction(QAction* action);
  TTreeList* CurrentList() const;
  void ActivateEstimateRow(TTreeNode* node);
  void EstimateContextMenu(TTreeNode* node, const QPoint& where);
  void CatalogueContextMenu(TTreeNode* node, const QPoint& where);
  // The archive a catalogue list shows.
  store::TextKind KindOfList(const TTreeList* list) const;
  // "Position bearbeiten" (double click, Enter) and "Position einfügen"
  // (Insert) on a catalogue list: the row's text, or a new text of the
  // list's archive starting from the row's code.
  void OpenCatalogueText(TTreeList* list, TTreeNode* node, bool isNew);

  void SelectionMoved(TTreeNode* node);
  // Fills the details panel from the stored position of the row; a failing
  // line is reported when the user moved to the row, not when the panel is
  // only shown again after its edit.
  void ShowDetailsOf(TTreeNode* node, bool reportFailingLines);
  bool DetailsPriceLeft();
  void RecomputeDetailsTotal();
  void SetDetailsEditing(bool on);
  // Reads a typed amount; an unreadable one is named in the status bar
  // with a beep (the caller keeps the old value).
  std::optional<double> TypedAmount(const TEntryField* field);
  void SwitchTextLanguage();
  void OpenSums(bool comparison);
  // "Preisrevision" (quantities false) and "Mengen direkt eingeben": the
  // window on the current variant; the list is rebuilt when it saved.
  void OpenRevaluation(bool quantities);
  void CopyCalculationsOfSelection();
  void PasteCalculationsIntoSelection();

  // Calculation page
  void LoadCalculation();
  // Takes the line still being typed in `lines`, checked as a typed line is
  // (a refused one beeps). When it is refused, the status bar names it and
  // its editor keeps the line, with the keyboard, for the correction.
  bool TakeTypedLine(TLineEditor& lines);
  void ShowPrices(double price, bool priceIsEuro);
  void RecomputeTotals();
  bool CodeLeft();
  bool PriceLeft(bool lire);
  void DeleteCurrentPosition();
  void SetChanged(bool changed);
  TTreeNode* PositionRowAfter(TTreeNode* row, int direction) const;

  // Text page
  void FillTextFields();
  void TextLireLeft();
  void TextEuroLeft();
  bool TextCodeLeft();
  bool TextChanged() const;
  void CopyTextFrom(store::TextKind kind);
  void CompareTexts();
  void ReturnFromText();

  TWorkContext context_;
  QtInteraction interaction_;
  // What the lists are filled through: the loading window for the fills,
  // everything else to interaction_.
  std::unique_ptr<LoadingInteraction> loadingUi_;
  TListSource source_;
  bool filling_ = false;  // FillLists is at work (the loading window lets timers run)
  int variant_ = 0;
  bool startOnProjectTexts_ = false;
  bool loaded_[6] = {};
  bool copyMode_ = false;

  QMenuBar* menuBar_ = nullptr;
  QMenu* menuWork_ = nullptr;
  QMenu* menuMassen_ = nullptr;
  QMenu* menuTesto_ = nullptr;
  QMenu* menuSotto_ = nullptr;
  QMenu* clipboardMassen_ = nullptr;  // "Berechnungen" of the calculation page
  QMenu* clipboardSotto_ = nullptr;   // and of the details panel
  QStackedWidget* pages_ = nullptr;
  TStatusPanels* status_ = nullptr;
  // Work page
  QTabBar* tabs_ = nullptr;
  QStackedWidget* tabPages_ = nullptr;
  TTreeList* listMassen_ = nullptr;
  TTreeList* listText_ = nullptr;
  TTreeList* listStnd_ = nullptr;
  TTreeList* listSp_ = nullptr;
  TTreeList* listSic_ = nullptr;
  TTreeList* listNp_ = nullptr;
  QWidget* panelSotto_ = nullptr;
  QWidget* legend_ = nullptr;  // PanelLegende
  TEntryField* detailUnit_ = nullptr;
  TEntryField* detailPrice_ = nullptr;  // euro, whatever the project currency
  TEntryField* detailTotal_ = nullptr;
  QPushButton* detailEdit_ = nullptr;
  QCheckBox* chkCopierenSotto_ = nullptr;
  TTreeList* listFormuleSotto_ = nullptr;
  TLineEditor* detailLines_ = nullptr;
  TCalculationView* detailView_ = nullptr;
  QStackedWidget* detailStack_ = nullptr;  // the view, or the lines while edited
  bool detailsEditing_ = false;
  bool detailsChanged_ = false;
  std::string detailsCode_;        // storage form of the position shown
  double detailsStoredPrice_ = 0;  // as read, in its own currency
  bool detailsStoredEuro_ = true;
  double detailsEuro_ = 0;  // the euro price shown
  // Calculation page
  TEntryField* code_ = nullptr;
  TEntryField* unit_ = nullptr;
  TEntryField* priceLire_ = nullptr;
  TEntryField* priceEuro_ = nullptr;
  TEntryField* totalLire_ = nullptr;
  TEntryField* totalEuro_ = nullptr;
  QTextEdit* text_ = nullptr;
  QLabel* isSic_ = nullptr;
  TTreeList* listFormule_ = nullptr;
  TLineEditor* lines_ = nullptr;
  QCheckBox* chkCopieren_ = nullptr;
  bool isNew_ = false;
  bool changed_ = false;
  bool priceIsEuro_ = true;
  double price_ = 0;          // in the project currency
  std::string positionCode_;  // storage form
  // The new position's code once its checks passed (and its "no text"
  // question was answered Yes), so that leaving the code again or saving
  // does not ask again; set while that question is open.
  std::string acceptedCode_;
  bool askingForCode_ = false;
  // Text page
  TTextEntryFields textFields_;
  std::unique_ptr<texts::CatalogueEditing> textEditing_;
  std::optional<store::TText> textRecord_;  // as read
  std::string textCodeShown_;               // storage form
  store::TextKind textKind_ = store::TextKind::kNone;
  bool textIsNew_ = false;
  int textCameFrom_ = kPageWork;
  TTreeList* textList_ = nullptr;  // the list whose rows previous/next walk

  CodeAsker askCode_;
  CataloguePicker pickCode_;
  std::unique_ptr<TSucheTMask> picker_;
  std::unique_ptr<TSucheTextMask> wordSearch_;
};

}  // namespace valmor::estimate
