#pragma once
// Backups around destructive operations (deleting a variant, a book or the
// lists of a statement, converting to euro, repairing duplicates). Before the
// first change every affected file is copied to its backup name; when a step
// fails, Restore() puts every file back byte for byte, and removes files the
// operation created where there were none.
//
// Tests inject a failure at each step through FailureInjection, so that the
// promise "afterwards every file is byte-identical to before" is checked for
// every step of every such operation.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace valmor::store {

// What a backup copy adds to the name of the file it was made from, before
// the extension: "regp.dbf" is backed up as "regp_bck.dbf".
inline constexpr std::string_view kBackupSuffix = "_bck";

// Whether `fileName` ("hochbau_bck.dbf", "HOCHBAU_BCK", with or without its
// extensions) names a backup copy: its part before the first "." ends in
// "_bck", in any case. Lists of archives leave such copies out.
bool IsBackupName(std::string_view fileName);

class BackupFiles {
 public:
  struct Entry {
    std::filesystem::path original;
    std::filesystem::path backup;
  };

  // Copies each original that exists to its backup (replacing an older
  // backup). False when a copy fails; nothing has been changed then.
  bool Make(std::vector<Entry> entries);
  // Copies every backup back over its original and deletes originals that
  // did not exist when the backups were made. False when a file could not
  // be restored.
  bool Restore() const;
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
  std::vector<bool> existed_;
};

// A switch for tests: the step numbered `failAt` (1-based, counted over all
// calls of Step() since Arm) reports a failure. Production code calls
// Step() once before each step of a destructive operation.
class FailureInjection {
 public:
  static void Arm(int failAt);
  static void Disarm();
  // True when this step is to fail.
  static bool Step();
  // Steps counted since Arm (for tests that iterate over every step).
  static int StepsSeen();
};

}  // namespace valmor::store
