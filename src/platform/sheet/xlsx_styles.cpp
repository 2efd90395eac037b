/*
 * Turns the styles XML of a workbook file into styles of the workbook model. ReadStylesPart parses
 * the text once and first collects, each in file order, the custom number format codes by id, the
 * fonts, the solid fill colours and the border nodes. It then walks the cell format list and
 * builds one CellStyle per entry, picking from those tables by index, and adds that style to the
 * workbook. Both result vectors are indexed by the entry's position in that list, so one index
 * from a cell gives its workbook style and whether its value is a date.
 */
#include "platform/sheet/xlsx_styles.h"

#include <pugixml.hpp>

#include <string>
#include <unordered_map>

#include "platform/sheet/number_formats.h"
#include "platform/sheet/xml_font.h"

namespace valmor::sheet {

namespace {

// An absent edge node gives an empty value and so None; any style not named here, such as "dashed"
// or "hair", reads as Thin.
BorderLine LineOf(const pugi::xml_node& edge) {
  std::string_view style = edge.attribute("style").value();
  if (style.empty() || style == "none") return BorderLine::None;
  if (style == "double") return BorderLine::Double;
  if (style == "medium" || style == "mediumDashed" || style == "mediumDashDot") {
    return BorderLine::Medium;
  }
  if (style == "thick") return BorderLine::Thick;
  return BorderLine::Thin;
}

HorizontalAlign HorizontalOf(std::string_view v) {
  if (v == "left") return HorizontalAlign::Left;
  if (v == "center" || v == "centerContinuous") return HorizontalAlign::Center;
  if (v == "right") return HorizontalAlign::Right;
  if (v == "justify" || v == "distributed") return HorizontalAlign::Justify;
  return HorizontalAlign::General;
}

// An empty or unknown value reads as Bottom, which is also the model's default.
VerticalAlign VerticalOf(std::string_view v) {
  if (v == "top") return VerticalAlign::Top;
  if (v == "center" || v == "distributed" || v == "justify") return VerticalAlign::Center;
  return VerticalAlign::Bottom;
}

// Only "1" or "true" count; an absent attribute has an empty value and so reads as false.
bool On(const pugi::xml_attribute& a) {
  std::string_view v = a.value();
  return v == "1" || v == "true";
}

}  // namespace

bool ReadStylesPart(std::string_view xml, Workbook& workbook, ReadStyles& styles) {
  // Cleared first, so a failed parse leaves no entries from an earlier call.
  styles = {};
  pugi::xml_document doc;
  if (!doc.load_buffer(xml.data(), xml.size(), pugi::parse_default)) return false;
  // Without this root, pugixml hands out empty nodes, every loop below finds nothing and the call
  // returns true with no styles.
  pugi::xml_node root = doc.child("styleSheet");

  std::unordered_map<int, std::string> codes;
  for (pugi::xml_node f : root.child("numFmts").children("numFmt")) {
    // A numFmt without an id is kept under -1; a repeated id keeps the last code.
    codes[f.attribute("numFmtId").as_int(-1)] = f.attribute("formatCode").value();
  }
  std::vector<Font> fonts;
  for (pugi::xml_node f : root.child("fonts").children("font")) fonts.push_back(FontOfXml(f));
  std::vector<Color> fills;
  for (pugi::xml_node f : root.child("fills").children("fill")) {
    pugi::xml_node pattern = f.child("patternFill");
    // Only solid fills keep a colour, their foreground one; every other pattern becomes
    // kAutomatic.
    fills.push_back(std::string_view(pattern.attribute("patternType").value()) == "solid"
                        ? ColorOfXml(pattern.child("fgColor"))
                        : kAutomatic);
  }
  std::vector<pugi::xml_node> borders;
  for (pugi::xml_node b : root.child("borders").children("border")) borders.push_back(b);

  for (pugi::xml_node xf : root.child("cellXfs").children("xf")) {
    CellStyle s;
    // A missing numFmtId counts as 0.
    const int numFmt = xf.attribute("numFmtId").as_int(0);
    auto code = codes.find(numFmt);
    s.numberFormat = code != codes.end() ? code->second : BuiltInNumberFormat(numFmt);
    // A custom code decides through IsDateFormat; otherwise ids 14 to 22 and 45 to 47 count as
    // dates, so id 14 without a custom code is a date while id 2 is not.
    bool date = code != codes.end()
                    ? IsDateFormat(code->second)
                    : (numFmt >= 14 && numFmt <= 22) || (numFmt >= 45 && numFmt <= 47);
    // Font, fill and border ids outside their tables are ignored, leaving that part of the
    // CellStyle at its default.
    const size_t font = xf.attribute("fontId").as_uint(0);
    // Fonts are taken as the file names them (a cell written with the
    // model's default font reads back with that font's name and size).
    if (font < fonts.size()) s.font = fonts[font];
    const size_t fill = xf.attribute("fillId").as_uint(0);
    if (fill < fills.size()) s.fill = fills[fill];
    const size_t border = xf.attribute("borderId").as_uint(0);
    if (border < borders.size()) {
      s.left = LineOf(borders[border].child("left"));
      s.right = LineOf(borders[border].child("right"));
      s.top = LineOf(borders[border].child("top"));
      s.bottom = LineOf(borders[border].child("bottom"));
    }
    pugi::xml_node align = xf.child("alignment");
    s.horizontal = HorizontalOf(align.attribute("horizontal").value());
    s.vertical = VerticalOf(align.attribute("vertical").value());
    s.wrap = On(align.attribute("wrapText"));
    pugi::xml_node protection = xf.child("protection");
    // Only an explicit attribute changes locked; otherwise the CellStyle default stays.
    if (protection.attribute("locked")) s.locked = On(protection.attribute("locked"));
    // Pushed in file order, so entry i of both vectors belongs to the i-th cell format.
    styles.styleOfFormat.push_back(workbook.AddStyle(s));
    styles.isDate.push_back(date);
  }
  return true;
}

}  // namespace valmor::sheet
