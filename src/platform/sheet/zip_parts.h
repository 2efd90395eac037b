#pragma once
// Reading the parts of a zip container (an ".xlsx" file) with a limit on
// how far each part and all parts together may inflate, so that a small
// file cannot make the reader allocate gigabytes.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace valmor::sheet {

class ZipParts {
 public:
  enum class Status { Ok, Missing, TooLarge, Broken };

  // Null when the bytes or file are not a zip container.
  static std::unique_ptr<ZipParts> OpenFile(const std::filesystem::path& path);
  // The bytes must outlive the returned object.
  static std::unique_ptr<ZipParts> OpenBytes(std::string_view bytes);
  ~ZipParts();
  ZipParts(const ZipParts&) = delete;
  ZipParts& operator=(const ZipParts&) = delete;

  // Inflated bytes allowed for one part and for all parts read.
  void SetLimits(std::size_t partBytes, std::size_t totalBytes) {
    partLimit_ = partBytes;
    totalLimit_ = totalBytes;
  }

  // Reads the part named `name` (case-insensitive, without a leading "/")
  // into `out`. TooLarge when it inflates beyond a limit (reading stops
  // there), Broken when its data is damaged.
  Status Read(std::string_view name, std::string& out);
  // The names of every part, in the container's order.
  std::vector<std::string> Names() const;

 private:
  explicit ZipParts(zip* archive) : archive_(archive) {}
  zip* archive_;
  std::size_t partLimit_ = 256u << 20;
  std::size_t totalLimit_ = 1024u << 20;
  std::size_t totalRead_ = 0;
};

// The part a relationship target names, seen from the part `from`:
// "worksheets/sheet1.xml" from "xl/workbook.xml" is "xl/worksheets/sheet1.xml",
// "/xl/styles.xml" is "xl/styles.xml"; ".." steps up.
std::string ResolvePartName(std::string_view from, std::string_view target);

}  // namespace valmor::sheet
