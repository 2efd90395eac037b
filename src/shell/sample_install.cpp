#include "shell/sample_install.h"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>
#include <vector>

#include "platform/interaction/scripted_interaction.h"
#include "shell/description.h"
#include "shell/sample_project.h"

namespace valmor::shell {
namespace {

namespace fs = std::filesystem;

// Files under `root` (all levels), as paths relative to it.
std::vector<fs::path> FilesUnder(const fs::path& root) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), root, ec));
  }
  return files;
}

// Every file of the built sample stands at `target`, none shorter than
// built: a run that failed part-way leaves later tables missing and the one
// it was writing cut short, while a sample in use only grows (the
// description, rewritten whole on every change, may differ either way).
bool Complete(const fs::path& built, const fs::path& target, const std::vector<fs::path>& files) {
  std::error_code ec;
  for (const auto& file : files) {
    const auto size = fs::file_size(target / file, ec);
    if (ec) return false;
    if (file.filename() == kDescriptionFileName) continue;
    if (size < fs::file_size(built / file, ec) || ec) return false;
  }
  return true;
}

bool Sync(const fs::path& path, bool folder) {
  const int fd = ::open(path.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// The built files reach the disk before any rename makes them visible.
bool SyncTree(const fs::path& root) {
  bool ok = true;
  for (const auto& file : FilesUnder(root)) ok = Sync(root / file, false) && ok;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_directory(ec)) ok = Sync(it->path(), true) && ok;
  }
  return Sync(root, true) && ok;
}

bool Move(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::create_directories(to.parent_path(), ec);
  fs::rename(from, to, ec);
  return !ec;
}

// A folder beside the sample for what an incomplete earlier one left.
fs::path AsideFolder(const fs::path& workspace) {
  fs::path aside = workspace / (std::string(kSampleProject) + "-unvollstaendig");
  for (int n = 2; fs::exists(aside); ++n) {
    aside = workspace / (std::string(kSampleProject) + "-unvollstaendig-" + std::to_string(n));
  }
  return aside;
}

}  // namespace

SampleInstall InstallSample(const fs::path& workspace) {
  SampleInstall result;
  const fs::path build = workspace / kSampleBuildFolder;
  std::error_code ec;
  fs::remove_all(build, ec);  // what an interrupted run left
  fs::create_directories(build / "proj", ec);
  fs::create_directories(build / "txt" / "d", ec);
  if (ec) {
    result.error = "cannot create " + build.string();
    return result;
  }
  ScriptedInteraction quiet;
  if (!CreateSampleProject((build / "proj").string() + "/", (build / "txt").string() + "/", quiet,
                           result.error) ||
      !SyncTree(build)) {
    if (result.error.empty()) result.error = "cannot write " + build.string();
    fs::remove_all(build, ec);
    return result;
  }

  // The catalogue's files in "txt/d", the project as one folder in "proj".
  const fs::path builtCatalogue = build / "txt" / "d", catalogue = workspace / "txt" / "d";
  std::vector<fs::path> catalogueFiles;
  for (const auto& file : FilesUnder(builtCatalogue)) {
    if (!file.has_parent_path()) catalogueFiles.push_back(file);
  }
  const fs::path builtProject = build / "proj" / kSampleProject;
  const fs::path project = workspace / "proj" / kSampleProject;
  const bool catalogueComplete = Complete(builtCatalogue, catalogue, catalogueFiles);
  const bool projectComplete =
      fs::is_directory(project, ec) && Complete(builtProject, project, FilesUnder(builtProject));

  fs::path aside;
  auto setAside = [&](const fs::path& what, const fs::path& relative) {
    if (!fs::exists(fs::symlink_status(what, ec))) return true;
    if (aside.empty()) aside = AsideFolder(workspace);
    result.setAside = aside.string();
    return Move(what, aside / relative);
  };
  bool ok = true;
  if (!catalogueComplete) {
    for (const auto& file : catalogueFiles) {
      ok = ok && setAside(catalogue / file, fs::path("txt") / "d" / file) &&
           Move(builtCatalogue / file, catalogue / file);
    }
    ok = ok && Sync(catalogue, true);
  }
  if (ok && !projectComplete) {
    // The project folder appears in one rename, after its catalogue.
    ok = setAside(project, fs::path("proj") / kSampleProject) && Move(builtProject, project) &&
         Sync(workspace / "proj", true);
    result.projectInstalled = ok;
  }
  fs::remove_all(build, ec);
  if (!ok) {
    result.error = "cannot move the sample from " + build.string() + " into place";
    return result;
  }
  result.outcome = catalogueComplete && projectComplete ? SampleInstall::Outcome::AlreadyComplete
                                                        : SampleInstall::Outcome::Installed;
  return result;
}

}  // namespace valmor::shell
