#pragma once
// Fonts and colours as the XML parts of an ".xlsx" file write them.
#include <pugixml.hpp>

#include "platform/sheet/cell_style.h"

namespace valmor::sheet {

// <color rgb="FFRRGGBB"/>: the colour; other colour kinds give kAutomatic.
Color ColorOfXml(const pugi::xml_node& color);
// A <font> or a rich text run's <rPr>.
Font FontOfXml(const pugi::xml_node& font);

}  // namespace valmor::sheet
