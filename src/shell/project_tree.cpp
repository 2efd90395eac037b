/*
 * Builds the main window's project tree as plain nodes, each with a caption and a code, and
 * supplies the caption helpers the tree and its callers share. BuildProjectTree fills the estimate
 * root with fixed entries, one node per variant and a "new variant" node. It fills the accounting
 * root with one node per progress statement, each holding a measurement book, two list groups and
 * a payment certificate. SortLevel then orders every level with CaptionLess, so the push order
 * below only settles ties between equal captions. Captions come in German or Italian through Pick,
 * while codes are the same in both languages.
 */
#include "shell/project_tree.h"

#include <algorithm>
#include <cctype>

namespace valmor::shell {
namespace {

std::string Pick(Language language, const char* german, const char* italian) {
  return PickText(german, italian, language);
}

// "%3d": right-aligned in three places.
std::string Three(int value) {
  std::string text = std::to_string(value);
  // Values of three or more characters stay as they are: 7 gives "  7", -1 gives " -1", and 1234
  // gives "1234".
  if (text.size() < 3) text.insert(0, 3 - text.size(), ' ');
  return text;
}

// Each level is sorted on its own, so a child never moves to another parent. stable_sort keeps
// captions that are equal apart from case in the order they were pushed.
void SortLevel(std::vector<TreeNode>& nodes) {
  std::stable_sort(nodes.begin(), nodes.end(),
                   [](const TreeNode& a, const TreeNode& b) { return CaptionLess(a.caption, b.caption); });
  for (auto& node : nodes) SortLevel(node.children);
}

// Builds one group with a node per list and a closing "new list" node. Both the statement number
// and the list number are padded to three places. Example: statement 2 with one daywork list gives
// codes "R   2   1" and "NR   2   1", so the new-list code carries the current count, not count +
// 1.
TreeNode ListGroup(const char* german, const char* italian, const std::vector<ListPeriod>& lists,
                   int statement, const char* listPrefix, const char* newPrefix,
                   Language language) {
  TreeNode group{Pick(language, german, italian), "X", {}};
  const int count = static_cast<int>(lists.size());
  // List numbers are 1-based; lists[l - 1] holds the period of list l.
  for (int l = 1; l <= count; ++l) {
    group.children.push_back({ListCaption(l, lists[l - 1], language),
                              std::string(listPrefix) + " " + Three(statement) + " " + Three(l),
                              {}});
  }
  // After sorting, this node follows the list nodes in both languages, since "Liste"/"Lista" sort
  // before "Neue"/"Nuova" when case is ignored.
  group.children.push_back({Pick(language, "Neue liste", "Nuova lista"),
                            std::string(newPrefix) + " " + Three(statement) + " " + Three(count),
                            {}});
  return group;
}

}  // namespace

// Each byte is cast to unsigned char before std::tolower, so bytes above 127, such as those of
// UTF-8 "Ü", are valid arguments. A caption that is a prefix of a longer one sorts first:
// "Variante 1" < "Variante 10" < "Variante 2".
bool CaptionLess(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
  });
}

std::string VariantCaption(int variant, Language language) {
  // Only variant 0 gets a language-dependent caption; every other number reads "Variante n" in
  // both languages.
  if (variant == 0) return Pick(language, "Ursprünglich", "Originale");
  return "Variante " + std::to_string(variant);
}

std::string VariantCaptionWithLabel(int variant, const std::string& label, Language language) {
  const std::string caption = VariantCaption(variant, language);
  return label.empty() ? caption : caption + " - " + label;
}

// The cut is made at the first " - ", so a label that itself contains " - " is dropped whole on
// the next relabel. Example: "Variante 2 - alt" with "neu" gives "Variante 2 - neu", and with ""
// gives "Variante 2".
std::string RelabelVariantCaption(const std::string& caption, const std::string& label) {
  const auto dash = caption.find(" - ");
  const std::string base = dash == std::string::npos ? caption : caption.substr(0, dash);
  return label.empty() ? base : base + " - " + label;
}

std::string ListCaption(int list, const ListPeriod& period, Language language) {
  // The trailing space stays even when no period follows.
  std::string caption = Pick(language, "Liste", "Lista") + " " + std::to_string(list) + " ";
  // Only the start decides whether a period is shown; the end is formatted as it stands.
  if (!period.start.IsNone()) {
    caption += "(" + FormatDate(language, period.start) + " - " + FormatDate(language, period.end) + ")";
  }
  return caption;
}

std::string TreeHeaderCaption(Language language) {
  return Pick(language, "Projekt: ", "Progetto: ");
}

std::vector<TreeNode> BuildProjectTree(const ProjectTreeContent& content, Language language) {
  TreeNode estimate{Pick(language, "Ausschreibung", "Computo"), "X", {}};
  auto& e = estimate.children;
  e.push_back({Pick(language, "Beschreibung", "Descrizione"), "BK", {}});
  e.push_back({Pick(language, "Standardtexte: ", "Testi standard: ") + content.standardTexts, "TS", {}});
  e.push_back({Pick(language, "Grundpreise", "Elenco prezzi"), "G", {}});
  // The special-positions node appears only when an archive name is set.
  if (!content.specialPositions.empty()) {
    e.push_back(
        {Pick(language, "Sonderposizionen: ", "Testi speciali: ") + content.specialPositions, "TO", {}});
  }
  e.push_back({Pick(language, "Projekttexte", "Testi progetto"), "TP", {}});
  // Variants 0 ... nextVariant-1 each get a node coded "V n" with a percentages child coded "BV
  // n". A nextVariant of zero or less gives no variant nodes. Labels past the end of variantLabels
  // read as empty.
  for (int n = 0; n < content.nextVariant; ++n) {
    const std::string label =
        n < static_cast<int>(content.variantLabels.size()) ? content.variantLabels[n] : "";
    TreeNode variant{VariantCaptionWithLabel(n, label, language), "V " + std::to_string(n), {}};
    variant.children.push_back(
        {Pick(language, "Prozentsätze", "Percentuali"), "BV " + std::to_string(n), {}});
    e.push_back(std::move(variant));
  }
  // The code carries nextVariant, which is the number the new variant would get.
  e.push_back({Pick(language, "Neue Variante", "Nuova variante"),
               "NV " + std::to_string(content.nextVariant), {}});

  TreeNode accounting{Pick(language, "Abrechnung", "Contabilità"), "X", {}};
  auto& a = accounting.children;
  a.push_back({Pick(language, "Beschreibung", "Descrizione"), "BA", {}});
  a.push_back({Pick(language, "Übergabe-Unterbrechung-Wiederaufnahme-Fertigstellung",
                    "Consegna-Sospensione-Ripresa-Ultimazione"),
               "U", {}});
  // Statements are numbered from 1. The "NM" code below carries the current count, which is 0 when
  // there are none.
  const int statements = static_cast<int>(content.statements.size());
  for (int s = 1; s <= statements; ++s) {
    const auto& lists = content.statements[s - 1];
    TreeNode statement{Pick(language, "Bauabschnitt ", "S.A.L. ") + std::to_string(s), "X", {}};
    statement.children.push_back(
        {Pick(language, "Massbuch", "Libretto delle misure"), "M " + std::to_string(s), {}});
    statement.children.push_back(ListGroup("Regielisten", "Liste dei lavori in economia",
                                           lists.daywork, s, "R", "NR", language));
    statement.children.push_back(ListGroup("Mieten und Lieferungen",
                                           "Liste dei noli e delle provviste", lists.rentals, s,
                                           "O", "NO", language));
    statement.children.push_back({Pick(language, "Zahlungsanweisung", "Certificato di pagamento"),
                                  "A " + std::to_string(s), {}});
    a.push_back(std::move(statement));
  }
  a.push_back({Pick(language, "Neuer Bauabschnitt", "Nuovo S.A.L."),
               "NM " + std::to_string(statements), {}});

  std::vector<TreeNode> roots{std::move(estimate), std::move(accounting)};
  // Sorting also orders the two roots. In German "Abrechnung" comes before "Ausschreibung", so
  // accounting is first. In Italian "Computo" comes before "Contabilità", so the estimate is
  // first.
  SortLevel(roots);
  return roots;
}

}  // namespace valmor::shell
