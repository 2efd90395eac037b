#pragma once
// The Rich Text document being written: a sequence of pieces, each either a
// line (followed by CR LF) or a fragment (no line end), collected in memory
// as Windows-1252 bytes. Pieces are markup (see rtf_text.h): whatever comes
// from users or files is escaped with RtfEscape before it is placed in one.
//
// A long document may go to a sink as it is written (StreamTo): it is then
// handed on in chunks of a fixed size and never held whole, so that its
// memory stays in the processor's caches and is not taken anew from the
// system for every printout.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "foundation/bilingual.h"

namespace valmor {

// Takes the bytes of a streamed document, in order, chunk by chunk.
class RtfSink {
 public:
  virtual ~RtfSink() = default;
  // The next bytes of the document; false when they cannot be kept (the
  // document is then incomplete, and Finish reports it).
  virtual bool Take(std::string_view bytes) = 0;
};

// A sink keeping the whole document in one string.
class RtfStringSink : public RtfSink {
 public:
  bool Take(std::string_view bytes) override {
    bytes_.append(bytes);
    return true;
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

class RtfOutput {
 public:
  static constexpr std::size_t kChunkBytes = 64 * 1024;

  // From here on the document goes to `sink` in chunks of about
  // kChunkBytes as it is written (what was written before goes with the
  // first chunk); Bytes() then holds only what has not gone yet. The sink
  // must outlive the writing; Finish hands on the rest.
  void StreamTo(RtfSink& sink) {
    sink_ = &sink;
    if (bytes_.capacity() < 2 * kChunkBytes) bytes_.reserve(2 * kChunkBytes);
    Spill();
  }
  // Hands what is left to the sink. False when the sink refused any chunk.
  // Without a sink: true, the document stays in Bytes().
  bool Finish() {
    if (sink_ != nullptr) HandOn();
    return sinkOk_;
  }

  // `markup` followed by CR LF.
  void Line(std::string_view markup) {
    Put(markup);
    EndLine();
  }
  // `markup` without line end. Markup is mostly ASCII, which is its own
  // Windows-1252 bytes: it goes over without conversion.
  void Fragment(std::string_view markup) {
    Put(markup);
    Spill();
  }
  // `text` from users or files, escaped (RtfEscape), without line end.
  void Text(std::string_view text);
  // CR LF.
  void EndLine() {
    bytes_ += "\r\n";
    Spill();
  }
  // What `piece` holds, a part written on its own: made once, placed often.
  void Append(const RtfOutput& piece) {
    bytes_ += piece.bytes_;
    Spill();
  }

  // Room for `bytes` in all, so that a long document is not moved as it
  // grows. The room of a long document is asked for in large pages where
  // the system offers them: its memory is then taken in a few hundred steps
  // instead of one step per four kilobytes.
  void Reserve(std::size_t bytes);

  // The document so far, as it goes to the file (when streamed: what has
  // not gone to the sink yet).
  const std::string& Bytes() const { return bytes_; }

 private:
  // Markup without the check for a full chunk.
  void Put(std::string_view markup) {
    if (IsAscii(markup)) {
      bytes_.append(markup.data(), markup.size());
    } else {
      AppendConverted(markup);
    }
  }
  void Spill() {
    if (sink_ != nullptr && bytes_.size() >= kChunkBytes) HandOn();
  }
  void HandOn();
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
  RtfSink* sink_ = nullptr;
  bool sinkOk_ = true;
};

// Writes the document to `path` (atomically: a reader sees the old or the new
// file, never half of it). False when the file cannot be written; `error`
// then holds the message to show, in both languages, which names the usual
// cause: the previous document still open in the word processor.
bool SaveRtfDocument(const RtfOutput& document, const std::filesystem::path& path,
                     TextPair* error = nullptr);
// That message: "Fehler beim Öffnen der Datei. (Vielleicht im
// Textbearbeitungsprogramm geöffnet)" and its Italian.
TextPair FileOpeningError();

}  // namespace valmor
