#pragma once
// A small estimate list for the list printout: a chapter with a sub-chapter
// heading, three positions (one whose text looks like markup) and the
// estimate list's columns and footer.
#include "platform/rows/tree_rows.h"
#include "reports/list_print.h"

namespace valmor::testing {

inline void FillSmallList(TTreeRows& rows) {
  auto row = [&rows](TTreeNode* parent, char kind, std::vector<std::string> values) {
    TTreeNode* node = rows.Add(parent);
    node->SetValues(std::move(values));
    node->SetKind(kind);
    return node;
  };
  TTreeNode* chapter = row(nullptr, kKindHeading, {"01", "ERDARBEITEN"});
  TTreeNode* title = row(chapter, kKindHeading, {"01.01", "Aushub"});
  row(title, kKindPosition,
      {"01.01.01.01a", "Baugrube {\\} ausheben", "m³", "12,50", "20,00", "250,00"});
  row(title, kKindPosition,
      {"01.01.01.02", "Größe\r\nzweite Zeile", "m²", "2,00", "1.000,00", "2.000,00"});
  row(title, kKindPosition, {"01.01.01.03", "Abfuhr", "t", "1,00", "3,45", "3,45"});
}

inline TListDocument SmallListDocument(bool positionsOnly) {
  TListDocument list;
  list.title = "P-17: Ursprünglich";
  list.pageWord = "Seite";
  list.columns = {{0, "Kode", 170},       {1, "Text", 400},        {2, "Maß.", 50},
                  {3, "Menge", 90, true}, {4, "Preis", 100, true}, {5, "Gesamt", 110, true}};
  list.footer = {"", "", "", "", "Gesamt:", "2.253,45"};
  list.positionsOnly = positionsOnly;
  return list;
}

}  // namespace valmor::testing
