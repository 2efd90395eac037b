/*
 * Fills the first sheet of a comparison model: WriteComparisonSheet hands each row to an anonymous
 * Writer, which writes position rows from row 4 on and then the closing block below them. Formulas
 * count rows from 1, while the ModelFill calls take 0-based indexes, so every cell call passes row
 * - 1. Amounts, totals and differences are sheet formulas, so the workbook computes them; only
 * whether a row's difference goes to N or O is decided here.
 */
#include "interchange/comparison_sheet.h"

#include <cstdio>

#include "foundation/formatting.h"

namespace valmor::interchange {
namespace {

using sheet::BorderLine;
using sheet::CellRange;

enum Column { kA = 0, kB, kC, kD, kE, kF, kG, kH, kI, kJ, kK, kL, kM, kN, kO, kP };
constexpr int kFirstRow = 4;  // rows counted from 1 below

std::string Printf(const char* pattern, int a, int b = 0) {
  char text[96];
  std::snprintf(text, sizeof text, pattern, a, b);
  return text;
}

// "%.3f" with a decimal point whatever the locale.
std::string FormulaPercent(double d) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", d);
  std::string out = text;
  if (const size_t comma = out.find(','); comma != std::string::npos) out[comma] = '.';
  return out;
}

class Writer {
 public:
  Writer(sheet::ModelFill& sheet, ComparisonKind kind) : s_(sheet), kind_(kind) {}

  void Position(int row, const ComparisonRow& r) {
    const int at = row - 1;
    // A new price keeps its "NP n" label as text; any other row's number must parse with
    // std::stod, which throws on non-numeric text.
    if (r.newPrice) {
      s_.SetText(at, kA, r.number);
    } else {
      s_.SetNumber(at, kA, std::stod(r.number));
    }
    s_.SetText(at, kB, r.article);
    s_.SetText(at, kC, r.text);
    Height(row, r.text);
    s_.SetText(at, kD, r.unit);
    const double f = r.quantity.value_or(0);
    if (r.quantity) s_.SetNumber(at, kF, *r.quantity);
    if (r.price) s_.SetNumber(at, kG, *r.price);
    // H gets its product only when side one has a quantity or a price, so a new price row leaves
    // it empty.
    if (r.quantity || r.price) s_.SetFormula(at, kH, Printf("=F%d*G%d", row, row));
    s_.SetNumber(at, kJ, r.secondQuantity);
    s_.SetNumber(at, kK, r.secondPrice);
    s_.SetFormula(at, kL, Printf("=K%d*J%d", row, row));
    // Variants compare amounts, the cost comparison compares quantities; e.g. F 10, G 5 against J
    // 8, K 6 gives 50 > 48, so N gets "=H-L". Equal values go to O.
    const bool firstLarger = kind_ == ComparisonKind::kVariants
                                 ? f * r.price.value_or(0) > r.secondQuantity * r.secondPrice
                                 : r.secondQuantity < f;
    if (firstLarger) {
      s_.SetFormula(at, kN, Printf("=H%d-L%d", row, row));
    } else {
      s_.SetFormula(at, kO, Printf("=L%d-H%d", row, row));
    }
    Borders(row);
  }

  // u is the 1-based row after the positions and holds the totals; the discount is in u + 2, the
  // tender sum in u + 3, the expected final amount in u + 4 and its difference in u + 5, with u +
  // 1 left empty.
  void Closing(int u, double d) {
    const std::string shown = FormatNumber(d, 3);
    const std::string inFormula = FormulaPercent(d);
    const int last = u - 1;
    s_.SetText(u - 1, kC, "Totale\nSumme");
    for (int column : {kH, kL, kN, kO}) {
      const std::string name(1, static_cast<char>('A' + column));
      s_.SetFormula(u - 1, column, "=SUM(" + name + "4:" + name + std::to_string(last));
    }
    s_.SetText(u + 1, kC,
               "ribasso del " + shown + " %\ngewährter Abschlag von " + shown + " %");
    // The percent sign makes the sheet divide by 100, so a discount of 12.5 gives H(u) x 0.125.
    s_.SetFormula(u + 1, kH, Printf("=H%d*", u) + inFormula + "%");
    s_.SetFormula(u + 1, kL, Printf("=L%d*", u) + inFormula + "%");
    s_.SetText(u + 2, kC,
               "Importo a base d'asta con ribasso del " + shown +
                   " %\nAusschreibungssumme mit Abschlag von " + shown + " %");
    s_.SetFormula(u + 2, kH, Printf("=H%d-H%d", u, u + 2));
    s_.SetText(u + 3, kC, "Importo previsto dei lavori\nVoraussichtlicher Endbetrag der Arbeiten");
    s_.SetFormula(u + 3, kL, Printf("=L%d-L%d", u, u + 2));
    s_.SetText(u + 4, kC,
               "Differenza rispetto all'importo a base d'asta\n"
               "Differenzbetrag auf Ausschreibungssumme");
    s_.SetFormula(u + 4, kL, Printf("=L%d-H%d", u + 4, u + 3));
    // Rows u to u + 5 get borders, and all but the empty row u + 1 get room for two lines.
    for (int row = u; row <= u + 5; ++row) {
      Borders(row);
      if (row != u + 1) Height(row, "\n");
    }
    s_.SetBold(CellRange{u - 1, kA, u + 4, kO});
    // The medium frame encloses the position rows 4 to u - 1 and is left out when there are none.
    if (u > kFirstRow) s_.RangeBorderAround(CellRange{kFirstRow - 1, kA, u - 2, kP}, BorderLine::Medium);
  }

 private:
  // Room for every line of a text in column C (about 55 characters a line).
  void Height(int row, const std::string& text) {
    // A new line starts at each line break and after every 55 characters; e.g. 120 characters
    // without breaks give 3 lines, a height of 37.
    int lines = 1, length = 0;
    for (char c : text) {
      if (c == '\n' || ++length > 55) {
        ++lines;
        length = 0;
      }
    }
    s_.SetRowHeight(row - 1, 12.0 * lines + 1);
  }
  void Borders(int row) {
    for (int column = kA; column <= kP; ++column) s_.BorderAround(row - 1, column, BorderLine::Thin);
  }

  sheet::ModelFill& s_;
  ComparisonKind kind_;
};

}  // namespace

int WriteComparisonSheet(sheet::ModelFill& sheet, ComparisonKind kind,
                         const std::vector<ComparisonRow>& rows, double discount) {
  Writer writer(sheet, kind);
  int row = kFirstRow - 1;
  for (const ComparisonRow& r : rows) writer.Position(++row, r);
  const int u = row + 1;
  writer.Closing(u, discount);
  return u;
}

std::string VariantHeading(int variant, const std::string& anmerkung, const std::string& commento) {
  const std::string title =
      variant == 0 ? std::string("URSPRÜNGLICH / ORIGINALE") : "VARIANTE " + std::to_string(variant);
  return title + "\n" + anmerkung + "\n" + commento;
}

}  // namespace valmor::interchange
