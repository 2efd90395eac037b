#include "reports/ui/estimate_print_parts.h"

#include <QStringList>

#include "platform/widgets/hinted_controls.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/status_panels.h"

namespace valmor {

TRadioGroup* MakeReportGroup(QWidget* parent, const char* name, const char* hint, int items) {
  auto* group = MakeHinted<TRadioGroup>(parent, name, hint);
  QStringList placeholders;
  for (int i = 0; i < items; ++i) placeholders << QString::number(i);
  group->SetItems(placeholders);
  group->SetItemIndex(0);
  return group;
}

QString VariantTabCaption(int variant) {
  return variant == 0 ? UiPair("Ursprünglich", "Originale")
                      : UiPair("Variante %1", "Variante %1").arg(variant);
}

bool FinishReportPrint(
    const TCostEstimateResult& result, QtInteraction& interaction, TStatusPanels* status,
    const std::filesystem::path& workingFile, Language documentLanguage, const std::string& name,
    const std::function<void(const std::filesystem::path&, const std::string&)>& handOver) {
  switch (result.status) {
    case TCostEstimateStatus::kLabelFilterError:
      interaction.ShowError(CostEstimateStatusMessage(result.status, CurrentUiLanguage()));
      return false;
    case TCostEstimateStatus::kUnreadableText:
      interaction.ShowError(CostEstimateStatusMessage(result.status, CurrentUiLanguage()) + "\n" +
                            result.unreadable);
      return false;
    case TCostEstimateStatus::kNoPosition:
      interaction.Beep();
      status->SetPanelText(
          1, QString::fromStdString(CostEstimateStatusMessage(result.status, CurrentUiLanguage())));
      return false;
    case TCostEstimateStatus::kOk:
      break;
  }
  TextPair error;
  if (!SaveRtfDocument(result.document, workingFile, &error)) {
    interaction.ShowError(PickText(error, documentLanguage));
    return false;
  }
  handOver(workingFile, name);
  return true;
}

}  // namespace valmor
