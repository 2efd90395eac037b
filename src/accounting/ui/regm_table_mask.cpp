/*
 * Edits a statement's daywork list and the rental list of the same number as one table, with a row
 * per position and a quantity column per date. table_ holds the data, adds and clears columns and
 * saves through context_. The dialog mirrors it in grid_: after a column is added it rebuilds the
 * whole grid with Fill, and after an edit or a cleared date it updates only the touched cells.
 * Each action that changes columns or saves first commits an open cell editor and does nothing if
 * that fails. table_ is built from context_, which takes interaction_, so both are declared before
 * it.
 */
#include "accounting/ui/regm_table_mask.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTreeView>
#include <QVBoxLayout>

#include "accounting/regm_table_messages.h"
#include "accounting/regm_table_rows.h"
#include "foundation/bilingual.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/hinted_controls.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/translate_form.h"

namespace valmor::accounting {
namespace {

// Copies a calendar's day into the CalendarDate that the table takes.
CalendarDate DateOf(const QDate& date) { return {date.year(), date.month(), date.day()}; }

// A top-level menu bar action captioned with the hint's part for the dialogue language.
QAction* AddTop(QMenuBar* bar, const char* name, const char* hint, const QKeySequence& key) {
  auto* action = bar->addAction(HintPart(QString::fromUtf8(hint), CurrentUiLanguage()));
  action->setObjectName(name);
  SetHint(action, hint);
  action->setShortcut(key);
  return action;
}

}  // namespace

TRegmTableMask::TRegmTableMask(store::TRegieDB& lists, store::TTextDB& texts, int statement,
                               int list, QWidget* parent)
    : QDialog(parent),
      interaction_(this),
      context_{lists, texts, interaction_, statement, list},
      table_(context_) {
  setObjectName("Regielisten");
  SetHint(this, "Regielisten bearbeiten#Lavorare con i lavori in economia");
  resize(1100, 680);
  auto* layout = new QVBoxLayout(this);
  menuBar_ = new QMenuBar(this);
  menuBar_->setObjectName("MenuRegielisten");
  layout->setMenuBar(menuBar_);

  auto* top = new QHBoxLayout;
  grid_ = new TTreeList(this);
  grid_->setObjectName("ListRegielisten");
  grid_->SetRowLines(2);
  top->addWidget(grid_, 1);
  calendar_ = new QCalendarWidget(this);
  calendar_->setObjectName("Kalender");
  calendar_->setGridVisible(true);
  calendar_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  top->addWidget(calendar_, 0, Qt::AlignTop);
  layout->addLayout(top, 1);

  auto* memos = new QHBoxLayout;
  const char* names[2] = {"MemoRegie", "MemoMieten"};
  const char* captions[2] = {"Beschreibung Regieliste#Descrizione lavori in economia",
                             "Beschreibung Mieten#Descrizione noli"};
  // kind indexes the two-element names, captions and memos_, so kRegmDaywork and kRegmRental must
  // be 0 and 1.
  for (int kind : {kRegmDaywork, kRegmRental}) {
    auto* column = new QVBoxLayout;
    column->addWidget(MakeHintLabel(this, captions[kind]));
    memos_[kind] = new QPlainTextEdit(this);
    memos_[kind]->setObjectName(names[kind]);
    memos_[kind]->setPlainText(QString::fromStdString(table_.description[kind]));
    memos_[kind]->setFixedHeight(90);
    // A kind without rows has no list whose description could be stored.
    memos_[kind]->setReadOnly(!table_.HasRows(kind));
    column->addWidget(memos_[kind]);
    memos->addLayout(column, 1);
  }
  layout->addLayout(memos);

  connect(grid_, &TTreeList::Edited, this, &TRegmTableMask::CellEdited);
  // Only date headers clear: a click on column kRegmColFirstDate + 2 clears date 2, and the fixed
  // columns before it do nothing.
  connect(grid_, &TTreeList::HeaderClicked, this, [this](int column) {
    if (column >= kRegmColFirstDate) ClearDate(column - kRegmColFirstDate);
  });
  BuildMenus();
  Fill();
  Translate();
}

void TRegmTableMask::BuildMenus() {
  // Esc and the menu item both go through reject, which asks before leaving.
  connect(AddTop(menuBar_, "Beenden", "&Beenden#&Fine", Qt::Key_Escape), &QAction::triggered, this,
          &TRegmTableMask::reject);
  auto* add = menuBar_->addMenu(QString());
  add->setObjectName("NeuesDatum");
  SetHint(add, "Neues Datum einfügen#Inserire nuova data");
  SetHint(add->menuAction(), "Neues Datum einfügen#Inserire nuova data");
  const struct {
    const char* name;
    const char* hint;
    RegmCopy copy;
  } entries[] = {
      {"LeereKolonne", "Leere Kolonne#Colonna vuota", RegmCopy::kNone},
      {"RegieAusLetztem",
       "Regiearbeiten aus letztem Datum übernehmen#Inserire quantità dei lavori in economia da "
       "ultima data",
       RegmCopy::kDaywork},
      {"MietenAusLetztem",
       "Mieten aus letztem Datum übernehmen#Inserire quantità dei noli da ultima data",
       RegmCopy::kRental},
      {"AlleAusLetztem",
       "Alle Mengen aus letztem Datum übernehmen#Inserire tutte le quantità dall'ultima  data",
       RegmCopy::kAll},
  };
  // copy is captured by value, so each item adds its own kind of column.
  for (const auto& entry : entries) {
    const RegmCopy copy = entry.copy;
    connect(AddHintedAction(add, entry.name, entry.hint), &QAction::triggered, this,
            [this, copy] { AddDate(copy); });
  }
  connect(AddTop(menuBar_, "Speichern", "Speichern#Salvare", Qt::Key_F12), &QAction::triggered,
          this, [this] { Save(); });
}

// Rebuilds the grid from table_: seven fixed columns, then a column per date with the same caption
// in both languages. Old footers are cleared before the columns change. Each date column then gets
// a footer whose text RegmColumnAmountText computes from table_ when shown.
void TRegmTableMask::Fill() {
  const int dates = static_cast<int>(table_.Columns().size());
  std::vector<TTreeColumn> columns = {
      {"Position#Posizione", 300, TColumnKind::Memo},
      {"R#E", 24, TColumnKind::Text, TColumnAlign::Center},
      {"M#N", 24, TColumnKind::Text, TColumnAlign::Center},
      {"Maß.#Unità", 50},
      {"Preis#Prezzo", 80, TColumnKind::Number},
      {"Summe#Summe", 70, TColumnKind::Number},
      {"Total#Total", 90, TColumnKind::Number},
  };
  for (int c = 0; c < dates; ++c) {
    const std::string caption = table_.ColumnCaption(c);
    columns.push_back(
        {caption + "#" + caption, 80, TColumnKind::Number, TColumnAlign::Default, true});
  }
  grid_->ClearFooter();
  grid_->SetColumns(std::move(columns));
  for (int c = 0; c < dates; ++c) {
    grid_->SetFooter(kRegmColFirstDate + c, TFooterCell{"", [this, c](const TTreeRows&) {
                                                          return RegmColumnAmountText(table_, c);
                                                        }});
  }
  // Typing on a row enters the newest date's quantity.
  grid_->SetTypingColumn(dates > 0 ? kRegmColFirstDate : -1);
  FillRegmTableRows(table_, grid_->Rows());
  grid_->Translate(CurrentUiLanguage());
}

// Only date columns hold quantities. Text that ReadCellQuantity rejects keeps the editor open with
// a message. Accepted text is stored under the row number from the row's hidden field and shown in
// the form RegmCellText gives.
void TRegmTableMask::CellEdited(TTreeNode* node, int column, TEditOutcome* outcome) {
  if (node == nullptr || column < kRegmColFirstDate) return;
  double quantity = 0;
  if (!ReadCellQuantity(outcome->text.toStdString(), quantity)) {
    interaction_.ShowError(UiText(regm_table_messages::kBadQuantity));
    outcome->verdict = TEditVerdict::KeepEditing;
    return;
  }
  const int date = column - kRegmColFirstDate;
  table_.SetCell(std::stoi(node->Hidden(kRegmHiddenRow)), date, quantity);
  UpdateRegmTableCell(table_, *node, date);
  outcome->text = QString::fromStdString(RegmCellText(quantity));
}

// Adds a column for the calendar's date unless AddColumn refuses it (negative result). It then
// rebuilds the grid and puts the focus back on the top row with the same index.
void TRegmTableMask::AddDate(RegmCopy copy) {
  if (!grid_->CommitOpenEditor()) return;
  const int column = table_.AddColumn(DateOf(calendar_->selectedDate()), copy, interaction_);
  if (column < 0) return;
  TTreeNode* focused = grid_->FocusedNode();
  const int row = focused != nullptr ? focused->Index() : 0;
  Fill();
  if (!grid_->Rows().IsEmpty()) grid_->SetFocusedNode(grid_->Rows().Top(row));
}

// Clears a date's quantities in table_, which may refuse. It then redraws only that column in each
// top row, without rebuilding the grid.
void TRegmTableMask::ClearDate(int column) {
  if (!grid_->CommitOpenEditor()) return;
  if (!table_.ClearColumn(column, interaction_)) return;
  TTreeRowsUpdate update(grid_->Rows());
  for (int r = 0; r < grid_->Rows().TopCount(); ++r)
    UpdateRegmTableCell(table_, *grid_->Rows().Top(r), column);
}

// The descriptions are copied from the memos into table_ first, so one save writes both the cells
// and the texts; saved_ stays true after any save succeeded.
bool TRegmTableMask::Save() {
  if (!grid_->CommitOpenEditor()) return false;
  for (int kind : {kRegmDaywork, kRegmRental})
    table_.description[kind] = memos_[kind]->toPlainText().toStdString();
  if (!table_.Save(context_)) return false;
  saved_ = true;
  return true;
}

// Closes only when AskLeaveTable confirms; otherwise the window stays open.
void TRegmTableMask::reject() {
  if (AskLeaveTable(interaction_)) QDialog::reject();
}

// The calendar's month and day names follow the dialogue language.
void TRegmTableMask::Translate() {
  const Language language = CurrentUiLanguage();
  TranslateForm(this, language);
  calendar_->setLocale(QLocale(language == Language::German ? QLocale::German : QLocale::Italian));
}

// Returns whether any save succeeded while the window was open, even if later edits were left
// unsaved.
bool ShowRegmTable(QWidget* parent, store::TRegieDB& lists, store::TTextDB& texts, int statement,
                   int list) {
  TRegmTableMask mask(lists, texts, statement, list, parent);
  mask.exec();
  return mask.Saved();
}

}  // namespace valmor::accounting
