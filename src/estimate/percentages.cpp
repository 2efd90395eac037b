/*
 * Reads and writes a variant's percentage settings as strings in the description profile and
 * checks a set of settings before it is saved. The numeric keys all go through one table of member
 * pointers, so LoadPercentages and SavePercentages handle the same keys in the same order. The
 * text keys, the date and "nullen" are handled one by one. CheckPercentages picks a case, and
 * PercentagesCheckMessage turns that case into the bilingual text shown for it.
 */
#include "estimate/percentages.h"

#include <string_view>

#include "shell/description_values.h"
#include "shell/variant_label.h"

namespace valmor::estimate {

namespace {

// The numeric keys, in the order they are written.
struct NumberKey {
  const char* key;
  // The double member this key fills, applied to a TPercentages with `.*`.
  double TPercentages::*field;
};
constexpr NumberKey kNumbers[] = {
    {"iva", &TPercentages::iva},
    {"iva_techspesen", &TPercentages::ivaTechSpesen},
    {"angleichung", &TPercentages::angleichung},
    {"revision", &TPercentages::revision},
    {"techspesen", &TPercentages::techSpesen},
    {"techspesenbetr", &TPercentages::techSpesenBetrag},
    {"rundung", &TPercentages::rundung},
    {"aufschlag", &TPercentages::aufschlag},
    {"sicherheit", &TPercentages::sicherheit},
    {"inarcassa", &TPercentages::inarcassa},
};

}  // namespace

TPercentages LoadPercentages(const ProfileFile& description, int variant) {
  const std::string own = shell::VariantSection(variant);
  // Only the presence of "iva" picks the section. A variant section that has "iva" but lacks
  // another numeric key gets the default "0.0" for that key, not the value from "var0".
  const std::string numbers = description.HasKey(own, "iva") ? own : shell::VariantSection(0);
  TPercentages settings;
  for (const NumberKey& number : kNumbers) {
    settings.*number.field =
        shell::AmountFromStored(description.ReadString(numbers, number.key, "0.0"));
  }
  settings.anmerkung = description.ReadString(own, "anmerkung");
  settings.commento = description.ReadString(own, "commento");
  settings.angelegt = shell::DateFromStored(description.ReadString(own, "angelegt"));
  // "nullen" comes from "var0" whatever the variant, with 0 passed as the fallback count.
  settings.nullen =
      shell::CountFromStored(description.ReadString(shell::VariantSection(0), "nullen"), 0);
  return settings;
}

bool SavePercentages(ProfileFile& description, int variant, const TPercentages& settings) {
  const std::string section = shell::VariantSection(variant);
  bool ok = true;
  for (const NumberKey& number : kNumbers) {
    // The call comes before `&& ok`, so every key is still written after a failure while the
    // failure is kept; `ok && Write(...)` would stop at the first failed write.
    ok = description.WriteString(section, number.key,
                                 shell::AmountToStored(settings.*number.field)) &&
         ok;
  }
  ok = description.WriteString(section, "anmerkung", settings.anmerkung) && ok;
  ok = description.WriteString(section, "commento", settings.commento) && ok;
  ok = description.WriteString(section, "angelegt", shell::DateToStored(settings.angelegt)) && ok;
  // Only variant 0 writes "nullen", which matches LoadPercentages reading it from "var0" alone.
  if (variant == 0) {
    ok = description.WriteString(section, "nullen", std::to_string(settings.nullen)) && ok;
  }
  return ok;
}

TPercentagesCheck CheckPercentages(const TPercentages& settings) {
  // The refusal is tested first. Settings with both technical-expense values and a safety
  // percentage report kBothTechnicalExpenses, and the safety question is never reached.
  if (settings.techSpesen != 0 && settings.techSpesenBetrag != 0) {
    return TPercentagesCheck::kBothTechnicalExpenses;
  }
  if (settings.sicherheit != 0) return TPercentagesCheck::kConfirmSafetyPercent;
  return TPercentagesCheck::kOk;
}

TextPair PercentagesCheckMessage(TPercentagesCheck check) {
  switch (check) {
    case TPercentagesCheck::kBothTechnicalExpenses:
      return {"Technische Spesen: entweder Prozent oder Betrag eingeben!",
              "Spese tecniche: specificare percentuale oppure importo"};
    case TPercentagesCheck::kConfirmSafetyPercent:
      return {
          "ACHTUNG: verwenden Sie die Sicherheitskosten in % nur wenn keine "
          "Sicherheitspositionen verwendet werden! Bestätigen Sie?",
          "ATTENZIONE: usi le Spese di sicurezza in % solo se non vengono usate voci di "
          "sicurezza. Conferme?"};
    case TPercentagesCheck::kOk:
      break;
  }
  // kOk gives an empty pair, and so does any value the switch does not list.
  return {};
}

std::string PercentagesCaption(int variant, Language language) {
  if (variant == 0)
    return PickText("Prozentsätze Ursprünglich", "Percentuali Computo originale", language);
  // Variant 3 in German gives "Prozentsätze Variante 3"; the trailing space in the text separates
  // the number.
  return PickText("Prozentsätze Variante ", "Percentuali variante ", language) +
         std::to_string(variant);
}

}  // namespace valmor::estimate
