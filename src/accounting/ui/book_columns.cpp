/*
 * Builds the entry list's columns by splitting one caption string at "£" and giving each caption a
 * fixed width. Text and code become memo columns, and quantity onward become number columns.
 */
#include "accounting/ui/book_columns.h"

#include <QString>
#include <QStringList>

#include "accounting/book_list.h"

namespace valmor::accounting {

std::vector<TTreeColumn> BookColumns() {
  const int widths[] = {45, 80, 130, 380, 50, 90, 90, 100};
  const QStringList captions = QString::fromUtf8(kBookColumns).split(QString::fromUtf8("£"));
  std::vector<TTreeColumn> columns;
  for (int i = 0; i < captions.size(); ++i) {
    TTreeColumn column{captions[i].toStdString(), widths[i]};
    if (i == kBookColText || i == kBookColCode) column.kind = TColumnKind::Memo;
    // Every column from the quantity on holds a number.
    if (i >= kBookColQuantity) column.kind = TColumnKind::Number;
    columns.push_back(column);
  }
  return columns;
}

}  // namespace valmor::accounting
