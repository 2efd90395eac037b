#pragma once
// "Regielisten": the table input of a statement's daywork list and rental
// list with the same number, a column per date (RegmTable). A cell takes a
// quantity; the month calendar gives the date of a new column
// ("Neues Datum einfügen"); a click on a date's header clears that date;
// "Speichern" writes the entries and the list descriptions; "&Beenden"
// (Esc) asks before it leaves.
#include <QDialog>

#include "accounting/regm_table.h"
#include "platform/widgets/qt_interaction.h"
#include "platform/widgets/tree_list.h"

class QCalendarWidget;
class QMenuBar;
class QPlainTextEdit;

namespace valmor::accounting {

class TRegmTableMask : public QDialog {
  Q_OBJECT

 public:
  // Reads daywork list `list` and rental list `list` of `statement`.
  TRegmTableMask(store::TRegieDB& lists, store::TTextDB& texts, int statement, int list,
                 QWidget* parent = nullptr);

  // "Neues Datum einfügen": a column for the calendar's date, filled as
  // `copy` says.
  void AddDate(RegmCopy copy);
  // The header of date column `column` was clicked.
  void ClearDate(int column);
  // "Speichern"; false when nothing was written (a cell still being
  // corrected, or a write failed).
  bool Save();
  // Whether "Speichern" wrote the lists while the window was open.
  bool Saved() const { return saved_; }
  // "&Beenden" and Esc: leaves after "Wollen Sie beenden?".
  void reject() override;
  // Relabels the window in the dialogue language.
  void Translate();

  const RegmTable& Table() const { return table_; }
  TTreeList* Grid() const { return grid_; }
  QCalendarWidget* Calendar() const { return calendar_; }
  QPlainTextEdit* Description(int kind) const { return memos_[kind]; }
  QMenuBar* MenuBar() const { return menuBar_; }

 private:
  void BuildMenus();
  // Columns, rows and footers from the table.
  void Fill();
  void CellEdited(TTreeNode* node, int column, TEditOutcome* outcome);

  QtInteraction interaction_;
  RegmTableContext context_;
  RegmTable table_;
  QMenuBar* menuBar_ = nullptr;
  TTreeList* grid_ = nullptr;
  QCalendarWidget* calendar_ = nullptr;
  QPlainTextEdit* memos_[2] = {nullptr, nullptr};
  bool saved_ = false;
};

// Opens the table input of daywork list `list` and rental list `list` of
// `statement` over `parent` and returns when it is closed: true when it
// wrote the lists (the caller shows them anew).
bool ShowRegmTable(QWidget* parent, store::TRegieDB& lists, store::TTextDB& texts, int statement,
                   int list);

}  // namespace valmor::accounting
