/*
 * Builds the editor rows of a daywork or rental list from its stored entries. FillRegmRows reads
 * the entries and hands them to a ListRowSource, which turns each into a ListRow with its code
 * texts looked up through one cache. It then adds one on-demand row per entry, so Fill writes a
 * row's cells only when the list asks for them. The returned sum adds each row's converted total
 * and is rounded to two decimals.
 */
#include "accounting/regm_list.h"

#include <charconv>
#include <memory>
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

namespace {

// What a row shows of an entry.
struct ListRow {
  std::string name;
  std::string code;
  double price = 0;
  double quantity = 0;
  double total = 0;  // "Gesamt" in the display currency
  const RegmCodeShown* shown = nullptr;
};

// The entries of a filled list, kept as values: a row's texts are written
// when the list first reads them, in the currencies of the fill.
class ListRowSource : public TRowSource {
 public:
  ListRowSource(RegmContext& context, std::vector<store::TRegie> entries)
      : euro_(context.Euro()), showEuro_(Display().showEuro), daywork_(context.Daywork()) {
    RegmCodeTexts cache(context);
    rows_.reserve(entries.size());
    for (store::TRegie& entry : entries) {
      ListRow& row = rows_.emplace_back();
      // Each row keeps a pointer to the cache's record for its code; codes_ takes the cache's map
      // after the loop, so rows sharing a code share one RegmCodeShown.
      row.shown = &cache.Of(entry.code);
      row.name = std::move(entry.name);
      row.code = std::move(entry.code);
      row.price = entry.price;
      row.quantity = entry.quantity;
      // The total is converted once here with the fill's currency flags, while price and quantity
      // stay as stored and Fill converts them when writing the cells.
      row.total = ToCurrency(euro_, showEuro_, entry.price * entry.quantity);
    }
    codes_ = cache.Take();
  }
  const std::vector<ListRow>& Rows() const { return rows_; }

  void Fill(std::size_t key, TTreeNode& node) const override {
    const ListRow& row = rows_[key];
    const RegmCodeShown& shown = *row.shown;
    char exact[32];
    // to_chars without a precision writes the shortest text that reads back to the same double, so
    // the hidden total can be parsed back exactly; 32 characters hold any such text.
    const auto written = std::to_chars(exact, exact + sizeof exact, row.total);
    const std::string_view totalKey(exact, static_cast<std::size_t>(written.ptr - exact));
    // Daywork rows key by name and show the code with its short text only when the entry has a
    // code; rental rows key by display code and show the full text.
    node.FillNew({{kRegmColKey, daywork_ ? row.name : shown.displayCode},
                  {kRegmColText, !daywork_          ? shown.text
                                 : row.code.empty() ? std::string()
                                                    : shown.displayCode + " - " + shown.shortText},
                  {kRegmColUnit, shown.unit},
                  {kRegmColQuantity, FormatQuantity(row.quantity)},
                  {kRegmColPrice, FormatAmount(euro_, showEuro_, row.price)},
                  {kRegmColTotal, FormatAmount(euro_, showEuro_, row.price * row.quantity)}},
                 {{kRegmHiddenKey, daywork_ ? row.name : row.code},
                  {kRegmHiddenStorageCode, row.code},
                  {kRegmHiddenSourceSlot, std::to_string(shown.kind)},
                  {kRegmHiddenTotal, totalKey}},
                 'P');
    node.SetColors(kRegmColText, estimate::ArchiveTextColours(shown.kind));
  }

 private:
  bool euro_;
  bool showEuro_;
  bool daywork_;
  std::vector<ListRow> rows_;
  std::unordered_map<std::string, RegmCodeShown> codes_;  // what rows_ point to
};

}  // namespace

double FillRegmRows(RegmContext& context, TTreeRows& rows) {
  TTreeRowsUpdate update(rows);
  rows.Clear();
  // The rows show the stored total, not the dated quantities, and take the
  // archives with the codes' texts.
  std::vector<store::TRegie> entries;
  context.lists.ReadEntries(context.statement, context.list, context.Slot(), entries, 0);
  auto source = std::make_shared<ListRowSource>(context, std::move(entries));
  rows.SetRowSource(source);
  double sum = 0;
  const std::vector<ListRow>& kept = source->Rows();
  for (std::size_t key = 0; key < kept.size(); ++key) {
    rows.Add()->FillOnDemand(key, 'P');
    sum += kept[key].total;
  }
  return Round2(sum);
}

std::string RegmFooterCaption() { return UiText("Gesamt: ", "Totale:"); }

}  // namespace valmor::accounting
