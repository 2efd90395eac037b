/*
 * Makes the references to a position follow it when its code changes. RewriteReferences takes the
 * referring positions of the variant, with "?" lines included, and keeps those that name the old
 * key. It reads each of them whole and passes every line through RewriteReferencesInLine. That
 * function runs Rewritten twice: first keeping each reference's display form, then in storage form
 * when the line would grow past the read length. A position is written only when every line fits
 * and at least one changed.
 */
#include "estimate/reference_rewriting.h"

#include "estimate/reference_dependents.h"
#include "estimate/sibling_order.h"
#include "foundation/active_code_structure.h"
#include "foundation/measurement_text.h"
#include "store/massen_db.h"

namespace valmor::estimate {
namespace {

// The line with the references to `oldKey` rewritten; `storageForm` writes
// every new reference in storage form. `changed` tells whether one was.
std::string Rewritten(std::string_view line, const std::string& oldKey, std::string_view newCode,
                      bool storageForm, bool& changed) {
  // out collects the line piece by piece. from marks the first character not yet copied, which
  // after a reference is its ']'.
  std::string out;
  size_t from = 0;
  for (size_t open = line.find('['); open != std::string_view::npos; open = line.find('[', from)) {
    const size_t close = line.find(']', open + 1);
    const size_t end = close == std::string_view::npos ? line.size() : close;
    const std::string_view inner = line.substr(open + 1, end - open - 1);
    // The text up to and including '[' is copied; the closing ']' is copied with the next piece.
    out.append(line.substr(from, open + 1 - from));
    if (StorageKeyOf(inner) == oldKey) {
      // The display form is kept only where the old reference held a '.': "[01.02.03]" is replaced
      // in display form, "[010203]" in storage form.
      const bool display = !storageForm && inner.find('.') != std::string_view::npos;
      out += display ? CodeToDisplay(newCode) : StorageKeyOf(newCode);
      changed = true;
    } else {
      out.append(inner);
    }
    from = end;
    // An unclosed '[' has taken the rest of the line as its code, so nothing more is scanned.
    if (close == std::string_view::npos) break;
  }
  out.append(line.substr(from));
  return out;
}

}  // namespace

std::optional<std::string> RewriteReferencesInLine(std::string_view line, std::string_view oldCode,
                                                   std::string_view newCode) {
  size_t first = 0;
  while (first < line.size() && line[first] == ' ') ++first;
  // Only spaces are skipped before the first character. A line that is not a calculation or
  // auxiliary line comes back unchanged.
  if (first == line.size() || (line[first] != '=' && line[first] != '?')) {
    return std::string(line);
  }
  const std::string oldKey = StorageKeyOf(oldCode);
  bool changed = false;
  std::string out = Rewritten(line, oldKey, newCode, false, changed);
  // A line without the reference is returned as it was, even when it is already longer than 66
  // characters.
  if (!changed || out.size() <= kMeasurementLineLength) return out;
  out = Rewritten(line, oldKey, newCode, true, changed);
  if (out.size() <= kMeasurementLineLength) return out;
  // Even storage form is too long, so the caller must leave the whole position unwritten.
  return std::nullopt;
}

TRewrittenReferences RewriteReferences(std::string_view oldCode, std::string_view newCode,
                                       int variant, TListSource& source) {
  TRewrittenReferences result;
  const std::string oldKey = StorageKeyOf(oldCode);
  // Auxiliary lines are included, since the rewrite also covers "?" lines.
  for (const TReferringPosition& referring : ReferringPositions(variant, source, true)) {
    bool refers = false;
    for (const std::string& code : referring.references) refers = refers || code == oldKey;
    if (!refers) continue;
    auto position =
        source.massen.Read(referring.code, variant, source.slot, store::MassenRead::kAllLines);
    if (!position) continue;
    bool fits = true;
    bool changed = false;
    // The lines are replaced in the copy that was read; a line that cannot fit stops the loop,
    // before anything is written.
    for (std::string& line : position->lines) {
      const auto rewritten = RewriteReferencesInLine(line, oldKey, newCode);
      if (!rewritten) {
        fits = false;
        break;
      }
      changed = changed || *rewritten != line;
      line = *rewritten;
    }
    if (!fits) {
      result.left.push_back(referring.code);
      continue;
    }
    // A failed write puts the position in neither list.
    if (changed && source.massen.Write(*position)) result.rewritten.push_back(referring.code);
  }
  return result;
}

}  // namespace valmor::estimate
