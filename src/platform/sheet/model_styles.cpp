/*
 * Holds a parsed styles part and appends derived cell formats to it without altering existing
 * entries, so every format number the sheet already uses keeps its meaning. Derived copies a
 * cellXfs entry, points the copy at a newly appended border (AppendBorder) or bold font
 * (AppendBoldFont), refreshes each list's count attribute and caches the new number per format and
 * change, so repeated requests reuse one entry. Xml serializes the whole document, appended
 * entries included, for saving.
 */
#include "platform/sheet/model_styles.h"

#include <sstream>

namespace valmor::sheet {
namespace {

const char* LineName(BorderLine line) {
  switch (line) {
    case BorderLine::Thin: return "thin";
    case BorderLine::Medium: return "medium";
    case BorderLine::Double: return "double";
    case BorderLine::Thick: return "thick";
    case BorderLine::None: break;
  }
  return "";
}

// Only element children are counted, so whitespace or comments between entries do not shift the
// numbering.
int CountOf(pugi::xml_node list) {
  int n = 0;
  for (pugi::xml_node child = list.first_child(); child; child = child.next_sibling())
    if (child.type() == pugi::node_element) ++n;
  return n;
}

pugi::xml_node NthElement(pugi::xml_node list, int index) {
  if (index < 0) return {};
  for (pugi::xml_node child = list.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    if (index-- == 0) return child;
  }
  return {};
}

// The count attribute is rewritten from the actual number of elements after each append, and added
// when the list lacks one.
void SetCount(pugi::xml_node list) {
  pugi::xml_attribute count = list.attribute("count");
  if (!count) count = list.append_attribute("count");
  count.set_value(CountOf(list));
}

}  // namespace

bool ModelStyles::Parse(std::string_view xml) {
  // The declaration is kept so that Xml writes it back, and whitespace-only text that is an
  // element's only content is preserved.
  if (!doc_.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_declaration |
                                                    pugi::parse_ws_pcdata_single))
    return false;
  pugi::xml_node root = doc_.document_element();
  const std::string name = root.name();
  const size_t colon = name.find(':');
  // Example: a root named "x:styleSheet" gives the prefix "x:", and every child below is looked up
  // and created with that prefix.
  prefix_ = colon == std::string::npos ? std::string() : name.substr(0, colon + 1);
  if (name != prefix_ + "styleSheet") return false;
  cellXfs_ = root.child((prefix_ + "cellXfs").c_str());
  borders_ = root.child((prefix_ + "borders").c_str());
  fonts_ = root.child((prefix_ + "fonts").c_str());
  return cellXfs_ && borders_ && fonts_ && CountOf(cellXfs_) > 0;
}

int ModelStyles::Derived(int xf, const FormatChange& change) {
  const int count = CountOf(cellXfs_);
  // An out-of-range format number falls back to format 0, which Parse requires to exist.
  if (xf < 0 || xf >= count) xf = 0;
  const auto key = std::make_pair(xf, change);
  if (const auto it = derived_.find(key); it != derived_.end()) return it->second;
  // The copy goes to the end, so NthElement(cellXfs_, xf) below still finds the original and the
  // copy's number is the old count. Example: with 5 formats, deriving from format 3 appends format
  // 5 and caches (3, change) as 5.
  pugi::xml_node copy = cellXfs_.append_copy(NthElement(cellXfs_, xf));
  bool bordered = false;
  for (BorderLine line : change.sides) bordered = bordered || line != BorderLine::None;
  if (bordered) {
    // A missing borderId reads as 0, so the new border derives from the first one.
    const int border = NthElement(cellXfs_, xf).attribute("borderId").as_int();
    copy.remove_attribute("borderId");
    copy.append_attribute("borderId") = AppendBorder(border, change);
    copy.remove_attribute("applyBorder");
    copy.append_attribute("applyBorder") = 1;
  }
  if (change.bold) {
    const int font = NthElement(cellXfs_, xf).attribute("fontId").as_int();
    copy.remove_attribute("fontId");
    copy.append_attribute("fontId") = AppendBoldFont(font);
    copy.remove_attribute("applyFont");
    copy.append_attribute("applyFont") = 1;
  }
  SetCount(cellXfs_);
  changed_ = true;
  derived_.emplace(key, count);
  return count;
}

int ModelStyles::AppendBorder(int borderId, const FormatChange& change) {
  pugi::xml_node original = NthElement(borders_, borderId);
  pugi::xml_node border = borders_.append_child((prefix_ + "border").c_str());
  for (pugi::xml_attribute a : original.attributes()) border.append_copy(a);
  // The sides in the order the file format requires.
  static const char* const kSides[] = {"left", "right", "top", "bottom"};
  for (int side = 0; side < 4; ++side) {
    const std::string name = prefix_ + kSides[side];
    // A side left as None keeps the original's element; when the original has none, an empty
    // element is written so all four sides appear in order.
    if (change.sides[side] == BorderLine::None && original.child(name.c_str())) {
      border.append_copy(original.child(name.c_str()));
      continue;
    }
    pugi::xml_node node = border.append_child(name.c_str());
    if (change.sides[side] == BorderLine::None) continue;
    node.append_attribute("style") = LineName(change.sides[side]);
    node.append_child((prefix_ + "color").c_str()).append_attribute("auto") = 1;
  }
  // Every other element child of the original, such as diagonal, follows the four sides in its
  // original order.
  for (pugi::xml_node child : original.children()) {
    const std::string name = child.name();
    bool side = false;
    for (const char* s : kSides) side = side || name == prefix_ + s;
    if (!side && child.type() == pugi::node_element) border.append_copy(child);
  }
  if (!border.child((prefix_ + "diagonal").c_str()))
    border.append_child((prefix_ + "diagonal").c_str());
  SetCount(borders_);
  return CountOf(borders_) - 1;
}

int ModelStyles::AppendBoldFont(int fontId) {
  pugi::xml_node original = NthElement(fonts_, fontId);
  // A font number that does not exist yields a new empty font that carries only bold.
  pugi::xml_node font = original ? fonts_.append_copy(original)
                                 : fonts_.append_child((prefix_ + "font").c_str());
  const std::string b = prefix_ + "b";
  while (pugi::xml_node old = font.child(b.c_str())) font.remove_child(old);
  font.prepend_child(b.c_str());
  SetCount(fonts_);
  return CountOf(fonts_) - 1;
}

std::string ModelStyles::Xml() const {
  std::ostringstream out;
  doc_.save(out, "", pugi::format_raw, pugi::encoding_utf8);
  return out.str();
}

}  // namespace valmor::sheet
