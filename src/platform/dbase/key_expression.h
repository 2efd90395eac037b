#pragma once
// Index keys and filters. A key expression concatenates character fields
// ("CODICE+VARIANTE", optionally "ALIAS->FIELD", blanks around "+" allowed);
// the key is the fields' bytes one after the other. The only filter is
// ".NOT. DELETED()" (or "!DELETED()"), which keeps records marked deleted
// out of the index; an empty filter keeps every record.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbase/dbf_header.h"

namespace valmor::dbase {

struct KeyExpression {
  std::string text;                // as given
  std::vector<const FieldDef*> parts;
  int length = 0;                  // sum of the parts' lengths

  // Writes the key of `record` (a whole record buffer) into `out`.
  void MakeKey(const char* record, char* out) const;
};

// Parses `text` against the fields of a table; on failure sets `error`.
std::optional<KeyExpression> ParseKeyExpression(std::string_view text,
                                                const std::vector<FieldDef>& fields,
                                                std::string& error);

// True for ".NOT. DELETED()" and its spellings, false for an empty filter;
// nothing (and `error`) for any other filter.
std::optional<bool> ParseFilterExcludesDeleted(std::string_view filter, std::string& error);

}  // namespace valmor::dbase
