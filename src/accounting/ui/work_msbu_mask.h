#pragma once
// TWorkMsbuMask: the editor of one measurement book. The list page shows
// the book's entries, newest first, with their sum in the footer; the entry
// page edits one entry (date, code, price, calculation lines through the
// estimate's line editor) and saves it through the book's logic.
#include <QDialog>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "accounting/book_context.h"
#include "accounting/entry_page.h"
#include "accounting/entry_saving.h"
#include "accounting/ui/measurement_date_mask.h"
#include "accounting/ui/pick_measurement.h"
#include "estimate/position_search.h"
#include "estimate/ui/list_printing.h"
#include "platform/widgets/qt_interaction.h"
#include "platform/widgets/tree_list_drag.h"

class QAction;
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
class TStatusPanels;
class TSucheTMask;
class TTreeList;
class TTreeNode;
namespace estimate {
class TCalculationView;
class TLineEditor;
class TSourceMask;
}  // namespace estimate
}  // namespace valmor

namespace valmor::accounting {

struct TWorkMsbuContext {
  store::TMsbuDB& books;
  store::TMassenDB& massen;
  store::TTextDB& texts;
  std::string projectCode;
  // Where "Liste drucken" writes the list and the print window it goes to.
  estimate::TListPrinting printing;
  // The project uses special positions (their search on the entry page).
  bool specialPositions = false;
  std::filesystem::path projectFolder;  // where the list export is saved
  // The position search (main window); without one "Varianten" and
  // "Berechnungen aus einer Position anhängen" stay disabled.
  std::function<estimate::TPickedPosition(const estimate::TSearchRequest&)> pickPosition;
  // The source window "&Drag && drop" shows beside the editor (main
  // window); without one the entry is disabled.
  estimate::TSourceMask* sourceWindow = nullptr;
  // Picks and opens the source project of an import from another project
  // (main window): its code, empty when the user cancelled. Without one
  // that import is not offered.
  std::function<std::optional<std::string>()> openSourceProject;
  std::function<void()> closeSourceProject;
};

class TWorkMsbuMask : public QDialog {
  Q_OBJECT

 public:
  TWorkMsbuMask(TWorkMsbuContext context, QWidget* parent = nullptr);
  ~TWorkMsbuMask() override;

  // Shows the editor on book `book`; its list is loaded 500 ms later.
  void EditBook(int book);
  // Loads the book's entries into the list (the timer's work).
  void FillList();

  // --- The list page
  TTreeList* BookList() const { return list_; }
  // "Position anhängen" (Insert): a new entry after the newest one.
  void AppendEntry();
  // "Position einfügen": a new entry before the focused one.
  void InsertEntryBefore();
  // Enter or a double click: the focused entry on the entry page.
  void OpenFocusedEntry();
  // "Position löschen" (Delete): the selected entries, after the question.
  void DeleteSelected();

  // "Berechnungen kopieren" / "Berechnungen einfügen" of the list.
  void CopyCalculationsClick();
  void PasteCalculationsClick();
  // "Preis ändern" for the focused entry; the price check over all books.
  void ChangePriceClick();
  void CheckPricesClick();
  // "Datum aller Messungen ändern" (AskNewDate).
  void ChangeDateClick();
  // "Vergleich mit Massenberechnung".
  void CompareClick();
  // "Maßbuch aus Variante anlegen": the import dialog; the list is reloaded
  // when it made entries.
  void ImportFromVariantClick();
  // "Aus anderem Maßbuch importieren" (fromProject false) and "Aus einem
  // Maßbuch eines anderen Projekts importieren".
  void ImportFromBookClick(bool fromProject);
  // "Positionen summieren": the book's summary.
  void SumsClick();
  // "Liste drucken": the list titled project code, ": ", tab caption.
  bool PrintListClick();
  std::string PrintTitle() const;
  // "Liste in Excel exportieren": the list as shown, oldest entry first
  // while it is ordered by number; the total as quantity times price.
  void ExportListClick();
  // A click on a header: "Nr." orders the list by number (newest first),
  // "Kode" by code; other columns keep the order.
  void HeaderClicked(int column);

  // --- The entry page
  bool OnEntryPage() const;
  estimate::TLineEditor* Lines() const { return lines_; }
  QLineEdit* CodeField() const { return code_; }
  QDateEdit* DateField() const { return date_; }
  // "Speichern" (F12): false when something keeps the page open.
  bool SaveEntryPage();
  // "Beenden" (Esc) of the entry page: asks about saving a changed entry.
  void LeaveEntryPage();

  // --- The details panel's editing state ("Bearbeiten")
  void EditDetails();
  // "&Speichern" (F12) of the panel: false when something keeps it editing.
  bool SaveDetails();
  // "&Beenden" (Esc) of the panel: asks about saving changed lines.
  void LeaveDetails();
  bool DetailsEditing() const { return detailsEditing_; }
  estimate::TLineEditor* DetailsLines() const { return detailsEditor_; }

  // --- The entry page's searches
  // "Standardtexte", "Projekttexte", "Sonderpositionen": a code picked from
  // the archive fills the page as leaving the code field does. The picker
  // is replaceable (tests); it returns the code in display form, or "".
  using CataloguePicker =
      std::function<std::string(store::TextKind kind, const std::string& currentCode)>;
  void SetCataloguePicker(CataloguePicker picker) { pickCode_ = std::move(picker); }
  void PickEntryCode(store::TextKind kind);
  // "&Maßbücher": the code of an entry picked from this project's books.
  void PickEntryCodeFromBooks();
  // "&Varianten": the code of a position picked with the position search,
  // which opens on the variant picked last (variant 0 at first).
  void PickEntryCodeFromVariants();
  // "Berechnungen aus einer &Position anhängen": an empty line, the lines of
  // a position picked with the position search (references replaced by
  // their values in its variant) and another empty line.
  void AppendLinesFromPosition();
  // "Berechnungen aus einer &Messung anhängen": an empty line, the lines of
  // a picked entry (valued as in their own book) and another empty line.
  void AppendLinesFromEntry();
  // The entry picker (PickMeasurement) is replaceable (tests): it starts on
  // `book` and returns the chosen book and entry, or nothing.
  using EntryPicker = std::function<std::optional<PickedMeasurement>(int book)>;
  void SetEntryPicker(EntryPicker picker) { pickEntry_ = std::move(picker); }
  // Whether the price field of the book currency takes a price.
  bool PriceEditable() const;

  // Relabels everything in the dialogue language.
  void Translate();

  // --- Drops from the source window
  // Whether the book list takes the dragged rows ("Nur Posizionen" in the
  // status bar otherwise).
  bool DropAcceptable(const TDraggedRows& dragged);
  // Asks for the date and makes an entry of every taken row; false when
  // nothing was made.
  bool DropFromSource(const TDraggedRows& dragged);
  // The date question of a drop (AskMeasurementDate), replaceable (tests).
  using DateAsker = std::function<std::optional<MeasurementDate>(bool canCopy)>;
  void SetDateAsker(DateAsker asker) { askDate_ = std::move(asker); }

 protected:
  void reject() override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // The position search for the entry page; nothing when cancelled.
  std::optional<estimate::TPickedPosition> PickPositionOfVariant();
  void BuildListPage();
  void BuildEntryPage();
  void BuildMenus();
  void BuildDetailsEditing();
  void ConnectSourceDrops();
  void SetDetailsEditing(bool on);
  // Unit, euro price and euro total of the details panel.
  void ShowDetailsFigures(const std::string& unit, const EntryPrices& prices);
  void TakePickedCode(const std::string& displayCode);
  std::optional<PickedMeasurement> PickEntry();
  QAction* AddAction(QMenu* menu, const char* name, const char* hint,
                     const QKeySequence& key = {});
  QAction* AddNotYet(QMenu* menu, const char* name, const char* hint);
  void ListContextMenu(TTreeNode* node, const QPoint& where);
  void FocusedRowChanged();
  void ShowEntry(bool inserting);
  void CodeLeft();
  void DateLeft();
  void PriceLeft(bool typedEuro);
  void ShowPrices();
  void LinesChanged();
  void ShowPage(int page);
  void FocusEntryRow(int number);
  void SetTotalFooter();
  int FocusedNumber() const;
  std::vector<int> SelectedNumbers() const;

  DateAsker askDate_;
  TWorkMsbuContext context_;
  QtInteraction interaction_;
  BookContext book_;
  QMenuBar* menuBar_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  TStatusPanels* status_ = nullptr;
  QTabBar* tab_ = nullptr;
  TTreeList* list_ = nullptr;
  QWidget* details_ = nullptr;
  QLabel* detailsUnit_ = nullptr;
  estimate::TCalculationView* detailsLines_ = nullptr;
  QMenu* listMenu_ = nullptr;
  QMenu* entryMenu_ = nullptr;
  QAction* delete_ = nullptr;
  QAction* language_ = nullptr;
  QAction* detailsAction_ = nullptr;
  bool sortedByNumber_ = true;  // the list's order: by number (newest first) or by code
  double bookTotal_ = 0;

  // Details panel editing.
  QPushButton* detailsEdit_ = nullptr;
  QStackedWidget* detailsStack_ = nullptr;
  TTreeList* detailsEditList_ = nullptr;
  estimate::TLineEditor* detailsEditor_ = nullptr;
  EntryDraft detailsDraft_;
  std::string detailsUnitName_;
  bool detailsEditing_ = false;
  bool detailsChanged_ = false;

  // Entry page.
  QLabel* number_ = nullptr;
  QLineEdit* code_ = nullptr;
  QDateEdit* date_ = nullptr;
  QLineEdit* unit_ = nullptr;
  QLineEdit* priceLire_ = nullptr;
  QLineEdit* priceEuro_ = nullptr;
  QLineEdit* totalLire_ = nullptr;
  QLineEdit* totalEuro_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
  TTreeList* calc_ = nullptr;
  QCheckBox* copyMode_ = nullptr;
  estimate::TLineEditor* lines_ = nullptr;
  EntryDraft draft_;
  std::string shownCode_;  // storage form of the code shown
  DateBounds bounds_;
  bool changed_ = false;
  bool loading_ = false;
  std::unique_ptr<TSucheTMask> picker_;
  CataloguePicker pickCode_;
  std::unique_ptr<TPickMsbuMask> entryPicker_;
  EntryPicker pickEntry_;
  int lastPickedBook_ = 0;  // the book the entry picker showed last (0: this one)
  int lastPickedVariant_ = 0;  // the variant the position search was left on
};

}  // namespace valmor::accounting
