#pragma once
// The toolkit's own texts in the dialogue language: the buttons and labels
// of file dialogs, colour and font dialogs and message boxes come from the
// toolkit's German or Italian translation ("qtbase_de", "qtbase_it").
#include <QString>
#include <vector>

#include "foundation/bilingual.h"

namespace valmor {

// The folders searched for the toolkit's translations, in order: the
// toolkit's own translations folder, then the program folder's
// "translations".
std::vector<QString> ToolkitTranslationFolders();

// Loads the toolkit's translation for `language` and replaces the one
// loaded before (a second call with the same language changes nothing).
// False when no translation file was found: the toolkit then keeps its
// English texts.
bool ApplyToolkitLanguage(Language language);

// The language whose toolkit translation is loaded, if any.
bool ToolkitLanguageLoaded(Language language);

}  // namespace valmor
