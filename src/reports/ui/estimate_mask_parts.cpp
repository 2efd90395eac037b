#include "reports/ui/estimate_mask_parts.h"

#include <QStringList>

#include "platform/widgets/hinted_controls.h"
#include "platform/widgets/language_bridge.h"
#include "reports/rtf_title_pages.h"

namespace valmor {

TRadioGroup* MakeChoiceGroup(QWidget* parent, const char* name, const char* hint, int items) {
  auto* group = MakeHinted<TRadioGroup>(parent, name, hint);
  QStringList placeholders;
  for (int i = 0; i < items; ++i) placeholders << QString::number(i);
  group->SetItems(placeholders);
  group->SetItemIndex(0);
  return group;
}

QString VariantCaption(int variant) {
  return variant == 0 ? UiPair("Ursprünglich", "Originale")
                      : UiPair("Variante %1", "Variante %1").arg(variant);
}

TCostEstimateSource MaskPrintSource(const TStKstMask::Context& context, TCostEstimateFiles& files,
                                    const LayoutSettings& layout, const FontMetrics& metrics,
                                    QLineEdit* current, const std::string& name) {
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
                               current->setText(QString::fromStdString(code));
                               current->repaint();
                             },
                             PrintingDay(),
                             (std::filesystem::path(context.projectFolder) / name).string()};
}

}  // namespace valmor
