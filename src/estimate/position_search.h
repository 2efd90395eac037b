#pragma once
// The memory of the position search window: which list it shows (slot,
// variant and label filter of its last fill, or the estimate list it last
// copied) and what a new request does with it: keep it, copy the list the
// caller hands over, or build the list of a variant anew. The window
// (estimate/ui/suche_mask.h) holds one and shows its rows.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "estimate/list_source.h"
#include "platform/rows/tree_rows.h"

namespace valmor::estimate {

// What a caller asks the search for.
struct TSearchRequest {
  int variant = 0;  // the variant to show first
  int slot = 0;     // 0 the open project, 1 the source project of an import
  std::string initialCode;               // selected after a fill; may be empty
  const TTreeRows* listToCopy = nullptr;  // shown instead of a built list
  bool variantFixed = false;             // the variant tabs cannot be used
  bool positionsOnly = false;            // only position rows may be chosen
  std::string labelFilter;               // label filter of the fill
};

// The answer: the chosen row's code in display form and the variant it was
// chosen in.
struct TPickedPosition {
  bool accepted = false;
  std::string code;
  int variant = 0;
};

class TPositionSearch {
 public:
  // The list source of a positions slot; null when no project is open there.
  using SlotSources = std::function<TListSource*(int slot)>;
  explicit TPositionSearch(SlotSources sources);

  // What Show did to the rows.
  enum class TFill { Kept, Copied, Built, Failed };
  struct TShown {
    TFill fill = TFill::Failed;
    int variant = 0;  // the variant whose list is shown
  };

  // Brings `rows` to what `request` asks for:
  // - a list to copy is copied row by row, unless it is the list copied
  //   last time and unchanged since, which stays;
  // - with a free variant, after an earlier fill for the same slot and
  //   filter, the rows stay as they are, on the variant shown last;
  // - otherwise the list of the requested variant is built, unless the last
  //   fill was for the same slot, variant and filter.
  // Failed (rows untouched, nothing remembered): no project open in the
  // slot, or a label filter that cannot be read (the source tells the
  // user).
  TShown Show(TTreeRows& rows, const TSearchRequest& request);

  // Another variant tab chosen: the list of `variant` with the slot and
  // filter of the last fill. False when it cannot be built.
  bool ChooseVariant(TTreeRows& rows, int variant);

  // Forgets every fill ("Aktualisieren", a project closed).
  void Forget();

  // The slot, variant and filter of the last fill; no variant before one.
  int Slot() const { return slot_; }
  std::optional<int> Variant() const { return variant_; }
  const std::string& Filter() const { return filter_; }
  // The source of the shown rows' slot (null when none).
  TListSource* Source() const;

  // Whether a row of `kind` may be chosen.
  static bool MayChoose(char kind, bool positionsOnly);

 private:
  void Remember(int slot, int variant, std::string_view filter);

  SlotSources sources_;
  int slot_ = 0;
  std::optional<int> variant_;
  std::string filter_;
  const TTreeRows* copied_ = nullptr;  // the list copied last, while its copy is shown
  std::uint64_t copiedPrint_ = 0;      // its fingerprint at that time
};

// Replaces `to` by a row-by-row copy of `from` (texts, hidden texts,
// kinds, colours).
void CopyRows(const TTreeRows& from, TTreeRows& to);

// A fingerprint of every row's kind, texts and hidden texts: equal for
// lists that show the same.
std::uint64_t RowsFingerprint(const TTreeRows& rows);

}  // namespace valmor::estimate
