#pragma once
// What the benchmark programs share: their data sets, made once into the
// temporary folder and copied for each run, and a Rich Text sink that only
// counts what it is given.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "reports/rtf_output.h"

namespace valmor::bench {

// Copies the data set `name` of the temporary folder to `dir`. The first
// run makes it: `fill` writes the tables into a folder of its own, which
// takes the set's name only when complete, so that an interrupted run or
// two runs at once never leave a half-made set. Bump the name's version
// when the data a program makes changes.
inline void CopyBenchData(const char* name, const std::filesystem::path& dir,
                          const std::function<void(const std::filesystem::path&)>& fill) {
  namespace fs = std::filesystem;
  const fs::path tables = fs::temp_directory_path() / name;
  if (!fs::exists(tables / "complete")) {
    const fs::path building = tables.string() + "." + std::to_string(getpid());
    fs::remove_all(building);
    fs::create_directories(building);
    fill(building);
    std::FILE* mark = std::fopen((building / "complete").c_str(), "wb");
    if (mark != nullptr) std::fclose(mark);
    std::error_code error;
    fs::rename(building, tables, error);
    if (error) fs::remove_all(building);  // another run finished first
  }
  fs::remove_all(dir);
  fs::copy(tables, dir, fs::copy_options::recursive);
}

// Takes a streamed document and keeps only its length.
class CountingSink : public RtfSink {
 public:
  bool Take(std::string_view bytes) override {
    size += bytes.size();
    return true;
  }
  std::size_t size = 0;
};

}  // namespace valmor::bench
