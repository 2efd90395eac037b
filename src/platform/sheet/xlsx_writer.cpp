/*
 * Writes the workbook model to an ".xlsx" file through libxlsxwriter. WriteXlsx opens a temporary
 * file next to the target in constant-memory mode and lets a Writer add each sheet in order. It
 * then closes the file and renames it over the target, removing the temporary file on any failure.
 * WriteSheet sets the columns, walks the rows from top to bottom declaring merged ranges and
 * writing cells, then adds conditional formats, frozen panes, page setup and protection. Library
 * formats are made on first use and cached per sheet by style (separately for date cells), and
 * rich-text fonts by a key. The first failing call leaves a German and Italian message in error
 * and stops the writing.
 */
#include "platform/sheet/xlsx_writer.h"

#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <string>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace valmor::sheet {

namespace fs = std::filesystem;

namespace {

// The library takes 0 for "no colour"; black has its own value.
lxw_color_t ColorOf(Color color) {
  // Only 0 is remapped; every other value is passed on unchanged.
  return color == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : color;
}

uint8_t BorderOf(BorderLine line) {
  switch (line) {
    case BorderLine::None:
      return LXW_BORDER_NONE;
    case BorderLine::Thin:
      return LXW_BORDER_THIN;
    case BorderLine::Medium:
      return LXW_BORDER_MEDIUM;
    case BorderLine::Double:
      return LXW_BORDER_DOUBLE;
    case BorderLine::Thick:
      return LXW_BORDER_THICK;
  }
  // Reached only for a value outside the enum.
  return LXW_BORDER_NONE;
}

uint8_t CriteriaOf(Comparison comparison) {
  switch (comparison) {
    case Comparison::Equal:
      return LXW_CONDITIONAL_CRITERIA_EQUAL_TO;
    case Comparison::NotEqual:
      return LXW_CONDITIONAL_CRITERIA_NOT_EQUAL_TO;
    case Comparison::Greater:
      return LXW_CONDITIONAL_CRITERIA_GREATER_THAN;
    case Comparison::Less:
      return LXW_CONDITIONAL_CRITERIA_LESS_THAN;
    case Comparison::GreaterOrEqual:
      return LXW_CONDITIONAL_CRITERIA_GREATER_THAN_OR_EQUAL_TO;
    case Comparison::LessOrEqual:
      return LXW_CONDITIONAL_CRITERIA_LESS_THAN_OR_EQUAL_TO;
  }
  return LXW_CONDITIONAL_CRITERIA_EQUAL_TO;
}

// The file writes characters XML cannot hold as "_xHHHH_"; a text that
// itself contains such a sequence gets its "_" written as "_x005F_", so that
// it reads back as it was.
bool NeedsEscape(const std::string& text) { return text.find("_x") != std::string::npos; }
// Only the leading "_" of a match is replaced, and scanning resumes at the "x", so "_x0041_"
// becomes "_x005F_x0041_"; "_x41_" or "_x0041" stay as they are.
std::string EscapeSequences(const std::string& text) {
  auto hex = [](char ch) {
    return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F') || (ch >= 'a' && ch <= 'f');
  };
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '_' && i + 6 < text.size() && text[i + 1] == 'x' && hex(text[i + 2]) &&
        hex(text[i + 3]) && hex(text[i + 4]) && hex(text[i + 5]) && text[i + 6] == '_') {
      out += "_x005F_";
      continue;
    }
    out += text[i];
  }
  return out;
}

// The date format given to a date cell whose style has no number format.
constexpr const char* kDateFormat = "dd.mm.yyyy";

// Writes one workbook; the first failure stops it and is kept in `error`.
class Writer {
 public:
  // Keeps a reference to the workbook, which must outlive the Writer.
  Writer(const Workbook& book, lxw_workbook* file) : book_(book), file_(file) {}

  bool WriteSheet(const Sheet& sheet);
  SheetMessage error;

 private:
  lxw_format* FormatFor(StyleId id, double sheetSize, bool date);
  void ApplyFont(lxw_format* format, const Font& font, double sheetSize);
  lxw_format* FontFormat(const Font& font, double sheetSize);
  bool Check(lxw_error rc, const Sheet& sheet, int row, int column);
  bool CheckSheet(lxw_error rc, const Sheet& sheet, const char* german, const char* italian);
  bool WriteCell(lxw_worksheet* ws, const Sheet& sheet, int row, int column, const Cell& cell);
  bool WritePage(lxw_worksheet* ws, const Sheet& sheet);

  const Workbook& book_;
  lxw_workbook* file_;
  // Formats of the sheet being written (its font size applies), by style:
  // plain and for dates; fonts of rich text runs by their description.
  std::vector<lxw_format*> plain_;
  std::vector<lxw_format*> dated_;
  std::unordered_map<std::string, lxw_format*> fonts_;
  // Reused buffers for one rich string: tuples_ point into texts_, and tuplePointers_ point into
  // tuples_.
  std::vector<lxw_rich_string_tuple> tuples_;
  std::vector<lxw_rich_string_tuple*> tuplePointers_;
  std::vector<std::string> texts_;
};

// The name falls back to the workbook's default. The size takes the font's own value if positive,
// else the sheet's, else the workbook's: a font of size 0 on a sheet of size 11 gets 11.
void Writer::ApplyFont(lxw_format* format, const Font& font, double sheetSize) {
  format_set_font_name(format, (font.name.empty() ? book_.defaultFontName : font.name).c_str());
  double size = font.size > 0 ? font.size : sheetSize > 0 ? sheetSize : book_.defaultFontSize;
  format_set_font_size(format, size);
  if (font.bold) format_set_bold(format);
  if (font.italic) format_set_italic(format);
  if (font.underline) format_set_underline(format, LXW_UNDERLINE_SINGLE);
  // kAutomatic makes no call, leaving the library's default font colour.
  if (font.color != kAutomatic) format_set_font_color(format, ColorOf(font.color));
}

// Each style id gets at most one library format per kind on the current sheet; a style used by
// both a number and a date cell gets two. The date kind matters because a date without its own
// number format gets kDateFormat.
lxw_format* Writer::FormatFor(StyleId id, double sheetSize, bool date) {
  std::vector<lxw_format*>& cache = date ? dated_ : plain_;
  // Grown on demand with nullptr meaning "not made yet".
  if (cache.size() <= id) cache.resize(id + 1, nullptr);
  if (cache[id]) return cache[id];
  const CellStyle& s = book_.StyleOf(id);
  lxw_format* f = workbook_add_format(file_);
  ApplyFont(f, s.font, sheetSize);
  // The style's own number format wins, even for a date cell.
  if (!s.numberFormat.empty()) {
    format_set_num_format(f, s.numberFormat.c_str());
  } else if (date) {
    format_set_num_format(f, kDateFormat);
  }
  switch (s.horizontal) {
    case HorizontalAlign::General:
      break;
    case HorizontalAlign::Left:
      format_set_align(f, LXW_ALIGN_LEFT);
      break;
    case HorizontalAlign::Center:
      format_set_align(f, LXW_ALIGN_CENTER);
      break;
    case HorizontalAlign::Right:
      format_set_align(f, LXW_ALIGN_RIGHT);
      break;
    case HorizontalAlign::Justify:
      format_set_align(f, LXW_ALIGN_JUSTIFY);
      break;
  }
  switch (s.vertical) {
    case VerticalAlign::Bottom:
      break;
    case VerticalAlign::Top:
      format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
      break;
    case VerticalAlign::Center:
      format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
      break;
  }
  if (s.wrap) format_set_text_wrap(f);
  // Only unlocked styles need a call, as library formats start locked.
  if (!s.locked) format_set_unlocked(f);
  if (s.left != BorderLine::None) format_set_left(f, BorderOf(s.left));
  if (s.top != BorderLine::None) format_set_top(f, BorderOf(s.top));
  if (s.bottom != BorderLine::None) format_set_bottom(f, BorderOf(s.bottom));
  if (s.right != BorderLine::None) format_set_right(f, BorderOf(s.right));
  // A fill colour becomes a solid pattern with that colour as background.
  if (s.fill != kAutomatic) {
    format_set_pattern(f, LXW_PATTERN_SOLID);
    format_set_bg_color(f, ColorOf(s.fill));
  }
  cache[id] = f;
  return f;
}

lxw_format* Writer::FontFormat(const Font& font, double sheetSize) {
  // The key holds every input of ApplyFont, the sheet size included, so equal runs share one
  // format while the same font on sheets of different sizes does not.
  std::string key = "font/" + font.name + '/' + std::to_string(font.size) + '/' +
                    std::to_string(sheetSize) + '/' + std::to_string(font.bold) +
                    std::to_string(font.italic) + std::to_string(font.underline) + '/' +
                    std::to_string(font.color);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  lxw_format* f = workbook_add_format(file_);
  ApplyFont(f, font, sheetSize);
  fonts_.emplace(std::move(key), f);
  return f;
}

// Turns a failing code into a message naming the sheet and cell, with its own wording for texts
// over the length limit.
bool Writer::Check(lxw_error rc, const Sheet& sheet, int row, int column) {
  if (rc == LXW_NO_ERROR) return true;
  std::string where = sheet.Name() + "!" + CellName(row, column);
  if (rc == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED) {
    error = {"Der Text in " + where + " ist länger als 32767 Zeichen.",
             "Il testo in " + where + " supera i 32767 caratteri."};
  } else {
    error = {"Die Zelle " + where + " kann nicht geschrieben werden (" + lxw_strerror(rc) + ").",
             "Impossibile scrivere la cella " + where + " (" + lxw_strerror(rc) + ")."};
  }
  return false;
}

// For calls concerning a whole sheet; german and italian name the part that failed.
bool Writer::CheckSheet(lxw_error rc, const Sheet& sheet, const char* german, const char* italian) {
  if (rc == LXW_NO_ERROR) return true;
  error = {"Blatt " + sheet.Name() + ": " + german + " kann nicht geschrieben werden (" +
               lxw_strerror(rc) + ").",
           "Foglio " + sheet.Name() + ": impossibile scrivere " + italian + " (" +
               lxw_strerror(rc) + ")."};
  return false;
}

bool Writer::WriteCell(lxw_worksheet* ws, const Sheet& sheet, int row, int column,
                       const Cell& cell) {
  const double size = sheet.defaultFontSize;
  lxw_format* format = FormatFor(cell.style, size, cell.kind == CellKind::Date);
  lxw_error rc = LXW_NO_ERROR;
  const std::string& formula = cell.Formula();
  // A formula cell keeps its last result: as text for Text and Error cells, as a number otherwise.
  // The switch below is then skipped.
  if (!formula.empty()) {
    if (cell.kind == CellKind::Text || cell.kind == CellKind::Error) {
      rc = worksheet_write_formula_str(ws, row, column, formula.c_str(), format, cell.text.c_str());
    } else {
      rc = worksheet_write_formula_num(ws, row, column, formula.c_str(), format, cell.number);
    }
    return Check(rc, sheet, row, column);
  }
  switch (cell.kind) {
    case CellKind::Empty:
      // A styled empty cell is written as a blank so its format is kept; an unstyled one writes
      // nothing.
      if (cell.style != kDefaultStyle) rc = worksheet_write_blank(ws, row, column, format);
      break;
    case CellKind::Number:
    case CellKind::Date:
      rc = worksheet_write_number(ws, row, column, cell.number, format);
      break;
    case CellKind::Boolean:
      // A boolean is stored in number; any non-zero value means true.
      rc = worksheet_write_boolean(ws, row, column, cell.number != 0, format);
      break;
    case CellKind::Text:
    case CellKind::Error: {
      // Rich text needs two or more non-empty pieces; fewer is a plain text.
      int pieces = 0;
      const std::vector<TextRun>& runs = cell.Runs();
      for (const TextRun& run : runs) pieces += run.text.empty() ? 0 : 1;
      // An empty text is written as a styled blank, not as a string.
      if (cell.text.empty()) {
        rc = worksheet_write_blank(ws, row, column, format);
      } else if (pieces < 2) {
        rc = worksheet_write_string(
            ws, row, column,
            NeedsEscape(cell.text) ? EscapeSequences(cell.text).c_str() : cell.text.c_str(),
            format);
      } else {
        // Every text is escaped into texts_ before any pointer into it is taken, so later pushes
        // cannot move what the tuples point at. Runs "Hi ", "" and "there" give two tuples.
        tuples_.clear();
        tuplePointers_.clear();
        texts_.clear();
        for (const TextRun& run : runs) {
          if (!run.text.empty()) texts_.push_back(EscapeSequences(run.text));
        }
        // Both loops skip empty runs in the same way, so next walks texts_ in step with the runs.
        size_t next = 0;
        for (const TextRun& run : runs) {
          if (run.text.empty()) continue;
          tuples_.push_back({FontFormat(run.font, size), texts_[next++].data()});
        }
        // Pointers are taken only after tuples_ is complete, and the list ends with the nullptr
        // the library expects.
        for (auto& t : tuples_) tuplePointers_.push_back(&t);
        tuplePointers_.push_back(nullptr);
        rc = worksheet_write_rich_string(ws, row, column, tuplePointers_.data(), format);
      }
      break;
    }
  }
  return Check(rc, sheet, row, column);
}

bool Writer::WritePage(lxw_worksheet* ws, const Sheet& sheet) {
  const PageSetup& p = sheet.page;
  if (p.landscape) worksheet_set_landscape(ws);
  worksheet_set_paper(ws, static_cast<uint8_t>(p.paperSize));
  // Margins count as set when non-negative; one set margin passes all four.
  if (p.marginLeft >= 0 || p.marginRight >= 0 || p.marginTop >= 0 || p.marginBottom >= 0) {
    worksheet_set_margins(ws, p.marginLeft, p.marginRight, p.marginTop, p.marginBottom);
  }
  // Fitting is set when either page count is positive.
  if (p.fitToWidth > 0 || p.fitToHeight > 0) {
    worksheet_fit_to_pages(ws, static_cast<uint16_t>(p.fitToWidth),
                           static_cast<uint16_t>(p.fitToHeight));
  }
  // Builds header or footer text from section codes, skipping empty sections: left "A" and right
  // "B" give "&LA&RB".
  auto codes = [](const HeaderFooter& hf) {
    std::string text;
    if (!hf.left.empty()) text += "&L" + hf.left;
    if (!hf.center.empty()) text += "&C" + hf.center;
    if (!hf.right.empty()) text += "&R" + hf.right;
    return text;
  };
  if (!p.header.Empty() && !CheckSheet(worksheet_set_header(ws, codes(p.header).c_str()), sheet,
                                       "die Kopfzeile", "l'intestazione")) {
    return false;
  }
  if (!p.footer.Empty() && !CheckSheet(worksheet_set_footer(ws, codes(p.footer).c_str()), sheet,
                                       "die Fußzeile", "il piè di pagina")) {
    return false;
  }
  if (p.printTitleRows) {
    worksheet_repeat_rows(ws, p.printTitleRows->first, p.printTitleRows->second);
  }
  if (p.printArea) {
    const CellRange& a = *p.printArea;
    worksheet_print_area(ws, a.firstRow, a.firstColumn, a.lastRow, a.lastColumn);
  }
  std::vector<lxw_row_t> breaks;
  // Breaks at row 0 or below are dropped; the list ends with a 0 as terminator, so {0, 20, 40} is
  // passed as {20, 40, 0}.
  for (int row : p.rowBreaks) {
    if (row > 0) breaks.push_back(static_cast<lxw_row_t>(row));
  }
  if (!breaks.empty()) {
    breaks.push_back(0);
    worksheet_set_h_pagebreaks(ws, breaks.data());
  }
  return true;
}

bool Writer::WriteSheet(const Sheet& sheet) {
  // An empty name, or one the library rejects (including a name already used in this file), stops
  // before any sheet is added.
  if (sheet.Name().empty() ||
      workbook_validate_sheet_name(file_, sheet.Name().c_str()) != LXW_NO_ERROR) {
    error = {"Der Blattname \"" + sheet.Name() + "\" ist ungültig oder doppelt.",
             "Il nome del foglio \"" + sheet.Name() + "\" non è valido o è doppio."};
    return false;
  }
  lxw_worksheet* ws = workbook_add_worksheet(file_, sheet.Name().c_str());
  if (!ws) {
    error = {"Das Blatt \"" + sheet.Name() + "\" kann nicht angelegt werden.",
             "Impossibile creare il foglio \"" + sheet.Name() + "\"."};
    return false;
  }
  const double size = sheet.defaultFontSize;
  // Cleared per sheet, as each format carries this sheet's default font size.
  plain_.clear();
  dated_.clear();
  for (const auto& [column, format] : sheet.Columns()) {
    lxw_format* f = format.style ? FormatFor(*format.style, size, false) : nullptr;
    // A negative width means the library's default width.
    double width = format.width >= 0 ? format.width : LXW_DEF_COL_WIDTH;
    worksheet_set_column(ws, column, column, width, f);
  }
  // The file is written row by row, each row once (that is much faster
  // than keeping every cell until the end). A merged range is therefore
  // declared when its last row is written, before that row's cells: the
  // first cell then already holds its value, or gets it right after.
  std::vector<const CellRange*> merges;
  for (const CellRange& m : sheet.Merges()) merges.push_back(&m);
  // Sorted by last row, so a single iterator follows the row loop below.
  std::sort(merges.begin(), merges.end(),
            [](const CellRange* a, const CellRange* b) { return a->lastRow < b->lastRow; });
  auto nextMerge = merges.begin();
  int rows = sheet.RowCount();
  // Rows are extended to cover merges ending below the last row holding cells.
  if (!merges.empty()) rows = std::max(rows, merges.back()->lastRow + 1);
  for (int row = 0; row < rows; ++row) {
    const RowFormat* found = sheet.FindRow(row);
    // An explicit height is set directly; otherwise a row where a merge ends is set to the default
    // height, as explained below.
    if (found && found->height >= 0) {
      worksheet_set_row(ws, row, found->height, nullptr);
    } else if (nextMerge != merges.end() && (*nextMerge)->lastRow == row) {
      // Finishes the rows above (a default height changes nothing), so that
      // declaring a range that began there cannot touch its first cell.
      worksheet_set_row(ws, row, LXW_DEF_ROW_HEIGHT, nullptr);
    }
    // Every merge ending on this row is declared here, before the row's cells.
    for (; nextMerge != merges.end() && (*nextMerge)->lastRow == row; ++nextMerge) {
      const CellRange& m = **nextMerge;
      const Cell* first = sheet.Find(m.firstRow, m.firstColumn);
      // A range is formatted with the style of its first cell, or the default if that cell does
      // not exist.
      lxw_format* f = FormatFor(first ? first->style : kDefaultStyle, size, false);
      // Writing the first cell fails quietly when it lies in a row already
      // written; the range is declared all the same.
      const lxw_error rc =
          worksheet_merge_range(ws, m.firstRow, m.firstColumn, m.lastRow, m.lastColumn, "", f);
      // Any other error stops the sheet, reported at the range's first cell.
      if (rc != LXW_NO_ERROR && rc != LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE) {
        return Check(rc, sheet, m.firstRow, m.firstColumn);
      }
    }
    // A row without a RowFormat has no cells to write.
    if (!found) continue;
    const RowFormat& format = *found;
    // The column is the cell's position in the row's cell vector.
    for (int column = 0; column < static_cast<int>(format.cells.size()); ++column) {
      const Cell& cell = format.cells[column];
      // Unstyled empty cells are skipped without a call.
      if (cell.kind == CellKind::Empty && cell.style == kDefaultStyle) continue;
      if (!WriteCell(ws, sheet, row, column, cell)) return false;
    }
  }
  for (const ConditionalFormat& c : sheet.conditionalFormats) {
    // Each rule gets its own new format, holding only font colour and bold; it compares cell
    // values with c.value.
    lxw_format* f = workbook_add_format(file_);
    if (c.fontColor != kAutomatic) format_set_font_color(f, ColorOf(c.fontColor));
    if (c.bold) format_set_bold(f);
    lxw_conditional_format rule{};
    rule.type = LXW_CONDITIONAL_TYPE_CELL;
    rule.criteria = CriteriaOf(c.comparison);
    rule.value = c.value;
    rule.format = f;
    if (!CheckSheet(worksheet_conditional_format_range(ws, c.range.firstRow, c.range.firstColumn,
                                                       c.range.lastRow, c.range.lastColumn, &rule),
                    sheet, "die bedingte Formatierung", "la formattazione condizionale")) {
      return false;
    }
  }
  // Panes are frozen only when at least one count is positive.
  if (sheet.freezeRows > 0 || sheet.freezeColumns > 0) {
    worksheet_freeze_panes(ws, sheet.freezeRows, sheet.freezeColumns);
  }
  if (!WritePage(ws, sheet)) return false;
  // An empty password passes nullptr, so the sheet is protected without one.
  if (sheet.protection.on) {
    worksheet_protect(
        ws, sheet.protection.password.empty() ? nullptr : sheet.protection.password.c_str(),
        nullptr);
  }
  return true;
}

}  // namespace

WriteResult WriteXlsx(const Workbook& workbook, const fs::path& path) {
  WriteResult result;
  fs::path temp = path;
  // The target stays untouched until the rename; the process id gives names such as
  // "out.xlsx.part1234".
  temp += ".part" + std::to_string(::getpid());
  lxw_workbook_options options{};
  options.use_zip64 = LXW_TRUE;
  // Constant-memory mode needs rows written in ascending order, which WriteSheet keeps.
  options.constant_memory = LXW_TRUE;
  lxw_workbook* file = workbook_new_opt(temp.c_str(), &options);
  if (!file) {
    result.error = {"Die Datei " + path.string() + " kann nicht angelegt werden.",
                    "Impossibile creare il file " + path.string() + "."};
    return result;
  }
  Writer writer(workbook, file);
  bool ok = true;
  // Stops at the first sheet that fails.
  for (int i = 0; ok && i < workbook.SheetCount(); ++i) ok = writer.WriteSheet(workbook.SheetAt(i));
  // An empty workbook is given one sheet with the library's default name.
  if (ok && workbook.SheetCount() == 0) {
    // A workbook file needs at least one sheet.
    workbook_add_worksheet(file, nullptr);
  }
  // Closed in every case, also after a failure, before the temporary file is removed.
  lxw_error rc = workbook_close(file);
  std::error_code ec;
  if (!ok) {
    fs::remove(temp, ec);
    result.error = writer.error;
    return result;
  }
  if (rc != LXW_NO_ERROR) {
    fs::remove(temp, ec);
    result.error = {
        "Die Datei " + path.string() + " kann nicht geschrieben werden (" + lxw_strerror(rc) + ").",
        "Impossibile scrivere il file " + path.string() + " (" + lxw_strerror(rc) + ")."};
    return result;
  }
  // Replaces the target in one step; on failure the temporary file is removed and the target keeps
  // its old content.
  fs::rename(temp, path, ec);
  if (ec) {
    fs::remove(temp, ec);
    result.error = {"Die Datei " + path.string() + " kann nicht ersetzt werden.",
                    "Impossibile sostituire il file " + path.string() + "."};
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace valmor::sheet
