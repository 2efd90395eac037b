/*
 * Writes the list of one annex sheet row by row, walking the variant's positions twice through the
 * measurement store: once for the works and once for the safety section. AnnexList keeps the
 * running row in totals_.nextRow. Each position passes through ChangeLevel, which finds the
 * shallowest heading level that changed, then through the closing of the open sums, the heading
 * rows and its own row. Sum rows are formulas over G cells written together with a value computed
 * here, which the sheet shows before it recalculates. Run fixes the order (works, works total,
 * safety section), and the safety headings go on from the last works position.
 */
#include "interchange/annex_works.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "estimate/position_rows.h"
#include "estimate/sibling_order.h"
#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "interchange/annex_layout.h"
#include "store/massen_record.h"

namespace valmor::interchange {
namespace {

using sheet::CellStyle;
using sheet::StyleId;

// Written in C and D when a position's text cannot be read, so the row still shows its code and
// quantity.
constexpr const char* kMissingText = "(----)";
// Codes after this one are not positions of the list.
constexpr const char* kLastCode = "Z";

// Formats up to two integers into a formula pattern; e.g. ("ROUND(E%d*F%d,2)", 12, 12) gives
// "ROUND(E12*F12,2)".
std::string FormulaOf(const char* pattern, int a, int b) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, a, b);
  return text;
}

// Rounds to cents for the values cached next to the ROUND(E*F,2) formulas; e.g. 8.3325 becomes
// 833.25, rounds to 833, giving 8.33.
double Round2(double x) { return std::round(x * 100) / 100; }

struct ListStyles {
  StyleId number, code, text, unit, quantity, openPrice, fixedPrice, amount;
  StyleId levelCode, baseCode, headingText;
};

// Both price styles derive from column F's style, and only openPrice is unlocked, so on a
// protected sheet the bidder can type works prices while safety prices stay fixed; level heading
// codes are bold, base-key heading codes are not.
ListStyles MakeListStyles(BillSheet& out) {
  ListStyles s{};
  s.number = out.Style(AnnexColumnStyle(kColA));
  s.code = out.Style(AnnexColumnStyle(kColB));
  s.text = out.Style(AnnexColumnStyle(kColC));
  s.unit = out.Style(AnnexColumnStyle(kColD));
  s.quantity = out.Style(AnnexColumnStyle(kColE));
  CellStyle price = AnnexColumnStyle(kColF);
  s.fixedPrice = out.Style(price);
  price.locked = false;
  s.openPrice = out.Style(price);
  s.amount = out.Style(AnnexColumnStyle(kColG));
  CellStyle code = AnnexColumnStyle(kColB);
  s.baseCode = out.Style(code);
  code.font.bold = true;
  s.levelCode = out.Style(code);
  CellStyle text = AnnexColumnStyle(kColC);
  text.font.bold = true;
  s.headingText = out.Style(text);
  return s;
}

// The walk state (last_, current_, lastKey_, lastBase_, number_) is kept across both walks of Run,
// so numbering and headings continue from the works into the safety section.
class AnnexList {
 public:
  AnnexList(BillSheet& out, const AnnexOptions& options, BillProject& project, bool reportErrors)
      : out_(out),
        options_(options),
        project_(project),
        massen_(project.list.massen),
        slot_(project.list.slot),
        euro_(massen_.Euro(slot_)),
        reportErrors_(reportErrors),
        styles_(MakeListStyles(out)),
        levels_(std::max(LevelCount(), 1)),
        last_(static_cast<size_t>(levels_)),
        current_(static_cast<size_t>(levels_)) {}

  AnnexTotals Run();

 private:
  // The next free row lives in totals_, so Run returns it as nextRow.
  int& r() { return totals_.nextRow; }
  void Walk(bool safety);
  void Position(const store::MassenWalkStep& step, bool safety);
  int ChangeLevel(const std::string& key);
  void Headings(const std::string& key, int change);
  // The short text of the heading row written (empty when none was).
  std::string Heading(const std::string& key, bool level);
  void PositionRow(const std::string& key, const store::TMassen& position, bool safety);
  void CloseSubCategory(int gap);
  void CloseCategory();
  void WorksTotal();
  void SafetySection();

  BillSheet& out_;
  const AnnexOptions& options_;
  BillProject& project_;
  store::TMassenDB& massen_;
  int slot_;
  bool euro_;
  bool reportErrors_;
  ListStyles styles_;
  // Open only during Walk: each section reads its heading and position texts through one text
  // walk.
  std::optional<store::TTextDB::TextWalk> texts_;
  int levels_;
  AnnexTotals totals_;
  int number_ = 0;
  // The heading keys (storage form) of the last position written and of
  // the one being written, level d at index d - 1.
  std::vector<std::string> last_, current_;
  std::string lastKey_, lastBase_;
  // The open category and sub-category: their headings' texts, where the
  // sub-category's rows begin, what their G cells show; P and T are the
  // formulas adding the sub-category sums of the category and the category
  // sums of the works.
  std::string categoryText_, subText_;
  int subFirst_ = 0;
  double subShown_ = 0, categoryShown_ = 0;
  std::string categoryFormula_, worksFormula_;
};

// With a single level ChangeLevel never reports a change and no heading sets subFirst_, so this
// first list row is where the only sub-category sum starts.
AnnexTotals AnnexList::Run() {
  r() = kAnnexFirstListRow;
  subFirst_ = r();
  Walk(false);
  WorksTotal();
  SafetySection();
  return totals_;
}

// Codes arrive in walk order; the first code greater than "Z" as a string ends the walk.
void AnnexList::Walk(bool safety) {
  texts_.emplace(project_.list.texts);
  massen_.WalkStart(store::kWalkVariantA, options_.variant, 0, "", slot_);
  while (auto step = massen_.WalkNext(slot_)) {
    if (step->code > kLastCode) break;
    Position(*step, safety);
  }
  texts_.reset();
}

// Returns the shallowest level whose heading key differs from the last position's, or 0 if all
// agree. Because d runs from deep to shallow, the last assignment wins: with 4 levels, if the keys
// of levels 2 and 3 changed but level 1 did not, change ends at 2. For the first position every
// level counts as changed.
int AnnexList::ChangeLevel(const std::string& key) {
  int change = 0;
  for (int d = levels_ - 1; d >= 1; --d) {
    std::string& level = current_[static_cast<size_t>(d - 1)];
    TruncateCodeInto(level, key, d, CodeForm::kStorage);
    if (lastKey_.empty() || level != last_[static_cast<size_t>(d - 1)]) change = d;
  }
  return change;
}

// Status text and pending messages run for every code walked, including those skipped below.
void AnnexList::Position(const store::MassenWalkStep& step, bool safety) {
  const std::string& key = step.code;
  Interaction& ui = project_.list.ui;
  ui.SetStatusText(CodeToDisplay(key));
  ui.LetPendingMessagesRun();
  // The works walk keeps positions without a safety label, the safety walk those with one.
  if (massen_.SafetyLabel(key).empty() == safety) return;

  auto position = massen_.ReadWalked(step, slot_, store::MassenRead::kFiltered, false);
  // A position whose measurement text cannot be read has no known
  // quantity: it is reported and left out, never written as 0.
  if (!position || !position->unreadable.empty()) {
    if (reportErrors_) ui.ShowError("Position " + CodeToDisplay(key) + " nicht lesbar");
    return;
  }
  // Zero-quantity positions leave before ChangeLevel, so they neither open headings nor close
  // sums.
  if (position->quantity == 0) return;

  const int change = ChangeLevel(key);
  // A changed level-2 key opens a sub-category only with more than two levels and when it differs
  // from the level-1 key; if the two are equal the category has no sub-category heading of its
  // own.
  const bool newSubCategory =
      change >= 1 && change <= 2 && levels_ > 2 && current_[1] != current_[0];
  // Sums close only in the works walk and only after a first position: a level-1 change closes the
  // sub-category and its category, a new sub-category closes just the sub-category and leaves an
  // empty row.
  if (!safety && !lastKey_.empty()) {
    if (change == 1) {
      CloseSubCategory(1);
      CloseCategory();
    } else if (newSubCategory) {
      CloseSubCategory(2);
    }
  }
  Headings(key, change);
  PositionRow(key, *position, safety);
  // After the swap current_ holds the older keys as scratch, which ChangeLevel overwrites for the
  // next position.
  std::swap(last_, current_);
  lastKey_ = key;
}

void AnnexList::Headings(const std::string& key, int change) {
  if (change >= 1) {
    // At most four heading levels get rows; changes deeper than that write nothing.
    const int deepest = std::min(levels_ - 1, 4);
    for (int d = change; d <= deepest; ++d) {
      const std::string& heading = current_[static_cast<size_t>(d - 1)];
      // A level whose key equals the one above adds no row, as that key is already shown.
      if (d > 1 && heading == current_[static_cast<size_t>(d - 2)]) continue;
      std::string text = Heading(heading, true);
      // A category without its own sub-category heading names its single
      // sub-category sum after itself.
      if (d == 1) {
        categoryText_ = subText_ = std::move(text);
        // subFirst_ is taken after the heading row, so the sub-category's SUM starts at the first
        // row under it.
        subFirst_ = r();
      } else if (d == 2) {
        subText_ = std::move(text);
        subFirst_ = r();
      }
    }
  }
  // The base-key heading follows changes of the base key alone, independent of the level change;
  // lastBase_ carries over into the safety walk.
  const std::string base = estimate::BaseKey(key);
  if (!base.empty() && base != lastBase_) {
    Heading(base, false);
    lastBase_ = base;
  }
}

std::string AnnexList::Heading(const std::string& key, bool level) {
  store::TextKind kind = store::TextKind::kNone;
  // Without a stored text nothing is written and r() stays put.
  const auto text = texts_->Read(estimate::StorageKeyOf(key), kind);
  if (!text) return {};
  const bool german = out_.language == Language::German;
  std::string shortText = german ? text->shortGerman : text->shortItalian;
  out_.Text(r(), kColB, (kind != store::TextKind::kStandard ? "*" : "") + CodeToPrint(key),
            level ? styles_.levelCode : styles_.baseCode);
  out_.Text(r(), kColC, shortText, styles_.headingText);
  out_.SetStyle(r(), kColD, styles_.unit);
  ++r();
  return shortText;
}

void AnnexList::PositionRow(const std::string& key, const store::TMassen& position, bool safety) {
  store::TextKind kind = store::TextKind::kNone;
  const auto text = texts_->Read(key, kind);
  const bool german = out_.language == Language::German;
  std::string marker;
  // The marker is "*" for a non-standard text, otherwise "+" or "-" when the position's price lies
  // above or below the text's price.
  if (kind != store::TextKind::kStandard) {
    marker = "*";
  } else if (position.price != text->price) {
    marker = position.price > text->price ? "+" : "-";
  }
  const int row = r();
  // number_ is never reset, so safety positions continue the works numbering.
  out_.Number(row, kColA, ++number_, styles_.number);
  out_.Text(row, kColB, marker + CodeToPrint(key), styles_.code);
  out_.Text(row, kColC, text ? (german ? text->shortGerman : text->shortItalian) : kMissingText,
            styles_.text);
  out_.Text(row, kColD, text ? (german ? text->unitGerman : text->unitItalian) : kMissingText,
            styles_.unit);
  out_.Number(row, kColE, position.quantity, styles_.quantity);

  const double price = ToCurrency(euro_, true, position.price);
  // Safety prices are written locked and always count into safetyShown; works G cells cache 0
  // unless the project's prices are written.
  if (safety) {
    out_.Number(row, kColF, price, styles_.fixedPrice);
    const double shown = Round2(position.quantity * price);
    out_.Formula(row, kColG, FormulaOf("ROUND(E%d*F%d,2)", row, row), shown, styles_.amount);
    totals_.safetyShown += shown;
  } else {
    if (options_.withPrices) {
      out_.Number(row, kColF, price, styles_.openPrice);
    } else {
      out_.SetStyle(row, kColF, styles_.openPrice);
    }
    const double shown = options_.withPrices ? Round2(position.quantity * price) : 0;
    out_.Formula(row, kColG, FormulaOf("ROUND(E%d*F%d,2)", row, row), shown, styles_.amount);
    subShown_ += shown;
    // The tender adds the unrounded product of price and quantity, not the rounded G value.
    totals_.tender += ToCurrency(euro_, true, position.price * position.quantity);
  }
  ++totals_.positionRows;
  ++r();
}

void AnnexList::CloseSubCategory(int gap) {
  // E.g. subFirst_ 10 and this sum in row 15 give SUM(G10:G14), and categoryFormula_ grows from
  // G15 to something like G15+G22. gap is 1 when the category sum follows at once, 2 to leave an
  // empty row before the next sub-category.
  const int row = r();
  AnnexSumRow(out_, row, out_.Pick("Gesamt ", "Somma ") + subText_,
              FormulaOf("SUM(G%d:G%d)", subFirst_, row - 1), subShown_);
  categoryFormula_ += (categoryFormula_.empty() ? "" : "+") + Cell('G', row);
  categoryShown_ += subShown_;
  subShown_ = 0;
  r() += gap;
}

void AnnexList::CloseCategory() {
  // The category adds its sub-category sum cells instead of a range, so heading and position rows
  // between them are not counted twice; worksFormula_ collects category rows the same way.
  const int row = r();
  AnnexSumRow(out_, row, out_.Pick("Gesamt ", "Somma ") + categoryText_, categoryFormula_,
              categoryShown_);
  worksFormula_ += (worksFormula_.empty() ? "" : "+") + Cell('G', row);
  totals_.worksShown += categoryShown_;
  categoryShown_ = 0;
  categoryFormula_.clear();
  r() += 2;
}

void AnnexList::WorksTotal() {
  // The frame spans the header row to the last position row, drawn before the last sub-category
  // and category sums are written.
  FrameCells(out_, kAnnexHeaderRow, r() - 1, kColA, kColG);
  // Without any works position nothing is closed and worksFormula_ stays empty.
  if (!lastKey_.empty()) {
    CloseSubCategory(1);
    CloseCategory();
    r() -= 1;  // the works total follows directly
  }
  totals_.worksRow = r();
  AnnexSumRow(
      out_, r(),
      out_.Pick("Summe Arbeiten ohne Sicherheitsmaßnahmen", "Importo dei lavori senza sicurezza"),
      worksFormula_, totals_.worksShown, true, 25);
  r() += 2;
}

void AnnexList::SafetySection() {
  CellStyle title = AnnexColumnStyle(kColC);
  title.font.bold = true;
  title.horizontal = sheet::HorizontalAlign::Left;
  out_.Text(r(), kColC, out_.Pick("SICHERHEITSMASSNAHMEN", "MISURE PER LA SICUREZZA"),
            out_.Style(title));
  r() += 2;
  const int first = r();
  // The headings go on from the last position of the works: a safety
  // position in the same category gets no category heading again.
  Walk(true);
  // Framed only if the safety walk wrote a row.
  if (r() > first) FrameCells(out_, first, r() - 1, kColA, kColG);
  totals_.safetyRow = r();
  // Without safety positions the total is 0 rather than a sum over no rows.
  AnnexSumRow(
      out_, r(),
      out_.Pick("Gesamtbetrag der Sicherheitsmaßnahmen", "Importo complessivo per la sicurezza"),
      r() > first ? FormulaOf("SUM(G%d:G%d)", first, r() - 1) : std::string(), totals_.safetyShown,
      true, 25);
  r() += 2;
  // Sheet row indices count from 0, so r() - 1 breaks the page before row r(), the row returned as
  // nextRow.
  out_.sheet.page.rowBreaks.push_back(r() - 1);
}

}  // namespace

// Only the first code walked is checked: a variant counts even if all of its positions would later
// be skipped for zero quantity or unreadable text.
bool AnnexHasCode(const AnnexOptions& options, BillProject& project) {
  store::TMassenDB& massen = project.list.massen;
  massen.WalkStart(store::kWalkVariantA, options.variant, 0, "", project.list.slot);
  const auto step = massen.WalkNext(project.list.slot);
  return step && step->code <= kLastCode;
}

// A fresh AnnexList per sheet, so no walk state or numbering carries from one sheet to the next.
AnnexTotals WriteAnnexList(BillSheet& out, const AnnexOptions& options, BillProject& project,
                           bool reportErrors) {
  return AnnexList(out, options, project, reportErrors).Run();
}

}  // namespace valmor::interchange
