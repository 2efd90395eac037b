/*
 * Builds the widget groups shared by the estimate report dialogs: a variant tab bar with a grid
 * holding the code range, annex and label fields, and a read-only running-position line with four
 * action buttons. Each Make creates its widgets with `parent` as owner, adds them to the caller's
 * vertical layout in order, and returns a struct of pointers the dialog uses to connect and read
 * them. SetVariantTabs only sets the number of tabs and leaves them blank. CaptionVariantTabs then
 * names whatever tabs exist, so it must run after the count is set.
 */
#include "reports/ui/report_mask_parts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <algorithm>

#include "platform/widgets/entry_field.h"
#include "platform/widgets/hinted_controls.h"
#include "platform/widgets/language_bridge.h"

namespace valmor {

TRadioGroup* MakeChoice(QWidget* parent, const char* name, const char* hint, int items) {
  auto* group = MakeHinted<TRadioGroup>(parent, name, hint);
  QStringList placeholders;
  // The numbered captions only give the group `items` entries so that SetItemIndex(0) has an item
  // to choose.
  for (int i = 0; i < items; ++i) placeholders << QString::number(i);
  group->SetItems(placeholders);
  group->SetItemIndex(0);
  return group;
}

TReportRangeFields TReportRangeFields::Make(QWidget* parent, int highestVariant,
                                            QVBoxLayout* layout) {
  TReportRangeFields f;
  f.variants = new QTabBar(parent);
  f.variants->setObjectName("TabVarianten");
  SetVariantTabs(f.variants, highestVariant);
  layout->addWidget(f.variants);

  // Row 0 holds from, its search button, to and its search button; row 1 holds the annex field and
  // the label field under the "bis" column.
  auto* codes = new QGridLayout;
  f.from = MakeHintedField(parent, "EdVon", "Von#Da", 20);
  f.to = MakeHintedField(parent, "EdBis", "bis#a", 20);
  // The position search of the variant is not part of the program yet.
  f.searchFrom = MakeHinted<QPushButton>(parent, "BtSuchenVon", "Suchen#Ricerca");
  f.searchTo = MakeHinted<QPushButton>(parent, "BtSuchenBis", "Suchen#Ricerca");
  f.searchFrom->setEnabled(false);
  f.searchTo->setEnabled(false);
  f.annex = MakeHintedField(parent, "EdAnlage", "AnlageNr.#Allegato no.", 7);
  f.labels = MakeHintedField(parent, "EdKuerzel", "Kürzel#Sigla", 100);
  codes->addWidget(MakeHintLabel(parent, "Von#Da"), 0, 0);
  codes->addWidget(f.from, 0, 1);
  codes->addWidget(f.searchFrom, 0, 2);
  codes->addWidget(MakeHintLabel(parent, "bis#a"), 0, 3);
  codes->addWidget(f.to, 0, 4);
  codes->addWidget(f.searchTo, 0, 5);
  codes->addWidget(MakeHintLabel(parent, "AnlageNr.#Allegato no."), 1, 0);
  codes->addWidget(f.annex, 1, 1);
  codes->addWidget(MakeHintLabel(parent, "Kürzel#Sigla"), 1, 3);
  // The label field spans columns 4 and 5, so it lines up under both the to field and its search
  // button.
  codes->addWidget(f.labels, 1, 4, 1, 2);
  layout->addLayout(codes);
  return f;
}

TReportButtons TReportButtons::Make(QWidget* parent, QVBoxLayout* layout) {
  TReportButtons b;
  auto* currentRow = new QHBoxLayout;
  b.current = new QLineEdit(parent);
  b.current->setObjectName("EdLaufend");
  b.current->setReadOnly(true);
  // The field only displays output: it is read-only and takes no focus, so tabbing skips it.
  b.current->setFocusPolicy(Qt::NoFocus);
  currentRow->addWidget(MakeHintLabel(parent, "Laufende Position#Voce corrente"));
  currentRow->addWidget(b.current);
  layout->addLayout(currentRow);

  auto* buttons = new QHBoxLayout;
  b.save = MakeHinted<QPushButton>(parent, "BtSpeichern",
                                   "Einstellungen speichern#Salvare impostazioni");
  b.pageLayout = MakeHinted<QPushButton>(parent, "BtLayout", "Seiten &Layout#&Disposizione pagina");
  b.print = MakeHinted<QPushButton>(parent, "BtDrucken", "&Drucken#&Stampare");
  b.quit = MakeHinted<QPushButton>(parent, "BtBeenden", "&Beenden#&Chiudere");
  // The buttons are added left to right in this order: save, page layout, print, quit.
  for (QPushButton* button : {b.save, b.pageLayout, b.print, b.quit}) buttons->addWidget(button);
  layout->addLayout(buttons);
  return b;
}

void SetVariantTabs(QTabBar* tabs, int highestVariant) {
  // The count is clamped to between 1 and 25 tabs. For example, -3 gives 1 tab, 5 gives 6 tabs and
  // 30 gives 25 tabs. Tabs are added or removed only at the end, so existing tabs keep their
  // positions.
  const int count = std::min(std::max(highestVariant, 0), 24) + 1;
  while (tabs->count() < count) tabs->addTab(QString());
  while (tabs->count() > count) tabs->removeTab(tabs->count() - 1);
}

void CaptionVariantTabs(QTabBar* tabs) {
  for (int v = 0; v < tabs->count(); ++v) {
    // Tab 0 is the original, and every later tab is captioned with its own index as the variant
    // number.
    tabs->setTabText(v, v == 0 ? UiPair("Ursprünglich", "Originale")
                               : UiPair("Variante %1", "Variante %1").arg(v));
  }
}

}  // namespace valmor
