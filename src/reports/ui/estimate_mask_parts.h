#pragma once
// Pieces the dialogs of the estimate reports share: choice groups, the
// captions of the variant tabs, and the source of a print run made from
// the dialog's context.
#include <QBoxLayout>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTabBar>
#include <span>
#include <string>
#include <vector>

#include "platform/widgets/radio_group.h"
#include "reports/cost_estimate_project.h"
#include "reports/ui/cost_estimate_mask.h"

namespace valmor {

class TEntryField;

// A named, hinted choice group of `items` choices (the hint names them),
// the first one chosen.
TRadioGroup* MakeChoiceGroup(QWidget* parent, const char* name, const char* hint, int items);

// A check box of an estimate report's window and the option it shows.
struct BoxOption {
  const char* name;
  const char* hint;
  bool TCostEstimateOptions::*member;
};
// The window's boxes: those of `own`, then the footer boxes ("Druckdatum
// drucken", "Dateinamen drucken", "einschließlich Pfad", "nur im
// Titelblatt", "kleine Schrift"), named and with their hints.
std::vector<QCheckBox*> MakeOptionBoxes(QWidget* parent, std::span<const BoxOption> own);
// The boxes' options into `options` (`boxes` as MakeOptionBoxes made them).
void TakeOptionBoxes(const std::vector<QCheckBox*>& boxes, std::span<const BoxOption> own,
                     TCostEstimateOptions& options);
// The options into the boxes.
void ShowOptionBoxes(const std::vector<QCheckBox*>& boxes, std::span<const BoxOption> own,
                     const TCostEstimateOptions& options);

// "Ursprünglich" / "Originale" for variant 0, else "Variante n".
QString VariantCaption(int variant);
// Gives `tabs` one tab per variant up to `highestVariant` (at most 24).
void FitVariantTabs(QTabBar* tabs, int highestVariant);

// "Von", "bis" (each with "Suchen", which is not part of the program yet
// and stays disabled), "AnlageNr." and "Kürzel", in a grid added to `layout`.
struct CodeRangeFields {
  TEntryField* from = nullptr;
  TEntryField* to = nullptr;
  TEntryField* annex = nullptr;
  TEntryField* labels = nullptr;
  QPushButton* searchFrom = nullptr;
};
CodeRangeFields AddCodeRangeFields(QWidget* parent, QBoxLayout* layout);

// "Laufende Position": the read-only field of the code being printed.
QLineEdit* AddCurrentPositionRow(QWidget* parent, QBoxLayout* layout);

// "Einstellungen speichern", "Seiten &Layout", "&Drucken" and "&Beenden" in
// a row added to `layout`.
struct ReportButtons {
  QPushButton* save = nullptr;
  QPushButton* layout = nullptr;
  QPushButton* print = nullptr;
  QPushButton* quit = nullptr;
};
ReportButtons AddReportButtons(QWidget* parent, QBoxLayout* layout);

// The source of a print run: the dialog's project and stores, the files
// read for the run, the page layout the dialog shows; the current code is
// shown in `current`, and the footers name `name` in the project's folder.
TCostEstimateSource MaskPrintSource(const TStKstMask::Context& context, TCostEstimateFiles& files,
                                    const LayoutSettings& layout, const FontMetrics& metrics,
                                    QLineEdit* current, const std::string& name);

}  // namespace valmor
