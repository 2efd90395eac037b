/*
 * Tests the FieldRegistry singleton. It holds up to kMaxForms windows and up to kMaxFields fields
 * per window, and it reports an overflow through an error sink. It also writes the mode word of a
 * window into that window's status panels. The fixture resets the shared instance and installs a
 * collecting sink before each test, then resets it again afterwards.
 */
#include "platform/widgets/field_registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/widgets/entry_field.h"
#include "platform/widgets/status_panels.h"
#include "qt_test_app.h"

namespace valmor {
namespace {

class FieldRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Ensures a QApplication exists before any widget is made.
    testing::TestApp();
    registry.Reset();
    registry.SetErrorSink([this](const QString& message) { errors.push_back(message); });
  }
  void TearDown() override {
    registry.Reset();
    registry.SetErrorSink({});
  }

  // A reference to the process-wide instance, so state left by one test would reach the next
  // without the resets.
  FieldRegistry& registry = FieldRegistry::Instance();
  std::vector<QString> errors;
};

TEST_F(FieldRegistryTest, HoldsTenWindowsAndRefusesTheEleventh) {
  std::vector<std::unique_ptr<QWidget>> forms;
  for (int i = 0; i < FieldRegistry::kMaxForms; ++i) {
    forms.push_back(std::make_unique<QWidget>());
    ASSERT_TRUE(registry.RegisterForm(forms.back().get(), nullptr));
  }
  // Registering a window that is already known succeeds without taking a new slot, so the limit
  // still holds.
  EXPECT_TRUE(registry.RegisterForm(forms.front().get(), nullptr))
      << "a known window keeps its slot";
  EXPECT_TRUE(errors.empty());

  QWidget eleventh;
  EXPECT_FALSE(registry.RegisterForm(&eleventh, nullptr));
  // The error text is Italian, and exactly one message arrives.
  EXPECT_EQ(errors, std::vector<QString>{"troppe forme"});

  // Destroying the QWidget frees its slot, so the eleventh window now fits.
  forms.pop_back();  // a destroyed window frees its slot
  EXPECT_TRUE(registry.RegisterForm(&eleventh, nullptr));
  registry.UnregisterForm(&eleventh);
  EXPECT_FALSE(registry.IsRegistered(&eleventh));
}

TEST_F(FieldRegistryTest, Holds140FieldsPerWindowAndRefusesThe141st) {
  QWidget form;
  ASSERT_TRUE(registry.RegisterForm(&form, nullptr));
  for (int i = 0; i < FieldRegistry::kMaxFields; ++i) {
    ASSERT_TRUE(registry.RegisterField(&form, new TEntryField(&form)));
  }
  // The refused field is still a child of form, so it is destroyed with the form.
  EXPECT_FALSE(registry.RegisterField(&form, new TEntryField(&form)));
  EXPECT_EQ(errors, std::vector<QString>{"troppi campi"});
  EXPECT_EQ(registry.Fields(&form).size(), static_cast<size_t>(FieldRegistry::kMaxFields));

  QWidget unknown;
  EXPECT_FALSE(registry.RegisterField(&unknown, new TEntryField(&unknown)));
  // A field for a window that was never registered is refused without calling the sink.
  EXPECT_EQ(errors.size(), 1u) << "an unknown window is refused silently";
}

TEST_F(FieldRegistryTest, WritesTheUntranslatedModeWordIntoTheThirdPanel) {
  QWidget form;
  auto* status = new TStatusPanels(&form);
  registry.RegisterForm(&form, status);
  const std::pair<FieldMode, const char*> cases[] = {{FieldMode::kSearch, "Ricerca"},
                                                     {FieldMode::kEdit, "Modifica"},
                                                     {FieldMode::kInsert, "Inserimento"},
                                                     {FieldMode::kNone, ""}};
  // Each mode writes its word into panel 2, the third one, and kNone clears it. Panel 0 stays
  // empty throughout.
  for (const auto& [mode, word] : cases) {
    registry.SetMode(&form, mode);
    EXPECT_EQ(status->PanelText(2), word);
    EXPECT_TRUE(status->PanelText(0).isEmpty());
  }
}

}  // namespace
}  // namespace valmor
