/*
 * Turns a project-tree node code into a NodeCommand. Fixed codes are matched whole, and the rest
 * are matched by their leading letters, with NumberAt reading their numbers at fixed character
 * positions. Two lambdas share one command under construction: one fills in a variant, the other a
 * statement plus a list or a count. Either returns an empty command (action None) when a number is
 * missing or out of range. RebuildsTree tells the caller which decoded commands add a tree node,
 * and the TextPair functions give the German and Italian texts shown around those actions.
 */
#include "shell/node_dispatch.h"

#include <charconv>

namespace valmor::shell {
namespace {

// The integer in characters [first, first+length) (1-based first; length 0:
// to the end), blanks allowed around it; -1 when there is none.
int NumberAt(std::string_view code, std::size_t first, std::size_t length = 0) {
  // A code shorter than the first wanted character has no number there; when the code ends exactly
  // at that character, the part is one character long.
  if (code.size() < first) return -1;
  std::string_view part = code.substr(first - 1, length == 0 ? std::string_view::npos : length);
  while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
  while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
  int value = -1;
  const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
  // from_chars accepts a leading "-", so the negative check turns it into "none" just like
  // trailing non-digits or an empty part do. Example: "R 012 003" read at 3 for 3 gives "012",
  // that is 12.
  if (ec != std::errc() || ptr != part.data() + part.size() || value < 0) return -1;
  return value;
}

NodeCommand Make(NodeAction action) { return NodeCommand{action}; }

}  // namespace

NodeCommand DecodeNodeCode(std::string_view code) {
  if (code == "BK" || code == "BA") return Make(NodeAction::Description);
  if (code == "G") return Make(NodeAction::BasePriceList);
  if (code == "TP") return Make(NodeAction::ProjectTexts);
  if (code == "TS") return Make(NodeAction::StandardTexts);
  if (code == "TO") return Make(NodeAction::SpecialPositions);
  if (code == "U") return Make(NodeAction::SiteEvents);

  NodeCommand command;
  auto variantCommand = [&](NodeAction action, int n) {
    // Variants run from 0 up to the base price list's 25, so "V 25" decodes while "V 26" gives
    // None.
    if (n < 0 || n > kBasePriceListVariant) return NodeCommand{};
    command.action = action;
    command.variant = n;
    return command;
  };
  auto listCommand = [&](NodeAction action, int s, int second, bool isCount) {
    // Statements start at 1. A list number must be at least 1, but a count of lists so far may be
    // 0. Example: "R 012 003" reads 12 at positions 3-5 and 3 at positions 7-9, giving DayworkList
    // with statement 12 and list 3.
    if (s < 1 || second < 0 || (!isCount && second < 1)) return NodeCommand{};
    command.action = action;
    command.statement = s;
    (isCount ? command.count : command.list) = second;
    return command;
  };
  if (code.starts_with("BV")) return variantCommand(NodeAction::Percentages, NumberAt(code, 3));
  if (code.starts_with("NV")) return variantCommand(NodeAction::NewVariant, NumberAt(code, 4));
  if (code.starts_with("NM")) {
    const int c = NumberAt(code, 4);
    // Only a missing number is refused; a count of 0 passes, unlike the statement numbers checked
    // for "M" and "A".
    if (c < 0) return {};
    command.action = NodeAction::NewStatement;
    command.count = c;
    return command;
  }
  if (code.starts_with("NR")) {
    return listCommand(NodeAction::NewDayworkList, NumberAt(code, 4, 3), NumberAt(code, 8, 3), true);
  }
  if (code.starts_with("NO")) {
    return listCommand(NodeAction::NewRentalList, NumberAt(code, 4, 3), NumberAt(code, 8, 3), true);
  }
  if (code.starts_with("V")) return variantCommand(NodeAction::Variant, NumberAt(code, 3));
  if (code.starts_with("R")) {
    return listCommand(NodeAction::DayworkList, NumberAt(code, 3, 3), NumberAt(code, 7, 3), false);
  }
  if (code.starts_with("O")) {
    return listCommand(NodeAction::RentalList, NumberAt(code, 3, 3), NumberAt(code, 7, 3), false);
  }
  if (code.starts_with("M") || code.starts_with("A")) {
    const int s = NumberAt(code, 3);
    if (s < 1) return {};
    command.action = code.front() == 'M' ? NodeAction::MeasurementBook : NodeAction::PaymentCertificate;
    command.statement = s;
    return command;
  }
  return {};
}

bool RebuildsTree(const NodeCommand& command) {
  switch (command.action) {
    case NodeAction::NewVariant:
    case NodeAction::NewStatement:
    case NodeAction::NewDayworkList:
    case NodeAction::NewRentalList:
      return true;
    default:
      return false;
  }
}

TextPair NewVariantQuestion() { return {"Neue Variante anlegen?", "Creare una nuova variante?"}; }
TextPair NewStatementQuestion() { return {"Neuen Bauabschnitt anlegen?", "Creare un nuovo S.A.L.?"}; }
TextPair NewListQuestion() { return {"Neue Liste anlegen?", "Creare una nuova lista?"}; }
// The numbers in this text match kMaxVariant and kBasePriceListVariant.
TextPair NoFurtherVariantMessage() {
  return {"Es kann keine weitere Variante angelegt werden: Variante 24 ist die letzte, "
          "die Nummer 25 gehört den Grundpreisen.",
          "Non si può creare un'altra variante: la variante 24 è l'ultima, "
          "il numero 25 appartiene all'elenco prezzi."};
}
TextPair EditorNotAvailableMessage() {
  return {"Dieser Teil des Programms ist noch nicht verfügbar.",
          "Questa parte del programma non è ancora disponibile."};
}

}  // namespace valmor::shell
