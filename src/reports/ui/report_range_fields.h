#pragma once
// The top of the estimate report dialogs: the variant tabs ("Ursprünglich",
// "Variante n") and the code range "Von"/"bis" with their search buttons,
// the annex number and the label filter "Kürzel".
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace valmor {

class TEntryField;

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

// A tab for each variant from 0 to `highestVariant` (at most 24).
void SetVariantTabs(QTabBar* tabs, int highestVariant);
// The tabs' captions in the dialog language.
void CaptionVariantTabs(QTabBar* tabs);

}  // namespace valmor
