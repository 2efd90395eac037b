#pragma once
// TWorkRegmMask: the editor of one daywork or rental list. The list page
// shows the list's entries in key order with their sum in the footer; the
// entry page edits one entry, first its position data (name, code, price)
// and then its dated quantities (a row per day, a month calendar); the
// series page takes one quantity per entry for one day.
#include <QDialog>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "accounting/regm_context.h"
#include "accounting/regm_entry.h"
#include "accounting/regm_quantities.h"
#include "accounting/regm_series.h"
#include "estimate/position_search.h"
#include "estimate/ui/list_printing.h"
#include "platform/widgets/qt_interaction.h"
#include "platform/widgets/tree_list_drag.h"

class QAction;
class QCalendarWidget;
class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace valmor {
namespace estimate {
class TSourceMask;
}
class TStatusPanels;
class TSucheTMask;
class TTreeList;
class TTreeNode;
}  // namespace valmor

namespace valmor::accounting {

struct TWorkRegmContext {
  store::TRegieDB& lists;
  store::TMsbuDB& books;
  store::TMassenDB& massen;
  store::TTextDB& texts;
  std::string projectCode;
  // Where "Liste drucken" writes the list and the print window it goes to.
  estimate::TListPrinting printing;
  // The project uses special positions (their search on the entry page).
  bool specialPositions = false;
  std::filesystem::path projectFolder;  // where the list export is saved
  // The position search (main window) behind "Massenberechnung" of the
  // entry page's search and of the code dialog; without one they stay
  // disabled or away.
  std::function<estimate::TPickedPosition(const estimate::TSearchRequest&)> pickPosition;
  // The source window "&Drag && drop" shows (main window); without one the
  // entry is disabled.
  estimate::TSourceMask* sourceWindow = nullptr;
};

class TWorkRegmMask : public QDialog {
  Q_OBJECT

 public:
  TWorkRegmMask(TWorkRegmContext context, QWidget* parent = nullptr);
  ~TWorkRegmMask() override;

  // Shows the editor on list `list` of statement `statement`; its entries
  // are loaded 500 ms later.
  void EditDayworkList(int statement, int list, RegmKind kind);
  // Loads the list's entries (the timer's work).
  void FillList();

  // The list's printout, given by the owner.
  std::function<void(int statement, int list, RegmKind kind)> onPrintList;

  // --- The list page
  TTreeList* EntryList() const { return list_; }
  const RegmContext& Context() const { return regm_; }
  std::string TabCaption() const;
  // "Position einfügen" (Insert): a new entry.
  void NewEntry();
  // Enter or a double click: the focused entry on the entry page.
  void OpenFocusedEntry();
  // "Position löschen" (Delete): the focused entry, after the question.
  void DeleteFocused();
  // "Kode ändern" (rental) or "Namen ändern" (daywork) of the focused entry.
  void ChangeKeyClick();
  // "Beschreibung": the list's description.
  void DescriptionClick();
  // "Liste drucken": the list titled project code, ": ", tab caption.
  bool PrintListClick();
  // "Liste in Excel exportieren": the list as shown, the total as quantity
  // times price.
  void ExportListClick();
  void TableInputClick();

  // --- The entry page
  bool OnEntryPage() const;
  bool EditingPositionData() const { return positionData_; }
  QLineEdit* NameField() const { return name_; }
  QLineEdit* CodeField() const { return code_; }
  QLineEdit* QuantityField() const { return quantity_; }
  QDateEdit* DateField() const { return date_; }
  QCalendarWidget* Calendar() const { return calendar_; }
  TTreeList* QuantityList() const { return pairs_; }
  QPushButton* InsertButton() const { return insert_; }
  // "Annehmen" (F12 while editing the position data): the fields checked,
  // then the dated quantities are edited.
  bool AcceptPositionData();
  // "Ignorieren" (Esc while editing the position data).
  void IgnorePositionData();
  // "Position bearbeiten": the position data editable again.
  void EditPositionData();
  // "&Einfügen" / "Ä&ndern" of the input line.
  void InsertOrModifyRow();
  // Enter or a double click on a quantity row: loaded into the input line.
  void LoadFocusedRow();
  // Shift+Delete on a quantity row.
  void RemoveFocusedRow();
  // "&Ignorieren" of the input line: back to today and "&Einfügen".
  void ResetInputLine();
  // "Letzte Messungen einfügen".
  void InsertLastRows();
  // "Speichern" (F12 while editing the quantities).
  bool SaveEntryPage();
  // "Beenden" (Esc while editing the quantities).
  void LeaveEntryPage();
  // The code picker of "Standardtexte" ... is replaceable (tests): it
  // returns a code in display form, or "".
  using CataloguePicker =
      std::function<std::string(store::TextKind kind, const std::string& currentCode)>;
  void SetCataloguePicker(CataloguePicker picker) { pickCode_ = std::move(picker); }
  void PickEntryCode(store::TextKind kind);
  // "Massenberechnung": the code of a position picked with the position
  // search, any variant, positions only.
  void PickEntryCodeFromEstimate();

  // --- The series page
  bool OnSeriesPage() const;
  void SeriesClick();
  TTreeList* SeriesList() const { return seriesList_; }
  QCheckBox* SaveZerosBox() const { return saveZeros_; }
  QCalendarWidget* SeriesCalendar() const { return seriesCalendar_; }
  bool SaveSeriesPage();
  void LeaveSeriesPage();

  // The name dialog (AskName) and the new-code dialog are replaceable
  // (tests); each returns "" when cancelled.
  using NameAsker = std::function<std::string()>;
  void SetNameAsker(NameAsker asker) { askName_ = std::move(asker); }
  using CodeAsker = std::function<std::string(const std::string& currentCode)>;
  void SetCodeAsker(CodeAsker asker) { askCode_ = std::move(asker); }

  // Relabels everything in the dialogue language.
  void Translate();

  // --- Drops from the source window
  // Whether the list takes the dragged rows (the reason in the status bar
  // otherwise).
  bool DropAcceptable(const TDraggedRows& dragged);
  // Makes entries of the dragged rows; false when none was made.
  bool DropFromSource(const TDraggedRows& dragged);

 protected:
  void reject() override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  // Shift+Delete on the quantity rows.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildListPage();
  void BuildEntryPage();
  void BuildSeriesPage();
  void BuildMenus();
  void ConnectSourceDrops();
  QAction* AddAction(QMenu* menu, const char* name, const char* hint,
                     const QKeySequence& key = {});
  QAction* AddNotYet(QMenu* menu, const char* name, const char* hint);
  void ListContextMenu(TTreeNode* node, const QPoint& where);
  void ShowPage(int page);
  void ShowMenusOf(int page);
  void SetTotalFooter();
  std::string FocusedKey() const;
  void FocusKey(const std::string& key);
  void OpenEntryPage();
  void SetPositionData(bool editing);
  void NameLeft();
  bool CodeLeft();
  void PriceLeft(bool typedEuro);
  void ShowPrices();
  void ShowRows();
  void SetInputDate(const CalendarDate& date);
  CalendarDate InputDate() const;
  void InputDateLeft();

  TWorkRegmContext context_;
  QtInteraction interaction_;
  RegmContext regm_;
  QMenuBar* menuBar_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  TStatusPanels* status_ = nullptr;
  QTabBar* tab_ = nullptr;
  TTreeList* list_ = nullptr;
  QAction* language_ = nullptr;
  QAction* printList_ = nullptr;
  double listTotal_ = 0;

  // Entry page.
  QLineEdit* name_ = nullptr;
  QLabel* nameLabel_ = nullptr;
  QLineEdit* code_ = nullptr;
  QLineEdit* unit_ = nullptr;
  QLineEdit* priceLire_ = nullptr;
  QLineEdit* priceEuro_ = nullptr;
  QLineEdit* totalLire_ = nullptr;
  QLineEdit* totalEuro_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
  TTreeList* pairs_ = nullptr;
  QDateEdit* date_ = nullptr;
  QLabel* weekday_ = nullptr;
  QLineEdit* quantity_ = nullptr;
  QPushButton* insert_ = nullptr;
  QPushButton* ignore_ = nullptr;
  QCalendarWidget* calendar_ = nullptr;
  RegmEntryPage page_;
  RegmEntryPage savedPositionData_;  // as it was when "Position bearbeiten" was chosen
  DatedQuantities quantities_;
  std::string shownCode_;  // storage form of the accepted code
  int modifiedRow_ = -1;   // the row "Ä&ndern" overwrites
  bool positionData_ = false;
  bool changed_ = false;
  bool loading_ = false;
  std::unique_ptr<TSucheTMask> picker_;
  CataloguePicker pickCode_;
  NameAsker askName_;
  CodeAsker askCode_;

  // Series page.
  TTreeList* seriesList_ = nullptr;
  QCheckBox* saveZeros_ = nullptr;
  QCalendarWidget* seriesCalendar_ = nullptr;
  QPlainTextEdit* seriesDescription_ = nullptr;
  std::vector<SeriesRow> seriesRows_;
};

// AskName ("Namen eingeben"): a name of at most 30 characters, upper case;
// "" when cancelled.
std::string AskName(QWidget* parent);

// EditListDescription: the description of a list, saved with "Speichern"
// (F12); "Beenden" (Esc) asks before a changed text is dropped. True when
// it was saved.
bool EditListDescription(RegmContext& context, QWidget* parent);

}  // namespace valmor::accounting
