#pragma once
// The windows' view of the program's language state: QString forms of the
// bilingual routines, so that window code never handles raw hints itself.
#include <QString>

namespace valmor {

enum class Language { kItalian = 0, kGerman = 1 };

// The part of a "German#Italian" hint for the language.
QString HintPart(const QString& hint, Language language);
// The dialogue language of the running program.
Language CurrentUiLanguage();
void SetCurrentUiLanguage(Language language);
// HintPart in the dialogue language.
QString UiHint(const QString& hint);
// The German or the Italian text (UTF-8) in the dialogue language.
QString UiPair(const char* german, const char* italian);

}  // namespace valmor
