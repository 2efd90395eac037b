// Commands that only read a project leave every file of it (and of its text
// archives) as it was, byte for byte and with its time stamps, whatever state
// its indexes are in, and print what they print with intact indexes; a start
// of the command line leaves its program folder alone.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using valmor::testing::ReadBytes;
using valmor::testing::RunCliAt;
using valmor::testing::TempFolder;

// Every file below `folder`: size, content and modification time by name.
struct FileState {
  // Compared with the defaulted operator==, so a change of content or of modification time alone
  // makes two states differ.
  std::string bytes;
  fs::file_time_type mtime;
  bool operator==(const FileState&) const = default;
};
using FolderState = std::map<std::string, FileState>;

// Names are relative to the folder, so two folders' states can be merged under distinct prefixes.
// Only regular files are recorded, so a created or removed empty subfolder goes unnoticed.
FolderState StateOf(const fs::path& folder) {
  FolderState state;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    state[fs::relative(entry.path(), folder).string()] = {ReadBytes(entry.path()),
                                                          entry.last_write_time()};
  }
  return state;
}

// The names that differ between two states, for the failure message.
std::string Changes(const FolderState& before, const FolderState& after) {
  // Each file is reported once, as the first of removed, rewrote or touched that applies, and
  // created files are listed after all of these.
  std::string text;
  for (const auto& [name, state] : before) {
    const auto it = after.find(name);
    if (it == after.end())
      text += " removed " + name;
    else if (it->second.bytes != state.bytes)
      text += " rewrote " + name;
    else if (it->second.mtime != state.mtime)
      text += " touched " + name;
  }
  for (const auto& [name, state] : after)
    if (!before.contains(name)) text += " created " + name;
  return text;
}

// Searches one level only. The extension must include its dot. Matches are collected before any
// action runs, so an action that removes files does not disturb the directory iteration.
void ForEachFile(const fs::path& folder, const std::string& extension,
                 const std::function<void(const fs::path&)>& action) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == extension) found.push_back(entry.path());
  for (const auto& file : found) action(file);
}

class ReadOnlyCli : public ::testing::Test {
 protected:
  // The untouched workspace is copied to "pristine", which Restore copies back before each kind of
  // damage.
  void SetUp() override {
    ASSERT_EQ(valmor::testing::InitSampleWorkspace(t_.Str()).status, 0);
    workspace_ = t_.Path() / "home/valmor32";
    project_ = workspace_ / "proj/beispiel";
    archive_ = workspace_ / "txt/d";
    fs::copy(workspace_, t_.Path() / "pristine", fs::copy_options::recursive);
  }
  valmor::testing::CliResult Run(const std::string& args) const {
    // Every command gets --program-dir pointing at the temporary prog folder, so the settings come
    // from the sample workspace.
    return RunCliAt(t_.Str(), args + " --program-dir '" + t_.Str() + "prog'");
  }
  // The workspace as the sample left it.
  void Restore() const {
    // The old tree is removed first because a recursive copy without an overwrite option does not
    // replace files that already exist.
    fs::remove_all(workspace_);
    fs::copy(t_.Path() / "pristine", workspace_, fs::copy_options::recursive);
  }
  // The project and archive folders together.
  FolderState Files() const {
    FolderState state = StateOf(project_);
    // Archive files get a "txt/" prefix, so they cannot collide with project files of the same
    // relative name.
    for (auto& [name, file] : StateOf(archive_)) state["txt/" + name] = std::move(file);
    return state;
  }

  TempFolder t_;
  fs::path workspace_, project_, archive_;
};

TEST_F(ReadOnlyCli, ReadingCommandsWriteNothingWhateverStateTheIndexesAreIn) {
  const std::string p = "'" + project_.string() + "'";
  const std::vector<std::string> commands = {
      "positions " + p + " --variant 0",
      "totals " + p + " --variant 0",
      "tree " + p,
      "lists " + p,
      "books " + p,
      "quantities " + p,
      "print cost-estimate " + p + " --variant 0",
      "print list " + p + " --variant 0",
      "texts '" + (archive_ / "muster.dbf").string() + "'",
      "search '" + (archive_ / "muster.dbf").string() + "' Beton",
  };
  // What each command prints on the sample as it was written.
  std::vector<std::string> expected;
  // The outputs on the intact sample become the reference that every damaged state must reproduce
  // exactly.
  for (const auto& command : commands) {
    const auto run = Run(command);
    ASSERT_EQ(run.status, 0) << command << "\n" << run.out;
    expected.push_back(run.out);
  }

  const auto folders = [&] { return std::vector<fs::path>{project_, archive_}; };
  struct Damage {
    const char* name;
    std::function<void()> apply;
  };
  const Damage damages[] = {
      {"intact", [] {}},
      {"markers removed",
       [&] {
         for (const auto& f : folders()) ForEachFile(f, ".flt", [](auto& x) { fs::remove(x); });
       }},
      {"index files removed",
       [&] {
         for (const auto& f : folders())
           for (const char* ext : {".flt", ".ntx", ".cgp"})
             ForEachFile(f, ext, [](auto& x) { fs::remove(x); });
       }},
      {"index files cut short",
       [&] {
         for (const auto& f : folders())
           ForEachFile(f, ".ntx", [](auto& x) { fs::resize_file(x, 100); });
       }},
      {"index pages overwritten",
       [&] {
         for (const auto& f : folders()) {
           ForEachFile(f, ".ntx", [](auto& x) {
             std::string bytes = ReadBytes(x);
             // Eight bytes at offset 1030 are overwritten only in files longer than 1040 bytes;
             // shorter index files are rewritten unchanged.
             if (bytes.size() > 1040) bytes.replace(1030, 8, "junkjunk");
             TempFolder::WriteFile(x, bytes);
           });
         }
       }},
      {"index of another order",
       [&] {
         const std::string table = (project_ / "massen.dbf").string();
         const std::string index = (project_ / "massenn.ntx").string();
         // The CLI's own table command rebuilds massenn.ntx on the VARIANTE field. A failed ASSERT
         // inside this lambda returns only from the lambda.
         ASSERT_EQ(Run("table index '" + table + "' '" + index + "' VARIANTE").status, 0);
       }},
  };
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.name);
    Restore();
    damage.apply();
    // The snapshot is taken after the damage, so commands must leave even damaged index files
    // exactly as they found them.
    const FolderState before = Files();
    for (size_t i = 0; i < commands.size(); ++i) {
      const auto run = Run(commands[i]);
      EXPECT_EQ(run.status, 0) << commands[i] << "\n" << run.out;
      EXPECT_EQ(run.out, expected[i]) << commands[i];
      const FolderState after = Files();
      // Checked after every command, so a change is blamed on the command that made it.
      EXPECT_TRUE(after == before) << commands[i] << ":" << Changes(before, after);
    }
  }
}

// Neither finding the settings nor reading a project writes into the program
// folder (or its time stamp), with or without a settings file there.
TEST_F(ReadOnlyCli, AStartLeavesTheProgramFolderAlone) {
  // The bare program folder holds only a copy of the binary at the VALMOR_CLI path, plus the
  // settings file in the second pass.
  const fs::path program = t_.Path() / "bare";
  fs::create_directories(program);
  fs::copy_file(VALMOR_CLI, program / "valmor-cli");
  fs::create_directories(t_.Path() / "elsewhere");
  // Reads the folder's own modification time to the nanosecond, which catches a file created and
  // then deleted there even though the file map would match.
  const auto folderTime = [&] {
    struct stat st{};
    ::stat(program.c_str(), &st);
    return std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
  };
  const std::string exe = "'" + (program / "valmor-cli").string() + "' ";
  const std::string p = "'" + project_.string() + "'";
  for (const bool withSettings : {false, true}) {
    SCOPED_TRACE(withSettings ? "with valmor.ini" : "without valmor.ini");
    // The settings file is copied before the snapshots, so copying it does not count as a change.
    if (withSettings) fs::copy_file(t_.Path() / "prog/valmor.ini", program / "valmor.ini");
    const FolderState before = StateOf(program);
    const std::string timeBefore = folderTime();
    for (const std::string& args :
         {std::string("settings"), "positions " + p + " --variant 0", "tree " + p, "lists " + p,
          "positions '" + t_.Str() + "none' --variant 0"}) {
      // Started from another folder, HOME and the user's settings in the test's folder.
      ::setenv("HOME", (t_.Str() + "home").c_str(), 1);
      ::setenv("XDG_CONFIG_HOME", (t_.Str() + "config").c_str(), 1);
      // The command runs from "elsewhere", with stderr merged into the pipe. The last command
      // names a missing project, so failing runs must write nothing either.
      const std::string command = "cd '" + t_.Str() + "elsewhere' && " + exe + args + " 2>&1";
      FILE* pipe = ::popen(command.c_str(), "r");
      char buffer[4096];
      // The output is drained and discarded so the child can run to completion before pclose waits
      // for it.
      while (::fread(buffer, 1, sizeof buffer, pipe) > 0) {
      }
      ::pclose(pipe);
      const FolderState after = StateOf(program);
      EXPECT_TRUE(after == before) << args << ":" << Changes(before, after);
      EXPECT_EQ(folderTime(), timeBefore) << args;
    }
    // Nothing may be written into the current working folder either.
    EXPECT_TRUE(fs::is_empty(t_.Path() / "elsewhere"));
  }
}

}  // namespace
