// "Liste drucken" of the estimate editor and of the sums window: the
// standard texts are refused, other lists ask first, and the document
// written to the working file goes to the print window.
#include <gtest/gtest.h>

#include "estimate/ui/sums_mask.h"
#include "platform/widgets/tree_list.h"
#include "work_mask_fixture.h"

namespace valmor::estimate {
namespace {

using ::valmor::testing::ReadBytes;

TEST_F(WorkMaskTest, ListPrintIsRefusedOnTheStandardTextsAndAskedElsewhere) {
  mask_.ShowTab(kTabStandard);
  // On the standard texts the print is refused with a message and no question is asked.
  mask_.PrintList(false);
  EXPECT_EQ(messages_, std::vector<std::string>{
                           "Das Standardarchiv kann nicht mit dieser Funktion gesdruckt werden"});
  EXPECT_TRUE(printed_.empty());

  mask_.ShowTab(kTabVariant);
  messages_.clear();
  answer_ = false;
  // No to the question: nothing is handed over and no working file is written.
  mask_.PrintList(false);
  EXPECT_EQ(messages_, std::vector<std::string>{"Wollen Sie wirklich die Liste drucken?"});
  EXPECT_TRUE(printed_.empty());
  EXPECT_FALSE(fs::exists(folder_.Path() / "liste.rtf"));

  answer_ = true;
  mask_.PrintList(false);
  // The suggested name is the document's title with its colon written as an underscore.
  ASSERT_EQ(printed_, std::vector<std::string>{"MUSTER_ Ursprünglich.rtf"});
  const std::string all = ReadBytes(folder_.Path() / "liste.rtf");
  // In the written file the ü of the title is stored as a single byte, so the search uses \xFC.
  EXPECT_NE(all.find("MUSTER: Urspr\xFCnglich"), std::string::npos);
  EXPECT_NE(all.find("Erdarbeiten"), std::string::npos);
  EXPECT_NE(all.find("01.02.03.04\\cell"), std::string::npos);
  // The footer total is 15 + 2 = 17,00.
  EXPECT_NE(all.find("17,00\\cell"), std::string::npos) << "the footer total";

  // The positions-only print writes the same working file again. It leaves out the heading
  // "Erdarbeiten" but keeps every position row.
  mask_.Action("DruckenPositionen")->trigger();
  ASSERT_EQ(printed_.size(), 2u);
  const std::string positions = ReadBytes(folder_.Path() / "liste.rtf");
  EXPECT_EQ(positions.find("Erdarbeiten"), std::string::npos);
  EXPECT_NE(positions.find("01.02.03.06\\cell"), std::string::npos);
}

TEST_F(WorkMaskTest, SumsPrintTitleNamesProjectVariantAndWindow) {
  TListSource source{massen_, texts_, storeUi_, 0, {}};
  TSumsMask sums(source, 0, true, "MUSTER", false);
  sums.SetPrinting(
      {folder_.Path() / "summen.rtf",
       [this](const fs::path&, const std::string& name) { printed_.push_back(name); }});
  // The sums window gets a copy of the estimate list's rows as they stand.
  sums.CopyFrom(mask_.EstimateList()->Rows());
  // The title adds the window's name in brackets to the project and variant.
  EXPECT_EQ(sums.PrintTitle(), "MUSTER: Ursprünglich [Zusammenfassung]");
  ASSERT_TRUE(sums.PrintList());
  EXPECT_EQ(printed_.size(), 1u);
  const std::string bytes = ReadBytes(folder_.Path() / "summen.rtf");
  EXPECT_NE(bytes.find("MUSTER: Urspr\xFCnglich [Zusammenfassung]"), std::string::npos);
  // The sums keep the estimate's total of 17,00.
  EXPECT_NE(bytes.find("17,00\\cell"), std::string::npos);
}

}  // namespace
}  // namespace valmor::estimate
