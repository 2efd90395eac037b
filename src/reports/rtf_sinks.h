#pragma once
// Where a streamed document goes (see RtfOutput::StreamTo): a file that is
// put in place only once the whole document is written, or an output
// stream such as standard output.
#include <filesystem>
#include <ostream>
#include <string_view>

#include "platform/files/file_ops.h"
#include "reports/rtf_output.h"

namespace valmor {

// The document goes to a temporary file beside `path`; Commit puts it in
// place. Without a Commit (a failed printout) the target stays as it was.
class RtfFileSink : public RtfSink {
 public:
  explicit RtfFileSink(const std::filesystem::path& path) : writer_(path) {}
  bool Take(std::string_view bytes) override { return writer_.Write(bytes); }
  bool Commit() { return writer_.Commit(); }

 private:
  files::AtomicFileWriter writer_;
};

// The document goes to `out` as it is written.
class RtfStreamSink : public RtfSink {
 public:
  explicit RtfStreamSink(std::ostream& out) : out_(out) {}
  bool Take(std::string_view bytes) override {
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return out_.good();
  }

 private:
  std::ostream& out_;
};

}  // namespace valmor
