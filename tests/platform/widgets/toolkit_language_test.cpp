#include "platform/widgets/toolkit_language.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>

#include "qt_test_app.h"

namespace valmor {
namespace {

// The toolkit's buttons follow the dialogue language, and switching it
// replaces the translation rather than stacking a second one.
TEST(ToolkitLanguage, ButtonsSpeakTheDialogueLanguageAndFollowASwitch) {
  testing::TestApp();
  auto cancel = [] {
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Open);
    return box.button(QDialogButtonBox::Cancel)->text().remove('&');
  };
  ASSERT_TRUE(ApplyToolkitLanguage(Language::German))
      << "the toolkit's translations (package qt6-translations-l10n) are missing";
  EXPECT_TRUE(ToolkitLanguageLoaded(Language::German));
  EXPECT_EQ(cancel(), "Abbrechen");
  ASSERT_TRUE(ApplyToolkitLanguage(Language::Italian));
  EXPECT_EQ(cancel(), "Annulla");
  EXPECT_FALSE(ToolkitLanguageLoaded(Language::German));
  ASSERT_TRUE(ApplyToolkitLanguage(Language::German));
  EXPECT_EQ(cancel(), "Abbrechen");
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open"), "&Öffnen");
}

}  // namespace
}  // namespace valmor
