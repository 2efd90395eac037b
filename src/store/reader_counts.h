#pragma once
// Reader counts of shared catalogues: how many running programs have a
// catalogue open, kept in "valmortxt.ini" of the texts folder, section
// "locks", one key per catalogue ("STND_" + NAME for standard texts, "SP_" +
// NAME for special positions, NAME the table's file name in upper case).
// Each change re-reads and rewrites the file while holding an exclusive lock
// on the texts folder, so two programs changing counts at the same moment
// never lose one. Each process remembers the counts it raised, so that what
// it still holds can be given back when it ends on a signal.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "store/text_record.h"

namespace valmor::store {

inline constexpr std::string_view kReaderCountFile = "valmortxt.ini";
inline constexpr std::string_view kReaderCountSection = "locks";

// The key of a catalogue table of kind 0..3; "" for other kinds.
std::string ReaderCountKey(TextKind kind, const std::filesystem::path& tablePath);

class ReaderCounts {
 public:
  explicit ReaderCounts(std::filesystem::path textsFolder);

  // Adds `delta` to the count (a missing value counts as 0; never below 0)
  // and returns the new count; empty when the file could not be written.
  std::optional<int> Change(std::string_view key, int delta);
  bool Set(std::string_view key, int value);
  int Get(std::string_view key) const;

 private:
  std::filesystem::path folder_;
};

// Gives back every count this process raised and has not lowered yet (a
// program ending on a signal, whose stores cannot close in order).
void ReleaseHeldReaderCounts();

}  // namespace valmor::store
