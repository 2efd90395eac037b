/*
 * Opens a workbook template, keeps its sheet as an XML tree, and lets callers write texts,
 * numbers, formulas, borders, bold and row heights into cells before saving the package again.
 * Load parses the parts, the sheet and the styles, records the column default styles and the used
 * range, then numbers every row and cell through IndexRows so that Cell can find a cell or insert
 * one in sorted position. Each value setter clears the cell's old value before writing the new
 * one, while format changes derive a new style number through ModelStyles. Save writes back the
 * sheet only when it changed, refreshing its dimension, and the styles only when they changed.
 */
#include "platform/sheet/model_fill.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include <pugixml.hpp>

#include "platform/sheet/model_parts.h"
#include "platform/sheet/model_styles.h"

namespace valmor::sheet {
namespace {

// The declaration is kept in the tree so that saving writes it back, and a whitespace-only text
// that is a node's only child is kept, so a cell holding only spaces survives a load and save.
constexpr unsigned kParse =
    pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single;
// The byte limit that CellText checks before copying each character.
constexpr size_t kCellTextBytes = 32767;

bool IsHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Length of the UTF-8 sequence starting at text[i], 0 when it is not one.
size_t SequenceLength(std::string_view text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char c = byte(i);
  if (c < 0x80) return 1;
  // The lead byte gives the length; C0, C1 and stray continuation bytes 80..BF start no sequence
  // and give 0.
  size_t n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
  // The sequence must fit in the text, and each byte after the lead must have the form 10xxxxxx.
  if (n == 0 || i + n > text.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  return n;
}

// A text as a cell's XML holds it: valid UTF-8 (other bytes dropped),
// control characters XML cannot carry written as "_xHHHH_", a "_xHHHH_" of
// the text itself kept by writing its "_" as "_x005F_", and cut at the
// limit of a cell's text.
std::string CellText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t n = SequenceLength(text, i);
    // An invalid byte is dropped on its own, and the next byte is tried as a new start.
    if (n == 0) {
      ++i;
      continue;
    }
    // Stops before a whole character rather than cutting a sequence in two.
    if (out.size() + n > kCellTextBytes) break;
    const char c = text[i];
    // Tab and newline pass unchanged and carriage return is dropped; any other control character
    // is written as its code, so 0x01 becomes "_x0001_".
    if (n == 1 && static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t') {
      if (c != '\r') {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "_x%04X_", static_cast<unsigned>(c));
        out += escaped;
      }
    } else if (c == '_' && i + 6 < text.size() && text[i + 1] == 'x' && IsHex(text[i + 2]) &&
               IsHex(text[i + 3]) && IsHex(text[i + 4]) && IsHex(text[i + 5]) &&
               text[i + 6] == '_') {
      out += "_x005F_";
    } else {
      out.append(text.substr(i, n));
    }
    i += n;
  }
  return out;
}

// Gives the shortest text that reads back as the same double, independent of locale: 0.1 gives
// "0.1".
std::string NumberText(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

bool Inside(int row, int column) {
  return row >= 0 && row < kMaxRows && column >= 0 && column < kMaxColumns;
}

}  // namespace

// Closes what a formula left open: an unfinished quote first gets its closing quote, then one ')'
// is added per unmatched '(', so SUM(A1:A3 becomes SUM(A1:A3). Parentheses inside quotes do not
// count, and a surplus ')' is left as it is.
std::string ClosedFormula(std::string_view formula) {
  std::string out(formula);
  int open = 0;
  char quote = 0;
  for (char c : formula) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '(') {
      ++open;
    } else if (c == ')' && open > 0) {
      --open;
    }
  }
  if (quote) out += quote;
  out.append(static_cast<size_t>(open), ')');
  return out;
}

class ModelFill::Impl {
 public:
  bool Load(std::string_view bytes, const std::string& name, SheetMessage& error);
  pugi::xml_node Cell(int row, int column);
  void ClearValue(pugi::xml_node cell);
  int StyleOf(pugi::xml_node cell) const { return cell.attribute("s").as_int(); }
  void SetStyle(pugi::xml_node cell, int style);
  void Change(int row, int column, const FormatChange& change);
  // Every element name carries the sheet's namespace prefix, so lookups and new nodes match the
  // file.
  std::string Name(const char* local) const { return prefix_ + local; }
  WriteResult Save(const std::filesystem::path& path);

 private:
  void IndexRows();
  int NewCellStyle(pugi::xml_node row, int column) const;
  void Widen(int row, int column);

  ModelParts parts_;
  pugi::xml_document sheet_;
  std::string prefix_;
  pugi::xml_node data_;
  // Maps each zero-based row number to its row node in sheet order; IndexRows fills it and Cell
  // extends it.
  std::map<int, pugi::xml_node> rows_;
  std::map<int, std::pair<int, int>> columnStyles_;  // first column -> (last, style)
  // Starts as an empty range (first beyond last) until the dimension or a written cell widens it;
  // lastRow < 0 means no cell is used.
  CellRange used_{kMaxRows, kMaxColumns, -1, -1};
  // Set by any cell write or by a removal in IndexRows; Save rewrites the sheet part only when
  // this is true.
  bool sheetChanged_ = false;
  ModelStyles styles_;
};

bool ModelFill::Impl::Load(std::string_view bytes, const std::string& name, SheetMessage& error) {
  if (!LoadModelParts(bytes, name, parts_, error)) return false;
  // The quoted name used in messages, or nothing when the workbook was opened from bytes.
  const std::string file = name.empty() ? std::string() : " \"" + name + "\"";
  const std::string& sheetXml = *parts_.Find(parts_.sheetPart);
  pugi::xml_node root;
  if (sheet_.load_buffer(sheetXml.data(), sheetXml.size(), kParse)) {
    root = sheet_.document_element();
    const std::string rootName = root.name();
    const size_t colon = rootName.find(':');
    // The root may carry a prefix such as "x:", which Name then adds to every element name.
    prefix_ = colon == std::string::npos ? std::string() : rootName.substr(0, colon + 1);
    if (rootName == prefix_ + "worksheet") data_ = root.child(Name("sheetData").c_str());
  }
  // A sheet that fails to parse and a root without sheetData are both reported as damaged.
  if (!data_) {
    error = {"Die Vorlage" + file + " ist beschädigt (" + parts_.sheetPart + ")",
             "Il modello" + file + " è danneggiato (" + parts_.sheetPart + ")"};
    return false;
  }
  if (!styles_.Parse(*parts_.Find(parts_.stylesPart))) {
    error = {"Die Vorlage" + file + " ist beschädigt (" + parts_.stylesPart + ")",
             "Il modello" + file + " è danneggiato (" + parts_.stylesPart + ")"};
    return false;
  }
  const std::string colName = Name("col");  // the range keeps the pointer
  for (pugi::xml_node col : root.child(Name("cols").c_str()).children(colName.c_str())) {
    const int first = col.attribute("min").as_int() - 1;
    const int last = col.attribute("max").as_int() - 1;
    // The file numbers column ranges from 1 as min..max; they are stored zero-based and keyed by
    // their first column for NewCellStyle's lookup.
    if (first >= 0 && last >= first) columnStyles_[first] = {last, col.attribute("style").as_int()};
  }
  if (pugi::xml_node dimension = root.child(Name("dimension").c_str())) {
    // An unreadable dimension leaves the range empty, so written cells alone define it.
    if (auto range = ParseRangeName(dimension.attribute("ref").value())) used_ = *range;
  }
  IndexRows();
  return true;
}

// Rows and cells may leave out their numbers (each then follows the one
// before); numbers are given to them so that new ones find their place.
void ModelFill::Impl::IndexRows() {
  int next = 0;
  // The next sibling is taken before the body runs because the body may remove the current row.
  for (pugi::xml_node row = data_.child(Name("row").c_str()); row;) {
    pugi::xml_node following = row.next_sibling(Name("row").c_str());
    int number = row.attribute("r").as_int() - 1;
    // A row without r takes the number after the previous row: after r="5" (number 4) it becomes
    // 5.
    if (number < 0) number = next;
    if (number < next || number >= kMaxRows) {
      // Out of order or beyond the sheet: no place to keep it.
      data_.remove_child(row);
      sheetChanged_ = true;
      row = following;
      continue;
    }
    if (!row.attribute("r")) row.append_attribute("r") = number + 1;
    int column = 0;
    for (pugi::xml_node c = row.child(Name("c").c_str()); c;) {
      pugi::xml_node nextCell = c.next_sibling(Name("c").c_str());
      auto position = ParseCellName(c.attribute("r").value());
      // A cell without a readable r takes the next column. A cell placed before the previous cell,
      // or naming another row, is removed.
      const int at = position ? position->column : column;
      if (at < column || (position && position->row != number)) {
        row.remove_child(c);
        sheetChanged_ = true;
      } else {
        // The r attribute is written so that Cell, which skips cells without a readable r, can
        // find this cell.
        if (!position) c.remove_attribute("r"), c.append_attribute("r") = CellName(number, at).c_str();
        column = at + 1;
      }
      c = nextCell;
    }
    rows_[number] = row;
    next = number + 1;
    row = following;
  }
}

int ModelFill::Impl::NewCellStyle(pugi::xml_node row, int column) const {
  // A row marked customFormat gives its own style to new cells; otherwise the column range holding
  // the cell decides, and the default is 0.
  if (row.attribute("customFormat").as_bool()) return row.attribute("s").as_int();
  // upper_bound followed by a step back finds the last range starting at or before the column.
  // With ranges starting at 0 and 5, column 3 finds the one at 0, which is used only if its last
  // column is 3 or more.
  auto it = columnStyles_.upper_bound(column);
  if (it == columnStyles_.begin()) return 0;
  --it;
  return column <= it->second.first ? it->second.second : 0;
}

void ModelFill::Impl::Widen(int row, int column) {
  used_.firstRow = std::min(used_.firstRow, row);
  used_.firstColumn = std::min(used_.firstColumn, column);
  used_.lastRow = std::max(used_.lastRow, row);
  used_.lastColumn = std::max(used_.lastColumn, column);
}

pugi::xml_node ModelFill::Impl::Cell(int row, int column) {
  // Marks the sheet changed and widens the used range even when the cell already exists.
  sheetChanged_ = true;
  Widen(row, column);
  auto it = rows_.find(row);
  if (it == rows_.end()) {
    // A new row goes before the first row numbered higher, or at the end, keeping rows in
    // ascending order.
    auto after = rows_.upper_bound(row);
    pugi::xml_node node = after == rows_.end()
                              ? data_.append_child(Name("row").c_str())
                              : data_.insert_child_before(Name("row").c_str(), after->second);
    node.append_attribute("r") = row + 1;
    it = rows_.emplace(row, node).first;
  }
  pugi::xml_node rowNode = it->second;
  // The spans hint is removed so that it cannot disagree with the cells that are added.
  rowNode.remove_attribute("spans");  // a hint that new cells could make wrong
  pugi::xml_node before;
  for (pugi::xml_node c = rowNode.child(Name("c").c_str()); c; c = c.next_sibling(Name("c").c_str())) {
    const auto at = ParseCellName(c.attribute("r").value());
    // Cells without a readable r are passed over; IndexRows has given every cell it kept one.
    if (!at) continue;
    if (at->column == column) return c;
    if (at->column > column) {
      before = c;
      break;
    }
  }
  pugi::xml_node cell = before ? rowNode.insert_child_before(Name("c").c_str(), before)
                               : rowNode.append_child(Name("c").c_str());
  cell.append_attribute("r") = CellName(row, column).c_str();
  // Only a non-zero style is written, since 0 is the default.
  if (const int style = NewCellStyle(rowNode, column); style != 0) cell.append_attribute("s") = style;
  return cell;
}

void ModelFill::Impl::ClearValue(pugi::xml_node cell) {
  // Removes the formula, the value and the inline string, along with the type, so the next setter
  // starts from an empty cell that keeps its style.
  for (const char* local : {"f", "v", "is"}) {
    while (pugi::xml_node child = cell.child(Name(local).c_str())) cell.remove_child(child);
  }
  cell.remove_attribute("t");
}

void ModelFill::Impl::SetStyle(pugi::xml_node cell, int style) {
  pugi::xml_attribute s = cell.attribute("s");
  if (!s) s = cell.append_attribute("s");
  s.set_value(style);
}

void ModelFill::Impl::Change(int row, int column, const FormatChange& change) {
  pugi::xml_node cell = Cell(row, column);
  // The cell's current style number and the change give a style number from ModelStyles, which may
  // add a new style.
  SetStyle(cell, styles_.Derived(StyleOf(cell), change));
}

WriteResult ModelFill::Impl::Save(const std::filesystem::path& path) {
  WriteResult result;
  // Works on a copy of the parts, so the parts as loaded stay unchanged.
  ModelParts out = parts_;
  if (sheetChanged_) {
    // A dimension is written only when some cell is in use; a missing one is placed right after
    // sheetPr, or first.
    if (used_.lastRow >= 0) {
      pugi::xml_node root = sheet_.document_element();
      pugi::xml_node dimension = root.child(Name("dimension").c_str());
      if (!dimension) {
        pugi::xml_node anchor = root.child(Name("sheetPr").c_str());
        dimension = anchor ? root.insert_child_after(Name("dimension").c_str(), anchor)
                           : root.prepend_child(Name("dimension").c_str());
      }
      // The attribute is removed and appended again, so it holds the new range whether or not it
      // existed.
      dimension.remove_attribute("ref");
      dimension.append_attribute("ref") = RangeName(used_).c_str();
    }
    std::ostringstream xml;
    // Raw format adds no indentation, so text nodes keep exactly their whitespace.
    sheet_.save(xml, "", pugi::format_raw, pugi::encoding_utf8);
    *out.Find(out.sheetPart) = xml.str();
  }
  if (styles_.Changed()) *out.Find(out.stylesPart) = styles_.Xml();
  result.ok = SaveModelParts(out, path, result.error);
  return result;
}

ModelFill::ModelFill(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ModelFill::~ModelFill() = default;

std::unique_ptr<ModelFill> ModelFill::OpenBytes(std::string_view bytes, SheetMessage& error) {
  auto impl = std::make_unique<Impl>();
  // Returns null with error filled when loading fails; the empty name keeps any file name out of
  // the messages.
  if (!impl->Load(bytes, {}, error)) return nullptr;
  return std::unique_ptr<ModelFill>(new ModelFill(std::move(impl)));
}

std::unique_ptr<ModelFill> ModelFill::Open(const std::filesystem::path& path, SheetMessage& error) {
  // Opened in binary mode so the package bytes arrive unaltered.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = {"Die Vorlage \"" + path.string() + "\" kann nicht gelesen werden",
             "Impossibile leggere il modello \"" + path.string() + "\""};
    return nullptr;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto impl = std::make_unique<Impl>();
  if (!impl->Load(bytes, path.string(), error)) return nullptr;
  return std::unique_ptr<ModelFill>(new ModelFill(std::move(impl)));
}

void ModelFill::SetText(int row, int column, std::string_view text) {
  // Positions outside the sheet are ignored without any report.
  if (!Inside(row, column)) return;
  pugi::xml_node cell = impl_->Cell(row, column);
  impl_->ClearValue(cell);
  // An inline string keeps the text inside the cell itself, so no other part has to change.
  cell.append_attribute("t") = "inlineStr";
  pugi::xml_node t = cell.append_child(impl_->Name("is").c_str()).append_child(impl_->Name("t").c_str());
  const std::string content = CellText(text);
  // xml:space="preserve" keeps leading and trailing spaces and newlines when the text is read
  // back.
  if (!content.empty() && (content.front() == ' ' || content.back() == ' ' ||
                           content.front() == '\n' || content.back() == '\n'))
    t.append_attribute("xml:space") = "preserve";
  t.text().set(content.c_str());
}

void ModelFill::SetNumber(int row, int column, double value) {
  if (!Inside(row, column)) return;
  pugi::xml_node cell = impl_->Cell(row, column);
  impl_->ClearValue(cell);
  // NaN and infinity cannot be stored as numbers, so the cell becomes the error value #NUM!.
  if (!std::isfinite(value)) {
    cell.append_attribute("t") = "e";
    cell.append_child(impl_->Name("v").c_str()).text().set("#NUM!");
    return;
  }
  cell.append_child(impl_->Name("v").c_str()).text().set(NumberText(value).c_str());
}

void ModelFill::SetFormula(int row, int column, std::string_view formula) {
  if (!Inside(row, column)) return;
  // The file stores formulas without their leading '=', so it is dropped.
  if (!formula.empty() && formula.front() == '=') formula.remove_prefix(1);
  pugi::xml_node cell = impl_->Cell(row, column);
  impl_->ClearValue(cell);
  // The formula is closed first, then made fit for the cell's XML like any text.
  cell.append_child(impl_->Name("f").c_str()).text().set(CellText(ClosedFormula(formula)).c_str());
}

void ModelFill::BorderAround(int row, int column, BorderLine line) {
  if (!Inside(row, column)) return;
  FormatChange change;
  change.sides = {line, line, line, line};
  impl_->Change(row, column, change);
}

void ModelFill::RangeBorderAround(const CellRange& range, BorderLine line) {
  // Both corners must lie inside the sheet, otherwise nothing changes.
  if (!Inside(range.firstRow, range.firstColumn) || !Inside(range.lastRow, range.lastColumn))
    return;
  // Each cell takes only the sides that lie on the range's outline: a 1x1 range gets all four, a
  // corner of a larger range gets two, and inner cells are skipped because their change would be
  // empty.
  for (int row = range.firstRow; row <= range.lastRow; ++row) {
    for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
      FormatChange change;
      if (column == range.firstColumn) change.sides[kSideLeft] = line;
      if (column == range.lastColumn) change.sides[kSideRight] = line;
      if (row == range.firstRow) change.sides[kSideTop] = line;
      if (row == range.lastRow) change.sides[kSideBottom] = line;
      if (change != FormatChange{}) impl_->Change(row, column, change);
    }
  }
}

void ModelFill::SetBold(const CellRange& range) {
  if (!Inside(range.firstRow, range.firstColumn) || !Inside(range.lastRow, range.lastColumn))
    return;
  FormatChange change;
  change.bold = true;
  // Every cell in the range gets bold, including cells not written before, which Cell creates.
  for (int row = range.firstRow; row <= range.lastRow; ++row)
    for (int column = range.firstColumn; column <= range.lastColumn; ++column)
      impl_->Change(row, column, change);
}

void ModelFill::SetRowHeight(int row, double points) {
  // Heights of zero or below, of 410 points or more, and NaN are all ignored.
  if (!Inside(row, 0) || !(points > 0 && points < 410)) return;
  // Cell creates the row if needed, along with a cell in column A; the row node is that cell's
  // parent.
  pugi::xml_node node = impl_->Cell(row, 0).parent();
  // Both attributes are removed first so that each appears only once.
  for (const char* name : {"ht", "customHeight"}) node.remove_attribute(name);
  node.append_attribute("ht") = points;
  node.append_attribute("customHeight") = 1;
}

WriteResult ModelFill::Save(const std::filesystem::path& path) const { return impl_->Save(path); }

}  // namespace valmor::sheet
