/*
 * Builds and runs the dialog that sets the quantities of one estimate variant beside those of the
 * book. It shows one tab per variant, from 0 up to the highest variant the estimate reports, and a
 * label filter field. Below them are buttons to recalculate, expand the tree, print and close,
 * with the tree list underneath. Recalculate passes the chosen tab index as the variant and the
 * trimmed label text to CompareWithEstimate. Only when a comparison comes back does it reset the
 * six columns and refill the rows. Printing stays disabled until SetPrinting supplies a hand-over,
 * after which PrintList sends the tree to estimate::PrintTreeList under the title from PrintTitle.
 */
#include "accounting/ui/compare_mask.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "accounting/estimate_comparison.h"
#include "estimate/ui/work_mask_parts.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/translate_form.h"
#include "platform/widgets/tree_list.h"

namespace valmor::accounting {

TCompareMask::TCompareMask(BookContext& context, QWidget* parent)
    : QDialog(parent), context_(context), interaction_(this) {
  setObjectName("CompareMask");
  SetHint(this, "Vergleich mit Massenberechnung#Confronto con stima");
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabBar(this);
  // The tab index doubles as the variant number in Recalculate and PrintTitle, so a highest
  // variant of 2 gives three tabs with indexes 0, 1 and 2.
  const int last = context_.massen.HighestVariant(0);
  for (int variant = 0; variant <= last; ++variant) {
    tabs_->addTab(estimate::VariantCaption(variant));
  }
  layout->addWidget(tabs_);
  auto* row = new QHBoxLayout;
  auto* labelsLabel = new QLabel(this);
  SetHint(labelsLabel, "Kürzel#Sigle");
  labels_ = new QLineEdit(this);
  labels_->setObjectName("EditKuerzel");
  auto* recalculate = new QPushButton(this);
  SetHint(recalculate, "&Neu berechnen#&Ricalcolare");
  auto* expand = new QPushButton(this);
  SetHint(expand, "&Alle zeigen#&Mostra tutti");
  auto* print = new QPushButton(this);
  print->setObjectName("ListeDrucken");
  SetHint(print, "&Liste drucken#Stampare &lista");
  // Printed only where the editor hands the document on (SetPrinting).
  print->setEnabled(false);
  print_ = print;
  connect(print, &QPushButton::clicked, this, &TCompareMask::PrintList);
  auto* close = new QPushButton(this);
  SetHint(close, "&Beenden#&Fine");
  // The row's order on screen is the order of this list: label, filter field, then the four
  // buttons.
  for (QWidget* widget : std::initializer_list<QWidget*>{labelsLabel, labels_, recalculate,
                                                         expand, print, close}) {
    row->addWidget(widget);
  }
  layout->addLayout(row);
  list_ = new TTreeList(this);
  list_->setObjectName("ListVergleich");
  layout->addWidget(list_, 1);
  connect(recalculate, &QPushButton::clicked, this, &TCompareMask::Recalculate);
  connect(expand, &QPushButton::clicked, this, [this] { list_->ExpandAll(); });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  // Runs after every hinted child above exists, so each one is included in the translation to the
  // current language.
  TranslateForm(this, CurrentUiLanguage());
  resize(1000, 650);
}

void TCompareMask::SetPrinting(estimate::TListPrinting printing, std::string projectCode) {
  printing_ = std::move(printing);
  projectCode_ = std::move(projectCode);
  // Only the hand-over's presence decides the button state, so a later call with an empty
  // hand-over disables printing again.
  print_->setEnabled(static_cast<bool>(printing_.handOver));
}

std::string TCompareMask::PrintTitle() const {
  // std::max guards the index -1 of an empty tab bar; with code "P1" the title reads "P1: " +
  // caption + " - " + the variant's tab text.
  return projectCode_ + ": " + windowTitle().toStdString() + " - " +
         tabs_->tabText(std::max(0, tabs_->currentIndex())).toStdString();
}

bool TCompareMask::PrintList() {
  return estimate::PrintTreeList(*list_, PrintTitle(), false, printing_, interaction_);
}

void TCompareMask::Recalculate() {
  const auto comparison = CompareWithEstimate(context_, std::max(0, tabs_->currentIndex()),
                                              labels_->text().trimmed().toStdString());
  // Without a comparison the columns and rows of the previous run stay as they were.
  if (!comparison) return;
  // The columns are set again on each run because the captions of the three number columns come
  // from the comparison itself.
  list_->SetColumns({
      TTreeColumn{"Kode#Codice", 200},
      TTreeColumn{"Text#Testo", 420},
      TTreeColumn{"Maß.#Unità", 50},
      TTreeColumn{comparison->estimateCaption, 100, TColumnKind::Number},
      TTreeColumn{comparison->bookCaption, 100, TColumnKind::Number},
      TTreeColumn{comparison->differenceCaption, 100, TColumnKind::Number},
  });
  // Rows are filled only after the columns are set, so every row meets the current column layout.
  FillComparisonRows(context_, *comparison, list_->Rows());
}

}  // namespace valmor::accounting
