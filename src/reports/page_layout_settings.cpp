/*
 * Declares the layout keys of the estimate family (distances in mm with defaults and bilingual
 * labels, font name and size keys with default fonts) and keeps a family's values in
 * LayoutSettings, seeded with the defaults. LoadLayout reads every value from one profile, the
 * project's section when it holds "pgleft", else the program settings, and falls back to the
 * default for values that are missing, unreadable or out of range, listing the latter. SaveLayout
 * writes each key of the family back.
 */
#include "reports/page_layout_settings.h"

#include <climits>

namespace valmor {

// The four page margins, 20 mm each by default, come first in a family's distance keys.
std::vector<LayoutNumberKey> PageMarginKeys() {
  return {
      {"pgleft", 20, {"Rand links", "Margine sinistro"}},
      {"pgright", 20, {"Rand rechts", "Margine destro"}},
      {"pgtop", 20, {"Rand oben", "Margine superiore"}},
      {"pgbottom", 20, {"Rand unten", "Margine inferiore"}},
  };
}

LayoutFontKey FontKey(const char* nameKey, const char* sizeKey, const char* font, int points,
                      TextPair label) {
  return LayoutFontKey{nameKey, sizeKey, {font, points}, std::move(label)};
}

const LayoutFamily& EstimateLayoutFamily() {
  // Built once, on the first call, as a function-local static.
  static const LayoutFamily family = [] {
    LayoutFamily f;
    f.windowName = "TRtfStPrzMask";
    const std::vector<LayoutNumberKey> columns = {
        {"nummarg", 15, {"Breite der Nummer", "Larghezza del numero"}},
        {"kodeleft", 0, {"Kode von links", "Codice da sinistra"}},
        {"testoleft", 23, {"Text von links", "Testo da sinistra"}},
        {"testoright", 40, {"Text von rechts", "Testo da destra"}},
        {"formuleleft", 23, {"Formeln von links", "Formule da sinistra"}},
        {"formuleright", 60, {"Formeln von rechts", "Formule da destra"}},
        {"formuleimp", 30, {"Formelwert von rechts", "Valore formula da destra"}},
        {"qntqnt", 50, {"Menge bis", "Quantità fino a"}},
        {"qntzu", 70, {"Preiswort bei", "Parola prezzo a"}},
        {"qntprezzo", 120, {"Preis bis", "Prezzo fino a"}},
        {"qnttotale", 20, {"Betrag von rechts", "Importo da destra"}},
        {"totaledescr", 65, {"Summentext von rechts", "Testo totale da destra"}},
        {"totaleimporto", 20, {"Summe von rechts", "Totale da destra"}},
    };
    f.numbers = PageMarginKeys();
    f.numbers.insert(f.numbers.end(), columns.begin(), columns.end());
    f.fonts = {
        FontKey("headerfn", "headerfs", "Arial", 10, {"Kopfzeile", "Intestazione"}),
        FontKey("titelfn", "titelfs", "Arial", 14, {"Titel", "Titolo"}),
        FontKey("testofn", "testofs", "Arial", 10, {"Text", "Testo"}),
        FontKey("formulefn", "formulefs", "Courier New", 10, {"Formeln", "Formule"}),
        FontKey("qntfn", "qntfs", "Arial", 10, {"Mengen", "Quantità"}),
        FontKey("totalefn", "totalefs", "Arial", 10, {"Summen", "Totali"}),
        FontKey("doctypefn", "doctypefs", "Arial", 10, {"Dokumentart", "Tipo documento"}),
        FontKey("burofn", "burofs", "Arial", 10, {"Büro", "Ufficio"}),
        FontKey("footerfn", "footerfs", "Arial", 10, {"Fußzeile", "Piè di pagina"}),
    };
    return f;
  }();
  return family;
}

// Only the family's keys are seeded, so the maps hold exactly those keys; the family is kept by
// pointer and has to outlive the settings.
LayoutSettings::LayoutSettings(const LayoutFamily& family) : family_(&family) {
  for (const auto& n : family.numbers) numbers_[n.key] = n.defaultValue;
  for (const auto& f : family.fonts) fonts_[f.nameKey] = f.defaultFont;
}

// An unknown key reads as 0.
int LayoutSettings::Number(const std::string& key) const {
  const auto it = numbers_.find(key);
  return it == numbers_.end() ? 0 : it->second;
}

// Keys outside the family are ignored, so settings never gain new keys.
void LayoutSettings::SetNumber(const std::string& key, int value) {
  if (numbers_.count(key)) numbers_[key] = value;
}

FontChoice LayoutSettings::Font(const std::string& nameKey) const {
  const auto it = fonts_.find(nameKey);
  return it == fonts_.end() ? FontChoice{} : it->second;
}

void LayoutSettings::SetFont(const std::string& nameKey, const FontChoice& font) {
  if (fonts_.count(nameKey)) fonts_[nameKey] = font;
}

// Families compare by address, not by content.
bool LayoutSettings::operator==(const LayoutSettings& other) const {
  return family_ == other.family_ && numbers_ == other.numbers_ && fonts_ == other.fonts_ &&
         borderTitlePage == other.borderTitlePage &&
         borderFollowingPages == other.borderFollowingPages;
}

// Accepts an optional sign followed by at least one digit and nothing else: "-15" gives -15, while
// "", "+", " 15" and "12a" fail. The magnitude may not exceed INT_MAX, so "-2147483648" fails too;
// `value` is only written on success.
bool ParseStoredInteger(const std::string& text, int& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return false;
  long long v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
    // Checked after each digit, so the long long never overflows.
    if (v > INT_MAX) return false;
  }
  value = static_cast<int>(negative ? -v : v);
  return true;
}

LayoutLoadResult LoadLayout(const LayoutFamily& family, const ProfileFile& project,
                            const ProfileFile& programSettings, const std::string& section) {
  // Only "pgleft" decides the source; every other key then comes from that one profile, never from
  // both.
  LayoutLoadResult result{LayoutSettings(family), project.HasKey(section, "pgleft"), {}};
  const ProfileFile& source = result.fromProject ? project : programSettings;
  // A missing key takes the default silently; a present one that fails to parse or lies outside
  // the range takes the default and is listed, e.g. pgleft "-5" gives 20 with "pgleft" in
  // replacedKeys.
  auto readNumber = [&](const std::string& key, int fallback, int lowest, int highest) {
    if (!source.HasKey(section, key)) return fallback;
    int value = 0;
    if (ParseStoredInteger(source.ReadString(section, key), value) && value >= lowest &&
        value <= highest) {
      return value;
    }
    result.replacedKeys.push_back(key);
    return fallback;
  };
  for (const auto& n : family.numbers) {
    result.settings.SetNumber(n.key, readNumber(n.key, n.defaultValue, 0, kMaxLayoutDistance));
  }
  for (const auto& f : family.fonts) {
    FontChoice font = f.defaultFont;
    // An empty name keeps the default font name; the size is read under its own key within the
    // font point limits.
    const std::string name = source.ReadString(section, f.nameKey);
    if (!name.empty()) font.name = name;
    font.points = readNumber(f.sizeKey, f.defaultFont.points, kMinFontPoints, kMaxFontPoints);
    result.settings.SetFont(f.nameKey, font);
  }
  if (family.hasBorders) {
    // Only the text "1" turns a border on; a missing key reads as "0".
    result.settings.borderTitlePage = source.ReadString(section, "brdrfrst", "0") == "1";
    result.settings.borderFollowingPages = source.ReadString(section, "brdrresto", "0") == "1";
  }
  return result;
}

bool SaveLayout(const LayoutSettings& settings, ProfileFile& file, const std::string& section) {
  bool ok = true;
  const auto& family = settings.Family();
  for (const auto& n : family.numbers) {
    // Writing before `&& ok` makes every key be written even after a failed write; the result is
    // false when any write failed.
    ok = file.WriteString(section, n.key, std::to_string(settings.Number(n.key))) && ok;
  }
  for (const auto& f : family.fonts) {
    const FontChoice font = settings.Font(f.nameKey);
    ok = file.WriteString(section, f.nameKey, font.name) && ok;
    ok = file.WriteString(section, f.sizeKey, std::to_string(font.points)) && ok;
  }
  if (family.hasBorders) {
    ok = file.WriteString(section, "brdrfrst", settings.borderTitlePage ? "1" : "0") && ok;
    ok = file.WriteString(section, "brdrresto", settings.borderFollowingPages ? "1" : "0") && ok;
  }
  return ok;
}

}  // namespace valmor
