#pragma once
// The windows' view of the program's language state: QString forms of the
// bilingual routines, so that window code never handles raw hints itself.
#include <QString>

#include "foundation/bilingual.h"

namespace valmor {

// The part of a "German#Italian" hint for the language.
QString HintPart(const QString& hint, Language language);
// The dialogue language of the running program.
Language CurrentUiLanguage();
// HintPart in the dialogue language.
QString UiHint(const QString& hint);
// The German or the Italian text (UTF-8) in the dialogue language.
QString UiPair(std::string_view german, std::string_view italian);
QString UiPair(const TextPair& pair);

}  // namespace valmor
