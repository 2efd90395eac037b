/*
 * Converts between QString and the UTF-8 std::string routines of the bilingual layer on every
 * call. UiHint and UiPair pick their text for Languages().uiLanguage as it is at the moment of the
 * call.
 */
#include "platform/widgets/language_bridge.h"

namespace valmor {

QString HintPart(const QString& hint, Language language) {
  return QString::fromStdString(HintText(hint.toStdString(), language));
}

Language CurrentUiLanguage() { return Languages().uiLanguage; }

QString UiHint(const QString& hint) { return HintPart(hint, CurrentUiLanguage()); }

// The German and Italian views are passed on unchanged; only the chosen result is turned into a
// QString.
QString UiPair(std::string_view german, std::string_view italian) {
  return QString::fromStdString(UiText(german, italian));
}

QString UiPair(const TextPair& pair) { return QString::fromStdString(UiText(pair)); }

}  // namespace valmor
