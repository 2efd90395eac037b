// The variant exchange file comes from other projects, other machines or a
// text editor: the reader takes any bytes, ends, and counts its lines in
// order; a block it read, written again, reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "interchange/variant_text.h"
#include "platform/codepage/code_pages.h"

namespace {

using valmor::interchange::TVariantBlock;
using valmor::interchange::TVariantRead;
using valmor::interchange::TVariantTextReader;

// Whether a text survives the trip to the file's code page and back, and
// stays one line that is no marker.
bool Writable(const std::string& utf8) {
  const std::string ansi = valmor::codepage::Utf8ToAnsi(utf8);
  return valmor::codepage::AnsiToUtf8(ansi) == utf8 && ansi.find('\n') == std::string::npos &&
         (ansi.empty() || ansi.back() != '\r') && ansi != valmor::interchange::kBlockEnd &&
         ansi.size() <= valmor::interchange::kMaxExchangeLine;
}

void CheckWrittenAgain(const TVariantBlock& block) {
  if (!Writable(block.code)) return;
  for (const std::string& line : block.lines) {
    if (!Writable(line)) return;
  }
  std::string file;
  valmor::interchange::AppendVariantBlock(file, block.code, 1.5, block.lines);
  TVariantTextReader reader(file);
  TVariantBlock again;
  if (reader.Next(again) != TVariantRead::kBlock) std::abort();
  if (again.code != block.code || again.lines != block.lines || again.priceText != "1,50") {
    std::abort();
  }
  if (reader.Next(again) != TVariantRead::kEnd) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TVariantTextReader reader(bytes);
  TVariantBlock block;
  int lastLine = 0;
  for (std::size_t blocks = 0;; ++blocks) {
    // Every block takes at least three lines of the file.
    if (blocks > size / 3 + 1) std::abort();
    const TVariantRead read = reader.Next(block);
    if (read == TVariantRead::kEnd) break;
    if (read == TVariantRead::kMissingPrice) {
      if (reader.MissingPriceLine() <= lastLine) std::abort();
      break;
    }
    if (block.codeLine <= lastLine) std::abort();
    if (block.tooLongLine != 0 && block.tooLongLine <= block.codeLine + 1) std::abort();
    lastLine = block.tooLongLine != 0 ? block.tooLongLine : block.codeLine + 1;
    CheckWrittenAgain(block);
  }
  return 0;
}
