/*
 * Turns the font and colour XML of an ".xlsx" part into the sheet's Color and Font values.
 * Whatever is absent or unreadable falls back to kAutomatic, an empty name, a size of 0 or a
 * cleared flag.
 */
#include "platform/sheet/xml_font.h"

#include <cstdlib>
#include <cstring>

namespace valmor::sheet {

Color ColorOfXml(const pugi::xml_node& color) {
  const char* rgb = color.attribute("rgb").value();
  // With no node, or fewer than six characters in rgb, the colour counts as automatic.
  if (!color || std::strlen(rgb) < 6) return kAutomatic;
  char* end = nullptr;
  unsigned long value = std::strtoul(rgb, &end, 16);
  // Any character that strtoul left unread rejects the whole value.
  if (!end || *end) return kAutomatic;
  // The alpha byte is dropped: "FF00FF00" parses to 0xFF00FF00, and masking it gives 0x00FF00.
  return static_cast<Color>(value & 0xFFFFFFu);
}

namespace {
// <b/>, <b val="1"/> and <b val="true"/> are on; val="0" or "false" off.
bool Flag(const pugi::xml_node& parent, const char* name) {
  pugi::xml_node node = parent.child(name);
  if (!node) return false;
  pugi::xml_attribute val = node.attribute("val");
  if (!val) return true;
  std::string_view v = val.value();
  // "none" covers <u val="none"/>, which switches the underline off.
  return !(v == "0" || v == "false" || v == "none");
}
}  // namespace

Font FontOfXml(const pugi::xml_node& font) {
  Font f;
  f.name = font.child("name").attribute("val").value();
  if (f.name.empty()) f.name = font.child("rFont").attribute("val").value();
  f.size = font.child("sz").attribute("val").as_double(0);
  // A missing size gives 0 through as_double's default. Sizes outside (0, 1000) also become 0, and
  // so does NaN, because it fails both comparisons.
  if (!(f.size > 0 && f.size < 1000)) f.size = 0;
  f.bold = Flag(font, "b");
  f.italic = Flag(font, "i");
  f.underline = Flag(font, "u");
  f.color = ColorOfXml(font.child("color"));
  return f;
}

}  // namespace valmor::sheet
