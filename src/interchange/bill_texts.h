#pragma once
// The fixed texts of the tender workbook: the offer form's fill-in lines and
// declarations, the signature lines and the notes. Each is a pair (German,
// Italian); the sheet writes the one of its language.
#include <array>

#include "foundation/bilingual.h"

namespace valmor::interchange {

// The fill-in lines of the bidder's particulars, each a label followed by
// dots (blanks inside the labels are non-breaking).
inline constexpr int kBidderLineCount = 7;
const std::array<TextPair, kBidderLineCount>& BidderLines();

// The declaration of a contract paid wholly as a lump sum, and that of a
// contract paid partly as a lump sum and partly by measurement.
const TextPair& LumpSumDeclaration();
const TextPair& MixedDeclaration();

// The signature lines: the single company's, the lead company's and one
// member's (which stands four times), and the dotted line after each.
const TextPair& SingleCompanySignature();
const TextPair& LeadCompanySignature();
const TextPair& MemberSignature();
const char* SignatureDots();

// The notes after "N.B.:", in their order.
inline constexpr int kNoteCount = 6;
const std::array<TextPair, kNoteCount>& ClosingNotes();

}  // namespace valmor::interchange
