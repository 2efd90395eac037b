#pragma once
// Filling a document template: a text (normally Rich Text) copied byte for
// byte, in which "#" followed by three characters of the same line is a code
// standing for a value of the open project.
//
// - "#" + a letter A, B or C + a digit 1..9: a value of the certificate
//   history; the third character is copied after the value.
// - "#" + three characters that read as an integer: a row of the code table.
// - anything else, an integer without a row, or a "#" with fewer than three
//   characters left on its line: a fault. The text is copied as it stands,
//   the fault is reported with its line, and filling goes on.
//
// Values are UTF-8 markup (text from users already escaped by the value
// source); they become the document's Windows-1252 bytes here. Template bytes
// are never converted.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/bilingual.h"

namespace valmor {

class TemplateValues {
 public:
  virtual ~TemplateValues() = default;
  // The markup of numeric code `code`; nullopt when the table has no such row.
  virtual std::optional<std::string> CodeValue(int code) const = 0;
  // The markup of history letter `letter` ('A', 'B', 'C') for certificate k.
  virtual std::string HistoryValue(char letter, int k) const = 0;
};

enum class TemplateFaultKind {
  kIncorrectIdentifier,  // three characters ending in a digit that are no integer
  kUnknownCode,          // an integer the code table does not hold
  kUnrecognised,         // any other characters after "#"
  kIncomplete,           // fewer than three characters left on the line
};

struct TemplateFault {
  TemplateFaultKind kind;
  int line = 0;      // 1-based line of the "#"
  std::string code;  // the characters after "#" (as in the template)
  bool operator==(const TemplateFault&) const = default;
};

struct FilledTemplate {
  std::string bytes;
  std::vector<TemplateFault> faults;
};

FilledTemplate FillTemplateBytes(std::string_view templateBytes, const TemplateValues& values);

// The message the user sees for a fault. The incorrect-identifier and
// unknown-code messages exist in Italian only; the others follow `language`.
std::string TemplateFaultMessage(const TemplateFault& fault, Language language);

}  // namespace valmor
