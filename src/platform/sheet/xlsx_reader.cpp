/*
 * Reads an xlsx package, a zip of XML parts, into a Workbook through one Reader. Run follows the
 * package's relationships: the root relationships name the workbook part, the workbook's
 * relationships name the styles, shared strings and sheet parts, and the sheets are read in the
 * order the workbook lists them. All parts are read into one shared buffer, and sheets and shared
 * strings are parsed in place there, so such a document stays valid only until the next part is
 * read; the shared strings keep their buffer by swapping it out. Cell and text byte counts run
 * across the whole workbook and are checked against ReadLimits, and a failure sets a message in
 * German and Italian and stops the read.
 */
#include "platform/sheet/xlsx_reader.h"

#include <pugixml.hpp>

#include <charconv>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "platform/sheet/number_formats.h"
#include "platform/sheet/xlsx_styles.h"
#include "platform/sheet/xml_font.h"
#include "platform/sheet/zip_parts.h"

namespace valmor::sheet {

namespace {

// The usual options, keeping a text of blanks only ("<t> </t>"), without
// normalising blanks in attribute values (none of the attributes read
// holds any).
constexpr unsigned kParseOptions =
    (pugi::parse_default & ~pugi::parse_wconv_attribute) | pugi::parse_ws_pcdata_single;

// A text with its runs, filled by RichTextOf; runs is empty for a text in one font.
struct RichText {
  std::string text;
  std::vector<TextRun> runs;
};

// A shared string: its text in the parsed shared strings part (or in text
// kept by the reader when it had to be decoded or joined from runs).
struct SharedText {
  // Points into stringsBuffer_ or into an entry of ownedTexts_; deque entries keep their addresses
  // as more are appended, so the view stays valid.
  std::string_view text;
  const std::vector<TextRun>* runs = nullptr;  // null: one font
};

// The value of one hex digit in either case, or -1.
int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

// Texts in the file write characters XML cannot hold as "_xHHHH_".
void DecodeEscapes(std::string& text) {
  // Most texts hold no escape, so they are left unchanged without a copy.
  if (text.find("_x") == std::string::npos) return;
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // The condition keeps text[i + 6] inside the text, so an escape needs seven characters from i.
    if (text[i] == '_' && i + 6 < text.size() + 0 && text[i + 1] == 'x' && text[i + 6] == '_') {
      int value = 0;
      bool hex = true;
      // All four characters must be hex digits; otherwise the "_" is copied as it stands and
      // scanning goes on at the next character.
      for (size_t k = i + 2; k < i + 6; ++k) {
        int d = HexDigit(text[k]);
        if (d < 0) hex = false;
        value = value * 16 + (d < 0 ? 0 : d);
      }
      if (hex) {
        // The code point is written as UTF-8 in one, two or three bytes: "_x0041_" gives "A", and
        // "_x00E9_" gives the two bytes C3 A9.
        if (value < 0x80) {
          out += static_cast<char>(value);
        } else if (value < 0x800) {
          out += static_cast<char>(0xC0 | (value >> 6));
          out += static_cast<char>(0x80 | (value & 0x3F));
        } else {
          out += static_cast<char>(0xE0 | (value >> 12));
          out += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
          out += static_cast<char>(0x80 | (value & 0x3F));
        }
        // Skips the rest of the escape; the loop's ++i then passes the closing "_".
        i += 6;
        continue;
      }
    }
    out += text[i];
  }
  text = std::move(out);
}

// <si> of the shared strings or <is> of an inline string.
RichText RichTextOf(const pugi::xml_node& node) {
  RichText result;
  // A direct t child wins, and any runs beside it are ignored.
  if (pugi::xml_node t = node.child("t")) {
    result.text = t.text().get();
  } else {
    bool formatted = false;
    for (pugi::xml_node r : node.children("r")) {
      TextRun run;
      run.text = r.child("t").text().get();
      DecodeEscapes(run.text);
      if (pugi::xml_node rPr = r.child("rPr")) {
        run.font = FontOfXml(rPr);
        formatted = true;
      }
      result.text += run.text;
      result.runs.push_back(std::move(run));
    }
    // When no run has its own font and there is at most one run, the runs carry nothing, so such a
    // text is kept as plain text.
    if (!formatted && result.runs.size() < 2) result.runs.clear();
    // Returns here because each run text was already decoded on its own; decoding the joined text
    // again would change a decoded text that itself reads like an escape.
    return result;
  }
  DecodeEscapes(result.text);
  return result;
}

// The value of an attribute whose name has any namespace prefix ("r:id").
const char* PrefixedAttribute(const pugi::xml_node& node, const char* local) {
  const size_t n = std::strlen(local);
  for (pugi::xml_attribute a : node.attributes()) {
    const char* name = a.name();
    const char* colon = std::strchr(name, ':');
    const char* tail = colon ? colon + 1 : name;
    if (std::strlen(tail) == n && std::memcmp(tail, local, n) == 0 && colon) return a.value();
  }
  return "";
}

// The relationship part of a part: "xl/_rels/workbook.xml.rels" for "xl/workbook.xml".
std::string RelsOf(const std::string& part) {
  size_t slash = part.rfind('/');
  // A part at the top level: "a.xml" gives "_rels/a.xml.rels".
  if (slash == std::string::npos) return "_rels/" + part + ".rels";
  return part.substr(0, slash + 1) + "_rels/" + part.substr(slash + 1) + ".rels";
}

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Reads one package: call Run once, after which book holds the workbook on success and error holds
// the message on failure.
class Reader {
 public:
  Reader(ZipParts& zip, const ReadLimits& limits, std::string fileName)
      : zip_(zip), limits_(limits), file_(std::move(fileName)) {}

  bool Run();
  Workbook book;
  SheetMessage error;

 private:
  bool Fail(std::string german, std::string italian) {
    error = {std::move(german), std::move(italian)};
    return false;
  }
  // file_ is empty or begins with a blank, so the messages read well with or without a file name.
  bool NotWorkbook() {
    return Fail("Die Datei" + file_ + " ist keine Excel-Arbeitsmappe.",
                "Il file" + file_ + " non è una cartella di lavoro Excel.");
  }
  bool Damaged(const std::string& where) {
    return Fail("Die Arbeitsmappe" + file_ + " ist beschädigt (" + where + ").",
                "La cartella di lavoro" + file_ + " è danneggiata (" + where + ").");
  }
  bool TooLarge(const std::string& german, const std::string& italian) {
    return Fail(
        "Die Arbeitsmappe" + file_ + " ist zu groß zum Lesen (" + german + ").",
        "La cartella di lavoro" + file_ + " è troppo grande per essere letta (" + italian + ").");
  }
  bool TooManyRows(const std::string& sheet) {
    return Fail("Das Blatt \"" + sheet + "\" der Arbeitsmappe" + file_ +
                    " hat mehr Zeilen oder Spalten, als eine Arbeitsmappe fassen kann.",
                "Il foglio \"" + sheet + "\" della cartella di lavoro" + file_ +
                    " ha più righe o colonne di quante ne possa contenere una cartella di lavoro.");
  }

  // Reads a part into buffer_; `found` tells a missing optional part apart.
  bool ReadPart(const std::string& part, bool required, bool& found);
  // Reads and parses a part; `found` tells a missing optional part apart.
  // Parses in place (in `buffer_`) when `inPlace`: the document then lives
  // only until the next part is read.
  bool LoadPart(const std::string& part, pugi::xml_document& doc, bool required, bool& found,
                bool inPlace = false);
  bool ReadSharedStrings(const std::string& part);
  bool ReadSheet(const std::string& part, Sheet& sheet);
  bool ReadRow(const pugi::xml_node& row, int rowIndex, Sheet& sheet);
  bool PlaceText(Cell& cell, std::string_view text, const std::vector<TextRun>* runs);
  // Counts the places of the rows up to `row` (the model keeps rows by
  // number) against the limit of cells.
  bool ReserveRows(int row);
  bool TooManyCells() {
    return TooLarge("mehr als " + std::to_string(limits_.cells) + " Zellen",
                    "più di " + std::to_string(limits_.cells) + " celle");
  }

  ZipParts& zip_;
  const ReadLimits& limits_;
  std::string file_;
  std::vector<SharedText> strings_;
  std::string stringsBuffer_;
  pugi::xml_document stringsDoc_;
  std::deque<std::string> ownedTexts_;
  std::deque<std::vector<TextRun>> ownedRuns_;
  ReadStyles styles_;
  std::string buffer_;
  std::size_t cells_ = 0;
  std::size_t rowSlots_ = 0;  // of the sheet being read
  std::size_t textBytes_ = 0;
};

// A missing optional part returns true with found false; a missing required part, a part over the
// size limit or a broken entry fails. The content replaces whatever buffer_ held before.
bool Reader::ReadPart(const std::string& part, bool required, bool& found) {
  found = false;
  switch (zip_.Read(part, buffer_)) {
    case ZipParts::Status::Ok:
      break;
    case ZipParts::Status::Missing:
      return required ? Damaged(part) : true;
    case ZipParts::Status::TooLarge:
      // partBytes >> 20 shows the limit in whole megabytes.
      return TooLarge(
          part + " entpackt sich auf mehr als " + std::to_string(limits_.partBytes >> 20) + " MB",
          part + " si decomprime in più di " + std::to_string(limits_.partBytes >> 20) + " MB");
    case ZipParts::Status::Broken:
      return Damaged(part);
  }
  found = true;
  return true;
}

bool Reader::LoadPart(const std::string& part, pugi::xml_document& doc, bool required, bool& found,
                      bool inPlace) {
  if (!ReadPart(part, required, found)) return false;
  if (!found) return true;
  found = false;
  const bool parsed =
      inPlace ? static_cast<bool>(
                    doc.load_buffer_inplace(buffer_.data(), buffer_.size(), kParseOptions))
              : static_cast<bool>(doc.load_buffer(buffer_.data(), buffer_.size(), kParseOptions));
  if (!parsed) return Damaged(part);
  found = true;
  return true;
}

// Every row slot up to row counts as a cell, since the model stores every row up to it: a first
// row at index 999 adds 1000 to cells_, and a later row 1004 adds 5 more.
bool Reader::ReserveRows(int row) {
  const std::size_t needed = static_cast<std::size_t>(row) + 1;
  if (needed <= rowSlots_) return true;
  cells_ += needed - rowSlots_;
  rowSlots_ = needed;
  return cells_ <= limits_.cells || TooManyCells();
}

// Every text placed adds to the text count, so a shared string used in many cells counts each
// time. Runs are copied into the cell.
bool Reader::PlaceText(Cell& cell, std::string_view text, const std::vector<TextRun>* runs) {
  textBytes_ += text.size();
  if (textBytes_ > limits_.textBytes) {
    return TooLarge("mehr als " + std::to_string(limits_.textBytes >> 20) + " MB Text",
                    "più di " + std::to_string(limits_.textBytes >> 20) + " MB di testo");
  }
  cell.kind = CellKind::Text;
  cell.text.assign(text.data(), text.size());
  if (runs && !runs->empty()) cell.SetRuns(*runs);
  return true;
}

bool Reader::ReadSharedStrings(const std::string& part) {
  bool found = false;
  if (!LoadPart(part, stringsDoc_, false, found, true)) return false;
  if (!found) return true;
  // The document was parsed in buffer_; keep that text while the sheets are read.
  stringsBuffer_.swap(buffer_);
  // Each si adds exactly one entry, so a cell's index matches the position of its si.
  for (pugi::xml_node si : stringsDoc_.child("sst").children("si")) {
    pugi::xml_node t = si.first_child();
    // A single plain t without escapes is kept as a view into the parsed text, with no copy;
    // anything else goes through RichTextOf and is stored in ownedTexts_ and ownedRuns_.
    if (t && t == si.last_child() && std::strcmp(t.name(), "t") == 0) {
      const char* text = t.text().get();
      if (!std::strstr(text, "_x")) {
        strings_.push_back({text, nullptr});
        continue;
      }
    }
    RichText rich = RichTextOf(si);
    const std::vector<TextRun>* runs = nullptr;
    if (!rich.runs.empty()) runs = &ownedRuns_.emplace_back(std::move(rich.runs));
    strings_.push_back({ownedTexts_.emplace_back(std::move(rich.text)), runs});
  }
  return true;
}

// column carries over between the cells of the row, so a cell without a reference takes the column
// after the one before it. cells caches the current row's cell vector, so RowAt is called only
// when the row changes.
bool Reader::ReadRow(const pugi::xml_node& row, int rowIndex, Sheet& sheet) {
  int column = -1;
  std::vector<Cell>* cells = nullptr;
  int cellsRow = -1;
  // "spans" gives the row's first and last column: room for its cells at
  // once, up to a sane width.
  std::size_t reserve = 8;
  // spans "1:5" reserves room for 5 cells; a last column that is missing, unparsable, 0 or over
  // 256 leaves 8.
  if (const char* spans = row.attribute("spans").value(); *spans) {
    const char* colon = std::strchr(spans, ':');
    unsigned last = 0;
    if (colon && std::from_chars(colon + 1, colon + std::strlen(colon), last).ec == std::errc() &&
        last > 0 && last <= 256) {
      reserve = last;
    }
  }
  for (pugi::xml_node c = row.first_child(); c; c = c.next_sibling()) {
    const char* tag = c.name();
    // Only elements named exactly "c" are cells.
    if (tag[0] != 'c' || tag[1] != 0) continue;
    // One pass over the attributes and the children instead of a search
    // for each: a sheet has hundreds of thousands of cells.
    const char* ref = nullptr;
    const char* type = "";
    const char* styleText = nullptr;
    for (pugi::xml_attribute a = c.first_attribute(); a; a = a.next_attribute()) {
      const char* n = a.name();
      // Only single-letter attribute names are looked at: r, t and s.
      if (n[0] == 0 || n[1] != 0) continue;
      if (n[0] == 'r')
        ref = a.value();
      else if (n[0] == 't')
        type = a.value();
      else if (n[0] == 's')
        styleText = a.value();
    }
    pugi::xml_node f, v, is;
    for (pugi::xml_node child = c.first_child(); child; child = child.next_sibling()) {
      const char* n = child.name();
      if (n[0] == 'f' && n[1] == 0)
        f = child;
      else if (n[0] == 'v' && n[1] == 0)
        v = child;
      else if (n[0] == 'i' && n[1] == 's' && n[2] == 0)
        is = child;
    }
    // A cell reference can place the cell in a different row from its row element.
    int cellRow = rowIndex;
    if (ref) {
      auto position = ParseCellName(ref);
      if (!position) {
        // Either a name beyond the largest sheet or no cell name at all.
        std::string_view name = ref;
        size_t digits = name.find_first_of("0123456789");
        if (digits != std::string_view::npos && digits > 0 &&
            name.find_first_not_of("0123456789", digits) == std::string_view::npos) {
          return TooManyRows(sheet.Name());
        }
        return Damaged(sheet.Name() + " " + std::string(name));
      }
      cellRow = position->row;
      column = position->column;
    } else {
      // Without a reference the cell follows the previous one; the first such cell of a row gets
      // column 0.
      ++column;
      if (column >= kMaxColumns) return TooManyRows(sheet.Name());
    }
    unsigned styleIndex = 0;
    // An unparsable style index leaves 0.
    if (styleText) std::from_chars(styleText, styleText + std::strlen(styleText), styleIndex);
    const StyleId style = styleIndex < styles_.styleOfFormat.size()
                              ? styles_.styleOfFormat[styleIndex]
                              : kDefaultStyle;
    // isDate marks formats that show dates, so plain numbers under them become Date cells.
    const bool date = styleIndex < styles_.isDate.size() && styles_.isDate[styleIndex];
    const bool inlineText = std::strcmp(type, "inlineStr") == 0;
    // A cell with nothing to read and the default style would be an empty cell, so it is not
    // created.
    if (!f && !v && !inlineText && style == kDefaultStyle) continue;

    // ReserveRows is checked before RowAt creates the row. Fetching the vector again on each row
    // change also keeps the pointer valid, since RowAt can move rows_.
    if (!cells || cellRow != cellsRow) {
      if (!ReserveRows(cellRow)) return false;
      cells = &sheet.RowAt(cellRow).cells;
      cellsRow = cellRow;
      if (cells->empty()) cells->reserve(reserve);
    }
    bool fresh = false;
    // Padding columns count against the cell limit too: column 9 in an empty row adds 10.
    if (static_cast<std::size_t>(column) >= cells->size()) {
      cells_ += column + 1 - cells->size();
      if (cells_ > limits_.cells) return TooManyCells();
      cells->resize(column + 1);
      fresh = true;
    }
    Cell& cell = (*cells)[column];
    // A cell already present, as padding or named twice, is reset, so the later cell wins in full.
    if (!fresh) cell = Cell{};
    cell.style = style;
    if (f) cell.SetFormulaText(f.text().get());
    const char* value = v.text().get();
    // Inline strings take the same fast path as shared strings when the is element holds a single
    // t without escapes.
    if (inlineText) {
      pugi::xml_node t = is.first_child();
      const char* plain =
          t && t == is.last_child() && std::strcmp(t.name(), "t") == 0 ? t.text().get() : nullptr;
      if (plain && !std::strstr(plain, "_x")) {
        if (!PlaceText(cell, plain, nullptr)) return false;
      } else {
        RichText text = RichTextOf(is);
        if (!PlaceText(cell, text.text, &text.runs)) return false;
      }
    } else if (!v) {
      // A formula without a result, or an empty styled cell.
    } else if (std::strcmp(type, "s") == 0) {
      unsigned long index = 0;
      auto [end, ec] = std::from_chars(value, value + std::strlen(value), index);
      // The index must be digits only and point into strings_; anything else marks the cell
      // damaged.
      if (ec != std::errc() || *end || index >= strings_.size()) {
        return Damaged(sheet.Name() + "!" + CellName(cellRow, column));
      }
      if (!PlaceText(cell, strings_[index].text, strings_[index].runs)) return false;
    } else if (std::strcmp(type, "str") == 0) {
      // Text results of formulas can hold escapes too.
      std::string text = value;
      DecodeEscapes(text);
      if (!PlaceText(cell, text, nullptr)) return false;
    } else if (std::strcmp(type, "b") == 0) {
      cell.kind = CellKind::Boolean;
      // Only "1" or "true" is true; any other value gives false.
      cell.number = std::strcmp(value, "1") == 0 || std::strcmp(value, "true") == 0 ? 1 : 0;
    } else if (std::strcmp(type, "e") == 0) {
      cell.kind = CellKind::Error;
      cell.text = value;
    } else if (std::strcmp(type, "d") == 0) {
      int y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0;
      // An ISO date with an optional time; fields after the day stay 0 when missing.
      int n = std::sscanf(value, "%d-%d-%dT%d:%d:%d", &y, &m, &d, &hh, &mm, &ss);
      if (n < 3 || m < 1 || m > 12 || d < 1 || d > 31 || y < 1900 || y > 9999) {
        return Damaged(sheet.Name() + "!" + CellName(cellRow, column));
      }
      cell.kind = CellKind::Date;
      cell.number = SerialOfDate(y, m, d) + (hh * 3600 + mm * 60 + ss) / 86400.0;
    } else {
      // Any other or missing type is read as a number. Leading blanks are skipped, but the rest
      // must parse completely, so an empty value is damage.
      const char* end = value + std::strlen(value);
      while (value < end && *value == ' ') ++value;
      double number = 0;
      auto [stop, ec] = std::from_chars(value, end, number);
      if (ec != std::errc() || stop != end) {
        return Damaged(sheet.Name() + "!" + CellName(cellRow, column));
      }
      cell.kind = date ? CellKind::Date : CellKind::Number;
      cell.number = number;
      // Dates in a 1904-based file are shifted by kDays1904 to the usual count. A type "d" date is
      // built from its year, month and day and is not shifted.
      if (date && book.dates1904) cell.number += kDays1904;
    }
  }
  return true;
}

bool Reader::ReadSheet(const std::string& part, Sheet& sheet) {
  pugi::xml_document doc;
  bool found = false;
  if (!LoadPart(part, doc, true, found, true)) return false;
  pugi::xml_node ws = doc.child("worksheet");
  if (!ws) return Damaged(part);
  // Row slots are counted per sheet, while cells_ and textBytes_ go on across sheets.
  rowSlots_ = 0;

  // The declared size: refused when beyond the largest sheet, even when the
  // rows themselves are missing.
  std::string_view dimension = ws.child("dimension").attribute("ref").value();
  // Every run of digits in the reference is taken as a row number: "A1:C2000000" yields 1 and
  // 2000000. Runs longer than seven digits are refused before stol, so the conversion cannot
  // overflow.
  for (size_t i = 0; i < dimension.size();) {
    size_t start = dimension.find_first_of("0123456789", i);
    if (start == std::string_view::npos) break;
    size_t end = dimension.find_first_not_of("0123456789", start);
    if (end == std::string_view::npos) end = dimension.size();
    if (end - start > 7 ||
        std::stol(std::string(dimension.substr(start, end - start))) > kMaxRows) {
      return TooManyRows(sheet.Name());
    }
    i = end;
  }

  for (pugi::xml_node col : ws.child("cols").children("col")) {
    // min and max count from 1, and the model counts from 0.
    const int first = col.attribute("min").as_int(0) - 1;
    const int last = col.attribute("max").as_int(0) - 1;
    if (first < 0 || last < first) continue;
    // Only the columns a list can use; ranges up to the sheet's end are
    // common and would otherwise fill the model with thousands of columns.
    const int stop = std::min(last, 1023);
    for (int c = first; c <= stop; ++c) {
      if (pugi::xml_attribute width = col.attribute("width"))
        sheet.SetColumnWidth(c, width.as_double());
      if (pugi::xml_attribute s = col.attribute("style")) {
        unsigned index = s.as_uint();
        if (index < styles_.styleOfFormat.size())
          sheet.SetColumnStyle(c, styles_.styleOfFormat[index]);
      }
    }
  }

  int rowIndex = -1;
  for (pugi::xml_node row : ws.child("sheetData").children("row")) {
    if (pugi::xml_attribute r = row.attribute("r")) {
      unsigned long number = 0;
      const char* text = r.value();
      auto [end, ec] = std::from_chars(text, text + std::strlen(text), number);
      // A number too long for unsigned long counts as too many rows, not as damage.
      if (ec == std::errc::result_out_of_range || (ec == std::errc() && number > kMaxRows)) {
        return TooManyRows(sheet.Name());
      }
      // No digits, trailing characters or row 0 mean damage.
      if (ec != std::errc() || *end || number == 0) return Damaged(part);
      rowIndex = static_cast<int>(number - 1);
    } else {
      // A row without r follows the previous row; the first such row becomes row 0.
      ++rowIndex;
      if (rowIndex >= kMaxRows) return TooManyRows(sheet.Name());
    }
    const char* custom = row.attribute("customHeight").value();
    // A height counts only when the row is marked custom and the height is from 0 to below 10000
    // points. ReserveRows comes first because SetRowHeight creates the row.
    if (std::strcmp(custom, "1") == 0 || std::strcmp(custom, "true") == 0) {
      double height = row.attribute("ht").as_double(-1);
      if (height >= 0 && height < 10000) {
        if (!ReserveRows(rowIndex)) return false;
        sheet.SetRowHeight(rowIndex, height);
      }
    }
    if (!ReadRow(row, rowIndex, sheet)) return false;
  }

  std::size_t merges = 0;
  for (pugi::xml_node merge : ws.child("mergeCells").children("mergeCell")) {
    if (++merges > limits_.merges) {
      return TooLarge("mehr als " + std::to_string(limits_.merges) + " verbundene Bereiche",
                      "più di " + std::to_string(limits_.merges) + " aree unite");
    }
    // Ranges that overlap one read before are left out, as the reading
    // program would refuse them.
    if (auto range = ParseRangeName(merge.attribute("ref").value())) sheet.Merge(*range);
  }
  if (pugi::xml_node protection = ws.child("sheetProtection")) {
    std::string_view on = protection.attribute("sheet").value();
    sheet.protection.on = on == "1" || on == "true";
  }
  return true;
}

bool Reader::Run() {
  pugi::xml_document rels;
  bool found = false;
  // Used when the root relationships are missing or name no office document.
  std::string workbookPart = "xl/workbook.xml";
  if (!LoadPart("_rels/.rels", rels, false, found)) return false;
  for (pugi::xml_node r : rels.child("Relationships").children("Relationship")) {
    // The last matching relationship wins.
    if (EndsWith(r.attribute("Type").value(), "/officeDocument")) {
      workbookPart = ResolvePartName("", r.attribute("Target").value());
    }
  }
  pugi::xml_document workbookXml;
  if (!LoadPart(workbookPart, workbookXml, false, found)) return false;
  if (!found) return NotWorkbook();
  pugi::xml_node root = workbookXml.child("workbook");
  if (!root) return NotWorkbook();
  std::string_view d1904 = root.child("workbookPr").attribute("date1904").value();
  // Set before any sheet is read, because ReadRow uses it to shift date cells.
  book.dates1904 = d1904 == "1" || d1904 == "true";

  struct Target {
    std::string id, part;
  };
  std::vector<Target> targets;
  std::string stylesPart, stringsPart;
  pugi::xml_document workbookRels;
  // The workbook's relationships are required, because sheets are found only through them.
  if (!LoadPart(RelsOf(workbookPart), workbookRels, true, found)) return false;
  for (pugi::xml_node r : workbookRels.child("Relationships").children("Relationship")) {
    std::string part = ResolvePartName(workbookPart, r.attribute("Target").value());
    std::string_view type = r.attribute("Type").value();
    if (EndsWith(type, "/styles")) stylesPart = part;
    if (EndsWith(type, "/sharedStrings")) stringsPart = part;
    // Every relationship is kept, since sheets are looked up by id among them.
    targets.push_back({r.attribute("Id").value(), part});
  }

  if (!stylesPart.empty()) {
    // The styles part is read raw, not parsed here, and handed to ReadStylesPart; a missing styles
    // part is allowed.
    if (!ReadPart(stylesPart, false, found)) return false;
    if (found && !ReadStylesPart(buffer_, book, styles_)) return Damaged(stylesPart);
  }
  // Shared strings must be read before any sheet, since cells refer to them by index.
  if (!stringsPart.empty() && !ReadSharedStrings(stringsPart)) return false;

  for (pugi::xml_node s : root.child("sheets").children("sheet")) {
    std::string id = PrefixedAttribute(s, "id");
    const Target* target = nullptr;
    // When an id repeats, the last relationship with that id is used.
    for (const Target& t : targets) {
      if (t.id == id) target = &t;
    }
    if (!target) return Damaged(workbookPart);
    Sheet& sheet = book.AddSheet(s.attribute("name").value());
    if (!ReadSheet(target->part, sheet)) return false;
  }
  // A workbook that lists no sheets is not taken as a workbook.
  if (book.SheetCount() == 0) return NotWorkbook();
  return true;
}

ReadResult Read(std::unique_ptr<ZipParts> zip, const ReadLimits& limits, std::string name) {
  ReadResult result;
  if (!zip) {
    // A leading blank joins the name to the message; an empty name leaves no double blank.
    const std::string shown = name.empty() ? name : " " + name;
    result.error = {"Die Datei" + shown + " ist keine Excel-Arbeitsmappe.",
                    "Il file" + shown + " non è una cartella di lavoro Excel."};
    return result;
  }
  // The limits are set on the zip before any part is read, so reading a part can report TooLarge.
  zip->SetLimits(limits.partBytes, limits.totalBytes);
  Reader reader(*zip, limits, name.empty() ? name : " " + name);
  if (reader.Run()) {
    // The workbook is moved out only on success; on failure the partly filled book is dropped.
    result.workbook = std::move(reader.book);
  } else {
    result.error = std::move(reader.error);
  }
  return result;
}

}  // namespace

ReadResult ReadXlsx(const std::filesystem::path& path, const ReadLimits& limits) {
  // A null zip from OpenFile gives the not-a-workbook message.
  return Read(ZipParts::OpenFile(path), limits, path.filename().string());
}

ReadResult ReadXlsxBytes(std::string_view bytes, const ReadLimits& limits) {
  // Without a name, the messages mention no file.
  return Read(ZipParts::OpenBytes(bytes), limits, "");
}

}  // namespace valmor::sheet
