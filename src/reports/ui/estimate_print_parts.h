#pragma once
// What the estimate report windows share: their radio groups, the captions
// of the variant tabs, and the end of "&Drucken" (the failure shown, or the
// document written to the working file and handed over).
#include <QString>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/widgets/qt_interaction.h"
#include "platform/widgets/radio_group.h"
#include "reports/cost_estimate_report.h"

namespace valmor {

class TStatusPanels;

// A named radio group whose hint gives caption and items, the first chosen.
TRadioGroup* MakeReportGroup(QWidget* parent, const char* name, const char* hint, int items);

// "Ursprünglich" / "Originale" for variant 0, else "Variante N".
QString VariantTabCaption(int variant);

// Shows a failed result (an error message, or for "Keine Position gefunden"
// a beep and the status text), or saves the document into `workingFile`
// and hands it over with `name`. True when it was handed over.
bool FinishReportPrint(
    const TCostEstimateResult& result, QtInteraction& interaction, TStatusPanels* status,
    const std::filesystem::path& workingFile, Language documentLanguage, const std::string& name,
    const std::function<void(const std::filesystem::path&, const std::string&)>& handOver);

}  // namespace valmor
