#include "reports/cost_estimate_summary.h"

#include "estimate/cost_summary.h"
#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "reports/cost_estimate_items.h"
#include "reports/rtf_items.h"
#include "reports/rtf_prologue.h"
#include "reports/rtf_table.h"
#include "reports/rtf_text.h"

namespace valmor::cost_estimate {
namespace {

struct Cell {
  int width = 0;        // mm
  std::string content;  // markup
  bool right = false;
  bool border = false;  // top border of width 10
  bool bottom = false;  // bottom-aligned
};

// The percentage of a percentage row stands after a tab, with its "%",
// "von"/"su" and currency, right-aligned at the end of the label cell: the
// rows line up in any font, and a label too long to share its line keeps
// its line and puts the percentage on the next.
constexpr int kPercentCellMm = 81;
constexpr int kPercentTabMm = 78;  // the cell less its margins

class SummaryWriter {
 public:
  SummaryWriter(Run& run, Language language, bool euro)
      : run_(run), language_(language), euro_(euro) {
    currency_ = euro ? "Euro" : PickText("Lire", "lire", language);
  }

  std::string T(const char* german, const char* italian) const {
    return PickText(german, italian, language_);
  }
  std::string Amount(double x) const {
    return RtfEscape(FormatAmount(run_.source.projectEuro, euro_, x));
  }
  // Label, tab, percentage, "%", "von"/"su" and the currency; a further
  // word of the label ("U. AUFRUNDG") stays with the label.
  std::string PercentText(const std::string& label, double percent,
                          const std::string& extra = {}) const {
    const std::string name = extra.empty() ? label : label + " " + extra;
    // The percentage part does not break: it moves to the next line whole.
    std::string part;
    for (char c : RtfEscape(FormatNumber(percent, 2) + " % " + T("von", "su") + " " + currency_)) {
      part += c == ' ' ? std::string("\\~") : std::string(1, c);
    }
    return RtfEscape(name) + "\\tab " + part;
  }

  // `paragraphWords`: further control words of the cells' paragraph.
  void Row(const std::vector<Cell>& cells, int spaceBefore,
           const std::string& paragraphWords = {}) {
    BeginTableRow(run_.out, 'l');
    int edge = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      CellBorders borders;
      if (cells[i].border) borders.top = 10;
      DefineCell(run_.out, cells[i].bottom, borders, 0, -cells[i].width, i + 1 == cells.size(),
                 edge);
    }
    std::vector<std::string> contents, words;
    for (const Cell& cell : cells) {
      contents.push_back(cell.content);
      words.push_back(cell.right ? "\\qr" : "");
    }
    WriteTableRow(run_.out, spaceBefore, 60, contents, words, "", 'l', paragraphWords);
  }
  // Cells 6, 114, 33 and 12 mm: label, amount, currency.
  void AmountRow(const std::string& label, double amount, bool border, int spaceBefore = 0) {
    Row({{6, ""},
         {114, RtfEscape(label)},
         {33, Amount(amount), true, border},
         {12, RtfEscape(currency_), false, border}},
        spaceBefore);
  }
  void LabelRow(const std::string& label) {
    Row({{6, ""}, {114, RtfEscape(label)}, {33, ""}, {12, ""}}, 0);
  }
  // Cells 6, 81, 33, 33 and 12 mm: percentage text, base, amount, currency.
  void PercentRow(const std::string& text, double base, double amount) {
    Row({{6, ""},
         {kPercentCellMm, text},
         {33, Amount(base), true},
         {33, Amount(amount), true},
         {12, RtfEscape(currency_)}},
        0, "\\tqr\\tx" + std::to_string(MmToTwips(kPercentTabMm)));
  }
  void Heading(const std::string& title) {
    run_.out.Line("\\pard\\plain " + run_.document.formats.footer);
    run_.out.Line("\\par\\tab {\\b " + RtfEscape(title) + "}\\par\\par\\par ");
  }
  void SectionHeading(const std::string& title) {
    if (run_.layout == BilingualLayout::kHorizontal) {
      Heading(title);
    } else {
      run_.out.Line("\\pard\\plain\\s4" + run_.document.formats.quantity);
      run_.out.Line("{\\b " + RtfEscape(title) + "}\\par\\par");
    }
  }
  std::string CategoryText(const std::string& key, const char* german, const char* italian) {
    const auto texts = ReadItemTexts(run_, key, false);
    std::string text;
    if (texts) text = language_ == Language::German ? texts->shortGerman : texts->shortItalian;
    if (text.empty() && german != nullptr) text = T(german, italian);
    return text;
  }
  int CodeWidth() const {
    const int levels = run_.options.subCategorySums ? 2 : 1;
    return FormulaCharsToMm(run_.source.layout, run_.source.metrics, LevelsWidth(levels, true)) + 3;
  }
  // Step 3 cells: 10 mm, code, text, amount and currency (bottom-aligned).
  void CategoryRow(const std::string& printed, const std::string& text, double amount, bool border,
                   int spaceBefore = 0) {
    const int code = CodeWidth();
    Row({{10, ""},
         {code, RtfEscape(printed)},
         {std::max(107 - code, 10), RtfEscape(text)},
         {33, Amount(amount), true, border, true},
         {12, RtfEscape(currency_), false, border, true}},
        spaceBefore);
  }

  void Write(const estimate::TPercentages& p, double safetyPositions);

 private:
  Run& run_;
  Language language_;
  bool euro_;
  std::string currency_;
};

// Categories 98 and 99 by the number of their first level.
bool IsCategory(const SummaryEntry& entry, const char* number) {
  if (entry.safety) return false;
  const auto levels = SplitCode(entry.key);
  if (levels.empty()) return false;
  std::string first = levels[0];
  first.erase(0, first.find_first_not_of(" 0"));
  while (!first.empty() && first.back() == ' ') first.pop_back();
  return first == number;
}

}  // namespace

void SummaryWriter::Write(const estimate::TPercentages& p, double safetyPositions) {
  const bool normal = run_.options.normal9899;
  // 1. and 2.
  Heading(T("ÜBERSICHT IN ", "RIEPILOGO IN ") + (euro_ ? std::string("EURO") : "LIRE"));
  SectionHeading(T("A)  VERTRAGSARBEITEN", "A)  LAVORI A BASE D'ASTA"));

  // 3. Category rows; categories 98 and 99 wait for section B.
  estimate::TCostInputs in;
  in.euro = run_.source.projectEuro;
  in.separateSafety = run_.options.separateSafety;
  in.deductSafetyPercent = run_.options.deductSafetyPercent;
  in.surchargeToWorks = run_.options.surchargeToWorks;
  const SummaryEntry* e98 = nullptr;
  const SummaryEntry* e99 = nullptr;
  double separateSafety = 0;
  for (const SummaryEntry& entry : run_.summary) {
    if (entry.safety) {
      separateSafety += entry.amount;
      continue;
    }
    if (!normal && IsCategory(entry, "98")) {
      e98 = &entry;
      in.chapter98 += entry.amount;
      continue;
    }
    if (!normal && IsCategory(entry, "99")) {
      e99 = &entry;
      in.chapter99 += entry.amount;
      continue;
    }
    const std::string text = CategoryText(entry.key, nullptr, nullptr);
    if (run_.options.subCategorySums && !entry.subs.empty()) {
      for (const SummarySub& sub : entry.subs) {
        CategoryRow(sub.printed, CategoryText(sub.key, nullptr, nullptr), sub.amount, false);
      }
      CategoryRow(entry.printed, text, entry.amount, true);
      run_.out.Line("\\pard\\par");
    } else {
      CategoryRow(entry.printed, text, entry.amount, false);
    }
    in.works += entry.amount;
  }
  in.safetyPositions = run_.options.separateSafety ? separateSafety : safetyPositions;
  const estimate::TCostSummary s = estimate::ComputeCostSummary(in, p);
  const double T_ = in.works;
  const double K = s.safety;

  // 4. and 5.
  const auto safetyPercentRow = [&](const char* german, const char* italian) {
    PercentRow(PercentText(T(german, italian), p.sicherheit), T_, K);
  };
  run_.out.Line("\\pard\\par");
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
  if (run_.options.surchargeToWorks && p.aufschlag != 0) {
    PercentRow(PercentText(surchargeLabel(s.surchargeA), p.aufschlag), B, s.surchargeA);
    AmountRow(T("VERTRAGSPREIS", "IMPORTO CONTRATTO"), W, true, 120);
    run_.out.Line("\\pard\\par\\par" + run_.document.formats.quantity);
  }

  // 7. Section B.
  run_.out.Line("\\pard\\par\\par");
  run_.out.Line("\\pard\\plain" + run_.document.formats.quantity);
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
  const double vatBase = base98 + s.surchargeB + s.priceUpdate + s.priceRevision;
  PercentRow(PercentText(T("M.W.St. VERTRAGSARB.", "IVA BASE D'ASTA"), p.iva), vatBase, s.vatWorks);
  PercentRow(PercentText(T("M.W.St. TECH. SPESEN UND INARCASSA", "IVA SPESE TECNICHE E INARCASSA"),
                         p.ivaTechSpesen),
             s.technical + s.pension, s.vatTechnical);
  PercentRow(
      PercentText(T("UNVORHERGES", "IMPREVISTI"), p.rundung, T("U. AUFRUNDG", "ED ARRONTOND.")),
      vatBase + s.technical + s.vatWorks + s.vatTechnical + s.pension, s.contingencies);
  AmountRow(T("INSGESAMT ZUR VERFÜGUNG DER VERWALTUNG", "TOTALE SOMME A DISPOSIZIONE"), s.disposal,
            true, 120);

  // 10. The general summary.
  WritePageBreak(run_.out);
  Heading(T("ZUSAMMENFASSUNG", "RIEPILOGO GENERALE"));
  LabelRow(T("A)  ARBEITEN", "A)  LAVORI"));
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
  run_.out.Line("\\pard\\par\\par");
}

double SafetyPositionsAmount(Run& run) {
  store::TMassenDB& massen = run.source.list.massen;
  double sum = 0;
  for (const store::SafetyEntry& entry : massen.SafetyEntries()) {
    sum += RoundTo(run.source.projectEuro,
                   massen.Total(entry.code, run.options.variant, run.source.list.slot));
  }
  return sum;
}

void WriteSummary(Run& run, Language language, bool euro, const estimate::TPercentages& percentages,
                  double safetyPositions) {
  SummaryWriter(run, language, euro).Write(percentages, safetyPositions);
}

}  // namespace valmor::cost_estimate
