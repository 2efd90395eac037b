/*
 * Builds a list document from a tree list's visible columns, using captions in the current
 * dialogue language and the list's footer texts. It writes the document as RTF to the working
 * file, then passes that file to the hand-over callback together with a name made from the title.
 */
#include "estimate/ui/list_printing.h"

#include "foundation/bilingual.h"
#include "platform/interaction/interaction.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/tree_list.h"
#include "reports/list_print.h"
#include "reports/ui/qt_font_metrics.h"

namespace valmor::estimate {
namespace {

bool RightAligned(const TTreeColumn& column) {
  // Number columns without an explicit alignment print right-aligned, just as explicitly
  // right-aligned columns do.
  return column.align == TColumnAlign::Right ||
         (column.align == TColumnAlign::Default && column.kind == TColumnKind::Number);
}

// The title as a file name: characters no file name may hold become "_".
std::string SuggestedName(const std::string& title) {
  std::string name = title;
  for (char& c : name) {
    // For example, the title "P1: Liste/2" becomes "P1_ Liste_2.rtf".
    if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) c = '_';
  }
  return name + ".rtf";
}

}  // namespace

bool PrintTreeList(const TTreeList& list, const std::string& title, bool positionsOnly,
                   const TListPrinting& printing, Interaction& interaction) {
  // Without a hand-over or a working file nothing is written, and false is returned.
  if (!printing.handOver || printing.workingFile.empty()) return false;
  const Language language = CurrentUiLanguage();
  TListDocument document;
  document.title = title;
  document.pageWord = UiText("Seite", "Pagina");
  document.positionsOnly = positionsOnly;
  const std::vector<TTreeColumn>& columns = list.Columns();
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (columns[i].hidden) continue;
    const int column = static_cast<int>(i);
    // Each printed column keeps the list's own column index, because hidden columns are skipped;
    // its footer is taken from that same index.
    document.columns.push_back(
        {column, HintPart(QString::fromStdString(columns[i].caption), language).toStdString(),
         columns[i].width, RightAligned(columns[i]), columns[i].caption == "Kode#Codice"});
    document.footer.push_back(list.FooterText(column).toStdString());
  }
  TextPair error;
  const QtFontMetrics metrics;
  if (!SaveRtfDocument(WriteListDocument(list.Rows(), document, metrics), printing.workingFile,
                       &error)) {
    interaction.ShowError(UiText(error));
    return false;
  }
  printing.handOver(printing.workingFile, SuggestedName(title));
  return true;
}

}  // namespace valmor::estimate
