/*
 * Finds which positions of a variant draw their quantity through "[code]" references and keeps
 * them up to date. ReferencesInText reads the codes from one measurement text. ReferringPositions
 * applies it to every text of the variant in the source's positions table. DependentCodes follows
 * those lists outward from the changed codes. RefreshDependentRows uses the two to store new
 * quantities and refresh rows. Every code is compared as a StorageKeyOf key, so entry form and
 * trailing blanks never decide a match.
 */
#include "estimate/reference_dependents.h"

#include <algorithm>
#include <optional>
#include <set>

#include "estimate/position_rows.h"
#include "estimate/sibling_order.h"
#include "foundation/measurement_text.h"
#include "store/massen_db.h"

namespace valmor::estimate {
namespace {

// Leading blanks go before the cut, so the 66 characters count from the line's first real
// character. Trailing blanks go after the cut, so blanks that end up at the cut edge are dropped
// as well.
std::string_view Trimmed(std::string_view line) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!line.empty() && blank(line.front())) line.remove_prefix(1);
  if (line.size() > kMeasurementLineLength) line = line.substr(0, kMeasurementLineLength);
  while (!line.empty() && blank(line.back())) line.remove_suffix(1);
  return line;
}

}  // namespace

std::vector<std::string> ReferencesInText(std::string_view text, bool auxiliaryLines) {
  std::vector<std::string> codes;
  while (!text.empty()) {
    // With no newline left, end is npos: the substr takes the rest of the text, and the text
    // becomes empty, which ends the loop.
    const size_t end = text.find('\n');
    const std::string_view line = Trimmed(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // Only calculation lines ("=") add to the quantity; "?" lines count only when every reference
    // is wanted.
    if (line.empty() || (line.front() != '=' && !(auxiliaryLines && line.front() == '?'))) {
      continue;
    }
    // Each search starts one past the last '[', so "[a[b]" yields the inner texts "a[b" and "b".
    for (size_t open = line.find('['); open != std::string_view::npos;
         open = line.find('[', open + 1)) {
      const size_t close = line.find(']', open + 1);
      // An unclosed '[' takes the rest of the line as its code, and the scan of that line ends
      // after it.
      const std::string_view inner = line.substr(
          open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1);
      std::string code = StorageKeyOf(inner);
      // An empty key, as from "[]", is skipped; the linear find keeps first-seen order and each
      // code once.
      if (!code.empty() && std::find(codes.begin(), codes.end(), code) == codes.end()) {
        codes.push_back(std::move(code));
      }
      if (close == std::string_view::npos) break;
    }
  }
  return codes;
}

std::vector<std::string> DependentCodes(const std::vector<std::string>& changed,
                                        const std::vector<TReferringPosition>& referring) {
  // The changed keys are put in reached first, so a changed code is never reported as its own
  // dependent, and each dependent is added once.
  std::set<std::string> reached;
  std::vector<std::string> pending;
  for (const std::string& code : changed) {
    std::string key = StorageKeyOf(code);
    if (reached.insert(key).second) pending.push_back(std::move(key));
  }
  const std::set<std::string> start(reached);
  std::vector<std::string> dependents;
  // Breadth first: the positions referring to what changed, then those
  // referring to them, ... A cycle ends where it meets a code reached before.
  for (size_t next = 0; next < pending.size(); ++next) {
    // A copy, not a reference: pending grows inside the inner loop, and a push_back may reallocate
    // it.
    const std::string code = pending[next];
    for (const TReferringPosition& position : referring) {
      const auto& refs = position.references;
      // Both sides are already storage keys, because references come from ReferencesInText, so a
      // plain compare suffices. Example: changed {A}, B refers to A, C refers to B: processing A
      // adds B, processing B adds C, and the result is [B, C].
      if (std::find(refs.begin(), refs.end(), code) == refs.end()) continue;
      const std::string key = StorageKeyOf(position.code);
      if (!reached.insert(key).second) continue;
      pending.push_back(key);
      dependents.push_back(key);
    }
  }
  return dependents;
}

std::vector<TReferringPosition> ReferringPositions(int variant, TListSource& source,
                                                   bool auxiliaryLines) {
  std::vector<TReferringPosition> referring;
  for (const auto& [code, text] : source.massen.TextsWithReferences(variant, source.slot)) {
    std::vector<std::string> references = ReferencesInText(text, auxiliaryLines);
    // Positions whose text refers to nothing are dropped, so an empty result lets callers stop
    // early.
    if (!references.empty()) referring.push_back({StorageKeyOf(code), std::move(references)});
  }
  return referring;
}

int RefreshDependentRows(const std::vector<std::string>& changed, int variant, TListSource& source,
                         TTreeRows& rows) {
  if (changed.empty()) return 0;
  const std::vector<TReferringPosition> referring = ReferringPositions(variant, source);
  if (referring.empty()) return 0;
  // Only the open project's table is written; a second project is read.
  const bool store = source.slot == 0;
  // With a label filter active, the all-lines read used for storing differs from how the list was
  // filled.
  const bool filtered = source.massen.Filter(source.slot).mode() != LabelFilter::Mode::kOff;
  int refreshed = 0;
  for (const std::string& code : DependentCodes(changed, referring)) {
    TTreeNode* row = FindByStorage(rows, code);
    // A row found under the key but not of position kind is treated as absent.
    if (row != nullptr && row->Kind() != kKindPosition) row = nullptr;
    if (!store && row == nullptr) continue;
    // QNTTOT holds the quantity of every line, as a write stores it; the
    // table leaves a record alone whose value did not change.
    std::optional<store::TMassen> position;
    if (store) {
      // The all-lines read gives the quantity over every line, which is the value stored.
      position = source.massen.Read(code, variant, source.slot, store::MassenRead::kAllLines);
      if (!position) continue;
      source.massen.StoreQuantity(code, variant, position->quantity);
    }
    if (row == nullptr) continue;
    // The row is read under the table's filter, as the list was filled.
    if (!store || filtered) position = source.massen.Read(code, variant, source.slot);
    if (!position) continue;
    SetPositionAmounts(*row, *position);
    // Only rows actually given new amounts are counted.
    ++refreshed;
  }
  return refreshed;
}

}  // namespace valmor::estimate
