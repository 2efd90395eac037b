#pragma once
// The parts of the tender workbook above the positions: the sheet's
// columns and header row, the cover page (rows 1 to 49), the bidder's
// offer form (rows 51 to 77) and the preamble on the cover (row 44).
#include "foundation/bilingual.h"
#include "interchange/bill_sheet.h"
#include "shell/description.h"

namespace valmor::interchange {

// The first row of the list: the column headers stand in the row above,
// which repeats on every printed page.
inline constexpr int kBillHeaderRow = 78;
inline constexpr int kBillFirstListRow = 79;

// Columns, fonts, the header row and the print title.
void SetUpBillSheet(BillSheet& out);
// The titles, the cover lines and the designer's particulars; a page
// break before row 50.
void WriteBillCover(BillSheet& out, const shell::Description& description);
void WriteOfferForm(BillSheet& out);
// "Vorbemerkung" / "Preambolo" and the project's preliminary remark of the
// bill of quantities (CR LF as line feeds) in B44:F44, fitted.
void WriteBillPreamble(BillSheet& out, const TextPair& remark);

}  // namespace valmor::interchange
