// The list editor's series page: every entry of the list with a quantity
// cell, a month calendar for the day, the check box for zero quantities
// and the list's description.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "accounting/regm_messages.h"
#include "accounting/ui/work_regm_mask.h"
#include "estimate/ui/work_mask_parts.h"
#include "foundation/bilingual.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/tree_list.h"

namespace valmor::accounting {
namespace {

// The series page's index in pages_; it is added after the list and entry pages, and ShowMenusOf
// treats every page other than 0 and 1 as the series page.
constexpr int kSeriesPage = 2;
constexpr int kSeriesColName = 0;
constexpr int kSeriesColCode = 1;
constexpr int kSeriesColText = 2;
constexpr int kSeriesColUnit = 3;
constexpr int kSeriesColQuantity = 4;

// The captions are bilingual and separated by "£", with widths in the same order. Only the
// quantity column can be edited, and the name column is hidden unless the list is a daywork list.
std::vector<TTreeColumn> SeriesColumns(bool daywork) {
  std::vector<TTreeColumn> columns = estimate::ColumnsOf(
      "Name#Nome£Kode#Codice£Text#Testo£Maß.#Unità£Menge#Quantità", {150, 100, 270, 60, 100},
      kSeriesColQuantity);
  columns[kSeriesColText].kind = TColumnKind::Memo;
  columns[kSeriesColCode].kind = TColumnKind::Text;
  columns[kSeriesColName].kind = TColumnKind::Text;
  columns[kSeriesColName].hidden = !daywork;
  columns[kSeriesColQuantity].editable = true;
  return columns;
}

}  // namespace

void TWorkRegmMask::BuildSeriesPage() {
  auto* page = new QWidget(pages_);
  page->setObjectName("PageSerie");
  auto* layout = new QHBoxLayout(page);
  seriesList_ = new TTreeList(page);
  seriesList_->setObjectName("ListSerie");
  // Built here with the daywork columns; SeriesClick sets the columns for the list's actual kind
  // each time the page opens.
  seriesList_->SetColumns(SeriesColumns(true));
  seriesList_->SetTypingColumn(kSeriesColQuantity);
  layout->addWidget(seriesList_, 1);
  auto* side = new QVBoxLayout;
  layout->addLayout(side);
  seriesCalendar_ = new QCalendarWidget(page);
  seriesCalendar_->setObjectName("KalenderSerie");
  seriesCalendar_->setFirstDayOfWeek(Qt::Monday);
  side->addWidget(seriesCalendar_);
  saveZeros_ = new QCheckBox(page);
  saveZeros_->setObjectName("CheckNullMengen");
  SetHint(saveZeros_,
          "Auch Positionen mit Menge 0 speichern?#Salvare anche voci con quantità 0?");
  side->addWidget(saveZeros_);
  auto* descriptionLabel = new QLabel(page);
  SetHint(descriptionLabel, "Beschreibung#Descrizione");
  side->addWidget(descriptionLabel);
  seriesDescription_ = new QPlainTextEdit(page);
  seriesDescription_->setObjectName("MemoBeschreibungSerie");
  side->addWidget(seriesDescription_, 1);
  pages_->addWidget(page);

  // Checks each typed quantity when a cell edit ends. An unreadable one beeps, shows the message
  // and leaves the editor open (KeepEditing), so the text never reaches the row; a good one clears
  // the status text.
  connect(seriesList_, &TTreeList::Edited, this,
          [this](TTreeNode*, int column, TEditOutcome* outcome) {
            if (column != kSeriesColQuantity) return;
            if (!ReadTypedQuantity(outcome->text.toStdString())) {
              interaction_.Beep();
              interaction_.SetStatusText(UiText(regm_messages::kNoQuantity));
              outcome->verdict = TEditVerdict::KeepEditing;
              return;
            }
            interaction_.SetStatusText("");
          });
}

void TWorkRegmMask::SeriesClick() {
  // seriesRows_ is rebuilt on every opening, and tree row i stands for seriesRows_[i];
  // SaveSeriesPage copies the quantities back by that position.
  seriesRows_ = SeriesRows(regm_);
  seriesList_->SetColumns(SeriesColumns(regm_.Daywork()));
  seriesList_->Translate(CurrentUiLanguage());
  TTreeRows& rows = seriesList_->Rows();
  {
    TTreeRowsUpdate update(rows);
    rows.Clear();
    for (const SeriesRow& row : seriesRows_) {
      rows.Add()->FillNew({{kSeriesColName, row.name},
                           {kSeriesColCode, row.displayCode},
                           {kSeriesColText, row.text},
                           {kSeriesColUnit, row.unit},
                           {kSeriesColQuantity, ""}},
                          {}, 'P');
    }
  }
  // Each series starts on today, with zero quantities not saved and every quantity cell empty.
  seriesCalendar_->setSelectedDate(QDate::currentDate());
  saveZeros_->setChecked(false);
  seriesDescription_->setPlainText(QString::fromStdString(
      regm_.lists.GetDescription(regm_.statement, regm_.list, regm_.Slot())));
  ShowPage(kSeriesPage);
  if (rows.TopCount() > 0) seriesList_->SetFocusedNode(rows.Top(0));
  seriesList_->setFocus();
}

bool TWorkRegmMask::SaveSeriesPage() {
  if (!OnSeriesPage()) return false;
  // A cell still being edited must pass the quantity check before anything is saved.
  if (!seriesList_->CommitOpenEditor()) return false;
  const TTreeRows& rows = seriesList_->Rows();
  // Bounded by both counts, so neither index can go past its end.
  for (int i = 0; i < rows.TopCount() && i < static_cast<int>(seriesRows_.size()); ++i)
    seriesRows_[static_cast<size_t>(i)].quantity = rows.Top(i)->Value(kSeriesColQuantity);
  const QDate day = seriesCalendar_->selectedDate();
  int badRow = -1;
  // On failure SaveSeries names the offending row in badRow; the focus moves there and the page
  // stays open.
  if (!SaveSeries(regm_, seriesRows_, {day.year(), day.month(), day.day()},
                  saveZeros_->isChecked(), seriesDescription_->toPlainText().toStdString(),
                  &badRow)) {
    if (badRow >= 0 && badRow < rows.TopCount())
      seriesList_->SetFocusedNode(rows.Top(badRow));
    return false;
  }
  // Back on the list page, the list is reloaded so the new quantities show in the entries and the
  // footer sum.
  ShowPage(0);
  FillList();
  return true;
}

void TWorkRegmMask::LeaveSeriesPage() {
  if (!OnSeriesPage()) return;
  // Commits a half-typed cell so that it counts below; a failed commit does not stop leaving the
  // page.
  seriesList_->CommitOpenEditor();
  // Typed quantities are not dropped on a stray Esc.
  bool typed = false;
  seriesList_->Rows().ForEach(
      [&typed](TTreeNode& row) { typed = typed || !row.Value(kSeriesColQuantity).empty(); });
  // Asks only when some quantity cell holds text; declining keeps the series page open.
  if (typed && !interaction_.Confirm(UiText(regm_messages::kIgnoreChanges), true)) return;
  ShowPage(0);
}

}  // namespace valmor::accounting
