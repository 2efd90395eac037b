#pragma once
// Names the exports suggest for their workbooks.
#include <string>
#include <string_view>

namespace valmor::interchange {

// `name` with its extension (the part after the last point of its last path
// element) replaced by ".xlsx", or ".xlsx" appended when it has none.
std::string WithWorkbookExtension(std::string_view name);

// "<project code>_<tab caption><suffix>" with characters a file name cannot
// hold (/ \ : * ? " < > |) replaced by "_"; e.g. ("B12", "Variante 1",
// "_leist.xlsx") gives "B12_Variante 1_leist.xlsx".
std::string ProjectWorkbookName(std::string_view projectCode, std::string_view caption,
                                std::string_view suffix);

}  // namespace valmor::interchange
