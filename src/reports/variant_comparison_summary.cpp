/*
 * Writes the comparison's summary pages for one language and currency. ComparisonSummary extends
 * SummaryRows with three shapes of group: plain amounts, percentage rows with their bases, and
 * category rows. Each group prints the first variant, the second variant and the difference,
 * second minus first. Write first decides whether the safety percentages apply and computes both
 * variants' figures with ComputeSummaryFigures. It then prints the run's works entries for section
 * A and builds section B from each variant's percentages and amounts. The general summary ends the
 * pages, on a page of its own.
 */
#include "reports/variant_comparison_summary.h"

#include "foundation/formatting.h"
#include "reports/rtf_comparison_lines.h"
#include "reports/rtf_items.h"
#include "reports/rtf_text.h"
#include "reports/summary_rows.h"

namespace valmor::cost_estimate {
namespace {

// `text` padded with blanks to `width` characters, on the right (`left`
// false) or on the left.
std::string Padded(const std::string& text, std::size_t width, bool left) {
  // Counts UTF-8 characters by skipping continuation bytes, so accented letters pad as one column:
  // "ENTITÀ" is 7 bytes but 6 characters.
  std::size_t length = 0;  // characters, not bytes
  for (unsigned char c : text) length += (c & 0xC0) != 0x80;
  // A longer text is returned whole and is never cut.
  if (length >= width) return text;
  const std::string blanks(width - length, ' ');
  return left ? blanks + text : text + blanks;
}

class ComparisonSummary : public SummaryRows {
 public:
  ComparisonSummary(Run& run, Language language, bool euro)
      : SummaryRows(run, language, euro), words_(MakeComparisonWords(language, false)) {}

  void Write(const ComparedFrameworks& frameworks);

 private:
  // A label row, the first variant's amount, the second's and the
  // difference; `border` draws the rule above the first amount (a total).
  void AmountGroup(const std::string& label, double first, double second, bool border = false,
                   int spaceBefore = 0, bool bold = false) {
    if (bold) {
      // The bold label is escaped here because it goes in as markup.
      LabelMarkupRow("{\\b " + RtfEscape(label) + "}", spaceBefore);
    } else {
      LabelRow(label, spaceBefore);
    }
    // Only the first amount row carries the rule, so a total shows one line above its group.
    AmountRow("  " + words_.first, first, border);
    AmountRow("  " + words_.second, second, false);
    // The difference is always second minus first: 1000 and 1200 give 200.
    AmountRow("  " + words_.difference, second - first, false);
  }
  // A label row, per variant its word, percentage, base and amount, then the
  // difference of the amounts.
  void PercentGroup(const std::string& label, double percentFirst, double percentSecond,
                    double baseFirst, double baseSecond, double first, double second) {
    LabelRow(label);
    const auto row = [&](const std::string& word, double percent, double base, double amount) {
      // The word padded to 18 and the percentage right-aligned in 5 keep the % signs of both rows
      // in one column. For example, 4.5 with two decimals takes four characters and gets one
      // leading blank.
      const std::string text = "  " + Padded(word, 18, false) + " " +
                               Padded(FormatNumber(percent, 2), 5, true) + " % " +
                               T("von", "su") + " " + Currency();
      // The cell widths 6, 81, 33, 33 and 12 repeat in the difference row below, so its amount
      // sits under the variants' amounts.
      Row({{6, ""},
           {81, RtfEscape(text)},
           {33, Amount(base), true},
           {33, Amount(amount), true},
           {12, RtfEscape(Currency())}},
          0);
    };
    row(words_.first, percentFirst, baseFirst, first);
    row(words_.second, percentSecond, baseSecond, second);
    // Only the amounts are differenced; the base cell stays empty.
    Row({{6, ""},
         {81, RtfEscape("  " + words_.difference)},
         {33, ""},
         {33, Amount(second - first), true},
         {12, RtfEscape(Currency())}},
        0);
  }
  // A category: code and short text, then each variant's amount (with the
  // absent word when it is 0) and the difference.
  void CategoryGroup(const std::string& printed, const std::string& text, double first,
                     double second, bool border) {
    CategoryCells(printed, RtfEscape(text), "", false);
    const auto row = [&](const std::string& word, double amount, bool rule) {
      // A zero amount has the absent word appended to its label.
      const std::string shown = amount == 0 ? word + " " + words_.absent : word;
      CategoryCells("", RtfEscape(shown), Amount(amount), rule);
    };
    row(words_.first, first, border);
    row(words_.second, second, border);
    row(words_.difference, second - first, border);
  }

  ComparisonWords words_;
};

void ComparisonSummary::Write(const ComparedFrameworks& fw) {
  Run& r = run();
  const estimate::TPercentages& p1 = fw.first;
  const estimate::TPercentages& p2 = fw.second;
  // The heading names the currency that euro selects.
  Heading(T("ÜBERSICHT IN ", "RIEPILOGO IN ") + (Euro() ? std::string("EURO") : "LIRE"));
  SectionHeading(T("A)  VERTRAGSARBEITEN", "A)  LAVORI A BASE D'ASTA"));

  // A safety percentage counts only when neither variant has safety
  // amounts of its own; then each variant takes its own percentage.
  estimate::TPercentages q1 = p1, q2 = p2;
  {
    // A trial with both safety percentages set to zero. If either variant still has safety costs,
    // they come from something other than the percentage, and both variants are printed without
    // percentages.
    estimate::TPercentages none1 = p1, none2 = p2;
    none1.sicherheit = none2.sicherheit = 0;
    const SummaryFigures bare1 = ComputeSummaryFigures(r, none1, fw.firstSafetyPositions);
    const SummaryFigures bare2 = ComputeSummaryFigures(r, none2, fw.secondSafetyPositions, true);
    // For example, first 2 % with no safety positions and second 3 % with safety positions:
    // bare2's safety is nonzero, so q1 and q2 both lose their percentage.
    if (bare1.summary.safety != 0 || bare2.summary.safety != 0) q1 = none1, q2 = none2;
  }
  const SummaryFigures f1 = ComputeSummaryFigures(r, q1, fw.firstSafetyPositions);
  const SummaryFigures f2 = ComputeSummaryFigures(r, q2, fw.secondSafetyPositions, true);
  const estimate::TCostSummary& s1 = f1.summary;
  const estimate::TCostSummary& s2 = f2.summary;

  const SummaryEntry* e98 = nullptr;
  const SummaryEntry* e99 = nullptr;
  // One pass finds the chapter 98 and 99 entries for section B and prints each works entry in
  // summary order.
  for (const SummaryEntry& entry : r.summary) {
    const SummaryRole role = RoleOf(r, entry);
    if (role == SummaryRole::kChapter98) e98 = &entry;
    if (role == SummaryRole::kChapter99) e99 = &entry;
    if (role != SummaryRole::kWorks) continue;
    const std::string text = CategoryText(entry.key, nullptr, nullptr);
    // With sub-sums, each sub prints unruled, then the category total ruled, then an empty
    // paragraph; otherwise the category is a single unruled group.
    if (r.options.subCategorySums && !entry.subs.empty()) {
      for (const SummarySub& sub : entry.subs) {
        CategoryGroup(sub.printed, CategoryText(sub.key, nullptr, nullptr), sub.amount,
                      sub.secondAmount, false);
      }
      CategoryGroup(entry.printed, text, entry.amount, entry.secondAmount, true);
      r.out.Line("\\pard\\par");
    } else {
      CategoryGroup(entry.printed, text, entry.amount, entry.secondAmount, false);
    }
  }

  const double T1 = f1.inputs.works, T2 = f2.inputs.works;
  const double K1 = s1.safety, K2 = s2.safety;
  const std::string works = T("AUSMASS DER LEISTUNGEN", "ENTITÀ DELLE PRESTAZIONI");
  const std::string auction = T("AUSSCHREIBUNGSSUMME", "IMPORTO A BASE D'ASTA");
  r.out.Line("\\pard\\par");
  // The sign of the combined safety sets the order. If positive, safety is added to the auction
  // amount to reach the works total. If negative, it is deducted from works to reach the auction
  // amount. If zero, both totals are equal.
  if (K1 + K2 > 0) {
    AmountGroup(auction, T1, T2, false, 120);
    AmountGroup(T("KOSTEN FÜR DIE SICHERHEITSMASSNAHMEN", "COSTI PER LE MISURE DI SICUREZZA"), K1,
                K2, false, 120);
    AmountGroup(works, T1 + K1, T2 + K2, true, 120);
  } else if (K1 + K2 < 0) {
    AmountGroup(works, T1, T2, false, 120);
    AmountGroup(T("ABZUG KOSTEN FÜR DIE SICHERHEITSMASSNAHMEN",
                  "DETRAZIONE COSTI PER LE MISURE DI SICUREZZA"),
                K1, K2, false, 120);
    AmountGroup(auction, T1 + K1, T2 + K2, true, 120);
  } else {
    AmountGroup(works, T1, T2, false, 120);
    AmountGroup(auction, T1, T2, true, 120);
  }
  const double B1 = s1.auctionBase, B2 = s2.auctionBase;
  const double W1 = s1.worksAmount, W2 = s2.worksAmount;

  const auto surchargeLabel = [&](double amount) {
    return amount > 0 ? T("VERTRAGSAUFSCHLAG", "AUMENTO D'ASTA")
                      : T("VERTRAGSABSCHLAG", "RIBASSO D'ASTA");
  };
  // Section A shows the surcharge only when it applies to the works and either variant has a
  // percentage. The label follows the sign of the combined amount: -300 and 100 sum to -200,
  // giving the discount label.
  if (r.options.surchargeToWorks && p1.aufschlag + p2.aufschlag != 0) {
    PercentGroup(surchargeLabel(s1.surchargeA + s2.surchargeA), p1.aufschlag, p2.aufschlag, B1, B2,
                 s1.surchargeA, s2.surchargeA);
    AmountGroup(T("VERTRAGSPREIS", "IMPORTO CONTRATTO"), W1, W2, true, 120);
    r.out.Line("\\pard\\par\\par" + r.document.formats.quantity);
  }

  // Section B.
  r.out.Line("\\pard\\par\\par");
  r.out.Line("\\pard\\plain" + r.document.formats.quantity);
  SectionHeading(T("B)  SUMMEN ZUR VERFÜGUNG DER VERWALTUNG", "B)  SOMME A DISPOSIZIONE"));
  const double c98_1 = f1.inputs.chapter98, c98_2 = f2.inputs.chapter98;
  const double c99_1 = f1.inputs.chapter99, c99_2 = f2.inputs.chapter99;
  // The chapter 98 and 99 rows need the entry found in the loop above and a nonzero combined
  // amount.
  if (e98 != nullptr && c98_1 + c98_2 != 0) {
    CategoryGroup(e98->printed,
                  CategoryText(e98->key, "VOM HAUPTVERTRAG AUSGESCHLOSSENE ARBEITEN",
                               "LAVORI ESCLUSI DAL CONTRATTO PRINCIPALE"),
                  c98_1, c98_2, false);
  }
  if (e99 != nullptr && c99_1 + c99_2 != 0) {
    CategoryGroup(
        e99->printed,
        CategoryText(e99->key, "GRUNDERWERB, ABLÖSUNGEN USW.", "ACQUISIZIONI, DISMISSIONI ECC."),
        c99_1, c99_2, false);
  }
  // Surcharge B appears when either variant has one, on each variant's auction base; its label
  // follows the combined sign, as above.
  if (s1.surchargeB != 0 || s2.surchargeB != 0) {
    PercentGroup(surchargeLabel(s1.surchargeB + s2.surchargeB), p1.aufschlag, p2.aufschlag, B1, B2,
                 s1.surchargeB, s2.surchargeB);
  }
  // The base for price update, price revision and percentage technical costs is the contract
  // amount plus chapter 98.
  const double base1 = W1 + c98_1, base2 = W2 + c98_2;
  // Shown only when the two amounts sum to more than zero; the revision row below follows the same
  // rule.
  if (s1.priceUpdate + s2.priceUpdate > 0) {
    PercentGroup(T("PREISANGLEICHUNG", "AGGIORNAMENTO PREZZI"), p1.angleichung, p2.angleichung,
                 base1, base2, s1.priceUpdate, s2.priceUpdate);
  }
  if (s1.priceRevision + s2.priceRevision > 0) {
    PercentGroup(T("PREISREVISION", "REVISIONE PREZZI"), p1.revision, p2.revision, base1, base2,
                 s1.priceRevision, s2.priceRevision);
  }
  // Fixed technical amounts (in either variant: the forms are never mixed)
  // print as amounts; a percentage row would show 0 % beside an amount.
  const std::string technical = T("TECHNISCHE SPESEN", "SPESE TECNICHE");
  if (p1.techSpesenBetrag != 0 || p2.techSpesenBetrag != 0) {
    AmountGroup(technical, s1.technical, s2.technical);
  } else {
    PercentGroup(technical, p1.techSpesen, p2.techSpesen, base1, base2, s1.technical,
                 s2.technical);
  }
  if (s1.pension + s2.pension > 0) {
    // The pension row uses each variant's technical costs as its base.
    PercentGroup("INARCASSA", p1.inarcassa, p2.inarcassa, s1.technical, s2.technical, s1.pension,
                 s2.pension);
  }
  // The base for VAT on works adds surcharge B, price update and revision to the contract base:
  // 100000 + 0 + 2000 + 0 gives 102000.
  const double vat1 = base1 + s1.surchargeB + s1.priceUpdate + s1.priceRevision;
  const double vat2 = base2 + s2.surchargeB + s2.priceUpdate + s2.priceRevision;
  PercentGroup(T("M.W.St. VERTRAGSARB.", "IVA BASE D'ASTA"), p1.iva, p2.iva, vat1, vat2,
               s1.vatWorks, s2.vatWorks);
  // The base for technical VAT is technical costs plus pension.
  PercentGroup(T("M.W.St. TECH. SPESEN UND INARCASSA", "IVA SPESE TECNICHE E INARCASSA"),
               p1.ivaTechSpesen, p2.ivaTechSpesen, s1.technical + s1.pension,
               s2.technical + s2.pension, s1.vatTechnical, s2.vatTechnical);
  // The contingency base adds technical costs, both VATs and pension to the works VAT base.
  const auto unforeseenBase = [](double vatBase, const estimate::TCostSummary& s) {
    return vatBase + s.technical + s.vatWorks + s.vatTechnical + s.pension;
  };
  PercentGroup(T("UNVORHERGES. U. AUFRUNDUNG", "IMPREVISTI E ARROTONDAMENTO"), p1.rundung,
               p2.rundung, unforeseenBase(vat1, s1), unforeseenBase(vat2, s2), s1.contingencies,
               s2.contingencies);
  // The disposal total comes from the computed summary, not from adding up the printed rows.
  AmountGroup(T("INSGESAMT ZUR VERFÜGUNG DER VERWALTUNG", "TOTALE SOMME A DISPOSIZIONE"),
              s1.disposal, s2.disposal, true, 120);

  // The general summary, on a page of its own.
  WritePageBreak(r.out);
  Heading(T("ZUSAMMENFASSUNG", "RIEPILOGO GENERALE"));
  LabelRow(T("A)  ARBEITEN", "A)  LAVORI"));
  // The same sign split as in section A. With positive safety, the works amount is the contract
  // price less safety; with negative safety, the deduction is added back and shown as a positive
  // cost.
  if (K1 + K2 > 0) {
    AmountGroup(T("    1) Betrag der Arbeiten", "    1) Importo lavori"), W1 - K1, W2 - K2);
    AmountGroup(
        T("    2) Kosten für die Sicherheitsmaßnahmen", "    2) Costi per le misure di sicurezza"),
        K1, K2);
  } else if (K1 + K2 < 0) {
    AmountGroup(T("    1) Betrag der Arbeiten", "    1) Importo lavori"), W1 + K1, W2 + K2);
    AmountGroup(
        T("    2) Kosten für die Sicherheitskosten", "    2) Costi per le misure di Sicurezza"),
        -K1, -K2);
  }
  // Printed bold, and ruled only when a safety split comes before it.
  AmountGroup(T("    AUSMASS DER LEISTUNGEN", "    ENTITÀ DELLE PRESTAZIONI"), W1, W2, K1 + K2 != 0,
              0, true);
  AmountGroup(T("B)  SUMMEN ZUR VERFÜGUNG DER VERWALTUNG", "B)  SOMME A DISPOSIZIONE"),
              s1.disposal, s2.disposal, false, 120);
  // The grand total of each variant is the contract amount plus the disposal sums.
  AmountGroup(T("C)  GESAMTBETRAG", "C)  TOTALE GENERALE"), W1 + s1.disposal, W2 + s2.disposal,
              true, 120);
  r.out.Line("\\pard\\par\\par");
}

}  // namespace

void WriteComparisonSummary(Run& run, Language language, bool euro,
                            const ComparedFrameworks& frameworks) {
  // A new ComparisonSummary is made for each call, so each language gets its own words.
  ComparisonSummary(run, language, euro).Write(frameworks);
}

}  // namespace valmor::cost_estimate
