#pragma once
// The parts the estimate report dialogs share: at the top the variant tabs
// ("Ursprünglich", "Variante n") and the code range "Von"/"bis" with their
// search buttons, the annex number and the label filter "Kürzel"; at the
// bottom the running position and the four buttons.
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "platform/widgets/radio_group.h"

namespace valmor {

class TEntryField;

// A choice of `items` buttons whose captions come from its hint
// ("caption£item£item..."), the first one chosen.
TRadioGroup* MakeChoice(QWidget* parent, const char* name, const char* hint, int items);

struct TReportRangeFields {
  QTabBar* variants = nullptr;  // "TabVarianten"
  TEntryField* from = nullptr;  // "EdVon"
  TEntryField* to = nullptr;    // "EdBis"
  QPushButton* searchFrom = nullptr;
  QPushButton* searchTo = nullptr;
  TEntryField* annex = nullptr;   // "EdAnlage"
  TEntryField* labels = nullptr;  // "EdKuerzel"

  // Makes the controls on `parent`, named and with their hints, with a tab
  // for each variant up to `highestVariant`, and adds them to `layout`.
  static TReportRangeFields Make(QWidget* parent, int highestVariant, QVBoxLayout* layout);
};

struct TReportButtons {
  QLineEdit* current = nullptr;       // "Laufende Position", read-only
  QPushButton* save = nullptr;        // "Einstellungen speichern"
  QPushButton* pageLayout = nullptr;  // "Seiten &Layout"
  QPushButton* print = nullptr;       // "&Drucken"
  QPushButton* quit = nullptr;        // "&Beenden"

  // Makes the controls on `parent` and adds them to `layout`.
  static TReportButtons Make(QWidget* parent, QVBoxLayout* layout);
};

// A tab for each variant from 0 to `highestVariant` (at most 24).
void SetVariantTabs(QTabBar* tabs, int highestVariant);
// The tabs' captions in the dialog language.
void CaptionVariantTabs(QTabBar* tabs);

}  // namespace valmor
