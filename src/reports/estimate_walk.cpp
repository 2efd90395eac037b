/*
 * Walks a variant's positions in key order and prints each under its headings through the shared
 * item printer, while a WalkReport adds the lines under each position and the sum lines. For each
 * step, Impl::Position drops safety, unreadable, zero-quantity or unmodified positions as asked,
 * and finds the highest heading level that changed since the previous position. It then closes the
 * sums of the levels left, prints the new headings and opens summary entries, prints the position,
 * and adds its rounded amounts to the level sums and run.summary. Renumbering gives running codes
 * when asked. HeadingKeyMaker and LevelKeys keep heading keys so each is made once.
 */
#include "reports/estimate_walk.h"

#include <array>
#include <cstdio>

#include "estimate/position_list_threads.h"
#include "estimate/position_rows.h"
#include "estimate/sibling_order.h"
#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "reports/positions_ahead.h"
#include "reports/rtf_items.h"

namespace valmor::cost_estimate {
namespace {

// Always passes four ints; a pattern uses only as many as it names. Output longer than 63
// characters is cut off.
std::string Format(const char* pattern, int a, int b = 0, int c = 0, int d = 0) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, a, b, c, d);
  return text;
}

// Running codes of "Kode fortlaufend berechnen": one counter per heading
// level (1 to 3) and one for positions, with the suffix letter.
class Renumbering {
 public:
  // Levels outside 1 to 3, including 0 when nothing changed, leave the counters alone. The changed
  // level counts up and the deeper ones restart at 1: counters 2.3.1 and Change(2) give 2.4.1. The
  // position counter and the suffix base start again.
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
    // Without a base each position gets the next number. Positions sharing a base share a number
    // and count up the letter: bases X, X, Y under 1.2.1 give " 1. 2. 1. 1A", " 1. 2. 1. 1B", " 1.
    // 2. 1. 2A".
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
  // The number the next new position will get; the base item is printed with it just before
  // Position counts up to the same number.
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
  Amounts category, sub, main;
};

// StorageKeyOf(TruncateCode(code, level)): the key of a code's heading at
// `level`. Positions of one heading share its truncated code, so the key
// made last for each level is kept and given again for the same one.
class HeadingKeyMaker {
 public:
  // Only levels 0 to 4 are kept; any other level makes its key each time. A key is made again only
  // when the truncated code differs from the one last seen at that level.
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
  // Levels 1 to 4 are made once per position and kept until Reset. Any other level goes through
  // extra_, which the next such call overwrites, so that reference only holds until then.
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


// The texts of an item in the document language first.
void TakeTexts(const Run& run, ItemTexts& texts, Item& item) {
  const bool german = run.language == Language::German;
  item.first = std::move(german ? texts.german : texts.italian);
  item.second = std::move(german ? texts.italian : texts.german);
}

}  // namespace

class EstimateWalk::Impl {
 public:
  Impl(Run& run, WalkReport& report, WalkOptions options)
      : run_(run), report_(report), options_(std::move(options)), levels_(LevelCount()) {}

  TPositionsWalk Walk(const CodeRange& range) const;
  void Position(const store::MassenWalkStep& step, TWalkedRead& read);
  void Finish();
  void SafetySection(bool skipZero);
  bool ReadsAhead() const { return options_.linesReadAhead; }

 private:
  bool Comparing() const { return options_.secondVariant >= 0; }
  // The heading key of the position being printed at `level`.
  const std::string& LevelKey(int level) { return levelKeys_[current_].At(level, keyMaker_); }
  int ChangeLevel();
  void CloseLevels(int change, bool atEnd);
  void Headings(int change);
  void Heading(const std::string& key, int level, bool bold);
  std::string Marker(const WalkedPosition& position) const;
  void PrintPosition(WalkedPosition& position, const std::string& printedCode);
  std::string SumLabel(const char* german, const char* italian, const char* germanPair,
                       const char* italianPair) const {
    return run_.Bilingual() ? run_.Pick(germanPair, italianPair) : run_.Pick(german, italian);
  }
  bool LongForPositions() const {
    return run_.options.longText || run_.options.longTextPositionsOnly;
  }
  // All lines when asked; lines with their markers when lines are read and label lines are kept;
  // otherwise the filtered read.
  store::MassenRead ReadMode() const {
    if (options_.allLines) return store::MassenRead::kAllLines;
    if (options_.readLines && !options_.dropLabelLines)
      return store::MassenRead::kFilteredWithMarkers;
    return store::MassenRead::kFiltered;
  }
  // Keeps the first unreadable measurement text of the run.
  void NoteUnreadable(const std::optional<store::TMassen>& position) {
    if (position && !position->unreadable.empty() && run_.unreadable.empty())
      run_.unreadable = position->unreadable;
  }
  Amounts AmountsOf(const WalkedPosition& position) const {
    Amounts amounts;
    if (position.first)
      amounts.first = RoundTo(run_.source.projectEuro, position.first->quantity * position.first->price);
    if (position.second)
      amounts.second =
          RoundTo(run_.source.projectEuro, position.second->quantity * position.second->price);
    return amounts;
  }

  Run& run_;
  WalkReport& report_;
  WalkOptions options_;
  int levels_;
  // Empty until the first position is printed, which makes ChangeLevel return 1 and CloseLevels do
  // nothing.
  std::string previous_;  // storage key of the previous position
  // Of the position being printed (levelKeys_[current_]) and of previous_.
  std::array<LevelKeys, 2> levelKeys_;
  // current_ flips after each printed position, so this position's keys become the previous ones
  // without copying.
  int current_ = 0;
  HeadingKeyMaker keyMaker_;
  std::string lastBase_;
  LevelSums sums_;
  Renumbering renumbering_;
};

// Variant B is walked only when comparing and base prices only when asked; the range is copied
// into the stop check, so the walk holds its own copy.
TPositionsWalk EstimateWalk::Impl::Walk(const CodeRange& range) const {
  int flags = store::kWalkVariantA;
  if (Comparing()) flags |= store::kWalkVariantB;
  if (options_.basePriceList) flags |= store::kWalkBasePrices;
  TPositionsWalk walk{run_.source.list.massen,
                      run_.source.list.slot,
                      run_.options.variant,
                      range.fromKey,
                      ReadMode(),
                      options_.readLines || options_.allLines,
                      [range](const std::string& key) { return range.Contains(key); }};
  walk.flags = flags;
  walk.variantB = Comparing() ? options_.secondVariant : 0;
  walk.prepare = options_.prepare;
  return walk;
}

// Returns the highest heading level that differs from the previous position, or 0 when none does.
// With four levels (deepest 3), equal level-3 keys give 0; otherwise levels 1 and 2 are checked in
// turn, and if both match the change is at 3.
int EstimateWalk::Impl::ChangeLevel() {
  if (previous_.empty()) return 1;
  LevelKeys& before = levelKeys_[1 - current_];
  // A heading's key holds the keys of the headings above it: most
  // positions follow one under the same deepest heading, and then under the
  // same headings above it.
  const int deepest = levels_ - 1;
  if (deepest >= 1 && LevelKey(deepest) == before.At(deepest, keyMaker_)) return 0;
  for (int level = 1; level < deepest; ++level) {
    if (LevelKey(level) != before.At(level, keyMaker_)) return level;
  }
  return deepest >= 1 ? deepest : 0;
}

void EstimateWalk::Impl::CloseLevels(int change, bool atEnd) {
  // Nothing is closed before the first position, for changes deeper than 3, or when the walk
  // prints no sums. Sums come deepest first, each labelled with the previous position's code at
  // its level; a walk summing only categories skips the others.
  if (previous_.empty() || change < 1 || change > 3 || options_.sums == WalkSums::kNone) return;
  const SumLevel deepest =
      options_.sums == WalkSums::kCategories ? SumLevel::kCategory : run_.options.sumLevel;
  // The main-position sum is printed for any change from 1 to 3, but only when asked for and when
  // the structure has more than three levels.
  if (deepest == SumLevel::kMainPosition && levels_ > 3) {
    report_.Sum(
        run_, 3,
        SumLabel("SUMME HAUPTPOSITION ", "SOMMA POSIZIONE PRINCIPALE ",
                 "HAUPTPOSITION / POSIZIONE PRINCIPALE ", "POSIZIONE PRINCIPALE / HAUPTPOSITION ") +
            DisplayPrefix(previous_, 3),
        sums_.main, false);
  }
  if (change <= 2 && deepest != SumLevel::kCategory && levels_ > 2) {
    report_.Sum(run_, 2,
                SumLabel("SUMME UNTERKATEGORIE ", "SOMMA CATEGORIA ",
                         "UNTERKATEGORIE / CATEGORIA ", "CATEGORIA / UNTERKATEGORIE ") +
                    DisplayPrefix(previous_, 2),
                sums_.sub, false);
  }
  if (change == 1) {
    // The category sum leaves out its empty paragraph when a page break follows, per category or
    // after the last sum; CloseLevels is called with atEnd only from Finish.
    const bool pageBreakFollows =
        run_.options.pageBreakPerCategory || (atEnd && !options_.parAfterLastSum);
    report_.Sum(run_, 1,
                SumLabel("SUMME HAUPTKATEGORIE ", "SOMMA CATEGORIA PRINCIPALE ",
                         "HAUPTKATEGORIE / CATEGORIA PRINCIPALE ",
                         "CATEGORIA PRINCIPALE / HAUPTKATEGORIE ") +
                    DisplayPrefix(previous_, 1),
                sums_.category, !pageBreakFollows);
  }
}

void EstimateWalk::Impl::Heading(const std::string& key, int level, bool bold) {
  auto texts = ReadItemTexts(run_, key, run_.options.longText);
  if (!texts) return;
  Item item;
  TakeTexts(run_, *texts, item);
  item.code = run_.options.renumber ? renumbering_.Heading(level) : CodeToPrint(key);
  item.bold = bold;
  item.shortText = !run_.options.longText;
  PrintItem(run_, item);
}

void EstimateWalk::Impl::Headings(int change) {
  if (change < 1) return;
  const HeadingChoice choice = run_.options.headings;
  const std::string& category = LevelKey(1);
  // A new category opens a summary entry and its sums. The page break comes before every category
  // except the first of the document and the first after a safety entry, and never when only the
  // summary is wanted.
  if (change == 1) {
    const bool first = run_.summary.empty() || run_.summary.back().safety;
    SummaryEntry entry;
    entry.key = category;
    entry.printed = run_.options.renumber ? renumbering_.Counter(1) : DisplayPrefix(category, 1);
    run_.summary.push_back(std::move(entry));
    if (!first && run_.options.pageBreakPerCategory && !run_.options.summaryOnly) {
      if (options_.parBeforePageBreak) run_.out.Line("\\par");
      WritePageBreak(run_.out);
    }
    sums_ = {};
    if (choice != HeadingChoice::kPositionsOnly) Heading(category, 1, true);
  }
  // A sub-category whose key equals the category's is no heading of its own: it gets neither a
  // heading nor a summary entry, and its amounts go to the category only. Its sums are reset
  // either way.
  if (levels_ > 2 && change <= 2) {
    const std::string& sub = LevelKey(2);
    if (sub != category) {
      if (choice == HeadingChoice::kAll) Heading(sub, 2, false);
      SummarySub entry;
      entry.key = sub;
      entry.printed = run_.options.renumber ? renumbering_.Counter(2) : DisplayPrefix(sub, 2);
      run_.summary.back().subs.push_back(std::move(entry));
    }
    sums_.sub = {};
  }
  if (levels_ > 3 && change <= 3) {
    const std::string& main = LevelKey(3);
    if (choice == HeadingChoice::kAll && main != LevelKey(2)) Heading(main, 3, false);
    sums_.main = {};
  }
  if (levels_ > 4 && change <= 4) {
    const std::string& fourth = LevelKey(4);
    if (choice == HeadingChoice::kAll && fourth != LevelKey(3)) Heading(fourth, 4, false);
  }
}

// "*" for a special position, else "+" or "-" when the (first) variant's
// price lies above or below the standard catalogue's; none when the first
// variant of a comparison lacks the code.
std::string EstimateWalk::Impl::Marker(const WalkedPosition& position) const {
  const auto& texts = position.texts;
  if (texts && texts->special) return "*";
  if (!position.first) return "";
  // The standard catalogue's price (0 when it does not hold the code).
  const double standard =
      texts && texts->standardPrice
          ? *texts->standardPrice
          : run_.source.list.texts.PriceOf(position.key, store::TextKind::kStandard).value_or(0);
  const double price = position.first->price;
  // A price of 12.50 against a standard 12.00 gives "+"; a code missing from the standard
  // catalogue compares with 0, so any positive price gets "+".
  return price > standard ? "+" : price < standard ? "-" : "";
}

void EstimateWalk::Impl::PrintPosition(WalkedPosition& position, const std::string& printedCode) {
  const std::string& key = position.key;
  // The display code is reported before any text is read. Texts read in advance for onlyModified
  // are used as they are; without texts the missing-text string goes into both languages.
  if (run_.source.showPosition) run_.source.showPosition(CodeToDisplay(key));
  if (!position.texts) position.texts = ReadItemTexts(run_, key, LongForPositions());
  Item item;
  if (position.texts) {
    TakeTexts(run_, *position.texts, item);
  } else {
    item.first = item.second = options_.missingText;
  }
  item.position = true;
  item.shortText = !LongForPositions();
  // A safety or new-price label takes the place of the code, and the display code goes before both
  // texts instead; other positions get the price marker in front of the printed code.
  if (!position.label.empty()) {
    item.code = position.label;
    item.first = CodeToDisplay(key) + " " + item.first;
    item.second = CodeToDisplay(key) + " " + item.second;
  } else {
    item.code = Marker(position) + printedCode;
  }
  if (run_.options.numbering && !position.safetySection) item.number = run_.number;
  PrintItem(run_, item);

  // Amounts are set before the report prints the lines, which show them, and are then added at all
  // three levels.
  position.amounts = AmountsOf(position);
  report_.Lines(run_, position);
  if (!position.safetySection) ++run_.number;
  sums_.category += position.amounts;
  sums_.sub += position.amounts;
  sums_.main += position.amounts;
}

void EstimateWalk::Impl::Position(const store::MassenWalkStep& step, TWalkedRead& read) {
  const std::string& key = step.code;
  WalkedPosition position;
  position.key = key;
  // A safety position is left to SafetySection unless safety is printed inline; a new-price label
  // is asked for only when there is no safety label.
  position.label = run_.source.list.massen.SafetyLabel(key);
  if (!position.label.empty() && options_.safety != WalkSafety::kInline) return;
  if (position.label.empty() && run_.source.list.newPriceLabel)
    position.label = run_.source.list.newPriceLabel(key);
  // Unreadable texts are noted before the read check, so even a position skipped below can make
  // the document incomplete.
  NoteUnreadable(read.first);
  NoteUnreadable(read.second);

  const bool heldFirst = (step.variants & (store::kWalkVariantA | store::kWalkBasePrices)) != 0;
  const bool heldSecond = Comparing() && (step.variants & store::kWalkVariantB) != 0;
  // When a variant holds the position but it could not be read, an error is shown and the position
  // is skipped; the walk goes on.
  if ((heldFirst && !read.first) || (heldSecond && !read.second)) {
    run_.source.list.ui.ShowError(UiText("Position " + CodeToDisplay(key) + " nicht lesbar",
                                         "Voce " + CodeToDisplay(key) + " non leggibile"));
    return;
  }
  // Zero-quantity positions are skipped only when read from the variant itself, not from the base
  // price list.
  if (run_.options.skipQuantityZero && !read.fromBasePriceList && read.first &&
      read.first->quantity == 0)
    return;
  // When only modified positions are wanted, texts of the standard kind mean the position is
  // skipped; other texts are kept for printing.
  if (options_.onlyModified) {
    position.texts = ReadItemTexts(run_, key, LongForPositions());
    if (position.texts && position.texts->kind == store::TextKind::kStandard) return;
  }

  // The order matters. This position's keys are reset before the change is found, and the previous
  // sums close before renumbering moves the counters. The headings come after that, so they print
  // the new counters. A new heading also clears lastBase_, so the base item prints again under it.
  levelKeys_[current_].Reset(key);
  const int change = ChangeLevel();
  CloseLevels(change, false);
  if (run_.options.renumber) renumbering_.Change(change);
  Headings(change);
  if (change >= 1) lastBase_.clear();

  // A base item is printed once for a run of positions with the same base; lastBase_ holds the key
  // itself for a position without a base, so the next position with a base prints that base.
  const std::string base = estimate::BaseKey(key);
  if (!base.empty() && base != lastBase_) {
    if (auto texts = ReadItemTexts(run_, base, LongForPositions())) {
      Item item;
      TakeTexts(run_, *texts, item);
      item.code = run_.options.renumber ? renumbering_.Base() : CodeToPrint(base);
      item.shortText = !LongForPositions();
      PrintItem(run_, item);
    }
  }
  lastBase_ = base.empty() ? key : base;

  const std::string printed =
      run_.options.renumber ? renumbering_.Position(base) : CodeToPrint(key);
  position.first = std::move(read.first);
  position.second = std::move(read.second);
  position.fromBasePriceList = read.fromBasePriceList;
  position.prepared = std::move(read.prepared);
  PrintPosition(position, printed);
  // The last summary entry is the category opened for this position; its last sub-category gets
  // the amounts only when it is this position's level-2 heading.
  SummaryEntry& entry = run_.summary.back();
  entry.amount += position.amounts.first;
  entry.secondAmount += position.amounts.second;
  if (!entry.subs.empty() && entry.subs.back().key == LevelKey(2)) {
    entry.subs.back().amount += position.amounts.first;
    entry.subs.back().secondAmount += position.amounts.second;
  }
  previous_ = key;
  current_ = 1 - current_;
}

// The last sums. In the cost estimate a page break follows (the closing
// part or the safety section), so the category sum gets no empty line: an
// empty paragraph that spills onto the next page before a break leaves that
// page blank.
void EstimateWalk::Impl::Finish() { CloseLevels(1, true); }

// Safety entries are collected first, so nothing is written when none is present in either
// variant: no page break and no summary entry.
void EstimateWalk::Impl::SafetySection(bool skipZero) {
  store::TMassenDB& massen = run_.source.list.massen;
  const int variant = run_.options.variant;
  const int slot = run_.source.list.slot;
  const store::MassenRead mode = ReadMode();
  std::vector<WalkedPosition> positions;
  for (const store::SafetyEntry& entry : massen.SafetyEntries()) {
    WalkedPosition position;
    position.key = entry.code;
    position.label = "SIC " + std::to_string(entry.number);
    position.safetySection = true;
    if (massen.ExistsFiltered(entry.code, variant, slot))
      position.first = massen.Read(entry.code, variant, slot, mode);
    if (Comparing() && massen.ExistsFiltered(entry.code, options_.secondVariant, slot))
      position.second = massen.Read(entry.code, options_.secondVariant, slot, mode);
    if (!position.first && !position.second) continue;
    position.key = position.first ? position.first->code : position.second->code;
    if (skipZero && !(position.first && position.first->quantity != 0) &&
        !(position.second && position.second->quantity != 0))
      continue;
    NoteUnreadable(position.first);
    NoteUnreadable(position.second);
    positions.push_back(std::move(position));
  }
  if (positions.empty()) return;
  // The SIC entry is marked safety, so a category opened after it counts as the first and gets no
  // page break before it.
  SummaryEntry entry;
  entry.key = entry.printed = "SIC";
  entry.safety = true;
  run_.summary.push_back(entry);
  if (!run_.options.summaryOnly) {
    if (run_.options.pageBreakPerCategory) {
      if (options_.parBeforePageBreak) run_.out.Line("\\par");
      WritePageBreak(run_.out);
    } else if (!options_.parAfterLastSum) {
      // The last category's sum ended without its empty line (Finish); it
      // separates the section unless the section starts a page.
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
  // The section sums from zero. Its positions print with empty codes, since their labels take the
  // code's place, and the category sum becomes the SIC entry's amounts.
  sums_ = {};
  for (WalkedPosition& position : positions) PrintPosition(position, "");
  run_.summary.back().amount = sums_.category.first;
  run_.summary.back().secondAmount = sums_.category.second;
  report_.SafetySum(run_, sums_.category);
}

EstimateWalk::EstimateWalk(Run& run, WalkReport& report, WalkOptions options)
    : impl_(new Impl(run, report, std::move(options))) {}

EstimateWalk::~EstimateWalk() { delete impl_; }

// Only the first step of the walk is read: the result is true when there is one and it lies within
// the range. Nothing is printed.
bool EstimateWalk::AnyPosition(const CodeRange& range) {
  const TPositionsWalk walk = impl_->Walk(range);
  walk.massen.WalkStart(walk.flags, walk.variant, walk.variantB, walk.fromKey, walk.slot);
  const auto first = walk.massen.WalkNext(walk.slot);
  return first && range.Contains(first->code);
}

void EstimateWalk::Positions(const CodeRange& range) {
  // Each position read from the record the walk stands on; the lines only
  // when they are printed. Without printed lines (or with lines printed
  // from the values read with them) nothing here reads the positions table
  // while it is walked, so the positions are read ahead on another thread.
  const TPositionsWalk walk = impl_->Walk(range);
  const bool ahead = !walk.withLines || impl_->ReadsAhead();
  VisitPositions(walk, ahead && estimate::ListFillCanUseThreads(),
                 [this](const store::MassenWalkStep& step, TWalkedRead& read) {
                   impl_->Position(step, read);
                 });
  // Finish closes every open level as a category change once the last position is printed.
  impl_->Finish();
}

void EstimateWalk::SafetySection(bool skipZero) { impl_->SafetySection(skipZero); }

}  // namespace valmor::cost_estimate
