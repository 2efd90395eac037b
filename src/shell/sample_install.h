#pragma once
// Puts the sample catalogue and sample project into a workspace as a whole.
// Both are first written into the hidden folder ".sample-build" of the
// workspace (the same file system as their places, so a rename moves them)
// and moved into place only once every table was written: a failure (a full
// disk) leaves nothing half-made where the program looks. A sample already
// in place is compared with the one just built, file by file; a part that
// lacks files or holds a table shorter than built (what a failed run
// leaves) is set aside (never deleted) and replaced, so a run after a
// failed one completes the sample. A sample in use is left alone.
#include <filesystem>
#include <string>

namespace valmor::shell {

inline constexpr const char* kSampleBuildFolder = ".sample-build";

struct SampleInstall {
  enum class Outcome { Installed, AlreadyComplete, Failed };
  Outcome outcome = Outcome::Failed;
  bool projectInstalled = false;  // the project folder was (re)placed now
  std::string setAside;           // where an incomplete earlier sample was moved, if any
  std::string error;              // Failed: what went wrong
};

// `workspace` holds "proj" and "txt/d".
SampleInstall InstallSample(const std::filesystem::path& workspace);

}  // namespace valmor::shell
