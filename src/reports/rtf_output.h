#pragma once
// The Rich Text document being written: a sequence of pieces, each either a
// line (followed by CR LF) or a fragment (no line end), collected in memory
// as Windows-1252 bytes. Pieces are markup (see rtf_text.h): whatever comes
// from users or files is escaped with RtfEscape before it is placed in one.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "foundation/bilingual.h"

namespace valmor {

class RtfOutput {
 public:
  // `markup` followed by CR LF.
  void Line(std::string_view markup) {
    Fragment(markup);
    EndLine();
  }
  // `markup` without line end. Markup is mostly ASCII, which is its own
  // Windows-1252 bytes: it goes over without conversion.
  void Fragment(std::string_view markup) {
    if (IsAscii(markup)) {
      bytes_.append(markup.data(), markup.size());
    } else {
      AppendConverted(markup);
    }
  }
  // `text` from users or files, escaped (RtfEscape), without line end.
  void Text(std::string_view text);
  // CR LF.
  void EndLine() { bytes_ += "\r\n"; }
  // What `piece` holds, a part written on its own: made once, placed often.
  void Append(const RtfOutput& piece) { bytes_ += piece.bytes_; }

  // Room for `bytes` in all, so that a long document is not moved as it grows.
  void Reserve(std::size_t bytes) { bytes_.reserve(bytes); }

  // The document so far, as it goes to the file.
  const std::string& Bytes() const { return bytes_; }

 private:
  // Eight bytes at a time: the paragraph formats are long.
  static bool IsAscii(std::string_view text) {
    std::size_t i = 0;
    for (std::uint64_t word = 0; i + sizeof word <= text.size(); i += sizeof word) {
      std::memcpy(&word, text.data() + i, sizeof word);
      if ((word & 0x8080808080808080ULL) != 0) return false;
    }
    for (; i < text.size(); ++i) {
      if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
    }
    return true;
  }
  void AppendConverted(std::string_view markup);
  std::string bytes_;
};

// Writes the document to `path` (atomically: a reader sees the old or the new
// file, never half of it). False when the file cannot be written; `error`
// then holds the message to show, in both languages, which names the usual
// cause: the previous document still open in the word processor.
bool SaveRtfDocument(const RtfOutput& document, const std::filesystem::path& path,
                     TextPair* error = nullptr);

}  // namespace valmor
