#include "store/msbu_walk_threads.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/batch_channel.h"
#include "foundation/producer_thread.h"

namespace valmor::store {
namespace {

// Entries per batch: the lock is taken once for many entries.
constexpr std::size_t kBatchSize = 1024;

// A batch of entries: their fields, and their codes and lines packed into
// one buffer.
struct PackedEntries {
  struct Head {
    TMsbu fields;  // without code and lines
    bool selected = false;
    std::uint32_t codeEnd = 0;   // the code ends here in `bytes`, the lines follow
    std::uint32_t firstLine = 0;  // in `lineEnds` and `results`
    std::uint32_t lineCount = 0;
  };
  std::vector<Head> heads;
  std::string bytes;
  std::vector<std::uint32_t> lineEnds;  // where each line ends in `bytes`
  std::vector<FormulaResult> results;

  PackedEntries() {
    heads.reserve(kBatchSize);
    bytes.reserve(kBatchSize * 128);
    lineEnds.reserve(kBatchSize * 6);
    results.reserve(kBatchSize * 6);
  }
  void Add(TMsbu& entry, const std::vector<FormulaResult>& lineResults, bool selected) {
    Head& head = heads.emplace_back();
    bytes += entry.code;
    head.codeEnd = static_cast<std::uint32_t>(bytes.size());
    head.firstLine = static_cast<std::uint32_t>(lineEnds.size());
    head.lineCount = static_cast<std::uint32_t>(entry.lines.size());
    for (const std::string& line : entry.lines) {
      bytes += line;
      lineEnds.push_back(static_cast<std::uint32_t>(bytes.size()));
    }
    results.insert(results.end(), lineResults.begin(), lineResults.end());
    results.resize(lineEnds.size());  // one result per line
    head.selected = selected;
    entry.code.clear();
    entry.lines.clear();
    head.fields = std::move(entry);
  }
  // Entry i into `entry` and `lineResults`, reusing their buffers.
  void Unpack(std::size_t i, TMsbu& entry, std::vector<FormulaResult>& lineResults) const {
    const Head& head = heads[i];
    const std::uint32_t codeStart = CodeStart(i);
    std::vector<std::string> lines = std::move(entry.lines);
    std::string code = std::move(entry.code);
    entry = head.fields;
    code.assign(bytes, codeStart, head.codeEnd - codeStart);
    entry.code = std::move(code);
    lines.resize(head.lineCount);
    std::uint32_t start = head.codeEnd;
    for (std::uint32_t k = 0; k < head.lineCount; ++k) {
      const std::uint32_t end = lineEnds[head.firstLine + k];
      lines[k].assign(bytes, start, end - start);
      start = end;
    }
    entry.lines = std::move(lines);
    lineResults.assign(results.begin() + head.firstLine,
                       results.begin() + head.firstLine + head.lineCount);
  }

 private:
  // Where entry i's code starts: after the last line of the entry before,
  // or after its code when it had no lines.
  std::uint32_t CodeStart(std::size_t i) const {
    if (i == 0) return 0;
    const Head& before = heads[i - 1];
    return before.lineCount == 0 ? before.codeEnd
                                 : lineEnds[before.firstLine + before.lineCount - 1];
  }
};

}  // namespace

bool BookWalkCanUseThreads() { return std::thread::hardware_concurrency() >= 2; }

int ReadEntriesOnThread(TMsbuDB& books, int book, int from, int to, bool allLines,
                        const TMsbuDB::EntryVisit& visit, int slot) {
  TBatchChannel<PackedEntries> walked;
  int visited = 0;
  TProducerThread<PackedEntries> walker(walked, [&](TBatchChannel<PackedEntries>& out) {
    PackedEntries batch;
    bool going = true;
    books.ReadEntries(
        book, from, to, allLines,
        [&](TMsbu& entry, const std::vector<FormulaResult>& results, bool selected) {
          batch.Add(entry, results, selected);
          if (batch.heads.size() < kBatchSize) return true;
          going = out.Send(std::move(batch));
          batch = PackedEntries();
          return going;
        },
        slot);
    if (going && !batch.heads.empty()) out.Send(std::move(batch));
  });
  TMsbu entry;
  std::vector<FormulaResult> results;
  bool stopped = false;
  while (!stopped) {
    std::optional<PackedEntries> batch = walked.Receive();
    if (!batch) break;
    for (std::size_t i = 0; i < batch->heads.size(); ++i) {
      batch->Unpack(i, entry, results);
      ++visited;
      if (!visit(entry, results, batch->heads[i].selected)) {
        stopped = true;
        break;
      }
    }
  }
  // A visitor that stopped wants nothing more: the destructor cancels the
  // channel and waits for the walk, which ends at its next batch.
  if (!stopped) walker.Join();
  return visited;
}

}  // namespace valmor::store
