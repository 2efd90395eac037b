#pragma once
// How a cell looks: font, number format, alignment, borders, fill and
// whether it stays editable on a protected sheet. Styles are values; a
// workbook keeps each distinct style once and cells refer to it by number.
#include <cstddef>
#include <cstdint>
#include <string>

namespace valmor::sheet {

// Colours as 0xRRGGBB; kAutomatic leaves the colour to the reading program.
using Color = std::uint32_t;
inline constexpr Color kAutomatic = 0xFFFFFFFFu;

struct Font {
  std::string name;  // empty: the workbook's default font
  double size = 0;   // points; 0: the sheet's default size
  bool bold = false;
  bool italic = false;
  bool underline = false;  // single underline
  Color color = kAutomatic;
  bool operator==(const Font&) const = default;
};

enum class HorizontalAlign : std::uint8_t { General, Left, Center, Right, Justify };
enum class VerticalAlign : std::uint8_t { Bottom, Top, Center };
enum class BorderLine : std::uint8_t { None, Thin, Medium, Double, Thick };

struct CellStyle {
  Font font;
  // A number format code in the file's own notation ("," groups thousands,
  // "." marks decimals, whatever the reader's locale shows): "#,##0.00 €",
  // "0", "@" for text; empty: general.
  std::string numberFormat;
  HorizontalAlign horizontal = HorizontalAlign::General;
  VerticalAlign vertical = VerticalAlign::Bottom;
  bool wrap = false;
  bool locked = true;  // false: editable when the sheet is protected
  BorderLine left = BorderLine::None;
  BorderLine top = BorderLine::None;
  BorderLine bottom = BorderLine::None;
  BorderLine right = BorderLine::None;
  Color fill = kAutomatic;  // solid background; kAutomatic: none
  bool operator==(const CellStyle&) const = default;
};

struct CellStyleHash {
  std::size_t operator()(const CellStyle& style) const;
};

}  // namespace valmor::sheet
