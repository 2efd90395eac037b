#pragma once
// The styles part of a model being filled: derives new cell formats from
// the ones the model's cells carry (another border, bold type) and appends
// them, leaving every format already there as it was.
#include <array>
#include <map>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "platform/sheet/cell_style.h"

namespace valmor::sheet {

// What a derived format changes: the sides given (left, right, top,
// bottom; None leaves a side as it is) and bold type.
struct FormatChange {
  std::array<BorderLine, 4> sides{};
  bool bold = false;
  auto operator<=>(const FormatChange&) const = default;
};
enum BorderSide { kSideLeft = 0, kSideRight = 1, kSideTop = 2, kSideBottom = 3 };

class ModelStyles {
 public:
  // False for XML that cannot be parsed or holds no cell formats.
  bool Parse(std::string_view xml);
  // The number of the format that is format `xf` with `change` applied
  // (appended once per format and change).
  int Derived(int xf, const FormatChange& change);
  bool Changed() const { return changed_; }
  std::string Xml() const;

 private:
  int AppendBorder(int borderId, const FormatChange& change);
  int AppendBoldFont(int fontId);

  pugi::xml_document doc_;
  std::string prefix_;  // of the part's element names ("" or "x:")
  pugi::xml_node cellXfs_, borders_, fonts_;
  std::map<std::pair<int, FormatChange>, int> derived_;
  bool changed_ = false;
};

}  // namespace valmor::sheet
