/*
 * Writes the estimate part of the sample project: a standard catalogue of ten German and Italian
 * texts in a four-level code hierarchy, then six positions in variants 0 and 1 that refer to those
 * codes. Each position takes its price from the same kTexts table that fills the catalogue, so
 * catalogue and positions agree on prices. Both functions keep writing after a failed entry and
 * report false at the end.
 */
#include "foundation/label_filter.h"
#include "foundation/measurement_text.h"
#include "shell/sample_project_parts.h"
#include "shell/store_set_estimate.h"

namespace valmor::shell {
namespace {

// One catalogue entry; both languages share the unit and the price.
struct SampleText {
  const char* code;
  const char* german;
  const char* italian;
  const char* unit;
  double price;
};

// Group rows, with codes of fewer than four levels, have an empty unit and a zero price; only the
// four-level rows carry a unit and a price.
const SampleText kTexts[] = {
    {"01", "Erdarbeiten", "Movimenti di terra", "", 0},
    {"01.01", "Aushub", "Scavi", "", 0},
    {"01.01.01", "Baugrubenaushub", "Scavo di sbancamento", "", 0},
    {"01.01.01.01", "Aushub in Erdreich aller Art", "Scavo in terreno di qualsiasi natura", "m³", 8.5},
    {"01.01.01.02", "Aushub in Fels", "Scavo in roccia", "m³", 42.0},
    {"02", "Beton- und Stahlbetonarbeiten", "Opere in calcestruzzo", "", 0},
    {"02.01", "Beton", "Calcestruzzo", "", 0},
    {"02.01.01", "Ortbeton", "Calcestruzzo gettato in opera", "", 0},
    {"02.01.01.01", "Beton C25/30 für Fundamente", "Calcestruzzo C25/30 per fondazioni", "m³", 145.0},
    {"02.01.01.02", "Schalung für Wände", "Casseforme per pareti", "m²", 28.4},
};

struct SamplePosition {
  const char* code;
  int variant;
  std::vector<std::string> lines;
};

}  // namespace

bool WriteSampleCatalogue(EstimateStores& s, const std::filesystem::path& table) {
  // The table is created and then opened again, and an empty string returned by Open counts as
  // failure.
  if (!s.texts.Create(table, true, store::TextKind::kStandard, "4M0SN2SN2SN2SN2", true)) return false;
  if (s.texts.Open(table, store::TextKind::kStandard).empty()) return false;
  bool ok = true;
  for (const auto& t : kTexts) {
    store::TText text;
    text.code = t.code;
    // The full, short and long forms all get the same text in each language.
    text.fullGerman = text.shortGerman = text.longGerman = t.german;
    text.fullItalian = text.shortItalian = text.longItalian = t.italian;
    text.unitGerman = text.unitItalian = t.unit;
    text.price = t.price;
    text.euro = true;
    // Write comes before `&& ok`, so every entry is still written after an earlier failure, and ok
    // stays false once any write fails.
    ok = s.texts.Write(store::TextKind::kStandard, text) && ok;
  }
  // The archive is closed whether or not the writes succeeded.
  s.texts.Close(store::TextKind::kStandard);
  return ok;
}

bool WriteSamplePositions(EstimateStores& s, const std::filesystem::path& project) {
  // Slot 0, with euro set to true, in the argument order that StoreProjectStores::OpenPositions
  // also uses.
  if (!s.massen.Open(project, 0, true)) return false;
  const SamplePosition positions[] = {
      {"01.01.01.01", 0, {"Baugrube", "=12.5*8.2*2.1"}},
      {"02.01.01.01", 0, {"Streifenfundamente", "=2*(12.5+8.2)*0.6*0.8"}},
      {"02.01.01.02", 0, {"=2*(12.5+8.2)*3.0"}},
      {"01.01.01.01", 1, {"Baugrube, erweitert", "=13.5*9.0*2.1"}},
      {"01.01.01.02", 1, {"Felsanteil", "=13.5*9.0*0.4"}},
      {"02.01.01.01", 1, {"=2*(13.5+9.0)*0.6*0.8"}},
  };
  // Three positions belong to variant 1, so it is created before the loop; the positions of
  // variant 0 are written without such a call.
  bool ok = s.massen.NewVariant(1);
  for (const auto& p : positions) {
    store::TMassen position;
    position.code = p.code;
    position.variant = p.variant;
    position.archiveKind = store::TextKind::kStandard;
    position.euro = true;
    position.lines = p.lines;
    // The stored total quantity is what the measurement lines give, as the
    // estimate editor stores it.
    std::string text;
    // Each line ends with a newline, so {"Baugrube", "=12.5*8.2*2.1"} becomes
    // "Baugrube\n=12.5*8.2*2.1\n".
    for (const auto& line : p.lines) text += std::string(line) + "\n";
    position.quantity = TextQuantity(text, LabelFilter{}, nullptr, true);
    for (const auto& t : kTexts) {
      // A linear scan; a code missing from kTexts keeps the price that TMassen starts with.
      if (std::string(t.code) == p.code) position.price = t.price;
    }
    ok = s.massen.Write(position) && ok;
  }
  // Slot 0 is closed even when a write failed.
  s.massen.Close(0);
  return ok;
}

}  // namespace valmor::shell
