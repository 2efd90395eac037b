#pragma once
// Fills a model workbook in place: the first sheet of an ".xlsx" file gets
// values, formulas, borders and bold type written into its own sheet XML
// (and new cell formats into its styles part), and the result is saved as a
// new file in which every other part is copied unchanged. So whatever the
// model holds and the filling does not touch stays as it was: headings,
// merged ranges, column widths, number formats, print setup, other sheets.
//
// Rows and columns count from 0, as in the workbook model. A cell written
// for the first time takes the format its row or column gives new cells.
// Texts are stored as inline strings (never as formulas, whatever they
// begin with); formulas are stored without a cached result, so the reading
// program computes them.
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/sheet/cell_address.h"
#include "platform/sheet/cell_style.h"
#include "platform/sheet/sheet_message.h"
#include "platform/sheet/xlsx_writer.h"

namespace valmor::sheet {

class ModelFill {
 public:
  // Opens a model; null with the reason in `error` when the file cannot be
  // read, is not a workbook, or its first sheet or styles cannot be parsed.
  static std::unique_ptr<ModelFill> Open(const std::filesystem::path& path, SheetMessage& error);
  // The same for the bytes of a file.
  static std::unique_ptr<ModelFill> OpenBytes(std::string_view bytes, SheetMessage& error);
  ~ModelFill();
  ModelFill(const ModelFill&) = delete;
  ModelFill& operator=(const ModelFill&) = delete;

  // Out-of-sheet positions are ignored.
  void SetText(int row, int column, std::string_view text);
  void SetNumber(int row, int column, double value);
  // `formula` in "A1" notation, with or without the leading "="; parentheses
  // left open at its end are closed, as a spreadsheet does on entry.
  void SetFormula(int row, int column, std::string_view formula);
  // Every side of the cell gets `line`.
  void BorderAround(int row, int column, BorderLine line);
  // The outer edges of the range get `line`; inner sides stay as they are.
  void RangeBorderAround(const CellRange& range, BorderLine line);
  void SetBold(const CellRange& range);
  // A fixed height in points (reading programs do not fit new rows to
  // texts of several lines by themselves).
  void SetRowHeight(int row, double points);

  // Writes the filled workbook (under a temporary name, renamed over `path`
  // when complete).
  WriteResult Save(const std::filesystem::path& path) const;

 private:
  class Impl;
  explicit ModelFill(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// `formula` with the parentheses still open at its end closed (those inside
// quoted texts and sheet names not counted).
std::string ClosedFormula(std::string_view formula);

}  // namespace valmor::sheet
