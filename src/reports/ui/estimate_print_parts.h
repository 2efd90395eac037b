#pragma once
// What the estimate report windows share: their radio groups, the captions
// of the variant tabs, and the end of "&Drucken" (the failure shown, or the
// document written to the working file and handed over).
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QString>
#include <QTabBar>
#include <QVBoxLayout>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/widgets/qt_interaction.h"
#include "platform/widgets/radio_group.h"
#include "reports/cost_estimate_project.h"
#include "reports/cost_estimate_report.h"
#include "reports/ui/cost_estimate_mask.h"

namespace valmor {

class TStatusPanels;
class TEntryField;

// The controls every estimate report window has around its options.
struct ReportMaskFrame {
  QTabBar* variants = nullptr;  // "TabVarianten"
  TEntryField* from = nullptr;  // "Von#Da"
  TEntryField* to = nullptr;    // "bis#a"
  QPushButton* searchFrom = nullptr;
  QPushButton* searchTo = nullptr;
  TEntryField* annex = nullptr;   // "AnlageNr.#Allegato no."
  TEntryField* labels = nullptr;  // "Kürzel#Sigla"
  QLineEdit* current = nullptr;   // "Laufende Position#Voce corrente"
  QPushButton* save = nullptr;    // "Einstellungen speichern"
  QPushButton* pageLayout = nullptr;
  QPushButton* print = nullptr;
  QPushButton* quit = nullptr;
};

// The variant tabs (variants 0 to `highestVariant`) and the range fields,
// added to `layout` above the options. The "Suchen" buttons stay disabled
// until ConnectCodeSearch gives them a position search.
void AddReportHead(QWidget* parent, QVBoxLayout* layout, int highestVariant,
                   ReportMaskFrame& frame);
// The range fields alone (for windows with variant tabs of their own).
void AddCodeRangeFields(QWidget* parent, QVBoxLayout* layout, ReportMaskFrame& frame);
// "Suchen" beside "Von" and "bis": the position search opens on the
// variant `variant` gives (the tabs fixed when `variantFixed`), at the
// field's code or, when it is empty, at the other field's, and the chosen
// code goes into the field in display form. Without `pick` the buttons
// stay disabled.
void ConnectCodeSearch(QWidget* owner, const ReportMaskFrame& frame,
                       const TStKstMask::PositionPicker& pick, std::function<int()> variant,
                       bool variantFixed);
// The current-position field and the four buttons, added below the options.
void AddReportFoot(QWidget* parent, QVBoxLayout* layout, ReportMaskFrame& frame);
// One tab per variant 0 to `highestVariant` (at most 25).
void SetVariantTabCount(QTabBar* tabs, int highestVariant);
// Captions every tab ("Ursprünglich" / "Originale", "Variante N") in the
// dialog language.
void CaptionVariantTabs(QTabBar* tabs);
// Brings `context` up to date (its refresh) and gives each of `tabs` one tab
// per variant. True when the title-page language changed: the document
// language then starts again from it.
bool RefreshReportContext(TStKstMask::Context& context, std::initializer_list<QTabBar*> tabs);

// A named radio group whose hint gives caption and items, the first chosen.
TRadioGroup* MakeReportGroup(QWidget* parent, const char* name, const char* hint, int items);

// "Ursprünglich" / "Originale" for variant 0, else "Variante N".
QString VariantTabCaption(int variant);

// The message of a failed status (the cost estimate's by default).
using ReportStatusMessage = std::function<std::string(TCostEstimateStatus, Language)>;

// Shows a failed result (an error message, or for "Keine Position gefunden"
// a beep and the status text), or saves the document into `workingFile`
// and hands it over with `name`. True when it was handed over.
bool FinishReportPrint(
    const TCostEstimateResult& result, QtInteraction& interaction, TStatusPanels* status,
    const std::filesystem::path& workingFile, Language documentLanguage, const std::string& name,
    const std::function<void(const std::filesystem::path&, const std::string&)>& handOver,
    const ReportStatusMessage& message = CostEstimateStatusMessage);

// A named, hinted box of `parent`, kept in `boxes`.
QCheckBox* AddNamedBox(QWidget* parent, std::vector<QCheckBox*>& boxes, const char* name,
                       const char* hint);
// The box of `boxes` with the object name `name`, or null.
QCheckBox* FindBox(const std::vector<QCheckBox*>& boxes, const char* name);

// The vertical table prints in euro without running numbers: choosing it
// sets the currency to euro and disables currency and numbering; the other
// layouts enable them again (the start number with its box).
void FollowLayoutChoice(bool vertical, TRadioGroup* currency, QCheckBox* numbering,
                        QSpinBox* firstNumber);

// Ticking one of the two boxes clears the other.
void LinkExclusiveBoxes(QCheckBox* first, QCheckBox* second);

// Without a hand-over of its own the context hands the document to the word
// processor window, made on first use as a child of `parent`.
void HandToWordProcessor(TStKstMask::Context& context, QWidget* parent,
                         std::unique_ptr<TWordPrtMask>& printMask);

// The source of a print run: the window's project and stores, the files
// read for the run, the page layout the window shows; the current code is
// shown in `current`, and the footers name `name` in the project's folder.
TCostEstimateSource MaskPrintSource(const TStKstMask::Context& context,
                                    const TCostEstimateFiles& files, const LayoutSettings& layout,
                                    const FontMetrics& metrics, QLineEdit* current,
                                    const std::string& name);

// "&Drucken" of an estimate report window: `build` over the project's
// `files` with the window's page layout, the code of each position shown in
// `current` while it is printed, then FinishReportPrint.
using EstimateReportBuild = std::function<TCostEstimateResult(TCostEstimateSource&)>;
bool PrintEstimateReport(const TStKstMask::Context& context, const TCostEstimateFiles& files,
                         const LayoutSettings& layout, QLineEdit* current,
                         QtInteraction& interaction, TStatusPanels* status,
                         Language documentLanguage, const std::string& name,
                         const EstimateReportBuild& build,
                         const ReportStatusMessage& message = CostEstimateStatusMessage);

}  // namespace valmor
