#pragma once
// The tender workbook of one variant: a single sheet "Verzeichnis-Elenco"
// with the cover page, the bidder's offer form, the positions under their
// headings with quantities and (optionally) unit prices, the category sums,
// the safety costs, the summary in which the bidder states the offered
// total and the discount, the signature lines, the notes and the preamble.
// Unit-price cells stay editable on the protected sheet, so the workbook
// can be handed to bidders who fill in their prices; the offer import reads
// it back from the places kept here (cover line in column A, "Kode" /
// "Codice Art." header in column B, codes in B and prices in F).
#include <string>

#include "estimate/list_source.h"
#include "foundation/bilingual.h"
#include "platform/sheet/workbook.h"
#include "shell/description.h"

namespace valmor::interchange {

struct BillOptions {
  int variant = 0;
  Language language = Language::German;  // of every text of the sheet
  // Main categories 98 and 99 of the structure "4M0SN2SN2SN2SN2" (other
  // structures always give every category).
  bool include98_99 = false;
  bool withBasePriceList = false;  // also the positions of the base price list
  bool safetySeparate = false;     // safety positions in a section of their own
  bool renumber = false;           // consecutive codes
  bool withPrices = true;          // unit prices of the ordinary positions
  std::string password;            // protects the sheet when not empty
};

// Where the workbook's content comes from: the open project's stores (the
// list source's Interaction gets the progress and the messages), its
// description and its folder (for the preamble, remark text 2).
struct BillProject {
  estimate::TListSource& list;
  const shell::Description& description;
  std::string projectFolder;
};

struct BillResult {
  sheet::Workbook workbook;
  int positionRows = 0;     // position rows written (safety section included)
  bool noPosition = false;  // the walk found nothing: cover and offer form only
};

// Builds the workbook. Shows each code as status text while it is written;
// "Position <code> nicht lesbar" for a position that cannot be read (the
// position is left out); "Keine Position gefunden" as status text with a
// beep when the variant holds nothing to write.
BillResult BuildBillWorkbook(const BillOptions& options, BillProject& project);

// The sheet's name.
inline constexpr const char* kBillSheetName = "Verzeichnis-Elenco";

}  // namespace valmor::interchange
