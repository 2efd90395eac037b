// The book-wide functions of the measurement-book editor: copying and
// pasting calculation lines between entries, the price change and the
// price check, one new date for every entry, and the comparison with the
// estimate. The work is the book's logic; these open its dialogs.
#include <QCalendarWidget>
#include <QClipboard>
#include <QDateEdit>
#include <QDialog>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>
#include <cstdlib>

#include "accounting/ui/imp_msbu_msbu_mask.h"
#include "accounting/book_list.h"
#include "accounting/book_prices.h"
#include "accounting/calculation_paste.h"
#include "accounting/ui/book_summary_mask.h"
#include "accounting/ui/compare_mask.h"
#include "accounting/ui/price_change_mask.h"
#include "accounting/ui/imp_msbu_msbu_mask.h"
#include "accounting/ui/variant_import_mask.h"
#include "accounting/ui/work_msbu_mask.h"
#include "interchange/export_names.h"
#include "interchange/ui/list_export.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/translate_form.h"
#include "platform/widgets/tree_list.h"

namespace valmor::accounting {
namespace {

// AskNewDate: "Neues Datum" (today at first); a date when accepted, else
// none.
CalendarDate AskNewDate(QWidget* parent) {
  // A modal dialog on the stack; on cancel it returns a default CalendarDate, which
  // ChangeDateClick tells apart through IsNone.
  QDialog dialog(parent);
  dialog.setObjectName("AskNewDate");
  SetHint(&dialog, "Datum ändern#Cambiare data");
  auto* layout = new QVBoxLayout(&dialog);
  auto* form = new QFormLayout;
  auto* label = new QLabel(&dialog);
  SetHint(label, "Neues Datum#Nuova data");
  auto* date = new QDateEdit(QDate::currentDate(), &dialog);
  date->setObjectName("EditNeuesDatum");
  date->setCalendarPopup(true);
  date->setDisplayFormat(CurrentUiLanguage() == Language::German ? "dd.MM.yyyy" : "dd/MM/yyyy");
  form->addRow(label, date);
  layout->addLayout(form);
  auto* buttons = new QHBoxLayout;
  auto* accept = new QPushButton(&dialog);
  SetHint(accept, "Annehmen#Accettare");
  // F12 accepts the dialog, matching the shortcut used for accepting elsewhere in the editor.
  accept->setShortcut(Qt::Key_F12);
  auto* close = new QPushButton(&dialog);
  SetHint(close, "&Beenden#&Fine");
  buttons->addWidget(accept);
  buttons->addWidget(close);
  layout->addLayout(buttons);
  QObject::connect(accept, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);
  TranslateForm(&dialog, CurrentUiLanguage());
  if (dialog.exec() != QDialog::Accepted) return {};
  const QDate chosen = date->date();
  return {chosen.year(), chosen.month(), chosen.day()};
}

}  // namespace

// Entry numbers of the selected rows, read from the hidden number column; a row without a readable
// number gives 0.
std::vector<int> TWorkMsbuMask::SelectedNumbers() const {
  std::vector<int> numbers;
  for (const TTreeNode* node : list_->SelectedNodes()) {
    numbers.push_back(std::atoi(node->Hidden(kBookHiddenEntryNumber).c_str()));
  }
  return numbers;
}

// Copies the selected entries' calculation lines as text to the clipboard; nothing is copied when
// the book's logic gives no text.
void TWorkMsbuMask::CopyCalculationsClick() {
  const auto text = CopyCalculations(book_, SelectedNumbers(), CurrentUiLanguage());
  if (text) QGuiApplication::clipboard()->setText(QString::fromStdString(*text));
}

// Writes the clipboard's lines into the selected entries; the list is refilled only when at least
// one entry was written.
void TWorkMsbuMask::PasteCalculationsClick() {
  const std::vector<int> written =
      PasteCalculations(book_, SelectedNumbers(),
                        QGuiApplication::clipboard()->text().toStdString(), CurrentUiLanguage());
  if (!written.empty()) FillList();
}

// Changes the price of the focused entry's code and refills the list when the price dialog reports
// a change.
void TWorkMsbuMask::ChangePriceClick() {
  const int number = FocusedNumber();
  if (number <= 0) return;
  if (TPriceChangeMask(book_, number, this).ChangeCodePrice()) FillList();
}

void TWorkMsbuMask::CheckPricesClick() {
  const int shownBook = book_.book;
  // For each entry whose price differs, the callback opens the price dialog on a copy of book_
  // pointed at that entry's book.
  const auto differing = CheckPrices(book_, [this](int book, int number) {
    BookContext context = book_;
    context.book = book;
    TPriceChangeMask(context, number, this).ChangeCodePrice();
  });
  // The book number is put back so that the editor keeps naming the book it showed when the check
  // began.
  book_.book = shownBook;
  if (!differing.empty()) FillList();
}

// Sets one new date on every entry of the book, after asking for it.
void TWorkMsbuMask::ChangeDateClick() {
  const CalendarDate date = AskNewDate(this);
  if (date.IsNone()) return;
  if (SetDateOfAllEntries(book_, date)) FillList();
}

void TWorkMsbuMask::ImportFromVariantClick() {
  TVariantImportMask mask(book_, this);
  mask.SetPositionSearch(context_.pickPosition);
  if (mask.ImportEntries() > 0) FillList();
}

// Imports entries from another book: mode 0 works inside this project, mode 1 reads from a project
// opened for the purpose and closed afterwards; without an opening function nothing is imported.
void TWorkMsbuMask::ImportFromBookClick(bool fromProject) {
  TImpMsbuMsbuMask mask(book_, this);
  bool wrote = false;
  if (!fromProject) {
    wrote = mask.ImportBookEntries(0);
  } else if (context_.openSourceProject) {
    const std::optional<std::string> code = context_.openSourceProject();
    if (!code) return;
    wrote = mask.ImportBookEntries(1, *code);
    if (context_.closeSourceProject) context_.closeSourceProject();
  }
  if (wrote) FillList();
}

void TWorkMsbuMask::SumsClick() {
  TBookSummaryMask mask(book_, this);
  mask.exec();
}

// The print title joins the project code with the tab's text, which names the book number.
std::string TWorkMsbuMask::PrintTitle() const {
  return context_.projectCode + ": " + tab_->tabText(0).toStdString();
}

bool TWorkMsbuMask::PrintListClick() {
  return estimate::PrintTreeList(*list_, PrintTitle(), false, context_.printing, interaction_);
}

// Exports the list as a workbook named after the project and the tab; the sort flag, the total
// column and the cell pattern let the export write the totals as products of two columns.
void TWorkMsbuMask::ExportListClick() {
  interchange::ExportList(this, *list_, kBookColText + 1,
                          interchange::ProjectWorkbookName(context_.projectCode,
                                                           tab_->tabText(0).toStdString(), ".xls"),
                          sortedByNumber_, kBookColTotal + 1, "=F%d*G%d", context_.projectFolder);
}

// Only the number and code headers sort: code sorts by storage code and then by number, both
// ascending; number sorts newest first, e.g. entries 3, 1, 2 become 3, 2, 1.
void TWorkMsbuMask::HeaderClicked(int column) {
  if (column != kBookColNumber && column != kBookColCode) return;
  sortedByNumber_ = column == kBookColNumber;
  const int focused = FocusedNumber();
  const auto number = [](const TTreeNode& row) {
    return std::atoi(row.Hidden(kBookHiddenEntryNumber).c_str());
  };
  list_->Rows().SortChildren(nullptr, [&](const TTreeNode& a, const TTreeNode& b) {
    if (column == kBookColCode) {
      const int order = a.Hidden(kBookHiddenStorageCode).compare(b.Hidden(kBookHiddenStorageCode));
      if (order != 0) return order < 0;
      return number(a) < number(b);
    }
    return number(a) > number(b);
  });
  // Sorting moves rows, so the entry focused before is looked up again.
  FocusEntryRow(focused);
}

void TWorkMsbuMask::CompareClick() {
  TCompareMask mask(book_, this);
  mask.SetPrinting(context_.printing, context_.projectCode);
  mask.exec();
}

}  // namespace valmor::accounting
