#pragma once
// Page-layout settings of the reports: margins, column positions in
// millimetres, one font per kind of text and the page borders. Each family of
// documents has a descriptor naming its keys and defaults; the values are
// stored per project and report in a section of the project's "beschr.ini",
// with the same section of "valmor.ini" as the defaults for projects that
// have none of their own.
#include <map>
#include <string>
#include <vector>

#include "foundation/bilingual.h"
#include "platform/profile/profile_file.h"

namespace valmor {

struct FontChoice {
  std::string name;
  int points = 10;
  bool operator==(const FontChoice&) const = default;
};

struct LayoutNumberKey {
  std::string key;
  int defaultValue = 0;
  TextPair label;  // German and Italian caption in the layout window
};

struct LayoutFontKey {
  std::string nameKey;  // "testofn"
  std::string sizeKey;  // "testofs"
  FontChoice defaultFont;
  TextPair label;
};

// The keys of one family of layout dialogs.
struct LayoutFamily {
  std::string windowName;  // "TRtfStPrzMask"
  std::vector<LayoutNumberKey> numbers;
  std::vector<LayoutFontKey> fonts;
  bool hasBorders = true;  // "brdrfrst" and "brdrresto"
};

// The four page margins every family starts with, 20 mm each.
std::vector<LayoutNumberKey> PageMarginKeys();
// A font key: the name and size keys, the default font and its caption.
LayoutFontKey FontKey(const char* nameKey, const char* sizeKey, const char* font, int points,
                      TextPair label);

// The estimate-type family (cost estimate, comparison, price lists, bill of
// quantities, quantity calculation).
const LayoutFamily& EstimateLayoutFamily();

// Values a layout window can hold: distances 0 to 999 mm (three digits),
// font sizes 1 to 200 points.
inline constexpr int kMaxLayoutDistance = 999;
inline constexpr int kMinFontPoints = 1;
inline constexpr int kMaxFontPoints = 200;

class LayoutSettings {
 public:
  // The family's defaults.
  explicit LayoutSettings(const LayoutFamily& family);

  const LayoutFamily& Family() const { return *family_; }

  // The value of a number key of the family (0 for a key it does not have).
  int Number(const std::string& key) const;
  void SetNumber(const std::string& key, int value);
  // The font of a font key (by its name key, "testofn").
  FontChoice Font(const std::string& nameKey) const;
  void SetFont(const std::string& nameKey, const FontChoice& font);

  bool borderTitlePage = false;
  bool borderFollowingPages = false;

  bool operator==(const LayoutSettings& other) const;

 private:
  const LayoutFamily* family_;
  std::map<std::string, int> numbers_;
  std::map<std::string, FontChoice> fonts_;
};

struct LayoutLoadResult {
  LayoutSettings settings;
  bool fromProject = false;  // false: from the program settings or the defaults
  // Keys whose stored value was malformed or out of range and fell back to
  // the default.
  std::vector<std::string> replacedKeys;
};

// A stored whole number: optional sign and decimal digits, nothing else.
bool ParseStoredInteger(const std::string& text, int& value);

// Loads `section`: from the project's description file when it holds this
// report's layout (probed by "pgleft"), else from the program settings file.
// Missing keys take their defaults; so do malformed and out-of-range values,
// which are listed so the caller can say so, but never stop the report.
LayoutLoadResult LoadLayout(const LayoutFamily& family, const ProfileFile& project,
                            const ProfileFile& programSettings, const std::string& section);

// Writes every key of the settings into `section`; false when the file could
// not be written.
bool SaveLayout(const LayoutSettings& settings, ProfileFile& file, const std::string& section);

}  // namespace valmor
