#include "reports/rtf_output.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "platform/codepage/code_pages.h"
#include "platform/files/file_ops.h"
#include "reports/rtf_text.h"

namespace valmor {
namespace {

// Room of at least this size is asked for in large pages.
constexpr std::size_t kLargePageRoom = std::size_t{8} << 20;

// Asks the system to back the whole 2 MB pages within [data, data + size)
// with large pages; a hint, which it may decline.
void AskForLargePages(char* data, std::size_t size) {
#if defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (start + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t end = (start + size) & ~(kLargePage - 1);
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
  (void)data;
  (void)size;
#endif
}

}  // namespace

void RtfOutput::AppendConverted(std::string_view markup) {
  codepage::AppendUtf8AsAnsi(bytes_, markup);
}

void RtfOutput::Reserve(std::size_t bytes) {
  bytes_.reserve(bytes);
  if (bytes_.capacity() >= kLargePageRoom) AskForLargePages(bytes_.data(), bytes_.capacity());
}

void RtfOutput::Text(std::string_view text) {
  AppendRtfText(bytes_, text);
  Spill();
}

void RtfOutput::HandOn() {
  if (!bytes_.empty() && !sink_->Take(bytes_)) sinkOk_ = false;
  bytes_.clear();
}

bool SaveRtfDocument(const RtfOutput& document, const std::filesystem::path& path,
                     TextPair* error) {
  if (files::WriteFileAtomically(path, document.Bytes())) return true;
  if (error) *error = FileOpeningError();
  return false;
}

TextPair FileOpeningError() {
  return {"Fehler beim Öffnen der Datei. (Vielleicht im Textbearbeitungsprogramm geöffnet)",
          "Errore nell'apertura del file. (Forse è già aperto nell'editore)"};
}

}  // namespace valmor
