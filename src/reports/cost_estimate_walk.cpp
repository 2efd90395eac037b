#include "reports/cost_estimate_walk.h"

#include <array>
#include <cstdio>

#include "estimate/position_list_threads.h"
#include "estimate/position_quantities.h"
#include "estimate/position_rows.h"
#include "estimate/sibling_order.h"
#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "reports/cost_estimate_items.h"
#include "reports/positions_ahead.h"
#include "reports/rtf_items.h"

namespace valmor::cost_estimate {
namespace {

std::string Format(const char* pattern, int a, int b = 0, int c = 0, int d = 0) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, a, b, c, d);
  return text;
}

// Running codes of "Kode fortlaufend berechnen": one counter per heading
// level (1 to 3) and one for positions, with the suffix letter.
class Renumbering {
 public:
  void Change(int level) {
    if (level < 1 || level > 3) return;
    for (int d = level; d <= 3; ++d) counters_[d] = d == level ? counters_[d] + 1 : 1;
    position_ = 0;
    base_.clear();
  }
  std::string Heading(int level) const {
    std::array<int, 4> c = counters_;
    for (int d = level + 1; d <= 3; ++d) c[d] = 0;
    return Format("%d.%d.%d.0", c[1], c[2], c[3]);
  }
  // The code of the next position; `base` its code without suffix letter
  // ("" when it has none).
  std::string Position(const std::string& base) {
    if (base.empty()) {
      ++position_;
      base_.clear();
      return Format("%2d.%2d.%2d.%2d", counters_[1], counters_[2], counters_[3], position_);
    }
    if (base != base_) {
      ++position_;
      letter_ = 'A';
      base_ = base;
    } else {
      ++letter_;
    }
    return Format("%2d.%2d.%2d.%2d", counters_[1], counters_[2], counters_[3], position_) +
           std::string(1, letter_);
  }
  // The summary's code of a category (level 1) or sub-category (level 2).
  std::string Counter(int level) const {
    return level == 1 ? Format("%d", counters_[1]) : Format("%d.%d", counters_[1], counters_[2]);
  }
  std::string Base() const {
    return Format("%2d.%2d.%2d.%2d", counters_[1], counters_[2], counters_[3], position_ + 1);
  }

 private:
  std::array<int, 4> counters_{};
  int position_ = 0;
  char letter_ = 'A';
  std::string base_;
};

struct LevelSums {
  double category = 0, sub = 0, main = 0;
};

// StorageKeyOf(TruncateCode(code, level)): the key of a code's heading at
// `level`. Positions of one heading share its truncated code, so the key
// made last for each level is kept and given again for the same one.
class HeadingKeyMaker {
 public:
  std::string Make(const std::string& code, int level) {
    std::string truncated = TruncateCode(code, level, CodeForm::kStorage);
    if (level < 0 || level >= static_cast<int>(last_.size()))
      return estimate::StorageKeyOf(truncated);
    Last& last = last_[level];
    if (!last.known || last.truncated != truncated) {
      last.key = estimate::StorageKeyOf(truncated);
      last.truncated = std::move(truncated);
      last.known = true;
    }
    return last.key;
  }

 private:
  struct Last {
    bool known = false;
    std::string truncated, key;
  };
  std::array<Last, 5> last_;
};

// The storage keys of a position's headings (levels 1 to 4), each made once
// when first asked for.
class LevelKeys {
 public:
  void Reset(const std::string& key) {
    key_ = key;
    known_ = {};
  }
  const std::string& At(int level, HeadingKeyMaker& maker) {
    if (level < 1 || level >= static_cast<int>(keys_.size())) {
      extra_ = maker.Make(key_, level);
      return extra_;
    }
    if (!known_[level]) {
      keys_[level] = maker.Make(key_, level);
      known_[level] = true;
    }
    return keys_[level];
  }

 private:
  std::string key_;
  std::array<std::string, 5> keys_;
  std::array<bool, 5> known_{};
  std::string extra_;
};

class Walker {
 public:
  Walker(Run& run) : run_(run), levels_(LevelCount()) {}

  // The position of `step`, as ReadWalked read it (empty when unreadable).
  void Position(const store::MassenWalkStep& step, const std::optional<store::TMassen>& position);
  void Finish();
  void SafetySection();

 private:
  // The heading key of the position being printed at `level`.
  const std::string& LevelKey(int level) { return levelKeys_[current_].At(level, keyMaker_); }
  int ChangeLevel();
  void CloseLevels(int change, bool atEnd);
  void Headings(int change);
  void Heading(const std::string& key, int level, bool bold);
  void PrintPosition(const store::TMassen& position, const std::string& label,
                     const std::string& printedCode, bool safetySection);
  std::string SumLabel(const char* german, const char* italian, const char* germanPair,
                       const char* italianPair) const {
    return run_.Bilingual() ? run_.Pick(germanPair, italianPair) : run_.Pick(german, italian);
  }
  bool LongForPositions() const {
    return run_.options.longText || run_.options.longTextPositionsOnly;
  }

  Run& run_;
  int levels_;
  std::string previous_;  // storage key of the previous position
  // Of the position being printed (levelKeys_[current_]) and of previous_.
  std::array<LevelKeys, 2> levelKeys_;
  int current_ = 0;
  HeadingKeyMaker keyMaker_;
  std::string lastBase_;
  LevelSums sums_;
  Renumbering renumbering_;
};

int Walker::ChangeLevel() {
  if (previous_.empty()) return 1;
  for (int level = 1; level < levels_; ++level) {
    if (LevelKey(level) != levelKeys_[1 - current_].At(level, keyMaker_)) return level;
  }
  return 0;
}

void Walker::CloseLevels(int change, bool atEnd) {
  if (previous_.empty() || change < 1 || change > 3) return;
  const SumLevel deepest = run_.options.sumLevel;
  if (deepest == SumLevel::kMainPosition && levels_ > 3) {
    PrintSumLine(
        run_,
        SumLabel("SUMME HAUPTPOSITION ", "SOMMA POSIZIONE PRINCIPALE ",
                 "HAUPTPOSITION / POSIZIONE PRINCIPALE ", "POSIZIONE PRINCIPALE / HAUPTPOSITION ") +
            DisplayPrefix(previous_, 3),
        sums_.main, false);
  }
  if (change <= 2 && deepest != SumLevel::kCategory && levels_ > 2) {
    PrintSumLine(run_,
                 SumLabel("SUMME UNTERKATEGORIE ", "SOMMA CATEGORIA ",
                          "UNTERKATEGORIE / CATEGORIA ", "CATEGORIA / UNTERKATEGORIE ") +
                     DisplayPrefix(previous_, 2),
                 sums_.sub, false);
  }
  if (change == 1) {
    const bool pageBreakFollows = run_.options.pageBreakPerCategory || atEnd;
    PrintSumLine(run_,
                 SumLabel("SUMME HAUPTKATEGORIE ", "SOMMA CATEGORIA PRINCIPALE ",
                          "HAUPTKATEGORIE / CATEGORIA PRINCIPALE ",
                          "CATEGORIA PRINCIPALE / HAUPTKATEGORIE ") +
                     DisplayPrefix(previous_, 1),
                 sums_.category, !pageBreakFollows);
  }
}

void Walker::Heading(const std::string& key, int level, bool bold) {
  auto texts = ReadItemTexts(run_, key, run_.options.longText);
  if (!texts) return;
  Item item;
  const bool german = run_.language == Language::German;
  item.first = std::move(german ? texts->german : texts->italian);
  item.second = std::move(german ? texts->italian : texts->german);
  item.code = run_.options.renumber ? renumbering_.Heading(level) : CodeToPrint(key);
  item.bold = bold;
  item.shortText = !run_.options.longText;
  PrintItem(run_, item);
}

void Walker::Headings(int change) {
  if (change < 1) return;
  const HeadingChoice choice = run_.options.headings;
  const std::string& category = LevelKey(1);
  if (change == 1) {
    const bool first = run_.summary.empty() || run_.summary.back().safety;
    SummaryEntry entry;
    entry.key = category;
    entry.printed = run_.options.renumber ? renumbering_.Counter(1) : DisplayPrefix(category, 1);
    run_.summary.push_back(std::move(entry));
    if (!first && run_.options.pageBreakPerCategory && !run_.options.summaryOnly) {
      WritePageBreak(run_.out);
    }
    sums_ = {};
    if (choice != HeadingChoice::kPositionsOnly) Heading(category, 1, true);
  }
  if (levels_ > 2 && change <= 2) {
    const std::string& sub = LevelKey(2);
    if (sub != category) {
      if (choice == HeadingChoice::kAll) Heading(sub, 2, false);
      run_.summary.back().subs.push_back(
          {sub, run_.options.renumber ? renumbering_.Counter(2) : DisplayPrefix(sub, 2), 0});
    }
    sums_.sub = 0;
  }
  if (levels_ > 3 && change <= 3) {
    const std::string& main = LevelKey(3);
    if (choice == HeadingChoice::kAll && main != LevelKey(2)) Heading(main, 3, false);
    sums_.main = 0;
  }
  if (levels_ > 4 && change <= 4) {
    const std::string& fourth = LevelKey(4);
    if (choice == HeadingChoice::kAll && fourth != LevelKey(3)) Heading(fourth, 4, false);
  }
}

void Walker::PrintPosition(const store::TMassen& position, const std::string& label,
                           const std::string& printedCode, bool safetySection) {
  const std::string& key = position.code;
  if (run_.source.showPosition) run_.source.showPosition(CodeToDisplay(key));
  auto texts = ReadItemTexts(run_, key, LongForPositions());
  std::string first = "(---)", second = "(---)";
  if (texts) {
    const bool german = run_.language == Language::German;
    first = std::move(german ? texts->german : texts->italian);
    second = std::move(german ? texts->italian : texts->german);
  }
  Item item;
  item.position = true;
  item.shortText = !LongForPositions();
  if (!label.empty()) {
    item.code = label;
    first = CodeToDisplay(key) + " " + first;
    second = CodeToDisplay(key) + " " + second;
  } else {
    std::string mark;
    if (texts && texts->special) {
      mark = "*";
    } else {
      // The standard catalogue's price (0 when it does not hold the code).
      const double standard =
          texts && texts->standardPrice
              ? *texts->standardPrice
              : run_.source.list.texts.PriceOf(key, store::TextKind::kStandard).value_or(0);
      mark = position.price > standard ? "+" : position.price < standard ? "-" : "";
    }
    item.code = mark + printedCode;
  }
  item.first = std::move(first);
  item.second = std::move(second);
  if (run_.options.numbering && !safetySection) item.number = run_.number;
  PrintItem(run_, item);

  estimate::PositionQuantities resolver(run_.source.list.massen, run_.options.variant);
  PrintFormulas(run_, position.lines, key, &resolver);
  const double amount = RoundTo(run_.source.projectEuro, position.quantity * position.price);
  PrintQuantityLine(run_, texts ? PrintedUnit(run_, *texts) : std::string(), position.quantity,
                    position.price, amount);
  if (!safetySection) ++run_.number;
  sums_.category += amount;
  sums_.sub += amount;
  sums_.main += amount;
}

void Walker::Position(const store::MassenWalkStep& step,
                      const std::optional<store::TMassen>& position) {
  const std::string& key = step.code;
  std::string label = run_.source.list.massen.SafetyLabel(key);
  if (!label.empty() && run_.options.separateSafety) return;
  if (label.empty() && run_.source.list.newPriceLabel) label = run_.source.list.newPriceLabel(key);
  if (position && !position->unreadable.empty() && run_.unreadable.empty())
    run_.unreadable = position->unreadable;

  if (!position) {
    run_.source.list.ui.ShowError(UiText("Position " + CodeToDisplay(key) + " nicht lesbar",
                                         "Voce " + CodeToDisplay(key) + " non leggibile"));
    return;
  }
  if (run_.options.skipQuantityZero && position->quantity == 0) return;

  levelKeys_[current_].Reset(key);
  const int change = ChangeLevel();
  CloseLevels(change, false);
  if (run_.options.renumber) renumbering_.Change(change);
  Headings(change);
  if (change >= 1) lastBase_.clear();

  const std::string base = estimate::BaseKey(key);
  if (!base.empty() && base != lastBase_) {
    if (auto texts = ReadItemTexts(run_, base, LongForPositions())) {
      Item item;
      const bool german = run_.language == Language::German;
      item.first = std::move(german ? texts->german : texts->italian);
      item.second = std::move(german ? texts->italian : texts->german);
      item.code = run_.options.renumber ? renumbering_.Base() : CodeToPrint(base);
      item.shortText = !LongForPositions();
      PrintItem(run_, item);
    }
  }
  lastBase_ = base.empty() ? key : base;

  const std::string printed =
      run_.options.renumber ? renumbering_.Position(base) : CodeToPrint(key);
  PrintPosition(*position, label, printed, false);
  run_.summary.back().amount +=
      RoundTo(run_.source.projectEuro, position->quantity * position->price);
  if (!run_.summary.back().subs.empty() && run_.summary.back().subs.back().key == LevelKey(2)) {
    run_.summary.back().subs.back().amount +=
        RoundTo(run_.source.projectEuro, position->quantity * position->price);
  }
  previous_ = key;
  current_ = 1 - current_;
}

// The last sums. A page break follows (the closing part or the safety
// section), so the category sum gets no empty line: an empty paragraph
// that spills onto the next page before a break leaves that page blank.
void Walker::Finish() { CloseLevels(1, true); }

void Walker::SafetySection() {
  store::TMassenDB& massen = run_.source.list.massen;
  const int variant = run_.options.variant;
  const int slot = run_.source.list.slot;
  std::vector<store::TMassen> positions;
  std::vector<int> numbers;
  const auto mode = run_.options.formulas ? store::MassenRead::kFilteredWithMarkers
                                          : store::MassenRead::kFiltered;
  for (const store::SafetyEntry& entry : massen.SafetyEntries()) {
    if (!massen.ExistsFiltered(entry.code, variant, slot)) continue;
    if (auto position = massen.Read(entry.code, variant, slot, mode)) {
      if (!position->unreadable.empty() && run_.unreadable.empty())
        run_.unreadable = position->unreadable;
      positions.push_back(std::move(*position));
      numbers.push_back(entry.number);
    }
  }
  if (positions.empty()) return;
  SummaryEntry entry;
  entry.key = entry.printed = "SIC";
  entry.safety = true;
  run_.summary.push_back(entry);
  // The last category's sum ended without its empty line (Finish); it
  // separates the section unless the section starts a page.
  if (!run_.options.summaryOnly) {
    if (run_.options.pageBreakPerCategory) {
      WritePageBreak(run_.out);
    } else {
      run_.out.Line("\\par");
    }
  }
  Item heading;
  heading.first =
      run_.Pick("Kosten für die Sicherheitsmaßnahmen", "Costi per le misure di sicurezza");
  heading.second = PickText("Kosten für die Sicherheitsmaßnahmen",
                            "Costi per le misure di sicurezza", run_.Other());
  heading.code = "SIC";
  heading.bold = true;
  heading.shortText = true;
  PrintItem(run_, heading);
  sums_ = {};
  for (std::size_t i = 0; i < positions.size(); ++i) {
    PrintPosition(positions[i], "SIC " + std::to_string(numbers[i]), "", true);
  }
  run_.summary.back().amount = sums_.category;
  const char* german = "SUMME KOSTEN FÜR DIE SICHERHEITSMASSNAHMEN ";
  const char* italian = "SOMMA COSTI PER LE MISURE DI SICUREZZA ";
  std::string label = run_.Pick(german, italian);
  if (run_.Bilingual()) label += "\n" + PickText(german, italian, run_.Other());
  // A page break follows (the closing part): no empty line before it.
  PrintSumLine(run_, label, sums_.category, false);
}

}  // namespace

bool CodeRange::Contains(const std::string& storageKey) const {
  if (toKey.empty()) return true;
  if (IsHeadingCode(toKey)) {
    const int depth = DeepestLevel(toKey) + 1;
    return StoragePrefix(storageKey, depth) <= StoragePrefix(toKey, depth);
  }
  return storageKey <= toKey;
}

bool AnyPositionInRange(Run& run, const CodeRange& range) {
  store::TMassenDB& massen = run.source.list.massen;
  massen.WalkStart(store::kWalkVariantA, run.options.variant, 0, range.fromKey,
                   run.source.list.slot);
  const auto first = massen.WalkNext(run.source.list.slot);
  return first && range.Contains(first->code);
}

void WritePositions(Run& run, const CodeRange& range) {
  store::TMassenDB& massen = run.source.list.massen;
  const int slot = run.source.list.slot;
  Walker walker(run);
  // Each position read from the record the walk stands on; the lines only
  // when they are printed. Without printed formulas nothing here reads the
  // positions table while it is walked, so the positions are read ahead on
  // another thread.
  const bool formulas = run.options.formulas;
  const TPositionsWalk walk{
      massen,
      slot,
      run.options.variant,
      range.fromKey,
      formulas ? store::MassenRead::kFilteredWithMarkers : store::MassenRead::kFiltered,
      formulas,
      [&range](const std::string& key) { return range.Contains(key); }};
  VisitPositions(
      walk, !formulas && estimate::ListFillCanUseThreads(),
      [&walker](const store::MassenWalkStep& step, const std::optional<store::TMassen>& position) {
        walker.Position(step, position);
      });
  walker.Finish();
  if (run.options.separateSafety) walker.SafetySection();
}

}  // namespace valmor::cost_estimate
