#pragma once
// The plain-text exchange file of a variant's positions: Windows ANSI, lines
// ended by CR LF, a sequence of blocks
//   #a@?$                start marker
//   01.02.03.04a         code in display form
//   1234,50              unit price in euro, two decimals, decimal comma
//   ...                  the measurement lines, one per line
//   #z@?$                end marker
// each followed by an empty line. Lines outside a block are ignored.
//
// Texts here are UTF-8; the writer and the reader convert to and from the
// file's code page.
#include <string>
#include <string_view>
#include <vector>

namespace valmor::interchange {

inline constexpr std::string_view kBlockStart = "#a@?$";
inline constexpr std::string_view kBlockEnd = "#z@?$";
// Measurement lines longer than this are reported when read back.
inline constexpr size_t kMaxExchangeLine = 64;

// One block as written: the code in display form, the price in euro.
void AppendVariantBlock(std::string& file, std::string_view displayCode, double euroPrice,
                        const std::vector<std::string>& lines);

// One block as read. Line numbers count from 1, every line of the file.
struct TVariantBlock {
  std::string code;       // as written, UTF-8
  int codeLine = 0;       // line number of the code
  std::string priceText;  // as written
  std::vector<std::string> lines;
  // A measurement line longer than kMaxExchangeLine: its line number (the
  // block holds the lines before it, the rest of the block is skipped).
  int tooLongLine = 0;
};

// What TVariantTextReader::Next found.
enum class TVariantRead {
  kBlock,         // a block (possibly cut short by a too long line)
  kEnd,           // the end of the file, before a start marker or a code
  kMissingPrice,  // the file ends after a code: `MissingPriceLine` says where
};

// Reads the blocks of a file's bytes one after the other.
class TVariantTextReader {
 public:
  explicit TVariantTextReader(std::string_view bytes) : bytes_(bytes) {}
  TVariantRead Next(TVariantBlock& block);
  // The line number where the price of the last block was expected.
  int MissingPriceLine() const { return missingPriceLine_; }

 private:
  // The next line without its line end; false at the end of the file.
  bool ReadLine(std::string_view& line);

  std::string_view bytes_;
  size_t at_ = 0;
  int lineNumber_ = 0;
  int missingPriceLine_ = 0;
};

}  // namespace valmor::interchange
