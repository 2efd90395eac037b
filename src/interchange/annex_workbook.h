#pragma once
// The annex C1 offer form of one variant: a German sheet "Anlage C1" and an
// Italian sheet "Allegato C1" (in that order), each listing the positions of
// the variant under their headings with quantities, the sub-category,
// category and works sums, the safety section with its prices, the summary
// in which the bidder's prices give the offered total and the discount, the
// declarations and the signature lines. Bidders enter unit prices in column
// F; the offer import recognises the workbook by the CIG label in A5 and
// reads the prices from row 8 on.
#include <string>

#include "interchange/bill_workbook.h"
#include "platform/sheet/workbook.h"

namespace valmor::interchange {

struct AnnexOptions {
  int variant = 0;
  bool withPrices = false;  // the project's unit prices in column F of the works
  std::string password;     // protects both sheets when not empty
};

struct AnnexResult {
  sheet::Workbook workbook;
  int positionRows = 0;     // position rows of one sheet (safety section included)
  double tenderAmount = 0;  // the works' amount in euro, safety excluded
  bool noPosition = false;  // the variant holds no code: the Italian sheet's head only
};

// Builds the workbook from the project's stores (the same source as the
// tender workbook). Turns the program-wide setting that prints codes
// without trailing empty levels on. Each code written goes to the status
// text; "Position <code> nicht lesbar" for a position that cannot be read
// (left out); "Keine Position gefunden" as status text with a beep when the
// variant holds no code.
AnnexResult BuildAnnexWorkbook(const AnnexOptions& options, BillProject& project);

inline constexpr const char* kAnnexGermanSheet = "Anlage C1";
inline constexpr const char* kAnnexItalianSheet = "Allegato C1";

// What the suggested file name ends in: "_beilageC1.xlsx" for German,
// "_allegatoC1.xlsx" for Italian.
std::string AnnexFileSuffix(Language language);

}  // namespace valmor::interchange
