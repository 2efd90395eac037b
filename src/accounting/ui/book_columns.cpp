#include "accounting/ui/book_columns.h"

#include <QString>
#include <QStringList>
#include <cstdlib>

#include "accounting/book_list.h"
#include "platform/rows/tree_rows.h"
#include "store/text_db.h"

namespace valmor::accounting {
namespace {

constexpr TColor kBlue = Rgb(0, 0, 255);
constexpr TColor kYellow = Rgb(255, 255, 0);
constexpr TColor kGreen = Rgb(0, 128, 0);
constexpr TColor kLime = Rgb(0, 255, 0);
constexpr TColor kWhite = Rgb(255, 255, 255);
constexpr TColor kBlack = Rgb(0, 0, 0);

}  // namespace

void ColourBookRow(TTreeNode& row) {
  const int kind = std::atoi(row.Hidden(kBookHiddenSourceSlot).c_str());
  if (kind == static_cast<int>(store::TextKind::kSpecial)) {
    row.SetColors(kBookColText, {kGreen, kLime, kNoColor});
  } else if (kind == static_cast<int>(store::TextKind::kProject)) {
    row.SetColors(kBookColText, {kBlue, kYellow, kNoColor});
  } else {
    row.SetColors(kBookColText, {kBlack, kWhite, kNoColor});
  }
}

std::vector<TTreeColumn> BookColumns() {
  const int widths[] = {45, 80, 130, 380, 50, 90, 90, 100};
  const QStringList captions = QString::fromUtf8(kBookColumns).split(QString::fromUtf8("£"));
  std::vector<TTreeColumn> columns;
  for (int i = 0; i < captions.size(); ++i) {
    TTreeColumn column{captions[i].toStdString(), widths[i]};
    if (i == kBookColText || i == kBookColCode) column.kind = TColumnKind::Memo;
    if (i >= kBookColQuantity) column.kind = TColumnKind::Number;
    columns.push_back(column);
  }
  return columns;
}

}  // namespace valmor::accounting
