// Tagged text files come from other programs and other people: the reader
// must take any bytes, never loop, and give valid UTF-8 texts, valid codes
// of the file's code structure, and problems with line numbers within the
// file.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "foundation/code_structure.h"
#include "foundation/key_format.h"
#include "platform/codepage/code_pages.h"
#include "texts/tagged_text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace valmor;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  static const CodeStructure structure(*ParseKeyFormat(texts::kTaggedFileKeyFormat));
  const texts::TaggedFile file = texts::ReadTaggedFile(bytes);
  long long lines = 1;
  for (char c : bytes) lines += c == '\n';
  for (const texts::TaggedProblem& problem : file.problems) {
    if (problem.line < 1 || problem.line > lines) std::abort();
  }
  for (const texts::TaggedEntry& entry : file.entries) {
    if (!structure.IsValidCode(entry.code)) std::abort();
    for (const auto* text :
         {&entry.german, &entry.italian, &entry.unitGerman, &entry.unitItalian}) {
      if (!codepage::IsValidUtf8(*text)) std::abort();
    }
    if (entry.endOffset > file.size) std::abort();
  }
  return 0;
}
