#include "estimate/position_list_threads.h"

#include <cstdint>
#include <exception>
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
#include "foundation/bilingual.h"
#include "foundation/formatting.h"
#include "platform/rows/tree_node.h"

namespace valmor::estimate {

namespace {

// Positions per batch: enough that the channels cost nothing, few enough
// that each thread starts on the one before's work at once.
constexpr size_t kBatchPositions = 1024;

// Texts packed one after the other into one buffer. A batch's texts travel
// to the next thread in one piece that is read front to back, instead of as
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
  size_t Count() const { return ends_.size(); }
  std::string_view operator[](size_t i) const {
    const size_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(bytes_).substr(begin, ends_[i] - begin);
  }

 private:
  std::string bytes_;
  std::vector<uint32_t> ends_;
};

// A batch of positions: their codes as stored, and their numbers. The
// amounts are formatted by the texts thread, which has the time for it: the
// walk through the positions is the longest of the three.
struct TPositionNumbers {
  double quantity = 0;
  double price = 0;
  bool euro = false;
  int variant = 0;
};
struct TPositionBatch {
  TPackedTexts codes;
  std::vector<TPositionNumbers> numbers;
};

// A batch of rows: per row its texts (those of TListedRow and, for a
// position, those of TListedAmounts) and what else the row is.
enum RowText : size_t {
  kKey,
  kCode,
  kText,
  kUnit,
  kTextKind,
  kShortText,
  kRowQuantity,
  kRowPrice,
  kRowTotal,
  kRowVariant,
  kRowTexts
};
struct TRowHead {
  char kind = 0;
  bool hasText = false;
  uint32_t depth = 0;
};
struct TListedBatch {
  std::vector<TRowHead> heads;
  TPackedTexts texts;  // kRowTexts per row
};

// The positions thread: every listed position of the variant, read and
// evaluated in the walk's own step. Stops at a position held twice, which only the calling thread may
// repair.
void WalkPositions(TListSource& source, int variant, TBatchChannel<TPositionBatch>& out,
                   bool& duplicateMet) {
  const auto fresh = [] {
    TPositionBatch batch;
    batch.codes.Reserve(kBatchPositions, kBatchPositions * 12);
    batch.numbers.reserve(kBatchPositions);
    return batch;
  };
  TPositionBatch batch = fresh();
  std::string last;
  for (auto position = source.massen.ReadNextListed("", variant, source.slot, &duplicateMet);
       position;
       position = source.massen.ReadNextListed(last, variant, source.slot, &duplicateMet)) {
    last = position->code;
    batch.codes.Add(position->code);
    batch.numbers.push_back(
        {position->quantity, position->price, position->euro, position->variant});
    if (batch.numbers.size() == kBatchPositions) {
      if (!out.Send(std::move(batch))) return;
      batch = fresh();
    }
  }
  if (!batch.numbers.empty()) out.Send(std::move(batch));
}

// The texts thread: the rows of the positions as they arrive, with the
// heading rows they open and their base rows, each with the texts of its
// catalogue entry (those SetRowFromKey puts into a row), read in one walk in
// code order, and the positions' amounts formatted.
class TEntryReader {
 public:
  explicit TEntryReader(TListSource& source)
      : shown_(source.texts, ShownLanguage()) {}

  void Run(TBatchChannel<TPositionBatch>& in, TBatchChannel<TListedBatch>& out) {
    while (std::optional<TPositionBatch> positions = in.Receive()) {
      const size_t count = positions->numbers.size();
      TListedBatch listed;
      const size_t expected = count + count / 4 + headings_.Depths();
      listed.heads.reserve(expected);
      listed.texts.Reserve(expected * kRowTexts, expected * 160);
      for (size_t i = 0; i < count; ++i) {
        const std::string_view code = positions->codes[i];
        const std::vector<size_t>& opened = headings_.Advance(code);
        for (size_t depth : opened) Add(listed, kKindHeading, depth, headings_.Key(depth));
        if (!opened.empty()) lastBase_.clear();

        const std::string key = StorageKeyOf(code);
        const std::string base = BaseKey(key);
        if (!base.empty() && base != lastBase_) Add(listed, kKindBaseText, 0, base);
        lastBase_ = base.empty() ? key : base;
        Add(listed, kKindPosition, 0, key);
        // SetPositionAmounts's texts.
        const TPositionNumbers& numbers = positions->numbers[i];
        listed.texts.Add(FormatQuantity(numbers.quantity));
        listed.texts.Add(FormatShownAmount(numbers.euro, numbers.price));
        listed.texts.Add(FormatShownAmount(numbers.euro, numbers.price * numbers.quantity));
        listed.texts.Add(std::to_string(numbers.variant));
      }
      if (!out.Send(std::move(listed))) return;
    }
  }

 private:
  // The row's head and its own texts; a position's amounts follow.
  void Add(TListedBatch& listed, char kind, size_t depth, const std::string& key) {
    TRowHead& head = listed.heads.emplace_back();
    head.kind = kind;
    head.depth = static_cast<uint32_t>(depth);
    TPackedTexts& texts = listed.texts;
    texts.Add(key);
    texts.Add(CodeToDisplay(key));
    store::TextKind archive = store::TextKind::kNone;
    if (shown_.ReadTexts(key, archive, entry_)) {
      head.hasText = true;
      texts.Add(entry_.longText);
      texts.Add(entry_.unit);
      texts.Add(std::to_string(static_cast<int>(archive) & 0x7F));
      texts.Add(entry_.shortText);
    } else {
      for (int i = 0; i < 4; ++i) texts.Add({});
    }
    if (kind != kKindPosition) {
      for (int i = 0; i < 4; ++i) texts.Add({});
    }
  }

  store::TTextDB::ShownWalk shown_;
  store::TTextDB::ShownWalk::Texts entry_;  // the texts of the entry read last
  THeadingKeys headings_;
  std::string lastBase_;
};

}  // namespace

bool ListFillCanUseThreads() { return std::thread::hardware_concurrency() >= 2; }

bool FillPositionListOnThreads(int variant, TListSource& source, TListedRowSink& sink) {
  TBatchChannel<TPositionBatch> positions;
  TBatchChannel<TListedBatch> listed;
  bool duplicateMet = false;
  std::exception_ptr walkFailure;
  std::exception_ptr readFailure;

  std::thread walker([&] {
    try {
      WalkPositions(source, variant, positions, duplicateMet);
    } catch (...) {
      walkFailure = std::current_exception();
    }
    positions.Close();
  });
  std::thread reader([&] {
    try {
      TEntryReader(source).Run(positions, listed);
    } catch (...) {
      readFailure = std::current_exception();
      positions.Cancel();
    }
    listed.Close();
  });
  // However this thread leaves (a sink that throws), the other two are
  // stopped and waited for before the channels they use go away.
  struct Joined {
    TBatchChannel<TPositionBatch>& positions;
    TBatchChannel<TListedBatch>& listed;
    std::thread& walker;
    std::thread& reader;
    ~Joined() {
      positions.Cancel();
      listed.Cancel();
      walker.join();
      reader.join();
    }
  };
  {
    Joined joined{positions, listed, walker, reader};
    while (std::optional<TListedBatch> batch = listed.Receive()) {
      const TPackedTexts& texts = batch->texts;
      for (size_t i = 0; i < batch->heads.size(); ++i) {
        const TRowHead& head = batch->heads[i];
        const auto text = [&](RowText which) { return texts[i * kRowTexts + which]; };
        TListedRow row;
        row.kind = head.kind;
        row.depth = head.depth;
        row.hasText = head.hasText;
        row.key = text(kKey);
        row.code = text(kCode);
        row.text = text(kText);
        row.unit = text(kUnit);
        row.textKind = text(kTextKind);
        row.shortText = text(kShortText);
        if (head.kind != kKindPosition) {
          sink.Take(row, nullptr);
          continue;
        }
        const TListedAmounts amounts{text(kRowQuantity), text(kRowPrice), text(kRowTotal),
                                     text(kRowVariant)};
        sink.Take(row, &amounts);
      }
    }
  }
  if (walkFailure) std::rethrow_exception(walkFailure);
  if (readFailure) std::rethrow_exception(readFailure);
  return !duplicateMet;
}

}  // namespace valmor::estimate
