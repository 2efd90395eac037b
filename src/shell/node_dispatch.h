#pragma once
// What a project-tree node opens, decoded from its node code. Numbers stand
// at fixed character positions (1-based): from position 3 on for "A", "M",
// "V" and "BV"; positions 3-5 (statement) and 7-9 (list) for "R" and "O";
// positions 4-6 (statement) and 8-10 (count) for "NR" and "NO"; from
// position 4 on for "NM" and "NV".
#include <string>
#include <string_view>

#include "foundation/bilingual.h"

namespace valmor::shell {

enum class NodeAction {
  None,              // "X" and anything not understood
  Description,       // "BK", "BA"
  Percentages,       // "BV n"
  BasePriceList,     // "G": the estimate editor on variant 25
  Variant,           // "V n"
  ProjectTexts,      // "TP"
  StandardTexts,     // "TS"
  SpecialPositions,  // "TO"
  MeasurementBook,   // "M s"
  DayworkList,       // "R s l"
  RentalList,        // "O s l"
  PaymentCertificate,  // "A s"
  SiteEvents,        // "U"
  NewVariant,        // "NV n"
  NewStatement,      // "NM c"
  NewDayworkList,    // "NR s c"
  NewRentalList,     // "NO s c"
};

struct NodeCommand {
  NodeAction action = NodeAction::None;
  int variant = 0;    // Percentages, Variant, NewVariant (as written in the code)
  int statement = 0;  // MeasurementBook, lists, PaymentCertificate
  int list = 0;       // DayworkList, RentalList
  int count = 0;      // NewStatement: statements so far; NewDayworkList/NewRentalList: lists so far
  bool operator==(const NodeCommand&) const = default;
};

inline constexpr int kBasePriceListVariant = 25;
inline constexpr int kMaxVariant = 24;  // the last variant that can be created

NodeCommand DecodeNodeCode(std::string_view code);

// True for the codes after which the tree is rebuilt ("N...").
bool RebuildsTree(const NodeCommand& command);

// The questions asked before creating, and the refusal when no further
// variant fits below the base price list.
TextPair NewVariantQuestion();
TextPair NewStatementQuestion();
TextPair NewListQuestion();
TextPair NoFurtherVariantMessage();
// The status-bar text of a node whose editor is not part of the program yet.
TextPair EditorNotAvailableMessage();

}  // namespace valmor::shell
