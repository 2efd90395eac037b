/*
 * Walks the template once, copying each byte and replacing each "#" code by value markup from
 * TemplateValues, converted by RtfBytes. A code that cannot be filled is copied back unchanged and
 * recorded as a fault with its line. TemplateFaultMessage turns a recorded fault into the text
 * shown to the user.
 */
#include "reports/template_filler.h"

#include "platform/codepage/code_pages.h"
#include "reports/rtf_text.h"

namespace valmor {
namespace {

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The three characters as an integer: an optional sign, then digits only.
std::optional<int> ReadInteger(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  // Callers pass exactly three characters, so text[0] exists. "-12" reads as -12, while "+-5" is
  // no integer.
  if (text[0] == '+' || text[0] == '-') {
    negative = text[0] == '-';
    i = 1;
  }
  if (i == text.size()) return std::nullopt;
  int value = 0;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

}  // namespace

FilledTemplate FillTemplateBytes(std::string_view in, const TemplateValues& values) {
  FilledTemplate result;
  std::string& out = result.bytes;
  out.reserve(in.size() + in.size() / 4);
  int line = 1;
  std::size_t pos = 0;
  // Records the fault at the current line and copies "#" and its characters back, so the template
  // text stands unchanged in the output.
  const auto fault = [&](TemplateFaultKind kind, std::string_view code) {
    result.faults.push_back({kind, line, std::string(code)});
    out += '#';
    out += code;
  };
  while (pos < in.size()) {
    const char c = in[pos++];
    if (c != '#') {
      // A "\r\n" pair counts as one line: its "\r" is not counted, the "\n" is.
      if (c == '\n' || (c == '\r' && (pos == in.size() || in[pos] != '\n'))) ++line;
      out += c;
      continue;
    }
    // Up to three characters of the same line.
    std::size_t n = 0;
    while (n < 3 && pos + n < in.size() && !IsLineEnd(in[pos + n])) ++n;
    const std::string_view code = in.substr(pos, n);
    // This is tested before the length, so a history code needs only two characters: "#A5" at the
    // end of a line still fills.
    if (n >= 2 && (code[0] == 'A' || code[0] == 'B' || code[0] == 'C') && code[1] >= '1' &&
        code[1] <= '9') {
      out += RtfBytes(values.HistoryValue(code[0], code[1] - '0'));
      // The third character was read with the code: copied as it stands,
      // never the start of a further code.
      if (n == 3) out += code[2];
      pos += n;
      continue;
    }
    // The characters are consumed before any fault, so those of a faulty code are never scanned
    // again.
    pos += n;
    // The line end that cut the code is not consumed here. It is copied and counted on the next
    // pass, after the fault has taken the current line.
    if (n < 3) {
      fault(TemplateFaultKind::kIncomplete, code);
      continue;
    }
    // Only the third character chooses this branch: "1#2" and "AB1" become incorrect identifiers,
    // while "12a" is unrecognised.
    if (IsDigit(code[2])) {
      const std::optional<int> number = ReadInteger(code);
      if (!number) {
        fault(TemplateFaultKind::kIncorrectIdentifier, code);
      } else if (std::optional<std::string> value = values.CodeValue(*number)) {
        out += RtfBytes(*value);
      } else {
        fault(TemplateFaultKind::kUnknownCode, code);
      }
      continue;
    }
    fault(TemplateFaultKind::kUnrecognised, code);
  }
  return result;
}

std::string TemplateFaultMessage(const TemplateFault& fault, Language language) {
  // The code holds the template's ANSI bytes, converted here for the UTF-8 message.
  const std::string code = codepage::AnsiToUtf8(fault.code);
  switch (fault.kind) {
    case TemplateFaultKind::kIncorrectIdentifier:
      return "Il modello contiene un identificativo (" + code +
             ") scorretto. Controllare il documento prodotto";
    case TemplateFaultKind::kUnknownCode:
      return "Il modello contiene il codice #" + code + " non riconosciuto.";
    case TemplateFaultKind::kUnrecognised:
      return PickText(
          "Ein Kode wurde nicht erkannt, kontrollieren Sie das Dokument und schreiben Sie den "
          "nicht ausgefüllten Kode neu",
          "Un codice appare scorretto, controlli il documento e riscriva il codice non "
          "riempito correttamente",
          language);
    case TemplateFaultKind::kIncomplete:
      return PickText("Ein Kode ist am Zeilenende unvollständig: #" + code,
                      "Un codice è incompleto a fine riga: #" + code, language);
  }
  // Reached only for a value outside the enumeration.
  return {};
}

}  // namespace valmor
