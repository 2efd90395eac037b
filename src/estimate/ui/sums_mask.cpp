/*
 * Builds the two summary dialogs over one variant of a list source; the comparison flag chooses
 * between the plain sums window and the comparison window. The plain window is filled by its
 * caller through CopyFrom from an estimate list. Recalculate can rebuild it with the label filter
 * and the chapters 98/99 checkbox, and both paths append summary rows that include the variant's
 * safety costs. The comparison window has a tab for each comparable variant. It empties its rows
 * whenever the tab changes and computes them in Recalculate against that tab's variant. Printing
 * and export name the tree after the project code, the variant name and the window caption.
 */
#include "estimate/ui/sums_mask.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "estimate/safety_costs.h"
#include "estimate/variant_sums.h"
#include "foundation/bilingual.h"
#include "foundation/formatting.h"
#include "interchange/export_names.h"
#include "interchange/ui/list_export.h"
#include "platform/widgets/entry_field.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/translate_form.h"
#include "platform/widgets/tree_list.h"
#include "store/massen_db.h"

namespace valmor::estimate {
namespace {

// Variant 0 is the original; any other is named by its number, e.g. 2 gives "Variante 2" in either
// language.
QString VariantName(int variant) {
  return variant == 0 ? UiPair("Ursprünglich", "Originale")
                      : UiPair("Variante %1", "Variante %1").arg(variant);
}

// The plain window has code, text and four amount columns, 6 in all. The comparison has three
// groups, each a narrow label column followed by four amounts: 2 + 3×5 = 17, less the erased
// column gives 16.
std::vector<TTreeColumn> SumsColumns(bool comparison, const QString& currency) {
  std::vector<TTreeColumn> columns = {{"Kode#Codice", 110}, {"Text#Testo", 330}};
  // The currency is both halves of the German#Italian heading, so it reads the same in either
  // language.
  const std::string money = currency.toStdString() + "#" + currency.toStdString();
  const int lines = comparison ? 3 : 1;
  for (int line = 0; line < lines; ++line) {
    if (comparison) columns.push_back({"#", 55});
    const int cells = comparison ? 4 : 4;
    for (int cell = 0; cell < cells; ++cell) {
      columns.push_back({money, 100, TColumnKind::Number});
    }
  }
  if (comparison) columns.erase(columns.begin() + 2);  // the first label cell is column 2
  return columns;
}

}  // namespace

TSumsMask::TSumsMask(TListSource& source, int variant, bool euro, std::string projectCode,
                     bool comparison, QWidget* parent)
    : QDialog(parent),
      source_(source),
      variant_(variant),
      projectCode_(std::move(projectCode)),
      interaction_(this),
      euro_(euro),
      comparison_(comparison) {
  // Object name and size depend on the mode.
  setObjectName(comparison ? "VergleichMask" : "SummenMask");
  resize(comparison ? 1200 : 900, 600);
  auto* layout = new QVBoxLayout(this);
  if (comparison) {
    tabs_ = new QTabBar(this);
    // compared_ keeps the variants in tab order, so a tab index maps directly to a variant.
    compared_ = ComparableVariants(variant, source.massen.HighestVariant(source.slot));
    for (int other : compared_) tabs_->addTab(VariantName(other));
    // Choosing another variant empties the rows; they stay empty until "Neu berechnen".
    connect(tabs_, &QTabBar::currentChanged, this, [this] { list_->Rows().Clear(); });
    layout->addWidget(tabs_);
  }
  auto* controls = new QHBoxLayout;
  auto* label = new QLabel(this);
  SetHint(label, "Kürzel#Sigla");
  filter_ = new TEntryField(this);
  SetHint(filter_, "Kürzel#Sigla");
  include98_ = new QCheckBox(this);
  SetHint(include98_, "auch Kapitel 98 und 99#anche categorie 98 e 99");
  // Chapters 98 and 99 are included unless the user clears the box.
  include98_->setChecked(true);
  auto* recalc = new QPushButton(this);
  SetHint(recalc, "&Neu berechnen#&Ricalcolare");
  auto* expand = new QPushButton(this);
  SetHint(expand, "&Alle zeigen#&Mostra tutti");
  auto* print = new QPushButton(this);
  print->setObjectName("ListeDrucken");
  SetHint(print, "&Liste drucken#Stampare &lista");
  auto* exportList = new QPushButton(this);
  exportList->setObjectName("ListeExcel");
  SetHint(exportList, "Liste in &Excel exportieren#Esportare lista in &Excel");
  auto* quit = new QPushButton(this);
  SetHint(quit, "&Beenden#&Fine");
  for (QWidget* w : std::initializer_list<QWidget*>{label, filter_, include98_, recalc, expand,
                                                    print, exportList, quit}) {
    controls->addWidget(w);
  }
  controls->addStretch();
  layout->addLayout(controls);
  list_ = new TTreeList(this);
  list_->setObjectName("ListSommario");
  // Amount headings show Euro or Lit. according to the display setting.
  const QString currency = Display().showEuro ? "Euro" : "Lit.";
  list_->SetColumns(SumsColumns(comparison, currency));
  layout->addWidget(list_, 1);
  connect(recalc, &QPushButton::clicked, this, &TSumsMask::Recalculate);
  connect(expand, &QPushButton::clicked, list_, &TTreeList::ExpandAll);
  connect(print, &QPushButton::clicked, this, &TSumsMask::PrintList);
  connect(exportList, &QPushButton::clicked, this, &TSumsMask::ExportList);
  connect(quit, &QPushButton::clicked, this, &QDialog::reject);

  TranslateForm(this, CurrentUiLanguage());
  const QString caption = comparison
                              ? UiPair("Vergleichende Zusammenfassung", "Sommario comparativo") +
                                    ": " + VariantName(variant)
                              : UiPair("Zusammenfassung", "Sommario");
  setWindowTitle(caption);
  // The comparison fills itself for its first tab, and stays empty when there is no comparable
  // variant; the plain window waits for CopyFrom.
  if (comparison && !compared_.empty()) Recalculate();
}

std::string TSumsMask::PrintTitle() const {
  // E.g. project code A12, variant 2, plain window in German gives "A12: Variante 2
  // [Zusammenfassung]".
  return projectCode_ + ": " + VariantName(variant_).toStdString() + " [" +
         windowTitle().toStdString() + "]";
}

// The tree is short (headings only): printed without asking.
bool TSumsMask::PrintList() {
  return PrintTreeList(*list_, PrintTitle(), false, printing_, interaction_);
}

std::string TSumsMask::ExportName() const {
  // The comparison's caption holds a ":", which the name masks.
  return interchange::ProjectWorkbookName(
      projectCode_, VariantName(variant_).toStdString() + "_[" + windowTitle().toStdString() + "]",
      ".xls");
}

// The headings' texts in sheet column B; the amounts as shown.
void TSumsMask::ExportList() {
  interchange::ExportList(this, *list_, kColText + 1, ExportName(), false, 0, "", exportFolder_);
}

int TSumsMask::ComparedVariant() const {
  // No tab bar, or an index outside compared_, gives -1. E.g. compared_ {0, 2} with tab 1 current
  // gives 2.
  const int tab = tabs_ ? tabs_->currentIndex() : -1;
  return tab >= 0 && tab < static_cast<int>(compared_.size()) ? compared_[tab] : -1;
}

void TSumsMask::CopyFrom(const TTreeRows& positionList) {
  // The headings and their sums are copied from the filled estimate list; the summary rows are
  // then computed from the copied rows and the variant's safety costs.
  CopyHeadingSums(positionList, list_->Rows());
  AppendSummaryRows(list_->Rows(),
                    SummaryRows(list_->Rows(), SafetyCosts(source_.massen, variant_)));
}

bool TSumsMask::Recalculate() {
  // The filter is trimmed, and both choices are read at the moment of the call.
  const std::string filter = filter_->text().trimmed().toStdString();
  const bool include98 = include98_->isChecked();
  if (comparison_) {
    const int other = ComparedVariant();
    // With no compared variant nothing is built and the rows stay as they are.
    if (other < 0) return false;
    return BuildVariantComparison(list_->Rows(), variant_, other, source_, include98, filter);
  }
  // When the build fails, no summary rows are appended.
  if (!BuildVariantSums(list_->Rows(), variant_, source_, include98, filter)) return false;
  AppendSummaryRows(list_->Rows(),
                    SummaryRows(list_->Rows(), SafetyCosts(source_.massen, variant_)));
  return true;
}

}  // namespace valmor::estimate
