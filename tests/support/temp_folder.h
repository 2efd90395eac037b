/*
 * Gives each test its own empty folder under the system temporary folder and deletes it with all
 * its content on destruction. The name joins the process id with a counter shared by every
 * TempFolder in the process, so parallel test processes and several folders in one test get
 * different names. Write, WriteFile and MakeFolder create any missing parent folders first, and
 * ReadBytes reads a file back whole.
 */
#pragma once
// A fresh folder under the system temporary folder, removed with its content
// when the test ends.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

namespace valmor::testing {

class TempFolder {
 public:
  TempFolder() {
    // Static, so the count runs across all TempFolders in the process; with the pid this gives
    // names such as valmor_test_4711_0, then valmor_test_4711_1.
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("valmor_test_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
    // Clears a folder of the same name left behind by an earlier process that had the same pid, so
    // the test always starts empty.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    // Owner permissions are added back before removing, since a test may have made the folder
    // read-only; the error_code overloads keep the destructor from throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The folder as a string with a trailing "/".
  std::string Str() const { return path_.string() + "/"; }

  std::filesystem::path Write(const std::string& relative, const std::string& bytes) const {
    const auto file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream is closed at the end of the statement, so the bytes are on disk when
    // Write returns.
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }
  static void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }
  std::filesystem::path MakeFolder(const std::string& relative) const {
    std::filesystem::create_directories(path_ / relative);
    return path_ / relative;
  }

 private:
  std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Gives an empty string when the file cannot be opened.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace valmor::testing
