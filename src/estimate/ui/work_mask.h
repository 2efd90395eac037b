#pragma once
// TWorkMask, the estimate editor: the positions of one variant (or of the
// base price list) as a tree with quantities, unit prices and totals, the
// catalogues from which positions are dropped onto it, and the calculation
// page on which one position's lines are edited with immediate evaluation.
//
// Pages: the work page (tabs of lists, menu MenuWork) and the calculation
// page (menu MenuMassen); one is shown at a time. The window gathers input
// and shows results; the rules live in estimate/ (calculation_lines.h,
// clipboard_lines.h, position_editing.h, position_list.h).
#include <QDialog>
#include <memory>
#include <string>

#include "estimate/list_source.h"
#include "platform/widgets/qt_interaction.h"
#include "platform/widgets/tree_list.h"

class QAction;
class QCheckBox;
class QLabel;
class QMenuBar;
class QStackedWidget;
class QTabBar;
class QTextEdit;

namespace valmor {
class TEntryField;
class TStatusPanels;
class TTreeList;
class TTreeNode;
class ProfileFile;
}  // namespace valmor

namespace valmor::estimate {

// What the editor works on: the open project's stores and settings.
struct TWorkContext {
  store::TMassenDB& massen;
  store::TTextDB& texts;
  std::string projectCode;
  bool euro = true;                // the project's prices are in euro
  bool specialPositions = false;   // the project uses special positions
  ProfileFile* description = nullptr;  // "beschr.ini", for the percentages
};

// Tabs of the work page, counted as if the special-positions tab were
// always there.
enum WorkTab { kTabVariant = 0, kTabProjectTexts, kTabStandard, kTabSpecial, kTabSafety };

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
  int Variant() const { return variant_; }

  // --- Work page
  TTreeList* EstimateList() const { return listMassen_; }
  TTreeList* ProjectTextsList() const { return listText_; }
  TTreeList* StandardTextsList() const { return listStnd_; }
  TTreeList* SafetyList() const { return listSic_; }
  QTabBar* Tabs() const { return tabs_; }
  QString FooterTotal() const;
  // Inserts positions for the catalogue rows (kind "P"), as a drop does.
  void InsertRows(const std::vector<const TTreeNode*>& rows, store::TextKind kind);
  // Deletes the selected positions after asking.
  void DeleteSelected();
  void ShowDetails(bool show);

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

  QAction* Action(const char* name) const;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildWorkPage();
  void BuildCalculationPage();
  void BuildMenus();
  QAction* AddAction(QMenu* menu, const char* name, const char* hint,
                     const QKeySequence& key = {});
  void ShowWorkPage();
  void Relabel();
  void TabChanged(int index);
  void FillTab(int index);
  void FillSafetyList();
  TTreeList* CurrentList() const;
  void ActivateEstimateRow(TTreeNode* node);
  void EstimateContextMenu(TTreeNode* node, const QPoint& where);
  void CatalogueContextMenu(TTreeNode* node, const QPoint& where);
  void SelectionMoved(TTreeNode* node);
  void SwitchTextLanguage();
  void OpenSums(bool comparison);
  void CopyCalculationsOfSelection();
  void PasteCalculationsIntoSelection();

  // Calculation page
  void LoadCalculation();
  void ShowPrices(double price, bool priceIsEuro);
  void RecomputeTotals();
  bool CodeLeft();
  bool PriceLeft(bool lire);
  bool LineKey(int key, Qt::KeyboardModifiers modifiers);
  void LineEdited(TTreeNode* node, int column, TEditOutcome* outcome);
  int CurrentLineIndex() const;
  void FocusLine(int index, bool edit);
  void InsertLines(const std::vector<std::string>& lines, int before);
  void DeleteCurrentPosition();
  void SetChanged(bool changed);
  TTreeNode* PositionRowAfter(TTreeNode* row, int direction) const;

  TWorkContext context_;
  QtInteraction interaction_;
  TListSource source_;
  int variant_ = 0;
  bool startOnProjectTexts_ = false;
  bool loaded_[6] = {};
  bool copyMode_ = false;

  QMenuBar* menuBar_ = nullptr;
  QMenu* menuWork_ = nullptr;
  QMenu* menuMassen_ = nullptr;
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
  QLabel* detailUnit_ = nullptr;
  QLabel* detailPrice_ = nullptr;
  QLabel* detailTotal_ = nullptr;
  TTreeList* listFormuleSotto_ = nullptr;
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
  QCheckBox* chkCopieren_ = nullptr;
  bool isNew_ = false;
  bool changed_ = false;
  bool priceIsEuro_ = true;
  double price_ = 0;  // in the project currency
  std::string positionCode_;  // storage form
};

}  // namespace valmor::estimate
