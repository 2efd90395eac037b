#include "accounting/regm_list.h"

#include <charconv>
#include <unordered_map>

#include "accounting/regm_texts.h"
#include "estimate/text_colours.h"
#include "foundation/bilingual.h"
#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "foundation/rounding.h"

namespace valmor::accounting {

const char* RegmColumns(RegmKind kind) {
  return kind == RegmKind::kDaywork ? kDayworkColumns : kRentalColumns;
}

double FillRegmRows(RegmContext& context, TTreeRows& rows) {
  TTreeRowsUpdate update(rows);
  rows.Clear();
  const bool euro = context.Euro();
  const bool daywork = context.Daywork();
  RegmCodeTexts cache(context);
  double sum = 0;
  for (const store::TRegie& entry : context.lists.Entries(context.statement, context.list,
                                                          context.Slot())) {
    const RegmCodeShown& shown = cache.Of(entry.code);
    const double total = ToShownCurrency(euro, entry.price * entry.quantity);
    sum += total;
    char exact[32];
    const auto written = std::to_chars(exact, exact + sizeof exact, total);
    const std::string_view totalKey(exact, static_cast<std::size_t>(written.ptr - exact));
    TTreeNode& row = *rows.Add();
    row.FillNew({{kRegmColKey, daywork ? entry.name : shown.displayCode},
                 {kRegmColText, !daywork             ? shown.text
                                : entry.code.empty() ? std::string()
                                                     : shown.displayCode + " - " + shown.shortText},
                 {kRegmColUnit, shown.unit},
                 {kRegmColQuantity, FormatQuantity(entry.quantity)},
                 {kRegmColPrice, FormatShownAmount(euro, entry.price)},
                 {kRegmColTotal, FormatShownAmount(euro, entry.price * entry.quantity)}},
                {{kRegmHiddenKey, daywork ? entry.name : entry.code},
                 {kRegmHiddenStorageCode, entry.code},
                 {kRegmHiddenSourceSlot, std::to_string(shown.kind)},
                 {kRegmHiddenTotal, totalKey}},
                'P');
    row.SetColors(kRegmColText, estimate::ArchiveTextColours(shown.kind));
  }
  return Round2(sum);
}

std::string RegmFooterCaption() { return UiText("Gesamt: ", "Totale:"); }

}  // namespace valmor::accounting
