#pragma once
// The project tree of the main window as data: two roots ("Ausschreibung" /
// "Computo" and "Abrechnung" / "Contabilità"), each node with its caption in
// the dialogue language and its node code, which says what the node opens
// (see node_dispatch.h). Nodes of each level are ordered by caption as text,
// so "Variante 10" stands between "Variante 1" and "Variante 2".
#include <string>
#include <vector>

#include "foundation/bilingual.h"
#include "foundation/dates.h"

namespace valmor::shell {

// Period of a daywork or rental list; a start of none shows no period.
struct ListPeriod {
  CalendarDate start;
  CalendarDate end;
  bool operator==(const ListPeriod&) const = default;
};

// The lists of one progress statement: one entry per list 1 ... count.
struct StatementLists {
  std::vector<ListPeriod> daywork;  // kind 0
  std::vector<ListPeriod> rentals;  // kind 1
  bool operator==(const StatementLists&) const = default;
};

// What the tree shows of the open project.
struct ProjectTreeContent {
  std::string standardTexts;     // archive name
  std::string specialPositions;  // archive name, empty for none
  int nextVariant = 1;           // variants 0 ... nextVariant-1 exist
  // Label of variant n (index n; missing entries are empty): the variant's
  // remark and creation date, see VariantLabel.
  std::vector<std::string> variantLabels;
  std::vector<StatementLists> statements;  // progress statements 1 ... count
};

struct TreeNode {
  std::string caption;
  std::string code;
  std::vector<TreeNode> children;
  bool operator==(const TreeNode&) const = default;
};

// The two roots with their nodes, every level in caption order.
std::vector<TreeNode> BuildProjectTree(const ProjectTreeContent& content, Language language);

// The caption of variant n without suffix: "Ursprünglich" / "Originale" or
// "Variante n"; and with its label: caption + " - " + label when the label
// is not empty.
std::string VariantCaption(int variant, Language language);
std::string VariantCaptionWithLabel(int variant, const std::string& label, Language language);
// A variant node's caption after its label changed: the part before " - "
// stays, the new label follows after " - " when not empty.
std::string RelabelVariantCaption(const std::string& caption, const std::string& label);

// "Liste 3 " / "Lista 3 ", followed by "(start - end)" with dates in the
// language's form when the period has a start.
std::string ListCaption(int list, const ListPeriod& period, Language language);

// Caption of the tree's column header: "Projekt: " / "Progetto: ".
std::string TreeHeaderCaption(Language language);

// Ordering of captions: as text, ignoring the case of ASCII letters.
bool CaptionLess(const std::string& a, const std::string& b);

}  // namespace valmor::shell
