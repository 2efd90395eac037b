/*
 * Turns a key expression into a list of the table's character fields and builds a key by copying
 * those fields' bytes from a record in order. Parsing first strips blanks and tabs and upper-cases
 * the text, so names match the upper-case field names. The filter parser accepts only the
 * spellings of the not-deleted filter.
 */
#include "platform/dbase/key_expression.h"

#include <cctype>
#include <cstring>

namespace valmor::dbase {

namespace {
std::string Normalized(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' || c == '\t') continue;
    out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return out;
}
}  // namespace

void KeyExpression::MakeKey(const char* record, char* out) const {
  for (const FieldDef* f : parts) {
    std::memcpy(out, record + f->offset, static_cast<size_t>(f->length));
    out += f->length;
  }
}

std::optional<KeyExpression> ParseKeyExpression(std::string_view text,
                                                const std::vector<FieldDef>& fields,
                                                std::string& error) {
  KeyExpression key;
  key.text = std::string(text);
  const std::string all = Normalized(text);
  if (all.empty()) {
    error = "empty key expression";
    return std::nullopt;
  }
  size_t start = 0;
  // The loop splits on '+'. With `start <= size` and the break after the last piece, an empty
  // piece (as in "A+") still reaches the lookup and fails as a field the table lacks.
  while (start <= all.size()) {
    size_t plus = all.find('+', start);
    if (plus == std::string::npos) plus = all.size();
    std::string name = all.substr(start, plus - start);
    // Only the text after the first "->" is kept, so the alias is ignored: "X->CODICE" looks up
    // CODICE.
    if (const size_t arrow = name.find("->"); arrow != std::string::npos) name = name.substr(arrow + 2);
    const FieldDef* found = nullptr;
    for (const auto& f : fields)
      if (f.name == name) found = &f;
    if (found == nullptr) {
      error = "key expression '" + key.text + "' names '" + name + "', which the table lacks";
      return std::nullopt;
    }
    if (found->type != 'C') {
      error = "key expression '" + key.text + "': field '" + name +
              "' is not a character field; only character fields can form keys";
      return std::nullopt;
    }
    key.parts.push_back(found);
    key.length += found->length;
    start = plus + 1;
    if (plus == all.size()) break;
  }
  // For example, fields of 200 and 60 bytes sum to 260, so the expression is refused.
  if (key.length > 250) {
    error = "key expression '" + key.text + "' gives keys longer than 250 bytes";
    return std::nullopt;
  }
  return key;
}

std::optional<bool> ParseFilterExcludesDeleted(std::string_view filter, std::string& error) {
  const std::string f = Normalized(filter);
  if (f.empty()) return false;
  if (f == ".NOT.DELETED()" || f == "!DELETED()" || f == ".NOT.DELETED()") return true;
  error = "unsupported index filter '" + std::string(filter) + "'";
  return std::nullopt;
}

}  // namespace valmor::dbase
