#pragma once
// Measurement texts of older tables hold characters that reading turns into
// something else: 0xF2 and 0xF3 read as ">=" and "<=", 0xED as "ø" (what
// was "Ø" as well). Writing a line back would store ">=" as two bytes, and
// a line whose 66 bytes grew by such a character would lose its last one.
// KeptLineBytes remembers the lines of the text a record holds, by the
// form a read gives them, so that every line written back unchanged keeps
// the bytes it had; changed and new lines are converted as usual
// (Utf8ToOemText).
#include <string>
#include <string_view>
#include <unordered_map>

namespace valmor::store {

class KeptLineBytes {
 public:
  KeptLineBytes() = default;
  // `stored`: the text as the record holds it (OEM bytes, lines separated
  // by LF, formula lines with their value behind column 66).
  explicit KeptLineBytes(std::string_view stored);

  // The bytes of a line to write (UTF-8, as a read gives it), without the
  // value a formula line gets behind it.
  std::string Encode(std::string_view line) const;

 private:
  std::unordered_map<std::string, std::string> bytesByLine_;
};

}  // namespace valmor::store
