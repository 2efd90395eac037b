/*
 * Builds the shared controls of the estimate report dialogs and moves values between check boxes
 * and TCostEstimateOptions. Boxes and options are paired purely by position: MakeOptionBoxes,
 * TakeOptionBoxes and ShowOptionBoxes each expand the window's own options, then the same fixed
 * footer options. The box vector must therefore come from MakeOptionBoxes with the same own list.
 * The other helpers add the code-range grid, the current-position row and the button row.
 * MaskPrintSource assembles a print run's source from the dialog context and wires the
 * current-position field as the callback for each printed code.
 */
#include "reports/ui/estimate_mask_parts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStringList>

#include "platform/widgets/entry_field.h"

#include "platform/widgets/hinted_controls.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/hint.h"
#include "reports/rtf_title_pages.h"

namespace valmor {
namespace {

// The footer options follow every window's own boxes. Their order fixes the box indices after the
// own ones, so reordering them changes which box maps to which option.
constexpr BoxOption kFooterBoxes[] = {
    {"CbDruckdatum", "Druckdatum drucken#stampare data di stampa",
     &TCostEstimateOptions::printDate},
    {"CbDateiname", "Dateinamen drucken#stampare il nome dell'archvio",
     &TCostEstimateOptions::fileName},
    {"CbPfad", "einschließlich Pfad#anche il path", &TCostEstimateOptions::withPath},
    {"CbNurTitel", "nur im Titelblatt#solo sul frontespizio",
     &TCostEstimateOptions::fileNameTitleOnly},
    {"CbKleineSchrift", "kleine Schrift#carattere piccolo", &TCostEstimateOptions::smallFont},
};

// Every box option of a window in the order of its boxes.
std::vector<BoxOption> AllBoxes(std::span<const BoxOption> own) {
  // Own options come first, then the footer. For example, two own options give boxes 0–1 for the
  // own options and boxes 2–6 for the footer.
  std::vector<BoxOption> all(own.begin(), own.end());
  all.insert(all.end(), std::begin(kFooterBoxes), std::end(kFooterBoxes));
  return all;
}

}  // namespace

std::vector<QCheckBox*> MakeOptionBoxes(QWidget* parent, std::span<const BoxOption> own) {
  std::vector<QCheckBox*> boxes;
  for (const BoxOption& option : AllBoxes(own)) {
    auto* box = new QCheckBox(parent);
    box->setObjectName(option.name);
    SetHint(box, option.hint);
    boxes.push_back(box);
  }
  return boxes;
}

void TakeOptionBoxes(const std::vector<QCheckBox*>& boxes, std::span<const BoxOption> own,
                     TCostEstimateOptions& options) {
  const std::vector<BoxOption> all = AllBoxes(own);
  // The loop stops at the shorter of the two lists. Surplus boxes or options are left untouched
  // instead of being indexed past the end.
  for (std::size_t i = 0; i < all.size() && i < boxes.size(); ++i) {
    // The pointer-to-member writes the box state into the very field this option names.
    options.*all[i].member = boxes[i]->isChecked();
  }
}

void ShowOptionBoxes(const std::vector<QCheckBox*>& boxes, std::span<const BoxOption> own,
                     const TCostEstimateOptions& options) {
  const std::vector<BoxOption> all = AllBoxes(own);
  for (std::size_t i = 0; i < all.size() && i < boxes.size(); ++i) {
    // This is the same positional pairing as TakeOptionBoxes, in the other direction.
    boxes[i]->setChecked(options.*all[i].member);
  }
}

TRadioGroup* MakeChoiceGroup(QWidget* parent, const char* name, const char* hint, int items) {
  auto* group = MakeHinted<TRadioGroup>(parent, name, hint);
  QStringList placeholders;
  // There is one numbered placeholder per choice. For example, items 3 gives "0", "1", "2".
  for (int i = 0; i < items; ++i) placeholders << QString::number(i);
  group->SetItems(placeholders);
  group->SetItemIndex(0);
  return group;
}

QString VariantCaption(int variant) {
  // Variant 3 gives "Variante 3" in either language, since both texts of the pair match.
  return variant == 0 ? UiPair("Ursprünglich", "Originale")
                      : UiPair("Variante %1", "Variante %1").arg(variant);
}

void FitVariantTabs(QTabBar* tabs, int highestVariant) {
  // A negative highest variant counts as 0, and the count is capped at 25 tabs. For example,
  // highest 3 gives 4 tabs and highest 30 gives 25. Tabs are only appended or dropped at the end,
  // so earlier tabs keep their text, while new tabs start with empty text.
  const int count = std::min(std::max(highestVariant, 0), 24) + 1;
  while (tabs->count() < count) tabs->addTab(QString());
  while (tabs->count() > count) tabs->removeTab(tabs->count() - 1);
}

CodeRangeFields AddCodeRangeFields(QWidget* parent, QBoxLayout* layout) {
  CodeRangeFields f;
  auto* codes = new QGridLayout;
  f.from = MakeHintedField(parent, "EdVon", "Von#Da", 20);
  f.to = MakeHintedField(parent, "EdBis", "bis#a", 20);
  f.searchFrom = MakeHinted<QPushButton>(parent, "BtSuchenVon", "Suchen#Ricerca");
  auto* searchTo = MakeHinted<QPushButton>(parent, "BtSuchenBis", "Suchen#Ricerca");
  f.searchFrom->setEnabled(false);
  searchTo->setEnabled(false);
  f.annex = MakeHintedField(parent, "EdAnlage", "AnlageNr.#Allegato no.", 7);
  f.labels = MakeHintedField(parent, "EdKuerzel", "Kürzel#Sigla", 100);
  codes->addWidget(MakeHintLabel(parent, "Von#Da"), 0, 0);
  codes->addWidget(f.from, 0, 1);
  codes->addWidget(f.searchFrom, 0, 2);
  codes->addWidget(MakeHintLabel(parent, "bis#a"), 0, 3);
  codes->addWidget(f.to, 0, 4);
  codes->addWidget(searchTo, 0, 5);
  codes->addWidget(MakeHintLabel(parent, "AnlageNr.#Allegato no."), 1, 0);
  codes->addWidget(f.annex, 1, 1);
  codes->addWidget(MakeHintLabel(parent, "Kürzel#Sigla"), 1, 3);
  // The labels field spans columns 4 and 5, under the "bis" field and its search button.
  codes->addWidget(f.labels, 1, 4, 1, 2);
  layout->addLayout(codes);
  return f;
}

QLineEdit* AddCurrentPositionRow(QWidget* parent, QBoxLayout* layout) {
  auto* row = new QHBoxLayout;
  auto* current = new QLineEdit(parent);
  current->setObjectName("EdLaufend");
  current->setReadOnly(true);
  current->setFocusPolicy(Qt::NoFocus);
  row->addWidget(MakeHintLabel(parent, "Laufende Position#Voce corrente"));
  row->addWidget(current);
  layout->addLayout(row);
  return current;
}

ReportButtons AddReportButtons(QWidget* parent, QBoxLayout* layout) {
  ReportButtons b;
  auto* row = new QHBoxLayout;
  b.save = MakeHinted<QPushButton>(parent, "BtSpeichern",
                                   "Einstellungen speichern#Salvare impostazioni");
  b.layout = MakeHinted<QPushButton>(parent, "BtLayout", "Seiten &Layout#&Disposizione pagina");
  b.print = MakeHinted<QPushButton>(parent, "BtDrucken", "&Drucken#&Stampare");
  b.quit = MakeHinted<QPushButton>(parent, "BtBeenden", "&Beenden#&Chiudere");
  // The buttons appear left to right in this order.
  for (QPushButton* button : {b.save, b.layout, b.print, b.quit}) row->addWidget(button);
  layout->addLayout(row);
  return b;
}

TCostEstimateSource MaskPrintSource(const TStKstMask::Context& context, TCostEstimateFiles& files,
                                    const LayoutSettings& layout, const FontMetrics& metrics,
                                    QLineEdit* current, const std::string& name) {
  // The values follow TCostEstimateSource's member order in aggregate initialization, so they must
  // match the struct. context.source is dereferenced and must be set.
  return TCostEstimateSource{*context.source,
                             files.description,
                             files.heading,
                             layout,
                             metrics,
                             context.projectEuro,
                             context.titleLanguage,
                             files.preamble,
                             files.closingNotes,
                             [current](const std::string& code) {
                               // This callback runs for each code during the build. repaint
                               // redraws at once instead of queueing an update, so the code shows
                               // while printing is still under way.
                               current->setText(QString::fromStdString(code));
                               current->repaint();
                             },
                             PrintingDay(),
                             (std::filesystem::path(context.projectFolder) / name).string()};
}

}  // namespace valmor
