#pragma once
// What the estimate editor's source files share: the column captions of its
// lists, the drag tags that tell a drop where its rows come from, and the
// colouring of rows by their text's archive.
#include <QString>
#include <vector>

#include "estimate/list_columns.h"
#include "platform/widgets/tree_list.h"
#include "store/text_record.h"
#include "texts/ui/suche_text_mask.h"

class QDialog;
class QFormLayout;
class QGridLayout;
class QMenuBar;
class QStackedWidget;

namespace valmor {
class TEntryField;
class TStatusPanels;
}

namespace valmor::estimate {

inline constexpr const char* kCatalogueColumns = "Kode#Codice£Text#Testo£Maß.#Unità£Preis#Prezzo";
inline constexpr const char* kNumberedColumns =
    "Nr.#No.£Kode#Codice£Text#Testo£Maß.#Unità£Preis#Prezzo";

// Drag tags: which list dragged rows come from. The word search's result
// list drags with kDragWordSearch.
enum DragTag {
  kDragVariant = 1,
  kDragWordSearch = kWordSearchDragTag,
  kDragProjectTexts = 3,
  kDragStandard,
  kDragSpecial,
  kDragSafety,
  kDragNewPrices,
};
static_assert(kDragWordSearch == 2, "the tags after the word search are numbered on from it");

// The columns of a "£"-separated caption hint; columns from `firstNumber`
// on are figures, column 1 is a text of several lines.
std::vector<TTreeColumn> ColumnsOf(const char* hint, std::vector<int> widths, int firstNumber);

// Codes of positions blue; texts coloured by the archive holding them.
void ColourRows(TTreeRows& rows);
void ColourRow(TTreeNode& row);
// Cell `column` in the colours of the archive `kind` (a store::TextKind)
// that holds the row's text: special positions green, project texts blue,
// the rest black (lime, yellow and white on a selected row).
void ColourTextCell(TTreeNode& row, int column, int kind);
// After one position was written: its row, the rows beside it (among them
// a base row it brought) and the headings above it.
void ColourBranch(TTreeNode& row);

// The archive of the rows of a drag tag (kNone: look the code up).
store::TextKind KindOfDrag(int tag);

// The list index of a tab: tabs after the standard texts count the
// special-positions tab whether it is there or not.
int ListIndexOfTab(int tab, bool specialPositions);

// An entry field with its label, as a row of the form.
TEntryField* AddLabelledField(QWidget* parent, QFormLayout* form, const char* name,
                              const char* hint, bool readOnly);
// The same in a grid: the label at (row, column), the field to its right.
TEntryField* AddLabelledField(QWidget* parent, QGridLayout* grid, int row, int column,
                              const char* name, const char* hint, bool readOnly);

// The frame of an editor window, 1000 by 700 pixels: a menu bar, the pages
// under it and the status bar at the foot, without margins.
struct EditorFrame {
  QMenuBar* menuBar;
  QStackedWidget* pages;
  TStatusPanels* status;
};
EditorFrame BuildEditorFrame(QDialog* window);

// The caption of the variant tab.
QString VariantCaption(int variant);

// The legend panel under the lists ("PanelLegende"): the colours of
// ColourRows with what they stand for ("Standardtexte", "Projekttexte",
// "Sonderpositionen", "Kode von Positionen"). RelabelLegend writes its texts
// in the dialogue language.
QWidget* BuildLegendPanel(QWidget* parent);
void RelabelLegend(QWidget* panel);

}  // namespace valmor::estimate
