// Fuzzes opening a table and reading every field and memo of every record.
// The input is split: two bytes give the length of the ".dbf" part, the rest
// is the ".dbt" memo file.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/dbase/table.h"

namespace {
std::filesystem::path Folder() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("fuzz_dbf_" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}
void Write(const std::filesystem::path& p, const uint8_t* data, size_t size) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  size_t dbfSize = data[0] | (data[1] << 8);
  data += 2;
  size -= 2;
  if (dbfSize > size) dbfSize = size;
  Write(Folder() / "t.dbf", data, dbfSize);
  Write(Folder() / "t.dbt", data + dbfSize, size - dbfSize);
  valmor::dbase::Engine engine;
  engine.Options().autoOpen = false;
  auto table = valmor::dbase::Table::Open(engine, Folder() / "t");
  if (!table) return 0;
  int steps = 0;
  for (int rc = table->Top(); rc == valmor::dbase::kSuccess && steps < 1000;
       rc = table->Skip(1), ++steps) {
    for (const auto& f : table->Fields()) {
      (void)table->Str(&f);
      (void)table->Double(&f);
      (void)table->Long(&f);
      (void)table->MemoLen(&f);
    }
    (void)table->Deleted();
  }
  return 0;
}
