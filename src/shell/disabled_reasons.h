#pragma once
// Why a command the user meets is disabled: the main window's menu shows
// the reason in its status bar while the item is highlighted, dialogs show
// it beside the disabled control. Commands that come with later parts of
// the program say that they are not available yet.
#include "foundation/bilingual.h"

namespace valmor::shell {

// "Neue Standardtexte", "Neue Sonderpositionen" with fixed working folders.
TextPair FixedFoldersNewArchiveReason();
// The project creation dialog with fixed working folders: the places, the
// drives and the new-folder button (projects go into the projects folder).
TextPair FixedFoldersProjectPlaceReason();
// The same dialog: currency and code structure of the new project.
TextPair FixedFoldersProjectFormatReason();
// A command whose part of the program is not there yet.
TextPair NotYetAvailableReason();

}  // namespace valmor::shell
