/*
 * Keeps the active code structure and the trailing-zero print option as function-local statics,
 * and forwards every free code routine to the matching member of that one CodeStructure. The
 * statics come into being on first use, so callers in other files never meet them uninitialised.
 * SetKeyFormat and ClearKeyFormat replace the object in place. References handed out by
 * ActiveCodeStructure and GetKeyFormat therefore show the new structure afterwards. CodeToPrint is
 * the only forwarder that also reads the print option.
 */
#include "foundation/active_code_structure.h"

namespace valmor {

namespace {
// Default-constructed on first call; it stays without a structure until a SetKeyFormat succeeds.
CodeStructure& Active() {
  static CodeStructure active;
  return active;
}
bool& SuppressFlag() {
  static bool suppress = false;
  return suppress;
}
}  // namespace

bool SetKeyFormat(std::string_view descriptor) {
  auto format = ParseKeyFormat(descriptor);
  // A failed parse returns before the assignment, so the structure active until now is kept.
  if (!format) return false;
  // Assigns into the same object rather than replacing it, so earlier references to it see the new
  // structure.
  Active() = CodeStructure(std::move(*format));
  return true;
}

void ClearKeyFormat() { Active() = CodeStructure(); }
// The reference points into the active structure and changes with the next SetKeyFormat or
// ClearKeyFormat.
const std::string& GetKeyFormat() { return Active().format().descriptor; }
const CodeStructure& ActiveCodeStructure() { return Active(); }

bool SuppressTrailingZeros() { return SuppressFlag(); }
void SetSuppressTrailingZeros(bool on) { SuppressFlag() = on; }

int LevelCount() { return Active().LevelCount(); }
std::vector<std::string> SplitCode(std::string_view code) { return Active().SplitCode(code); }
std::string CodeToDisplay(std::string_view code) { return Active().CodeToDisplay(code); }
std::string CodeToPrint(std::string_view code) {
  // The display, storage and other forms ignore the print option; only this one passes it on.
  return Active().CodeToPrint(code, SuppressFlag());
}
std::string CodeToStorage(std::string_view code) { return Active().CodeToStorage(code); }
std::string CodeToKey(std::string_view code, int fieldLength) {
  return Active().CodeToKey(code, fieldLength);
}
std::string TruncateCode(std::string_view code, int n, CodeForm form) {
  return Active().TruncateCode(code, n, form);
}
int LevelsWidth(int n, bool withSeparators) { return Active().LevelsWidth(n, withSeparators); }
std::string DisplayPrefix(std::string_view code, int n) { return Active().DisplayPrefix(code, n); }
std::string StoragePrefix(std::string_view code, int n) { return Active().StoragePrefix(code, n); }
std::string ZeroFill(int n) { return Active().ZeroFill(n); }
std::string CodeWithoutSuffix(std::string_view code, CodeForm form) {
  return Active().CodeWithoutSuffix(code, form);
}
std::string FirstSuffixCode(std::string_view code) { return Active().FirstSuffixCode(code); }
bool IsHeadingCode(std::string_view code) { return Active().IsHeadingCode(code); }
int DeepestLevel(std::string_view code) { return Active().DeepestLevel(code); }
bool IsValidCode(std::string_view code) { return Active().IsValidCode(code); }

void CodeToDisplayInto(std::string& out, std::string_view code) {
  Active().CodeToDisplayInto(out, code);
}
void CodeToStorageInto(std::string& out, std::string_view code) {
  Active().CodeToStorageInto(out, code);
}
void TruncateCodeInto(std::string& out, std::string_view code, int n, CodeForm form) {
  Active().TruncateCodeInto(out, code, n, form);
}
void StoragePrefixInto(std::string& out, std::string_view code, int n) {
  Active().StoragePrefixInto(out, code, n);
}
void CodeWithoutSuffixInto(std::string& out, std::string_view code, CodeForm form) {
  Active().CodeWithoutSuffixInto(out, code, form);
}

}  // namespace valmor
