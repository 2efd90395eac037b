#pragma once
// A tree list as the list exports see it: its shown columns (caption, width
// on screen, alignment) and its rows in tree order, each with its kind and
// the texts it shows. Windows make it from their tree list widget, the
// command line from the rows a list builder filled, so both export the
// same thing.
#include <string>
#include <vector>

#include "platform/rows/tree_rows.h"

namespace valmor::interchange {

struct ExportedColumn {
  std::string caption;  // in the language the list shows
  int width = 0;        // pixels on screen
  bool rightAligned = false;
};

struct ExportedRow {
  std::string kind;                // the row's kind column: "P", "M1", "T", ...
  std::vector<std::string> cells;  // one shown text per column
};

struct ExportedList {
  std::vector<ExportedColumn> columns;
  std::vector<ExportedRow> rows;  // depth-first tree order
};

// The column of the position and catalogue lists that holds a row's kind.
inline constexpr int kKindColumn = 10;

// Every loaded row of `rows` in depth-first order (collapsed branches
// included), with the texts of `columns.size()` columns and the kind from
// `kindColumn`, or the row's kind letter when that column is empty.
ExportedList ListFromRows(const TTreeRows& rows, std::vector<ExportedColumn> columns,
                          int kindColumn = kKindColumn);

// Columns from "German#Italian" captions separated by "£", in the language
// `german` picks, with their widths; columns from `firstRightAligned` on
// are right-aligned (figures).
std::vector<ExportedColumn> ColumnsFromCaptions(const std::string& captions,
                                                const std::vector<int>& widths,
                                                int firstRightAligned, bool german);

// True for the rows a positions-only export keeps: kind exactly "P", or
// beginning with "M".
bool IsPositionKind(const std::string& kind);

}  // namespace valmor::interchange
