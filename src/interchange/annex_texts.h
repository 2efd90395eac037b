#pragma once
// The fixed texts below the annex offer form: the legal representative's
// declarations with the conditions he accepts, each with the height of its
// row, and the three digital signature lines with the word that tells them
// apart (set in bold).
#include <array>

#include "foundation/bilingual.h"

namespace valmor::interchange {

struct AnnexParagraph {
  TextPair text;
  double height;  // points; negative: the row keeps its automatic height
  bool bold;
};
inline constexpr int kAnnexParagraphCount = 8;
const std::array<AnnexParagraph, kAnnexParagraphCount>& AnnexDeclarations();

struct AnnexSignature {
  TextPair text;
  TextPair boldWord;  // a part of `text`
};
inline constexpr int kAnnexSignatureCount = 3;
const std::array<AnnexSignature, kAnnexSignatureCount>& AnnexSignatures();

}  // namespace valmor::interchange
