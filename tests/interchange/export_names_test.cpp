/*
 * Checks the names of exported workbooks. An extension after the last dot of the final path part,
 * with either slash kind as separator, is replaced by .xlsx; otherwise .xlsx is appended. Project
 * names join code, caption and suffix with '_', and a '/' in the code becomes '_'.
 */
#include "interchange/export_names.h"

#include <gtest/gtest.h>

namespace valmor::interchange {
namespace {

TEST(ExportNames, ExtensionReplacedOrAppended) {
  EXPECT_EQ(WithWorkbookExtension("B12_Variante 1.xls"), "B12_Variante 1.xlsx");
  EXPECT_EQ(WithWorkbookExtension("B12_STR"), "B12_STR.xlsx");
  EXPECT_EQ(WithWorkbookExtension("dir.v2/list"), "dir.v2/list.xlsx");
  EXPECT_EQ(WithWorkbookExtension("c:\\pro.j\\stdtxt.dbf"), "c:\\pro.j\\stdtxt.xlsx");
}

TEST(ExportNames, ProjectNameKeepsCaptionAndMasksPathCharacters) {
  EXPECT_EQ(ProjectWorkbookName("B12", "Variante 1", "_leist.xlsx"), "B12_Variante 1_leist.xlsx");
  EXPECT_EQ(ProjectWorkbookName("A/B", "Ursprünglich", ".xlsx"), "A_B_Ursprünglich.xlsx");
}

}  // namespace
}  // namespace valmor::interchange
