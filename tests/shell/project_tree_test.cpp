/*
 * Checks the project tree built from a project's content, its German and Italian captions, the
 * variant labels read from a profile file, and how node codes decode into commands. Trees are
 * compared as text outlines, so one string shows captions, codes, nesting and sibling order
 * together. The last test walks every node of a built tree and decodes its code. This ties the
 * tree builder to the decoder: each code the builder emits, apart from X, must decode to an
 * action.
 */
#include <gtest/gtest.h>

#include "platform/profile/profile_file.h"
#include "shell/node_dispatch.h"
#include "shell/project_tree.h"
#include "shell/variant_label.h"

namespace valmor::shell {
namespace {

// Captions and codes, one per line, indented by depth.
std::string Outline(const std::vector<TreeNode>& nodes, int depth = 0) {
  std::string out;
  for (const auto& node : nodes) {
    // Each node becomes "caption|code", indented two spaces per level, with its children following
    // at once. Depth 2 gives four spaces, and the whole tree reads in depth-first order.
    out += std::string(depth * 2, ' ') + node.caption + "|" + node.code + "\n";
    out += Outline(node.children, depth + 1);
  }
  return out;
}

TEST(ProjectTree, FullTreeInGerman) {
  ProjectTreeContent content;
  content.standardTexts = "STD";
  content.specialPositions = "SP1";
  // Two variants exist (0 and 1), so the tree shows V 0 and V 1 and offers NV 2 for the next one.
  content.nextVariant = 2;
  // Variant 0 has an empty label and keeps its bare caption; variant 1 gets " - " and its label
  // appended.
  content.variantLabels = {"", "Ergänzung 01.02.2004"};
  // One statement with two daywork lists, the first dated 01.02.2004 to 05.02.2004 and the second
  // undated, and no rental lists.
  content.statements = {{{{{2004, 2, 1}, {2004, 2, 5}}, {}}, {}}};
  // Siblings come out in caption text order. List codes pad the statement and list numbers to four
  // characters each. The new-list codes carry the number of lists already there (2 dayworks, 0
  // rentals), NM carries the number of statements, and an undated list keeps a trailing space.
  EXPECT_EQ(Outline(BuildProjectTree(content, Language::German)),
            "Abrechnung|X\n"
            "  Bauabschnitt 1|X\n"
            "    Massbuch|M 1\n"
            "    Mieten und Lieferungen|X\n"
            "      Neue liste|NO   1   0\n"
            "    Regielisten|X\n"
            "      Liste 1 (01.02.2004 - 05.02.2004)|R   1   1\n"
            "      Liste 2 |R   1   2\n"
            "      Neue liste|NR   1   2\n"
            "    Zahlungsanweisung|A 1\n"
            "  Beschreibung|BA\n"
            "  Neuer Bauabschnitt|NM 1\n"
            "  Übergabe-Unterbrechung-Wiederaufnahme-Fertigstellung|U\n"
            "Ausschreibung|X\n"
            "  Beschreibung|BK\n"
            "  Grundpreise|G\n"
            "  Neue Variante|NV 2\n"
            "  Projekttexte|TP\n"
            "  Sonderposizionen: SP1|TO\n"
            "  Standardtexte: STD|TS\n"
            "  Ursprünglich|V 0\n"
            "    Prozentsätze|BV 0\n"
            "  Variante 1 - Ergänzung 01.02.2004|V 1\n"
            "    Prozentsätze|BV 1\n");
}

TEST(ProjectTree, ItalianCaptionsAndTextOrderOfVariants) {
  ProjectTreeContent content;
  content.standardTexts = "STD";
  // Eleven variants, the original plus 1 to 10, so a two-digit number can show how text ordering
  // works.
  content.nextVariant = 11;
  content.statements = {{}, {}};
  const auto roots = BuildProjectTree(content, Language::Italian);
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0].caption, "Computo");
  EXPECT_EQ(roots[1].caption, "Contabilità");
  std::vector<std::string> variants;
  for (const auto& node : roots[0].children) {
    if (node.code.starts_with("V ")) variants.push_back(node.caption);
    // specialPositions is left empty, and an empty name yields no TO node.
    EXPECT_NE(node.code, "TO");  // no special positions named
  }
  ASSERT_EQ(variants.size(), 11u);
  EXPECT_EQ(variants[0], "Originale");
  EXPECT_EQ(variants[1], "Variante 1");
  // Text order puts "Variante 10" before "Variante 2".
  EXPECT_EQ(variants[2], "Variante 10");
  EXPECT_EQ(variants[3], "Variante 2");
  const auto& accounting = roots[1].children;
  ASSERT_EQ(accounting.size(), 5u);
  EXPECT_EQ(accounting[2].caption, "Nuovo S.A.L.");
  // With two statements, the new-statement code carries 2.
  EXPECT_EQ(accounting[2].code, "NM 2");
  EXPECT_EQ(accounting[3].caption, "S.A.L. 1");
  // Italian dates use slashes where German uses dots.
  EXPECT_EQ(ListCaption(3, {{2004, 2, 1}, {2004, 3, 1}}, Language::Italian),
            "Lista 3 (01/02/2004 - 01/03/2004)");
}

TEST(ProjectTree, VariantLabelsAndRelabelling) {
  // angelegt stores day, month and year as eight digits; German takes the remark from anmerkung,
  // Italian from commento.
  const auto file = ProfileFile::FromText(
      "[var1]\r\nanmerkung=Nachtrag\r\ncommento=Aggiunta\r\nangelegt=01022004\r\n"
      "[var2]\r\nangelegt=15032005\r\n[var3]\r\nangelegt=99999999\r\n");
  EXPECT_EQ(VariantLabel(file, 1, Language::German), "Nachtrag 01.02.2004");
  EXPECT_EQ(VariantLabel(file, 1, Language::Italian), "Aggiunta 01/02/2004");
  // Without a remark, the label is the date alone.
  EXPECT_EQ(VariantLabel(file, 2, Language::German), "15.03.2005");
  // A value that is no calendar date gives an empty label, as the missing section on the next line
  // does.
  EXPECT_EQ(VariantLabel(file, 3, Language::German), "");
  EXPECT_EQ(VariantLabel(file, 4, Language::German), "");
  // Relabelling replaces the text after " - ", drops the separator when the label is empty, and
  // appends one to a caption that had none.
  EXPECT_EQ(RelabelVariantCaption("Variante 2 - alt", "neu"), "Variante 2 - neu");
  EXPECT_EQ(RelabelVariantCaption("Variante 2 - alt", ""), "Variante 2");
  EXPECT_EQ(RelabelVariantCaption("Ursprünglich", "x"), "Ursprünglich - x");
}

TEST(NodeDispatch, CodesDecodeToTheirActions) {
  using A = NodeAction;
  struct Case {
    const char* code;
    NodeCommand command;
  };
  // Numbers follow the action in order. A variant number goes in the first field and a statement
  // number in the second. A list number goes in the third, and a count of existing lists in the
  // fourth, as the R, O, NR and NO cases show.
  const Case cases[] = {
      {"X", {}},
      {"BK", {A::Description}},
      {"BA", {A::Description}},
      {"BV 3", {A::Percentages, 3}},
      {"G", {A::BasePriceList}},
      {"V 0", {A::Variant, 0}},
      {"V 12", {A::Variant, 12}},
      {"TP", {A::ProjectTexts}},
      {"TS", {A::StandardTexts}},
      {"TO", {A::SpecialPositions}},
      {"M 2", {A::MeasurementBook, 0, 2}},
      {"A 10", {A::PaymentCertificate, 0, 10}},
      {"U", {A::SiteEvents}},
      {"R   1  12", {A::DayworkList, 0, 1, 12}},
      {"O  10   3", {A::RentalList, 0, 10, 3}},
      {"NV 3", {A::NewVariant, 3}},
      {"NM 0", {A::NewStatement, 0, 0, 0, 0}},
      {"NR   2   0", {A::NewDayworkList, 0, 2, 0, 0}},
      {"NO   1   4", {A::NewRentalList, 0, 1, 0, 4}},
      // Damaged codes open nothing.
      {"V x", {}},
      {"V -1", {}},
      {"V 26", {}},
      {"M", {}},
      {"R   0   1", {}},
      {"NR", {}},
      {"", {}},
      {"Q", {}},
  };
  // Streaming the code names the failing case. The damaged codes cover non-numeric, negative and
  // out-of-range numbers (26 fails where 12 passes), missing numbers, statement 0 for a list, an
  // empty code and an unknown letter.
  for (const auto& c : cases) EXPECT_EQ(DecodeNodeCode(c.code), c.command) << c.code;
  // A new statement needs the tree rebuilt; opening a measurement book does not.
  EXPECT_TRUE(RebuildsTree(DecodeNodeCode("NM 1")));
  EXPECT_FALSE(RebuildsTree(DecodeNodeCode("M 1")));
}

TEST(NodeDispatch, TreeCodesRoundTrip) {
  ProjectTreeContent content;
  content.nextVariant = 3;
  // One statement with two daywork lists and one rental list, then an empty statement, so list,
  // new-list and statement codes all appear.
  content.statements = {{{{}, {}}, {{}}}, {}};
  // Held in a std::function so the lambda can call itself through the captured reference.
  std::function<void(const std::vector<TreeNode>&)> walk = [&](const auto& nodes) {
    for (const auto& node : nodes) {
      // Grouping nodes carry X, which decodes to the empty command, as the case list above shows.
      if (node.code != "X") {
        EXPECT_NE(DecodeNodeCode(node.code).action, NodeAction::None) << node.code;
      }
      walk(node.children);
    }
  };
  walk(BuildProjectTree(content, Language::German));
}

}  // namespace
}  // namespace valmor::shell
