#include "estimate/position_list_threads.h"

#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "estimate/position_rows.h"
#include "estimate/sibling_order.h"
#include "estimate/text_rows.h"
#include "foundation/active_code_structure.h"
#include "foundation/batch_channel.h"
#include "foundation/formatting.h"
#include "foundation/producer_thread.h"
#include "platform/rows/tree_node.h"

namespace valmor::estimate {

namespace {

// Positions per batch: enough that the channel costs nothing, few enough
// that the calling thread starts on the rows at once.
constexpr size_t kBatchPositions = 1024;

// Texts packed one after the other into one buffer. A batch's texts travel
// to the other thread in one piece that is read front to back, instead of as
// thousands of strings scattered over the heap: handing work from one
// processor to the other costs by the memory it touches.
class TPackedTexts {
 public:
  void Reserve(size_t texts, size_t bytes) {
    ends_.reserve(texts);
    bytes_.reserve(bytes);
  }
  void Add(std::string_view text) {
    bytes_ += text;
    ends_.push_back(static_cast<uint32_t>(bytes_.size()));
  }
  std::string_view operator[](size_t i) const {
    const size_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(bytes_).substr(begin, ends_[i] - begin);
  }

 private:
  std::string bytes_;
  std::vector<uint32_t> ends_;
};

// A batch of rows: per row what it is, its storage key and display code,
// and for a position its numbers. The calling thread formats the amounts:
// the walk through the positions is the longer of the two parts.
enum RowText : size_t { kKey, kCode, kRowTexts };
struct TRowHead {
  char kind = 0;
  uint32_t depth = 0;
  uint32_t numbers = 0;  // of a position: its index in TListedBatch::numbers
};
struct TPositionNumbers {
  double quantity = 0;
  double price = 0;
  bool euro = false;
  int variant = 0;
  bool unreadable = false;
};
struct TListedBatch {
  std::vector<TRowHead> heads;
  TPackedTexts texts;  // kRowTexts per row
  std::vector<TPositionNumbers> numbers;
  std::string unreadable;  // the first reason of the batch
};

// The rows of the positions of a walk, batch by batch: each position with
// the heading rows it opens and its base row, the keys and display codes of
// all of them, and the position's numbers.
class TRowMaker {
 public:
  TListedBatch Start() const {
    TListedBatch listed;
    const size_t expected = kBatchPositions + kBatchPositions / 4 + headings_.Depths();
    listed.heads.reserve(expected);
    listed.texts.Reserve(expected * kRowTexts, expected * 24);
    listed.numbers.reserve(kBatchPositions);
    return listed;
  }

  void Add(TListedBatch& listed, const store::TMassen& position) {
    const std::vector<size_t>& opened = headings_.Advance(position.code);
    for (size_t depth : opened) AddRow(listed, kKindHeading, depth, headings_.Key(depth));
    if (!opened.empty()) lastBase_.clear();

    const std::string key = StorageKeyOf(position.code);
    const std::string base = BaseKey(key);
    if (!base.empty() && base != lastBase_) AddRow(listed, kKindBaseText, 0, base);
    lastBase_ = base.empty() ? key : base;
    AddRow(listed, kKindPosition, 0, key);
    listed.heads.back().numbers = static_cast<uint32_t>(listed.numbers.size());
    listed.numbers.push_back({position.quantity, position.price, position.euro,
                              position.variant, !position.unreadable.empty()});
    if (listed.unreadable.empty()) listed.unreadable = position.unreadable;
  }

 private:
  // The row's head, key and display code.
  void AddRow(TListedBatch& listed, char kind, size_t depth, const std::string& key) {
    TRowHead& head = listed.heads.emplace_back();
    head.kind = kind;
    head.depth = static_cast<uint32_t>(depth);
    listed.texts.Add(key);
    listed.texts.Add(CodeToDisplay(key));
  }

  THeadingKeys headings_;
  std::string lastBase_;
};

// The positions thread: every listed position of the variant, read and
// evaluated in the walk's own step, made into rows. Stops at a position
// held twice, which only the calling thread may repair.
void WalkPositions(TListSource& source, int variant, TBatchChannel<TListedBatch>& out,
                   bool& duplicateMet) {
  TRowMaker maker;
  TListedBatch batch = maker.Start();
  size_t positions = 0;
  std::string last;
  for (auto position = source.massen.ReadNextListed("", variant, source.slot, &duplicateMet);
       position;
       position = source.massen.ReadNextListed(last, variant, source.slot, &duplicateMet)) {
    last = position->code;
    maker.Add(batch, *position);
    if (++positions == kBatchPositions) {
      if (!out.Send(std::move(batch))) return;
      batch = maker.Start();
      positions = 0;
    }
  }
  if (positions > 0) out.Send(std::move(batch));
}

}  // namespace

bool ListFillCanUseThreads() { return std::thread::hardware_concurrency() >= 2; }

bool FillPositionListOnThreads(int variant, TListSource& source, TListedRowSink& sink) {
  TBatchChannel<TListedBatch> listed;
  bool duplicateMet = false;
  {
    TProducerThread<TListedBatch> walker(listed, [&](TBatchChannel<TListedBatch>& out) {
      WalkPositions(source, variant, out, duplicateMet);
    });
    // The catalogue entries are read here, in the rows' order, while the
    // walk works on the next positions.
    store::TTextDB::ShownWalk shown(source.texts, ShownLanguage());
    store::TTextDB::ShownWalk::Texts entry;
    std::string textKind, quantity, price, total, variantText;
    while (std::optional<TListedBatch> batch = listed.Receive()) {
      if (sink.unreadable.empty()) sink.unreadable = batch->unreadable;
      const TPackedTexts& texts = batch->texts;
      for (size_t i = 0; i < batch->heads.size(); ++i) {
        const TRowHead& head = batch->heads[i];
        const auto text = [&](RowText which) { return texts[i * kRowTexts + which]; };
        TListedRow row;
        row.kind = head.kind;
        row.depth = head.depth;
        row.key = text(kKey);
        row.code = text(kCode);
        store::TextKind archive = store::TextKind::kNone;
        row.hasText = shown.ReadTexts(row.key, archive, entry);
        if (row.hasText) {
          textKind = std::to_string(static_cast<int>(archive) & 0x7F);
          row.text = entry.longText;
          row.unit = entry.unit;
          row.textKind = textKind;
          row.shortText = entry.shortText;
        }
        if (head.kind != kKindPosition) {
          sink.Take(row, nullptr);
          continue;
        }
        // SetPositionAmounts's texts.
        const TPositionNumbers& numbers = batch->numbers[head.numbers];
        price = FormatShownAmount(numbers.euro, numbers.price);
        if (numbers.unreadable) {
          quantity = total = kUnreadableMark;
        } else {
          quantity = FormatQuantity(numbers.quantity);
          total = FormatShownAmount(numbers.euro, numbers.price * numbers.quantity);
        }
        variantText = std::to_string(numbers.variant);
        const TListedAmounts amounts{quantity, price, total, variantText};
        sink.Take(row, &amounts);
      }
    }
    walker.Join();
  }
  return !duplicateMet;
}

}  // namespace valmor::estimate
