#pragma once
// Remark texts: preliminary (indices 0-4) and closing (5-9) remarks of the
// price list, list of planned items, bill of quantities, quantity
// calculation and cost estimate. Each text is a plain file, stem + "_ge.txt"
// or "_it.txt", in the project folder (the project's own) or the projects
// folder (the standard copies), Windows-1252, lines separated by CR LF. A
// missing file is an empty text. In memory the texts are UTF-8 and keep
// their CR LF line ends.
#include <array>
#include <string>

#include "foundation/bilingual.h"
#include "platform/interaction/interaction.h"

namespace valmor::shell {

inline constexpr int kRemarkCount = 10;
inline constexpr int kRemarkGroupSize = 5;
enum class RemarkGroup { Preliminary = 0, Closing = 1 };
using RemarkPairs = std::array<TextPair, kRemarkGroupSize>;

// "vorb_preis", ..., "nachb_kosten" for indices 0 ... 9.
const char* RemarkStem(int index);
// The tab caption of document i (0-4) of a group.
TextPair RemarkDocumentCaption(int document);

// The five pairs of a group from `folder` ("" for a missing file). A file
// that exists but cannot be read is reported with "Fehler beim Öffnen der
// Datei " and its path, and reads as empty.
RemarkPairs ReadRemarkGroup(const std::string& folder, RemarkGroup group, Interaction& ui);
// Writes the five pairs: an empty text deletes its file; otherwise trailing
// CR LF pairs are dropped (a text that is exactly one CR LF stays) and the
// file is written afresh. A file that cannot be written is reported and
// skipped; the others are still written. False when any failed.
bool WriteRemarkGroup(const std::string& folder, RemarkGroup group, const RemarkPairs& pairs,
                      Interaction& ui);
// The text as it is stored (trailing CR LF pairs dropped as above).
std::string RemarkTextToStore(std::string text);

// Remark `index` (0-9) of the project folder; with a heading, each non-empty
// text is preceded by "Vorbemerkung"/"Preambolo" (0-4) or
// "Nachbemerkung"/"Note conclusive" (5-9) and CR LF.
TextPair GetRemark(const std::string& projectFolder, int index, bool withHeading, Interaction& ui);

}  // namespace valmor::shell
