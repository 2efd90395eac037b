#pragma once
// The rows of a reference price list in the catalogue workbook layout
// (first sheet, row 1 the headers, one entry per row from row 2 until the
// first row whose column A is empty): A code, B/C short texts, D/E long
// texts, F/G units, H price (H1 names the currency), I/J long texts used
// when D is empty. Turned into entries of the standard texts, with every
// row that cannot become one reported by its number: a code the archive's
// code structure cannot hold, a code given twice, a price that is not a
// number. Needs the archive's structure active (SetKeyFormat).
#include <string>
#include <vector>

#include "foundation/bilingual.h"
#include "platform/sheet/workbook.h"
#include "store/text_record.h"

namespace valmor::interchange {

enum class ReferenceMode {
  kFull = 0,        // every row becomes an entry: texts, units and price
  kPricesOnly = 1,  // only the prices of suffix codes (always in euro)
};

struct ReferenceEntry {
  int row = 0;  // as the sheet shows it (from 2)
  store::TText text;
};

struct ReferenceProblem {
  int row = 0;
  TextPair message;  // "Zeile n: ..." / "Riga n: ..."
};

struct ReferenceRows {
  std::vector<ReferenceEntry> entries;
  std::vector<ReferenceProblem> problems;
  int skipped = 0;           // rows the prices-only mode leaves alone
  bool workbookEuro = true;  // what H1 says (full mode)
};

// The storage code of the code cell text of the full mode: 14-character
// codes "nnnnnnnnn.nn.mm" give the suffix letter m of the code n (27 and
// more the letters of the next number); 13 characters lose the 12th.
// Empty when the 14-character form holds anything but digits where the
// numbers go.
std::string ReferenceCodeText(std::string code);

// A price cell as a number: a number, an empty cell (0) or a text holding
// a number with "," or "." as decimal mark; false for anything else.
bool ReferencePrice(const sheet::Sheet& sheet, int row, double& price);

// Reads every row. `archiveEuro`: the archive's currency, the prices are
// converted to it.
ReferenceRows ReadReferenceRows(const sheet::Sheet& sheet, ReferenceMode mode, bool archiveEuro);

}  // namespace valmor::interchange
