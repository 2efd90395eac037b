/*
 * Wraps a libzip archive opened read-only, from a file or from bytes in memory, and reads named
 * parts into strings. Inflated bytes count against a per-part limit and a running total kept in
 * the object. Only Read adds to totalRead_, so the total limit spans every Read on one object,
 * failed reads included. ResolvePartName does not touch the archive: it turns relationship targets
 * into the part names that Read expects.
 */
#include "platform/sheet/zip_parts.h"

#include <zip.h>

#include <algorithm>
#include <vector>

namespace valmor::sheet {

std::unique_ptr<ZipParts> ZipParts::OpenFile(const std::filesystem::path& path) {
  int error = 0;
  zip* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
  // The libzip error code is not passed on; callers only see null.
  if (!archive) return nullptr;
  return std::unique_ptr<ZipParts>(new ZipParts(archive));
}

std::unique_ptr<ZipParts> ZipParts::OpenBytes(std::string_view bytes) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (!source) {
    zip_error_fini(&error);
    return nullptr;
  }
  zip* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
  zip_error_fini(&error);
  if (!archive) {
    // When zip_open_from_source fails, the source is still owned here and has to be freed. On
    // success the archive owns it.
    zip_source_free(source);
    return nullptr;
  }
  return std::unique_ptr<ZipParts>(new ZipParts(archive));
}

// zip_discard closes without writing any changes back, which matches the read-only open.
ZipParts::~ZipParts() { zip_discard(archive_); }

ZipParts::Status ZipParts::Read(std::string_view name, std::string& out) {
  out.clear();
  const std::string wanted(name);
  zip_int64_t index = zip_name_locate(archive_, wanted.c_str(), ZIP_FL_NOCASE);
  if (index < 0) return Status::Missing;
  zip_stat_t stat;
  zip_stat_init(&stat);
  // What remains of the total limit caps this part as well. Once totalRead_ reaches totalLimit_,
  // the limit is 0 and any part with content ends as TooLarge.
  const std::size_t left = totalLimit_ > totalRead_ ? totalLimit_ - totalRead_ : 0;
  const std::size_t limit = std::min(partLimit_, left);
  // A declared size over the limit is refused before anything is inflated. When the size is
  // unknown, only the loop below enforces the limit.
  if (zip_stat_index(archive_, index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) &&
      stat.size > limit) {
    return Status::TooLarge;
  }
  zip_file_t* file = zip_fopen_index(archive_, index, 0);
  if (!file) return Status::Broken;
  // The declared size may lie: count what really comes out, inflating
  // straight into the result.
  std::size_t size = 0;
  // The buffer starts at the declared size plus one byte, so a part that matches its size ends
  // with a read of 0 without the buffer growing. With no declared size it starts at 64 KiB. It
  // never starts above the limit.
  out.resize(std::min<std::size_t>(limit, (stat.valid & ZIP_STAT_SIZE) ? stat.size + 1 : 65536));
  Status status = Status::Ok;
  for (;;) {
    if (size == out.size()) {
      // A full buffer at the limit gets a one-byte probe. A read of 0 means the part fit exactly,
      // a byte means TooLarge, and an error means Broken.
      if (size >= limit) {
        char more = 0;
        zip_int64_t n = zip_fread(file, &more, 1);
        if (n != 0) status = n < 0 ? Status::Broken : Status::TooLarge;
        break;
      }
      // Otherwise the buffer doubles, growing to at least 64 KiB and at most to the limit.
      out.resize(std::min(limit, std::max<std::size_t>(size * 2, 65536)));
    }
    zip_int64_t n = zip_fread(file, out.data() + size, out.size() - size);
    if (n < 0) {
      status = Status::Broken;
      break;
    }
    if (n == 0) break;
    size += static_cast<std::size_t>(n);
  }
  out.resize(size);
  zip_fclose(file);
  // Bytes of a part that ended Broken or TooLarge still count toward the total.
  totalRead_ += out.size();
  if (status != Status::Ok) out.clear();
  return status;
}

std::vector<std::string> ZipParts::Names() const {
  std::vector<std::string> names;
  const zip_int64_t count = zip_get_num_entries(archive_, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    if (const char* name = zip_get_name(archive_, static_cast<zip_uint64_t>(i), 0))
      names.emplace_back(name);
  }
  return names;
}

// The target is joined to the directory of `from`. Empty and "." segments are then dropped, and
// ".." removes the segment before it. A ".." above the root is ignored, so "../../a.xml" from
// "xl/workbook.xml" gives "a.xml".
std::string ResolvePartName(std::string_view from, std::string_view target) {
  std::string path;
  if (!target.empty() && target.front() == '/') {
    path = std::string(target.substr(1));
  } else {
    size_t slash = from.rfind('/');
    path =
        (slash == std::string_view::npos ? std::string() : std::string(from.substr(0, slash + 1))) +
        std::string(target);
  }
  std::vector<std::string> parts;
  size_t start = 0;
  // Using <= lets the text after the last slash, or the whole path when there is no slash, be
  // processed as a segment too.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string piece = path.substr(start, end - start);
    if (piece == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!piece.empty() && piece != ".") {
      parts.push_back(piece);
    }
    start = end + 1;
  }
  std::string result;
  for (const std::string& piece : parts) {
    if (!result.empty()) result += '/';
    result += piece;
  }
  return result;
}

}  // namespace valmor::sheet
