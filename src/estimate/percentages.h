#pragma once
// The percentage settings of a variant, kept in the project's "beschr.ini"
// in the section "var" + variant number ("var0" the initial estimate).
// Numbers are stored "%.3f" with a decimal point; a missing number reads 0.
#include <string>

#include "foundation/bilingual.h"
#include "foundation/dates.h"
#include "platform/profile/profile_file.h"

namespace valmor::estimate {

struct TPercentages {
  double iva = 0;               // iva: VAT on the contract works, %
  double ivaTechSpesen = 0;     // iva_techspesen: VAT on technical expenses, %
  double angleichung = 0;       // angleichung: price adjustment, %
  double revision = 0;          // revision: price revision, %
  double techSpesen = 0;        // techspesen: technical expenses, %
  double techSpesenBetrag = 0;  // techspesenbetr: technical expenses as an amount
  double rundung = 0;           // rundung: contingencies and rounding, %
  double aufschlag = 0;         // aufschlag: contract surcharge (+) or discount (-), %
  double sicherheit = 0;        // sicherheit: safety costs, %
  double inarcassa = 0;         // inarcassa: pension contribution on technical expenses, %
  std::string anmerkung;        // remark (German label of the variant)
  std::string commento;         // comment (Italian label of the variant)
  CalendarDate angelegt;        // creation date; none means today
  int nullen = 0;               // zeros the cost estimate's total is rounded to (var0 only)
  bool operator==(const TPercentages&) const = default;
};

// Reads the settings of `variant`. The numbers come from "var0" when the
// variant's section has no key "iva"; the remark, comment and creation date
// are always the variant's own (they label it in the project tree), and
// "nullen" is always read from "var0".
TPercentages LoadPercentages(const ProfileFile& description, int variant);

// Writes every key of the variant's section; "nullen" only for variant 0.
// False when the file cannot be written.
bool SavePercentages(ProfileFile& description, int variant, const TPercentages& settings);

// What "Speichern" must do before saving.
enum class TPercentagesCheck {
  kOk,
  kBothTechnicalExpenses,  // refuse: percentage and amount both given
  kConfirmSafetyPercent,   // ask: safety costs in % exclude safety positions
};
TPercentagesCheck CheckPercentages(const TPercentages& settings);
TextPair PercentagesCheckMessage(TPercentagesCheck check);

// The window caption: "Prozentsätze Ursprünglich" / "Percentuali Computo
// originale" for 0, else "Prozentsätze Variante n" / "Percentuali variante n".
std::string PercentagesCaption(int variant, Language language);

}  // namespace valmor::estimate
