// Fuzz target: key format descriptors and codes as project descriptions,
// archive headers and import files supply them. The first line is the
// descriptor, every further line a code run through every operation.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "foundation/code_structure.h"
#include "foundation/key_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t feed = input.find('\n');
  const auto format = valmor::ParseKeyFormat(input.substr(0, feed));
  const valmor::CodeStructure structure =
      format ? valmor::CodeStructure(*format) : valmor::CodeStructure();
  input.remove_prefix(feed == std::string_view::npos ? input.size() : feed + 1);
  while (!input.empty()) {
    const size_t end = input.find('\n');
    const std::string_view code = input.substr(0, end);
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    const bool valid = structure.IsValidCode(code);
    const std::string storage = structure.CodeToStorage(code);
    const std::string display = structure.CodeToDisplay(code);
    // A valid code keeps its storage form through its display form, and so
    // does that storage form itself (storage -> display -> storage).
    if (valid && structure.CodeToStorage(display) != storage) __builtin_trap();
    if (valid && structure.CodeToStorage(structure.CodeToDisplay(storage)) != storage) {
      __builtin_trap();
    }
    structure.SplitCode(code);
    structure.CodeToPrint(code, true);
    structure.CodeToKey(code, 20);
    for (int n = -1; n <= valmor::kMaxCodeLevels + 1; ++n) {
      structure.TruncateCode(code, n, valmor::CodeForm::kDisplay);
      structure.DisplayPrefix(code, n);
      structure.StoragePrefix(code, n);
      structure.ZeroFill(n);
      structure.LevelsWidth(n, true);
    }
    structure.CodeWithoutSuffix(code, valmor::CodeForm::kStorage);
    structure.FirstSuffixCode(code);
    structure.IsHeadingCode(code);
    structure.DeepestLevel(code);
  }
  return 0;
}
