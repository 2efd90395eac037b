#pragma once
// The code structure active in the running program and the print option
// that leaves trailing zero levels out of printed codes. Opening a project or
// a stand-alone text archive sets its structure with SetKeyFormat; every
// other routine here works on the active structure (see code_structure.h
// for what each form and operation means). Single-threaded by design: only
// the user-interface thread reads and writes this state.
#include <string>
#include <string_view>
#include <vector>

#include "foundation/code_structure.h"

namespace valmor {

// Parses the descriptor and makes it the active structure. A malformed
// descriptor returns false and leaves the active structure as it was.
bool SetKeyFormat(std::string_view descriptor);
// Back to "no structure" (CodeToStorage then passes codes through).
void ClearKeyFormat();
// The active descriptor; empty while no structure is set.
const std::string& GetKeyFormat();
const CodeStructure& ActiveCodeStructure();

// The print option "Nullen am Ende der Kodes nicht drucken"; off at start.
bool SuppressTrailingZeros();
void SetSuppressTrailingZeros(bool on);

int LevelCount();
std::vector<std::string> SplitCode(std::string_view code);
std::string CodeToDisplay(std::string_view code);
// Display form, without trailing empty levels while SuppressTrailingZeros.
std::string CodeToPrint(std::string_view code);
std::string CodeToStorage(std::string_view code);
std::string CodeToKey(std::string_view code, int fieldLength);
std::string TruncateCode(std::string_view code, int n, CodeForm form);
int LevelsWidth(int n, bool withSeparators);
std::string DisplayPrefix(std::string_view code, int n);
std::string StoragePrefix(std::string_view code, int n);
std::string ZeroFill(int n);
std::string CodeWithoutSuffix(std::string_view code, CodeForm form);
std::string FirstSuffixCode(std::string_view code);
bool IsHeadingCode(std::string_view code);
int DeepestLevel(std::string_view code);
bool IsValidCode(std::string_view code);

// The same conversions writing into `out` (replacing its content, reusing
// its buffer; `code` must not view `out`): what loops over many codes use
// to convert without building a new string per code.
void CodeToDisplayInto(std::string& out, std::string_view code);
void CodeToStorageInto(std::string& out, std::string_view code);
void TruncateCodeInto(std::string& out, std::string_view code, int n, CodeForm form);
void StoragePrefixInto(std::string& out, std::string_view code, int n);
void CodeWithoutSuffixInto(std::string& out, std::string_view code, CodeForm form);

}  // namespace valmor
