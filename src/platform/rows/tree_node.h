#pragma once
// One row of a tree list: its texts per column, the hidden texts that travel
// with it (codes in storage form, variants, record numbers, ...), its kind
// letter, its cell colours and its children. Plain data without any window
// library, so that list builders and their tests need no windows.
//
// Nodes are created, moved and destroyed only through their TTreeRows; a
// change of a value goes through the node and is reported to the rows'
// observer (the list model), so the list on screen follows it at once.
//
// A node lives in its rows' pool and keeps its first columns' texts inside
// itself, so a row of the usual dozen columns costs no heap block apart from
// texts too long for a string's own buffer.
//
// A list builder that makes rows by the thousand may leave a row's texts to
// its rows' source (TRowSource): the row keeps only a key, and the source
// writes its texts and colours the first time any of them is read or
// changed, so a list shows its first page without formatting every cell.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rows/inline_cells.h"

namespace valmor {

class TTreeRows;

// Row kinds used by the lists of positions and catalogue texts.
inline constexpr char kKindHeading = 'T';
inline constexpr char kKindPosition = 'P';
inline constexpr char kKindBaseText = 'M';
inline constexpr char kKindMissing = 'N';
inline constexpr char kKindSpecial = 'S';

// A colour as 0xAARRGGBB; alpha 0 means "not set, use the list's colour".
using TColor = std::uint32_t;
inline constexpr TColor kNoColor = 0;
constexpr TColor Rgb(int red, int green, int blue) {
  return 0xFF000000u | (TColor(red & 0xFF) << 16) | (TColor(green & 0xFF) << 8) |
         TColor(blue & 0xFF);
}

// The colours of one cell; each part may be left unset.
struct TCellColors {
  TColor text = kNoColor;          // text of an unselected row
  TColor selectedText = kNoColor;  // text of a selected row
  TColor background = kNoColor;    // background of an unselected row
  bool operator==(const TCellColors&) const = default;
};

class TTreeNode {
 public:
  TTreeNode(const TTreeNode&) = delete;
  TTreeNode& operator=(const TTreeNode&) = delete;
  ~TTreeNode();

  // The parent row, or nullptr for a top-level row.
  TTreeNode* Parent() const;
  // 0 for a top-level row, 1 for its children, ...
  int Level() const;
  // Position among the siblings, from 0.
  int Index() const { return index_; }
  TTreeRows& Rows() const { return *rows_; }

  int Count() const { return static_cast<int>(children_.size()); }
  bool HasChildren() const { return !children_.empty(); }
  TTreeNode* Child(int index) const { return children_[static_cast<size_t>(index)]; }
  TTreeNode* FirstChild() const { return children_.empty() ? nullptr : children_.front(); }
  TTreeNode* LastChild() const { return children_.empty() ? nullptr : children_.back(); }
  TTreeNode* PrevSibling() const;
  TTreeNode* NextSibling() const;
  // True when `ancestor` is this node's parent, grandparent, ...
  bool IsBelow(const TTreeNode* ancestor) const;

  // Shown text of a column; empty past the last value set. Columns that the
  // list does not show may hold values too.
  const std::string& Value(int column) const;
  void SetValue(int column, std::string text);
  // Sets columns 0, 1, ... from the texts, leaving later columns alone.
  void SetValues(std::vector<std::string> texts);
  // Every value set so far, column by column. The first call makes a copy of
  // the row's texts that later changes keep up to date; meant for copying a
  // row (drag, duplicate), not for reading single cells: use Value for that.
  const std::vector<std::string>& Values() const;

  // Hidden text of a column: never shown, carried along when dragged.
  const std::string& Hidden(int column) const;
  void SetHidden(int column, std::string text);
  // Every hidden text set so far, column by column (a copy as with Values).
  const std::vector<std::string>& HiddenValues() const;

  // A cell's text for FillNew: its column and text.
  struct TCellText {
    int column;
    std::string_view text;
  };
  // Fills a row that was just added, with no texts yet: the shown texts as
  // SetValue sets them (an empty text leaves its column unset), the hidden
  // ones as SetHidden does (a negative column is left out), and the kind;
  // one change report for the row.
  // For list builders that make rows by the ten thousand.
  void FillNew(std::initializer_list<TCellText> values, std::initializer_list<TCellText> hidden,
               char kind);

  // Marks a row just added, with no texts yet, to be filled by its rows'
  // source (TTreeRows::SetRowSource) with `key` when its texts or colours
  // are first read or changed; sets its kind now. One change report.
  void FillOnDemand(std::size_t key, char kind);

  // Row kind letter (kKindHeading, kKindPosition, ...); 0 when none.
  char Kind() const { return kind_; }
  void SetKind(char kind);

  TCellColors Colors(int column) const;
  void SetColors(int column, TCellColors colors);

  // A lazy branch has children not loaded yet: it shows an expander, and its
  // rows' loader fills it when it is first expanded.
  bool IsLazy() const { return lazy_; }

 private:
  friend class TTreeRows;
  explicit TTreeNode(TTreeRows* rows);

  // Columns whose texts a node holds inside itself; the list builders use up
  // to a dozen shown and half a dozen hidden columns.
  static constexpr int kInlineValues = 12;
  static constexpr int kInlineHidden = 6;
  // Values() and HiddenValues() as vectors, made on their first call.
  struct TCellCopies;

  void Changed(int column);
  TCellCopies& Copies() const;
  // Has the rows' source write the texts of a row filled on demand.
  void Realise() const {
    if (pending_) RealiseNow();
  }
  void RealiseNow() const;

  TTreeRows* rows_;
  TTreeNode* parent_ = nullptr;  // the invisible root for top-level rows
  int index_ = 0;
  char kind_ = 0;
  bool lazy_ = false;
  bool pending_ = false;  // texts still to come from the rows' source
  std::size_t sourceKey_ = 0;
  TInlineCells<kInlineValues> values_;
  TInlineCells<kInlineHidden> hidden_;
  std::vector<TCellColors> colors_;
  std::vector<TTreeNode*> children_;  // owned by the rows' pool
  mutable std::unique_ptr<TCellCopies> copies_;
};

}  // namespace valmor
