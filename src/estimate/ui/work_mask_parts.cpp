/*
 * Builds the pieces the estimate editor's windows share: list columns from a caption hint,
 * labelled entry fields on a form or grid, the menu bar, pages and status frame of an editor
 * dialogue, and the colour legend. It also colours list rows. ColourRow gives position codes blue
 * on yellow and gives the text cell its archive's colours. ColourRows and ColourBranch apply
 * ColourRow to a whole list or to the rows one write touched. Legend labels keep their bilingual
 * hint in a "legend" property, so RelabelLegend can rewrite their texts whenever the language
 * changes.
 */
#include "estimate/ui/work_mask_parts.h"

#include <QDialog>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cstdlib>

#include "estimate/list_columns.h"
#include "estimate/text_colours.h"
#include "estimate/ui/work_mask.h"
#include "platform/widgets/entry_field.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/status_panels.h"
#include "store/massen_record.h"

namespace valmor::estimate {
namespace {

// kBlue serves both the position-code cells and the project-texts legend entry, so the legend
// matches the list colouring.
constexpr TColor kBlue = Rgb(0, 0, 255);
constexpr TColor kYellow = Rgb(255, 255, 0);
constexpr TColor kGreen = Rgb(0, 128, 0);
constexpr TColor kBlack = Rgb(0, 0, 0);

// Returned by MakeLabelledField so each AddLabelledField overload can place the label and the
// field in its own kind of layout.
struct LabelledField {
  QLabel* label;
  TEntryField* field;
};

// An entry field and a label, both showing the hint.
LabelledField MakeLabelledField(QWidget* parent, const char* name, const char* hint,
                                bool readOnly) {
  auto* field = new TEntryField(parent);
  field->setObjectName(name);
  SetHint(field, hint);
  field->setReadOnly(readOnly);
  auto* label = new QLabel(parent);
  SetHint(label, hint);
  return {label, field};
}

}  // namespace

// Each "£"-separated piece becomes one column, and missing widths default to 100. The Number test
// comes before the Memo test. Example: kNumberedColumns with widths {40, 80} and firstNumber 4
// gives column 0 Text 40, column 1 Memo 80, columns 2 and 3 Text 100, and column 4 Number 100.
// With firstNumber 1, column 1 is Number, not Memo.
std::vector<TTreeColumn> ColumnsOf(const char* hint, std::vector<int> widths, int firstNumber) {
  std::vector<TTreeColumn> columns;
  const auto pieces = HintPieces(hint);
  for (size_t i = 0; i < pieces.size(); ++i) {
    TTreeColumn column;
    column.caption = pieces[i];
    column.width = i < widths.size() ? widths[i] : 100;
    column.kind = static_cast<int>(i) >= firstNumber ? TColumnKind::Number
                  : i == 1                           ? TColumnKind::Memo
                                                     : TColumnKind::Text;
    columns.push_back(column);
  }
  return columns;
}

TEntryField* AddLabelledField(QWidget* parent, QFormLayout* form, const char* name,
                              const char* hint, bool readOnly) {
  const LabelledField made = MakeLabelledField(parent, name, hint, readOnly);
  form->addRow(made.label, made.field);
  return made.field;
}

// The field goes one column to the right of its label, so a second pair in the same grid row
// starts two columns further on.
TEntryField* AddLabelledField(QWidget* parent, QGridLayout* grid, int row, int column,
                              const char* name, const char* hint, bool readOnly) {
  const LabelledField made = MakeLabelledField(parent, name, hint, readOnly);
  grid->addWidget(made.label, row, column);
  grid->addWidget(made.field, row, column + 1);
  return made.field;
}

// The stacked pages get stretch factor 1 so they take all the height that the status panels leave.
// The menu bar goes in through setMenuBar, so it sits above every layout item.
EditorFrame BuildEditorFrame(QDialog* window) {
  window->resize(1000, 700);
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  EditorFrame frame{new QMenuBar(window), new QStackedWidget(window), new TStatusPanels(window)};
  layout->setMenuBar(frame.menuBar);
  layout->addWidget(frame.pages, 1);
  layout->addWidget(frame.status);
  return frame;
}

void ColourRows(TTreeRows& rows) {
  rows.ForEach([](TTreeNode& row) { ColourRow(row); });
}

// Only position rows get the code colours. Every row's text cell is coloured from kColTextKind,
// parsed with atoi (non-numeric text gives 0) and masked to its low seven bits: "131" becomes 131
// & 0x7F = 3.
void ColourRow(TTreeNode& row) {
  if (row.Kind() == kKindPosition) row.SetColors(kColCode, {kBlue, kYellow, kNoColor});
  ColourTextCell(row, kColText, std::atoi(row.Value(kColTextKind).c_str()) & 0x7F);
}

void ColourTextCell(TTreeNode& row, int column, int kind) {
  row.SetColors(column, ArchiveTextColours(kind));
}

// With a parent, all of the row's siblings are recoloured, the row included; a top-level row
// recolours every top-level row. The loop after that recolours each ancestor up to the root, so a
// row at depth 3 also recolours its parent and grandparent.
void ColourBranch(TTreeNode& row) {
  TTreeNode* parent = row.Parent();
  if (parent != nullptr) {
    for (int i = 0; i < parent->Count(); ++i) ColourRow(*parent->Child(i));
  } else {
    for (int i = 0; i < row.Rows().TopCount(); ++i) ColourRow(*row.Rows().Top(i));
  }
  for (TTreeNode* up = parent; up != nullptr; up = up->Parent()) ColourRow(*up);
}

// Only the project, standard and special tags name an archive. Variant, word search, safety, new
// prices and unknown tags give kNone.
store::TextKind KindOfDrag(int tag) {
  switch (tag) {
    case kDragProjectTexts:
      return store::TextKind::kProject;
    case kDragStandard:
      return store::TextKind::kStandard;
    case kDragSpecial:
      return store::TextKind::kSpecial;
    default:
      return store::TextKind::kNone;
  }
}

// When the special-positions tab is absent, tab kTabSpecial and every later tab shift up by one
// list index, because their lists keep the numbering that includes the special list.
int ListIndexOfTab(int tab, bool specialPositions) {
  return tab >= kTabSpecial && !specialPositions ? tab + 1 : tab;
}

QWidget* BuildLegendPanel(QWidget* parent) {
  auto* panel = new QFrame(parent);
  panel->setObjectName("PanelLegende");
  panel->setFrameShape(QFrame::StyledPanel);
  auto* layout = new QHBoxLayout(panel);
  layout->setContentsMargins(6, 2, 6, 2);
  // Black, blue and green are the text colours ColourTextCell gives standard texts, project texts
  // and special positions. The code entry is blue as in ColourRow.
  const struct {
    const char* hint;
    TColor colour;
  } entries[] = {
      {"Standardtexte#Testi standard", kBlack},
      {"Projekttexte#Testi progetto", kBlue},
      {"Sonderpositionen#Testi speciali", kGreen},
      {"Kode von Positionen#Codice di voci", kBlue},
  };
  for (const auto& entry : entries) {
    auto* label = new QLabel(panel);
    // Not a hint: the relabelling of the form would end the caption with ":".
    label->setProperty("legend", QString::fromUtf8(entry.hint));
    // Only the code entry is shown in bold.
    const bool code = std::string_view(entry.hint).starts_with("Kode");
    // The colour is masked to 24 bits and zero-padded to six hex digits, so small values still
    // form a full colour code.
    label->setStyleSheet(QString("color: #%1;%2")
                             .arg(entry.colour & 0xFFFFFF, 6, 16, QChar('0'))
                             .arg(code ? " font-weight: bold;" : ""));
    layout->addWidget(label);
  }
  layout->addStretch();
  // Sets the initial texts; a label's text stays empty until RelabelLegend runs.
  RelabelLegend(panel);
  return panel;
}

// Only labels with a non-empty "legend" property are rewritten; other labels in the panel keep
// their text.
void RelabelLegend(QWidget* panel) {
  for (QLabel* label : panel->findChildren<QLabel*>()) {
    const QString hint = label->property("legend").toString();
    if (!hint.isEmpty()) label->setText(HintPart(hint, CurrentUiLanguage()));
  }
}

// Variant 0 and store::kBasePriceList have fixed captions; any other number is put into "Variante
// %1".
QString VariantCaption(int variant) {
  if (variant == 0) return UiPair("Ursprünglich", "Originale");
  if (variant == store::kBasePriceList) return UiPair("Grundpreis", "Elenco prezzi");
  return UiPair("Variante %1", "Variante %1").arg(variant);
}

}  // namespace valmor::estimate
