/*
 * Writes the closing summary of a cost estimate in one language and one currency. A SummaryWriter
 * built on SummaryRows takes the figures from ComputeSummaryFigures and prints three parts:
 * section A with the category rows, the auction base, the safety costs and the surcharge; section
 * B with the sums at disposal; and, after a page break, the general summary. The category amounts
 * come from run.summary, which the position walk fills, so the summary has to be written after the
 * positions. SafetyPositionsAmount adds up a variant's safety positions for the caller to pass in
 * as safetyPositions.
 */
#include "reports/cost_estimate_summary.h"

#include "foundation/formatting.h"
#include "reports/rtf_items.h"
#include "reports/summary_rows.h"

namespace valmor::cost_estimate {
namespace {

class SummaryWriter : public SummaryRows {
 public:
  using SummaryRows::SummaryRows;
  void Write(const estimate::TPercentages& p, double safetyPositions);
};

}  // namespace

void SummaryWriter::Write(const estimate::TPercentages& p, double safetyPositions) {
  // 1. and 2.
  Heading(T("ÜBERSICHT IN ", "RIEPILOGO IN ") + (Euro() ? std::string("EURO") : "LIRE"));
  SectionHeading(T("A)  VERTRAGSARBEITEN", "A)  LAVORI A BASE D'ASTA"));

  // 3. Category rows; categories 98 and 99 wait for section B.
  const SummaryFigures figures = ComputeSummaryFigures(run(), p, safetyPositions);
  const estimate::TCostInputs& in = figures.inputs;
  const estimate::TCostSummary& s = figures.summary;
  const SummaryEntry* e98 = nullptr;
  const SummaryEntry* e99 = nullptr;
  // Only works categories get a row here. The entries of chapters 98 and 99 are remembered, the
  // last one found for each role, and printed in section B. Entries of any other role are skipped.
  for (const SummaryEntry& entry : run().summary) {
    const SummaryRole role = RoleOf(run(), entry);
    if (role == SummaryRole::kChapter98) e98 = &entry;
    if (role == SummaryRole::kChapter99) e99 = &entry;
    if (role != SummaryRole::kWorks) continue;
    const std::string text = CategoryText(entry.key, nullptr, nullptr);
    // With sub-category sums asked for, each sub-category gets its own row, then the category row
    // with its last argument true and an empty paragraph; a category without sub-categories keeps
    // the single row either way.
    if (run().options.subCategorySums && !entry.subs.empty()) {
      for (const SummarySub& sub : entry.subs) {
        CategoryRow(sub.printed, CategoryText(sub.key, nullptr, nullptr), sub.amount, false);
      }
      CategoryRow(entry.printed, text, entry.amount, true);
      run().out.Line("\\pard\\par");
    } else {
      CategoryRow(entry.printed, text, entry.amount, false);
    }
  }
  // T_ is the works total of the inputs and K the safety cost, which can be negative; its sign
  // decides the rows below.
  const double T_ = in.works;
  const double K = s.safety;

  // 4. and 5.
  const auto safetyPercentRow = [&](const char* german, const char* italian) {
    PercentRow(PercentText(T(german, italian), p.sicherheit), T_, K);
  };
  run().out.Line("\\pard\\par");
  // Positive safety costs are added to the auction sum: T_ 100000 and K 3000 print 100000, 3000
  // and an extent of services of 103000. Negative ones are deducted from the extent of services: K
  // -3000 prints 100000, -3000 and an auction sum of 97000. Without safety costs both rows show
  // T_.
  if (K > 0) {
    AmountRow(T("AUSSCHREIBUNGSSUMME", "IMPORTO A BASE D'ASTA"), T_, false, 120);
    if (s.safetyFromPercent) {
      safetyPercentRow("KOSTEN FÜR DIE SICHERHEITSMASSNAHMEN", "COSTI PER LE MISURE DI SICUREZZA");
    } else {
      AmountRow(T("KOSTEN FÜR DIE SICHERHEITSMASSNAHMEN", "COSTI PER LE MISURE DI SICUREZZA"), K,
                false);
    }
    AmountRow(T("AUSMASS DER LEISTUNGEN", "ENTITÀ DELLE PRESTAZIONI"), T_ + K, true, 120);
  } else if (K < 0) {
    AmountRow(T("AUSMASS DER LEISTUNGEN", "ENTITÀ DELLE PRESTAZIONI"), T_, false, 120);
    if (s.safetyFromPercent) {
      safetyPercentRow("ABZUG SICHERHEITSKOSTEN", "DETRAZIONE SPESE DI SICUREZZA");
    } else {
      AmountRow(T("ABZUG KOSTEN FÜR DIE SICHERHEITSMASSNAHMEN",
                  "DETRAZIONE COSTI PER LE MISURE DI SICUREZZA"),
                K, false);
    }
    AmountRow(T("AUSSCHREIBUNGSSUMME", "IMPORTO A BASE D'ASTA"), T_ + K, true, 120);
  } else {
    AmountRow(T("AUSMASS DER LEISTUNGEN", "ENTITÀ DELLE PRESTAZIONI"), T_, false, 120);
    AmountRow(T("AUSSCHREIBUNGSSUMME", "IMPORTO A BASE D'ASTA"), T_, true, 120);
  }
  const double B = s.auctionBase;
  const double W = s.worksAmount;

  // 6. The surcharge in section A.
  const auto surchargeLabel = [&](double amount) {
    return amount > 0 ? T("VERTRAGSAUFSCHLAG", "AUMENTO D'ASTA")
                      : T("VERTRAGSABSCHLAG", "RIBASSO D'ASTA");
  };
  // The surcharge is shown in section A only when the options put it on the works and the
  // percentage is not zero; it is taken on the auction base B, and the contract price W closes the
  // section.
  if (run().options.surchargeToWorks && p.aufschlag != 0) {
    PercentRow(PercentText(surchargeLabel(s.surchargeA), p.aufschlag), B, s.surchargeA);
    AmountRow(T("VERTRAGSPREIS", "IMPORTO CONTRATTO"), W, true, 120);
    run().out.Line("\\pard\\par\\par" + run().document.formats.quantity);
  }

  // 7. Section B.
  run().out.Line("\\pard\\par\\par");
  run().out.Line("\\pard\\plain" + run().document.formats.quantity);
  SectionHeading(T("B)  SUMMEN ZUR VERFÜGUNG DER VERWALTUNG", "B)  SOMME A DISPOSIZIONE"));

  // 9. Rows of section B.
  const double base98 = W + in.chapter98;
  if (e98 != nullptr && in.chapter98 != 0) {
    CategoryRow(e98->printed,
                CategoryText(e98->key, "VOM HAUPTVERTRAG AUSGESCHLOSSENE ARBEITEN",
                             "LAVORI ESCLUSI DAL CONTRATTO PRINCIPALE"),
                in.chapter98, false);
  }
  if (e99 != nullptr && in.chapter99 != 0) {
    CategoryRow(
        e99->printed,
        CategoryText(e99->key, "GRUNDERWERB, ABLÖSUNGEN USW.", "ACQUISIZIONI, DISMISSIONI ECC."),
        in.chapter99, false);
  }
  if (s.surchargeB != 0) {
    PercentRow(PercentText(surchargeLabel(s.surchargeB), p.aufschlag), B, s.surchargeB);
  }
  if (s.priceUpdate > 0) {
    PercentRow(PercentText(T("PREISANGLEICHUNG", "AGGIORNAMENTO PREZZI"), p.angleichung), base98,
               s.priceUpdate);
  }
  if (s.priceRevision > 0) {
    PercentRow(PercentText(T("PREISREVISION", "REVISIONE PREZZI"), p.revision), base98,
               s.priceRevision);
  }
  if (p.techSpesenBetrag != 0) {
    AmountRow(T("TECHNISCHE SPESEN", "SPESE TECNICHE"), s.technical, false);
  } else {
    PercentRow(PercentText(T("TECHNISCHE SPESEN", "SPESE TECNICHE"), p.techSpesen), base98,
               s.technical);
  }
  if (p.inarcassa != 0) {
    PercentRow(PercentText("INARCASSA", p.inarcassa), s.technical, s.pension);
  }
  // The VAT on the works is taken on base98 plus the section-B surcharge, price update and
  // revision: 108000 + 0 + 2000 + 0 gives 110000.
  const double vatBase = base98 + s.surchargeB + s.priceUpdate + s.priceRevision;
  PercentRow(PercentText(T("M.W.St. VERTRAGSARB.", "IVA BASE D'ASTA"), p.iva), vatBase, s.vatWorks);
  PercentRow(PercentText(T("M.W.St. TECH. SPESEN UND INARCASSA", "IVA SPESE TECNICHE E INARCASSA"),
                         p.ivaTechSpesen),
             s.technical + s.pension, s.vatTechnical);
  // The base for contingencies and rounding is the VAT base plus technical costs, both VAT amounts
  // and the pension contribution; the chapter-99 amount is not part of it.
  PercentRow(
      PercentText(T("UNVORHERGES", "IMPREVISTI"), p.rundung, T("U. AUFRUNDG", "ED ARRONTOND.")),
      vatBase + s.technical + s.vatWorks + s.vatTechnical + s.pension, s.contingencies);
  AmountRow(T("INSGESAMT ZUR VERFÜGUNG DER VERWALTUNG", "TOTALE SOMME A DISPOSIZIONE"), s.disposal,
            true, 120);

  // 10. The general summary.
  WritePageBreak(run().out);
  Heading(T("ZUSAMMENFASSUNG", "RIEPILOGO GENERALE"));
  LabelRow(T("A)  ARBEITEN", "A)  LAVORI"));
  // With safety costs the extent of services W is split into works and safety costs, the latter
  // always printed as a positive amount: W 103000 with K 3000 gives works 100000 and costs 3000;
  // with a negative K the works are W + K and the costs -K.
  if (K != 0) {
    const double works = K > 0 ? W - K : W + K;
    AmountRow(T("    1) Betrag der Arbeiten", "    1) Importo dei lavori"), works, false);
    AmountRow(
        T("    2) Kosten für die Sicherheitsmaßnahmen", "    2) Costi per le misure di sicurezza"),
        K > 0 ? K : -K, false);
  }
  AmountRow(T("    AUSMASS DER LEISTUNGEN", "    ENTITÀ DELLE PRESTAZIONI"), W, K != 0);
  AmountRow(T("B)  SUMMEN ZUR VERFÜGUNG DER VERWALTUNG", "B)  SOMME A DISPOSIZIONE"), s.disposal,
            false, 120);
  AmountRow(T("C)  GESAMTBETRAG DER ARBEITEN", "C)  IMPORTO COMPLESSIVO DEI LAVORI"),
            W + s.disposal, true, 120);
  run().out.Line("\\pard\\par\\par");
}

// A negative variant means the run's own. Each safety entry's total is rounded in the project
// currency before it is added, as the walk rounds each position's amount before summing.
double SafetyPositionsAmount(Run& run, int variant) {
  if (variant < 0) variant = run.options.variant;
  store::TMassenDB& massen = run.source.list.massen;
  double sum = 0;
  for (const store::SafetyEntry& entry : massen.SafetyEntries()) {
    sum += RoundTo(run.source.projectEuro,
                   massen.Total(entry.code, variant, run.source.list.slot));
  }
  return sum;
}

void WriteSummary(Run& run, Language language, bool euro, const estimate::TPercentages& percentages,
                  double safetyPositions) {
  SummaryWriter(run, language, euro).Write(percentages, safetyPositions);
}

}  // namespace valmor::cost_estimate
