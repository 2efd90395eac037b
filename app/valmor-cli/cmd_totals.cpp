// valmor-cli totals: a variant's sums per heading, the closing rows of the
// sums window, and the economic framework the variant's percentages give.
#include <iostream>

#include "command.h"
#include "estimate/cost_summary.h"
#include "estimate/safety_costs.h"
#include "estimate/variant_sums.h"
#include "estimate_project.h"
#include "foundation/formatting.h"
#include "printed_code.h"
#include "shell/description_file.h"

namespace valmor::cli {
namespace {

// Usage for ReportUsage and the command list; the three output parts it names are the three blocks
// Run prints.
constexpr const char* kUsageText =
    "totals PROJECTDIR --variant N\n"
    "      the variant's sums per heading (code, text, amount), its totals and safety costs,\n"
    "      then the percentages (label, percent, amount) down to the final amount";

// Amounts appear in the currency the display settings choose; the same flag is passed as both
// FormatAmount arguments.
std::string Shown(double amount) {
  const bool euro = Display().showEuro;
  return FormatAmount(euro, euro, amount);
}

// Prints one line per step of the framework: label in the dialogue language, percentage or blank,
// amount. The safety line shows its percentage only when the safety costs came from it, and
// technical expenses only when no fixed amount is set.
void PrintFramework(const estimate::TCostSummary& s, const estimate::TPercentages& p,
                    double works) {
  const auto line = [](std::string_view german, std::string_view italian,
                       const std::string& percent, double amount) {
    std::cout << UiText(german, italian) << '\t' << percent << '\t' << Shown(amount) << '\n';
  };
  const auto percent = [](double value) { return FormatPercent(value) + " %"; };
  line("Arbeiten", "Lavori", "", works);
  line("Sicherheitskosten", "Spese di sicurezza", s.safetyFromPercent ? percent(p.sicherheit) : "",
       s.safety);
  line("Ausschreibungssumme", "Importo a base d'asta", "", s.auctionBase);
  // The surcharge line adds both surcharge parts of the summary into one amount.
  line("Vertragsaufschlag", "Aumento d'asta", percent(p.aufschlag), s.surchargeA + s.surchargeB);
  line("Preisangleichung", "Aggiornamento prezzi", percent(p.angleichung), s.priceUpdate);
  line("Preisrevision", "Revisione prezzi", percent(p.revision), s.priceRevision);
  line("Technische Spesen", "Spese tecniche", p.techSpesenBetrag != 0 ? "" : percent(p.techSpesen),
       s.technical);
  line("Inarcassa", "Inarcassa", percent(p.inarcassa), s.pension);
  line("MWSt. Vertragsarb.", "IVA base d'asta", percent(p.iva), s.vatWorks);
  line("MWSt. tech. Spesen", "IVA spese techniche", percent(p.ivaTechSpesen), s.vatTechnical);
  line("Unvorherges./Rundung", "Imprevisti/arrotondamento", percent(p.rundung), s.contingencies);
  line("Summen zur Verfügung", "Somme a disposizione", "", s.disposal);
  line("Gesamtbetrag", "Importo complessivo", "", s.total);
}

int Run(const std::vector<std::string>& args) {
  EstimateArgs parsed;
  EstimateProject project;
  // OpenFromArgs returns a negative value to go on; zero or more is the exit status to end with,
  // usage errors included.
  if (const int status = OpenFromArgs(args, "totals", kUsageText, parsed, project); status >= 0) {
    return status;
  }
  estimate::TListSource& source = project.Source();
  TTreeRows sums;
  // A variant whose sums cannot be built ends the command before anything is printed.
  if (!estimate::BuildVariantSums(sums, parsed.variant, source, true)) return kFailure;
  const double safety = estimate::SafetyCosts(source.massen, parsed.variant);
  const auto summary = estimate::SummaryRows(sums, safety);

  estimate::TCostInputs inputs;
  inputs.euro = project.Record().euro;
  inputs.safetyPositions = safety;
  std::string out;
  // Every row of the tree is printed, but only top-level rows feed the framework, sorted by
  // storage code: "98…" to chapter98, "99…" to chapter99, others to works. A top row "9801" of 500
  // adds 500 to chapter98 only.
  sums.ForEach([&](TTreeNode& row) {
    const double amount = estimate::RowAmount(row);
    out += PrintedCode(row.Value(estimate::kColCode)) + '\t' +
           row.Hidden(estimate::kHiddenShortText) + '\t' + Shown(amount) + '\n';
    if (row.Parent() != nullptr) return;
    const std::string& key = row.Hidden(estimate::kHiddenStorageCode);
    (key.starts_with("98")   ? inputs.chapter98
     : key.starts_with("99") ? inputs.chapter99
                             : inputs.works) += amount;
  });
  // The heading rows are collected first and written in one piece, before the summary rows.
  std::cout << out;
  for (const auto& row : summary)
    std::cout << row.code << '\t' << row.text << '\t' << Shown(row.amount) << '\n';

  // The percentages come from the project's description file, for the chosen variant, so they may
  // differ between variants.
  const ProfileFile description(shell::DescriptionPath(parsed.folder));
  const estimate::TPercentages percentages = estimate::LoadPercentages(description, parsed.variant);
  PrintFramework(estimate::ComputeCostSummary(inputs, percentages), percentages, inputs.works);
  return kOk;
}

const CliCommand kTotalsCommand("totals", kUsageText, Run);

}  // namespace
}  // namespace valmor::cli
