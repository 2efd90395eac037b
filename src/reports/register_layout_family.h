#pragma once
// The layout keys of the accounting register ("RtfMsbu", the section the
// measurement book keeps its layout in too) and of the register summary
// ("RtfSum"). The register has no text font of its own: its texts are
// written in the formula font. The summary has the keys of the daywork and
// rental lists' layout.
#include "reports/page_layout_settings.h"

namespace valmor {

const LayoutFamily& RegisterLayoutFamily();
const LayoutFamily& SummaryLayoutFamily();

}  // namespace valmor
