#pragma once
// The Rich Text document being written: a sequence of pieces, each either a
// line (followed by CR LF) or a fragment (no line end), collected in memory
// as Windows-1252 bytes. Pieces are markup (see rtf_text.h): whatever comes
// from users or files is escaped with RtfEscape before it is placed in one.
#include <filesystem>
#include <string>
#include <string_view>

#include "foundation/bilingual.h"

namespace valmor {

class RtfOutput {
 public:
  // `markup` followed by CR LF.
  void Line(std::string_view markup);
  // `markup` without line end.
  void Fragment(std::string_view markup);
  // `text` from users or files, escaped (RtfEscape), without line end.
  void Text(std::string_view text);
  // CR LF.
  void EndLine() { bytes_ += "\r\n"; }

  // The document so far, as it goes to the file.
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Writes the document to `path` (atomically: a reader sees the old or the new
// file, never half of it). False when the file cannot be written; `error`
// then holds the message to show, in both languages, which names the usual
// cause: the previous document still open in the word processor.
bool SaveRtfDocument(const RtfOutput& document, const std::filesystem::path& path,
                     TextPair* error = nullptr);

}  // namespace valmor
