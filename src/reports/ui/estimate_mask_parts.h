#pragma once
// Pieces the dialogs of the estimate reports share: choice groups, the
// captions of the variant tabs, and the source of a print run made from
// the dialog's context.
#include <QLineEdit>
#include <QString>
#include <string>

#include "platform/widgets/radio_group.h"
#include "reports/cost_estimate_project.h"
#include "reports/ui/cost_estimate_mask.h"

namespace valmor {

// A named, hinted choice group of `items` choices (the hint names them),
// the first one chosen.
TRadioGroup* MakeChoiceGroup(QWidget* parent, const char* name, const char* hint, int items);

// "Ursprünglich" / "Originale" for variant 0, else "Variante n".
QString VariantCaption(int variant);

// The source of a print run: the dialog's project and stores, the files
// read for the run, the page layout the dialog shows; the current code is
// shown in `current`, and the footers name `name` in the project's folder.
TCostEstimateSource MaskPrintSource(const TStKstMask::Context& context, TCostEstimateFiles& files,
                                    const LayoutSettings& layout, const FontMetrics& metrics,
                                    QLineEdit* current, const std::string& name);

}  // namespace valmor
