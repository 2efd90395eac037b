/*
 * Writes the list rows of the tender workbook by walking the variant's positions in code order
 * through the massen store. For each position that has a quantity it may write heading rows, then
 * one position row, and it writes a sum row whenever the main category changes. PositionWriter
 * keeps the row cursor in totals_.nextRow. It compares the heading codes of the new position
 * (current_) with those of the last one written (last_) and swaps the two vectors after every row.
 * Run writes the main list. SafetySection is a separate pass that takes the totals of an earlier
 * pass and continues from its next row. Amounts go both into the euro totals and into what the G
 * cells show, and the two differ when prices are hidden.
 */
#include "interchange/bill_positions.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "estimate/position_rows.h"
#include "estimate/sibling_order.h"
#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "interchange/bill_renumbering.h"
#include "platform/sheet/row_height.h"
#include "store/massen_record.h"

namespace valmor::interchange {
namespace {

using sheet::BorderLine;
using sheet::CellStyle;
using sheet::StyleId;
using sheet::VerticalAlign;

// Shown in columns C and D when no text can be read for a code.
constexpr const char* kMissingText = "(----)";

// The styles of the list's rows, made once.
struct RowStyles {
  // Indexed by the column constants, kColA (0) to kColG (6).
  std::array<StyleId, 7> position{};  // A..G, thin line below, F editable
  // Copied from the F style before `locked` is cleared, so it differs from position[kColF] only in
  // that flag.
  StyleId lockedPrice = 0;            // F of a safety position
  StyleId headingCode = 0, headingText = 0;
  std::array<StyleId, 7> sum{};  // A..G, double line below
};

// Each style starts from its column's style, because a cell's own style replaces the column's.
// Every call registers the styles again through AddStyle.
RowStyles MakeRowStyles(BillSheet& out) {
  RowStyles styles;
  for (int column = kColA; column <= kColG; ++column) {
    CellStyle style = out.ColumnStyle(column);
    style.vertical = VerticalAlign::Top;
    style.bottom = BorderLine::Thin;
    // The order matters: lockedPrice must be registered before `locked` is set to false for the
    // editable F style.
    if (column == kColF) {
      styles.lockedPrice = out.Style(style);
      style.locked = false;
    }
    styles.position[column] = out.Style(style);
    CellStyle sum = out.ColumnStyle(column);
    sum.bottom = BorderLine::Double;
    // The sum label in C does not wrap, so "SUMME HAUPTKATEGORIE ..." stays on one line.
    if (column == kColC) sum.wrap = false;
    styles.sum[column] = out.Style(sum);
  }
  // Heading styles have no bottom line, unlike position and sum rows.
  CellStyle code = out.ColumnStyle(kColB);
  code.vertical = VerticalAlign::Top;
  styles.headingCode = out.Style(code);
  CellStyle text = out.ColumnStyle(kColC);
  text.vertical = VerticalAlign::Top;
  styles.headingText = out.Style(text);
  return styles;
}

// The texts a row shows of a code.
struct RowTexts {
  std::string text;  // short text in the sheet's language
  std::string unit;
  // Set when the text's kind is kSpecial; such rows show "*" before their code.
  bool special = false;
  std::optional<double> standardPrice;  // when the text is the standard catalogue's
};

// Returns nullopt when the walk has no text for `key`. `kind` is filled by Read, and only a
// kStandard text yields a standardPrice.
std::optional<RowTexts> ReadRowTexts(store::TTextDB::TextWalk& walk, const std::string& key,
                                     Language language) {
  store::TextKind kind = store::TextKind::kNone;
  auto text = walk.Read(key, kind);
  if (!text) return std::nullopt;
  RowTexts out;
  const bool german = language == Language::German;
  out.text = std::move(german ? text->shortGerman : text->shortItalian);
  out.unit = std::move(german ? text->unitGerman : text->unitItalian);
  out.special = kind == store::TextKind::kSpecial;
  if (kind == store::TextKind::kStandard) out.standardPrice = text->price;
  return out;
}

// Formats the two numbers into `pattern` in a 48-character buffer; snprintf cuts a longer result
// short. For example, "E%d*F%d" with 12 and 12 gives "E12*F12".
std::string FormulaOf(const char* pattern, int a, int b) {
  char text[48];
  std::snprintf(text, sizeof text, pattern, a, b);
  return text;
}

// Takes the larger line count of the code wrapped at 12 characters and the text wrapped at 30,
// then caps the height at kMaxRowHeight. For example, a 1-line code and a 3-line text give the
// height of 3 lines.
double RowHeightFor(const std::string& code, const std::string& text) {
  const int lines = std::max(sheet::WrappedLineCount(code, 12, kSheetFontSize),
                             sheet::WrappedLineCount(text, 30, kSheetFontSize));
  return std::min(kMaxRowHeight, sheet::RowHeightForLines(lines, kSheetFontSize));
}

class PositionWriter {
 public:
  // The initializers rely on declaration order: massen_ and slot_ come before euro_, and levels_
  // comes before renumbering_, last_ and current_. levels_ is at least 1 even when LevelCount
  // gives 0.
  PositionWriter(BillSheet& out, const BillOptions& options, BillProject& project, int firstRow)
      : out_(out),
        options_(options),
        project_(project),
        massen_(project.list.massen),
        slot_(project.list.slot),
        euro_(massen_.Euro(slot_)),
        styles_(MakeRowStyles(out)),
        texts_(project.list.texts),
        levels_(std::max(LevelCount(), 1)),
        renumbering_(levels_),
        last_(static_cast<size_t>(levels_)),
        current_(static_cast<size_t>(levels_)) {
    totals_.nextRow = firstRow;
    // The first category's SUM range starts at the list's first row.
    categoryFirst_ = firstRow;
  }

  BillTotals Run();
  void SafetySection(BillTotals& totals);

 private:
  // A reference into totals_, so each ++r() also moves the nextRow that Run and SafetySection hand
  // back.
  int& r() { return totals_.nextRow; }
  void Position(const store::MassenWalkStep& step);
  int ChangeLevel(const std::string& key);
  void CloseCategory();
  void Heading(const std::string& key, const std::string& printed, int level);
  void PositionRow(const std::string& key, const store::TMassen& position,
                   const std::string& label, const std::string& printedCode);
  double Euro(double amount) const { return ToCurrency(euro_, true, amount); }
  // Reports the position in the UI and lets the walk go on.
  void Unreadable(const std::string& key) {
    project_.list.ui.ShowError("Position " + CodeToDisplay(key) + " nicht lesbar");
  }
  std::string Marker(const std::string& key, const std::optional<RowTexts>& texts,
                     double price);

  BillSheet& out_;
  const BillOptions& options_;
  BillProject& project_;
  store::TMassenDB& massen_;
  int slot_;
  bool euro_;
  RowStyles styles_;
  store::TTextDB::TextWalk texts_;
  int levels_;
  BillRenumbering renumbering_;
  BillTotals totals_;
  // The heading keys (storage form) of the last position written, and of
  // the one being written, level d at index d - 1.
  std::vector<std::string> last_, current_;
  std::string lastKey_;       // the last position written
  std::string lastCategory_;  // its main category as its sum row names it
  std::string lastBase_;      // the last base code given a heading row
  int categoryFirst_ = 0;
  double categoryShown_ = 0;  // what the open category's G cells show together
};

BillTotals PositionWriter::Run() {
  int flags = store::kWalkVariantA;
  if (options_.withBasePriceList) flags |= store::kWalkBasePrices;
  const std::string lastCode = BillLastCode(options_.include98_99);
  // Starts the walk with the variant flags and, when base prices are wanted, includes
  // base-price-list entries.
  massen_.WalkStart(flags, options_.variant, 0, "", slot_);
  while (auto step = massen_.WalkNext(slot_)) {
    // String comparison against the last code. An empty lastCode means there is no end limit.
    if (!lastCode.empty() && step->code > lastCode) break;
    Position(*step);
  }
  // Only when at least one row was written; otherwise nothing is written and positionRows stays 0.
  if (!lastKey_.empty()) CloseCategory();
  return totals_;
}

// Fills current_[d-1] with the key truncated to each heading level d, from the deepest up to 1.
// Because the loop ends at d = 1, `change` holds the highest level that differs. For example, with
// 5 levels and a key that matches the last one at levels 1 and 2 but not 3, the result is 3. The
// first position gives 1, and 0 means the headings are unchanged. With a single level the loop
// never runs.
int PositionWriter::ChangeLevel(const std::string& key) {
  int change = 0;
  for (int d = levels_ - 1; d >= 1; --d) {
    std::string& level = current_[static_cast<size_t>(d - 1)];
    TruncateCodeInto(level, key, d, CodeForm::kStorage);
    if (lastKey_.empty() || level != last_[static_cast<size_t>(d - 1)]) change = d;
  }
  return change;
}

void PositionWriter::Position(const store::MassenWalkStep& step) {
  const std::string& key = step.code;
  Interaction& ui = project_.list.ui;
  // Shows each code and lets pending UI messages run, so the interface keeps up during a long
  // walk.
  ui.SetStatusText(CodeToDisplay(key));
  ui.LetPendingMessagesRun();

  std::string label = massen_.SafetyLabel(key);
  const bool safety = !label.empty();
  // Safety positions are recognised by a non-empty label. When they are listed apart they are
  // skipped here and written by SafetySection.
  if (safety && options_.safetySeparate) return;
  if (!safety && project_.list.newPriceLabel) label = project_.list.newPriceLabel(key);

  std::optional<store::TMassen> position;
  // Steps from the walked variant are read from the walk; all other steps are read from the base
  // price list.
  if (step.variants & store::kWalkVariantA) {
    position = massen_.ReadWalked(step, slot_, store::MassenRead::kFiltered, false);
  } else {
    position = massen_.Read(key, store::kBasePriceList, slot_, store::MassenRead::kFiltered, false);
  }
  // A position whose measurement text cannot be read has no known
  // quantity: it is reported and left out, never written as 0.
  if (!position || !position->unreadable.empty()) return Unreadable(key);
  // Returns before ChangeLevel, so a position with zero quantity leaves no heading and does not
  // disturb current_.
  if (position->quantity == 0) return;

  const int change = ChangeLevel(key);
  // The old main category is closed before the new category's headings, except before the first
  // position.
  if (change == 1 && !lastKey_.empty()) CloseCategory();
  // Change(0) does nothing, so calling it on every position only counts real heading changes.
  if (options_.renumber) renumbering_.Change(change);
  if (change >= 1) {
    // Cleared so that a base heading is repeated under the new headings.
    lastBase_.clear();
    // No heading repeats the level above it, and none is the position's
    // own code (the deepest heading level is the one above the positions).
    const int deepest = std::min(levels_ - 1, 4);
    for (int d = change; d <= deepest; ++d) {
      const std::string& heading = current_[static_cast<size_t>(d - 1)];
      if (d > 1 && heading == current_[static_cast<size_t>(d - 2)]) continue;
      // If no text exists for a heading key, Heading writes no row.
      Heading(estimate::StorageKeyOf(heading),
              CodeToPrint(options_.renumber ? renumbering_.HeadingCode(d) : heading), d);
    }
  }
  if (change == 1) {
    // Only a change at level 1 updates the name used in the next sum row.
    lastCategory_ = DisplayPrefix(options_.renumber ? renumbering_.HeadingCode(1) : key, 1);
  }

  const std::string base = estimate::BaseKey(key);
  // Renumbering's Position must run before BaseCode below, because BaseCode reads the number that
  // Position has just assigned.
  const std::string newCode = options_.renumber ? renumbering_.Position(base) : key;
  // One base heading is written per run of positions that share a base code. Positions without a
  // suffix letter have an empty base and get none.
  if (!base.empty() && base != lastBase_) {
    Heading(base, CodeToPrint(options_.renumber ? renumbering_.BaseCode() : base), levels_);
    lastBase_ = base;
  }
  PositionRow(key, *position, label, CodeToPrint(newCode));
  // After the swap, last_ holds this position's headings. The stale values in current_ are all
  // overwritten by the next ChangeLevel.
  std::swap(last_, current_);
  lastKey_ = key;
}

// Writes no row and leaves the cursor in place when no text is found. The level argument is
// unused.
void PositionWriter::Heading(const std::string& key, const std::string& printed, int) {
  const auto texts = ReadRowTexts(texts_, key, options_.language);
  if (!texts) return;
  const std::string code = (texts->special ? "*" : "") + printed;
  out_.Height(r(), RowHeightFor(code, texts->text));
  out_.Text(r(), kColB, code, styles_.headingCode);
  out_.Text(r(), kColC, texts->text, styles_.headingText);
  ++r();
}

// Returns "*" for special texts. Otherwise it compares `price` with the standard price, taken from
// the row's text or looked up in the standard catalogue, with 0 when there is none. For example,
// 12.50 against 12.00 gives "+", and a price equal to the standard gives "".
std::string PositionWriter::Marker(const std::string& key, const std::optional<RowTexts>& texts,
                                   double price) {
  if (texts && texts->special) return "*";
  const double standard =
      texts && texts->standardPrice
          ? *texts->standardPrice
          : project_.list.texts.PriceOf(key, store::TextKind::kStandard).value_or(0);
  return price > standard ? "+" : price < standard ? "-" : "";
}

void PositionWriter::PositionRow(const std::string& key, const store::TMassen& position,
                                 const std::string& label, const std::string& printedCode) {
  const auto texts = ReadRowTexts(texts_, key, options_.language);
  const int row = r();
  // A labelled row shows its label in B instead of the marker and code.
  std::string code = label.empty() ? Marker(key, texts, position.price) + printedCode : label;
  std::string text = texts ? texts->text : kMissingText;
  // The code is moved to the first line of C, so the position stays identifiable.
  if (!label.empty()) text = CodeToPrint(key) + "\n" + text;
  out_.Height(row, RowHeightFor(code, text));
  // The running number is raised before use, so totals_.number is always the last number given.
  out_.Number(row, kColA, ++totals_.number, styles_.position[kColA]);
  out_.Text(row, kColB, std::move(code), styles_.position[kColB]);
  out_.Text(row, kColC, std::move(text), styles_.position[kColC]);
  out_.Text(row, kColD, texts ? texts->unit : kMissingText, styles_.position[kColD]);
  out_.Number(row, kColE, position.quantity, styles_.position[kColE]);

  const double price = Euro(position.price);
  const double amount = Euro(position.price * position.quantity);
  // A label starting with "SIC" marks a safety position kept in the list. Its price is locked and
  // G is a fixed value rather than a formula.
  if (label.rfind("SIC", 0) == 0) {
    out_.Number(row, kColF, price, styles_.lockedPrice);
    out_.Number(row, kColG, amount, styles_.position[kColG]);
    totals_.safety += amount;
    categoryShown_ += amount;
  } else {
    if (options_.withPrices) {
      out_.Number(row, kColF, price, styles_.position[kColF]);
    } else {
      // Without prices, F gets only its editable style and stays empty.
      out_.SetStyle(row, kColF, styles_.position[kColF]);
    }
    // The G formula caches what it shows, 0 when prices are hidden, while tender always gets the
    // full amount. For example, quantity 3 at price 10 caches 30 with prices and 0 without, and
    // tender grows by 30 either way.
    const double shown = options_.withPrices ? position.quantity * price : 0;
    out_.Formula(row, kColG, FormulaOf("E%d*F%d", row, row), shown, styles_.position[kColG]);
    totals_.tender += amount;
    categoryShown_ += shown;
  }
  ++totals_.positionRows;
  ++r();
}

// The range from categoryFirst_ to the row above also covers heading rows, whose G cells are
// empty. For example, categoryFirst_ 10 with the sum row at 25 gives "SUM(G10:G24)"; one blank row
// follows, and the next category starts at 27.
void PositionWriter::CloseCategory() {
  const int row = r();
  for (int column = kColA; column <= kColG; ++column) out_.SetStyle(row, column, styles_.sum[column]);
  out_.Text(row, kColC,
            out_.Pick("SUMME HAUPTKATEGORIE ", "SOMMA CATEGORIA PRINCIPALE ") + lastCategory_,
            styles_.sum[kColC]);
  out_.Formula(row, kColG, FormulaOf("SUM(G%d:G%d)", categoryFirst_, row - 1), categoryShown_,
               styles_.sum[kColG]);
  // The row is recorded so the totals below the list can refer to it.
  totals_.sumRows.push_back(row);
  totals_.sumsShown += categoryShown_;
  categoryShown_ = 0;
  r() += 2;
  categoryFirst_ = r();
}

void PositionWriter::SafetySection(BillTotals& totals) {
  // Continues the running numbers, rows and sums of the earlier pass.
  totals_ = totals;
  struct Entry {
    int number;
    std::string code;
    store::TMassen position;
  };
  std::vector<Entry> entries;
  // All entries are collected first, so nothing at all is written when none qualifies. A position
  // that cannot be read is skipped silently, while an unreadable measurement text is reported.
  for (const store::SafetyEntry& entry : massen_.SafetyEntries()) {
    auto position = massen_.Read(entry.code, options_.variant, slot_,
                                 store::MassenRead::kFiltered, false);
    if (!position) continue;
    if (!position->unreadable.empty()) {
      Unreadable(entry.code);
      continue;
    }
    if (position->quantity == 0) continue;
    entries.push_back({entry.number, entry.code, std::move(*position)});
  }
  if (entries.empty()) return;

  // This heading row keeps the default height, unlike the other heading rows.
  out_.Text(r(), kColB, "SIC", styles_.headingCode);
  out_.Text(r(), kColC,
            out_.Pick("Kosten für die Sicherheitskosten", "Costi per gli oneri di sicurezza"),
            styles_.headingText);
  ++r();
  const int first = r();
  double shown = 0;
  for (const Entry& entry : entries) {
    project_.list.ui.SetStatusText(CodeToDisplay(entry.code));
    project_.list.ui.LetPendingMessagesRun();
    // The entry code is converted with StorageKeyOf before the text lookup.
    const auto texts = ReadRowTexts(texts_, estimate::StorageKeyOf(entry.code), options_.language);
    const int row = r();
    // The B column shows "SIC" with the entry's number from the safety list, not the position's
    // code.
    const std::string code = "SIC " + std::to_string(entry.number);
    const std::string text =
        CodeToPrint(entry.code) + "\n" + (texts ? texts->text : std::string(kMissingText));
    out_.Height(row, RowHeightFor(code, text));
    out_.Number(row, kColA, ++totals_.number, styles_.position[kColA]);
    out_.Text(row, kColB, code, styles_.position[kColB]);
    out_.Text(row, kColC, text, styles_.position[kColC]);
    out_.Text(row, kColD, texts ? texts->unit : kMissingText, styles_.position[kColD]);
    out_.Number(row, kColE, entry.position.quantity, styles_.position[kColE]);
    const double amount = Euro(entry.position.price * entry.position.quantity);
    out_.Number(row, kColF, Euro(entry.position.price), styles_.lockedPrice);
    out_.Number(row, kColG, amount, styles_.position[kColG]);
    totals_.safety += amount;
    shown += amount;
    ++totals_.positionRows;
    ++r();
  }
  const int row = r();
  for (int column = kColA; column <= kColG; ++column) out_.SetStyle(row, column, styles_.sum[column]);
  out_.Text(row, kColC,
            out_.Pick("SUMME KOSTEN FÜR SICHERHEITSKOSTEN", "SOMMA COSTI PER GLI ONERI DI SICUREZZA"),
            styles_.sum[kColC]);
  // The range starts after the section heading, which has no G value.
  out_.Formula(row, kColG, FormulaOf("SUM(G%d:G%d)", first, row - 1), shown, styles_.sum[kColG]);
  totals_.sumRows.push_back(row);
  totals_.sumsShown += shown;
  r() += 2;
  // Hands the updated cursor, numbers and sums back to the caller.
  totals = totals_;
}

}  // namespace

// Requires an exact match with GetKeyFormat's result; any other structure gives an empty string,
// meaning no end.
std::string BillLastCode(bool include98_99) {
  return GetKeyFormat() == "4M0SN2SN2SN2SN2" && !include98_99 ? "97999999Z" : "";
}

BillTotals WriteBillPositions(BillSheet& out, const BillOptions& options, BillProject& project,
                              int firstRow) {
  // A temporary writer runs one pass, and its totals are returned by value.
  return PositionWriter(out, options, project, firstRow).Run();
}

void WriteSafetySection(BillSheet& out, const BillOptions& options, BillProject& project,
                        BillTotals& totals) {
  // The new writer starts at totals.nextRow and registers its row styles again. SafetySection then
  // replaces its totals with `totals`.
  PositionWriter(out, options, project, totals.nextRow).SafetySection(totals);
}

}  // namespace valmor::interchange
