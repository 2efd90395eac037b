#pragma once
// TSourceMask, the source window: a modeless window that an editor opens
// beside itself ("&Drag && drop") and from whose lists rows are dragged onto
// the editor's lists. Its tabs hold the three text archives, the positions
// of the project's variants and, for the site-accounting editors, the
// measurement books or the daywork or rental lists, the new prices and the
// safety positions (estimate/source_window.h says which, per mode). The
// window changes nothing; the receiving editor reads where a drag came from
// and with which options through DragOf.
//
// The window is made once and hidden between uses. Its lists stay filled
// between showings in the same mode until Reset (a project closed) or
// "Daten auffrischen".
//
// Sources: source_mask.cpp (frame, tabs, showing, drag state),
// source_mask_lists.cpp (filling the lists, double clicks, copying lines).
#include <QPointer>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "estimate/calculation_view.h"
#include "estimate/list_source.h"
#include "estimate/source_window.h"
#include "platform/widgets/mask_dialog.h"
#include "platform/widgets/qt_interaction.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTabBar;

namespace valmor {
class TTreeList;
class TTreeNode;
namespace store {
class TMsbuDB;
class TRegieDB;
}  // namespace store
}  // namespace valmor

namespace valmor::estimate {

// The open project's stores the window reads from. The books and lists may
// be null (no site accounting open): their tabs stay empty.
struct TSourceContext {
  store::TMassenDB& massen;
  store::TTextDB& texts;
  store::TMsbuDB* books = nullptr;
  store::TRegieDB* lists = nullptr;
  std::function<std::string()> projectCode;  // asked on every showing
  // The project's highest variant, asked on every showing; without one the
  // positions table's own record of it.
  std::function<int()> highestVariant;
};

class TSourceMask : public TMaskDialog {
  Q_OBJECT

 public:
  explicit TSourceMask(TSourceContext context, QWidget* parent = nullptr);
  ~TSourceMask() override;

  // Shows the window for `mode`, opened by `opener`, beside it.
  void Open(TSourceMode mode, QWidget* opener);
  // Closed by its opener (the opener closes or hides).
  void CloseFor(QWidget* opener);
  // Empties every list and forgets what was shown (a project closed).
  void Reset();
  // The drag state of a drag whose rows carry `tag`; nothing when the tag
  // is not one of this window's lists.
  std::optional<TSourceDrag> DragOf(int tag) const;
  // Whether `list` is one of this window's lists.
  bool Owns(const TTreeList* list) const;

  TSourceMode Mode() const { return mode_; }
  QTabBar* Tabs() const { return tabs_; }
  QTabBar* VariantBar() const { return variantBar_; }
  QTabBar* BookBar() const { return bookBar_; }
  QTabBar* ListBar() const { return listBar_; }
  QTabBar* SafetyBar() const { return safetyBar_; }
  QLineEdit* LabelFilter() const { return labelFilter_; }
  QLineEdit* LabelLine() const { return labelLine_; }
  QCheckBox* CopyCalculations() const { return copyCalculations_; }
  TTreeList* List(TSourceTab tab) const { return lists_[static_cast<size_t>(tab)]; }
  bool Loaded(TSourceTab tab) const { return loaded_[static_cast<size_t>(tab)]; }
  int ShownVariant() const { return shownVariant_; }
  int ShownBook() const { return shownBook_; }
  int ShownList() const { return shownList_; }

  // The top tab `tab` chosen (what a click does).
  void ChooseTab(int tab);
  // Fills the book tab bar with the project's books and selects the first
  // (what the timer after showing does).
  void FillBookBar();
  // "Daten auffrischen" and "Alle zeigen".
  void Refresh();
  void ShowAll();
  // Leaving "Kürzel": the variants list again under the typed filter.
  void ApplyLabelFilter();
  // "Berechnungen kopieren" of the popup menu of `list` (the variants or
  // the measurement-book list): the lines on the clipboard, or a warning.
  // True when the lines were copied.
  bool CopyCalculationsOf(TTreeList* list);
  // The double click on `row` of the list of `tab`.
  void Activate(TSourceTab tab, TTreeNode* row);
  // Replaces the small windows of the double click (tests): the lines of a
  // calculation, or the code and archive of a text.
  void SetCalculationViewer(std::function<void(const std::vector<TViewedLine>&)> viewer);
  void SetTextViewer(std::function<void(const std::string& code, store::TextKind kind)> viewer);

  // "&Beenden" (Esc): hides the window.
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BuildPages();
  QWidget* BuildVariantsPage();
  QWidget* BuildBooksPage();
  QWidget* BuildSafetyPage();
  void BuildMenu();
  void Relabel();
  void RebuildTabs();
  void RefreshBars();
  void FillVariantBars();
  void FillList(TSourceTab tab);
  void FillVariants(int variant);
  void FillBook(int book);
  void FillDaywork(int book);
  void FillDayworkList(int list);
  void FillSafety();
  void ListContextMenu(TSourceTab tab, TTreeNode* row, const QPoint& where);
  void ExpandedRow(TTreeList* list, TTreeNode* row);
  void ShowText(const std::string& code, store::TextKind kind);
  TListSource& Source() { return source_; }

  TSourceContext context_;
  QtInteraction interaction_;
  TListSource source_;
  TSourceMode mode_ = TSourceMode::kEstimate;
  std::optional<TSourceMode> lastMode_;
  QPointer<QWidget> opener_;
  bool closeAllowed_ = false;  // the title bar's close box
  bool expanding_ = false;

  QTabBar* tabs_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QTabBar* variantBar_ = nullptr;
  QTabBar* bookBar_ = nullptr;
  QTabBar* listBar_ = nullptr;
  QTabBar* safetyBar_ = nullptr;
  QLineEdit* labelFilter_ = nullptr;
  QLineEdit* labelLine_ = nullptr;
  QCheckBox* copyCalculations_ = nullptr;
  QWidget* variantOptions_ = nullptr;
  QWidget* legend_ = nullptr;
  std::array<TTreeList*, kSourceTabCount> lists_{};
  std::array<bool, kSourceTabCount> loaded_{};
  int shownVariant_ = -1;  // -1: none
  int shownBook_ = 0;      // 0: none
  int shownList_ = 0;
  std::string shownFilter_;
  std::function<void(const std::vector<TViewedLine>&)> calculationViewer_;
  std::function<void(const std::string&, store::TextKind)> textViewer_;
};

}  // namespace valmor::estimate
