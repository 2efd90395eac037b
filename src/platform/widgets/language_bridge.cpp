#include "platform/widgets/language_bridge.h"

namespace valmor {

namespace {
Language uiLanguage = Language::kGerman;
}

QString HintPart(const QString& hint, Language language) {
  const qsizetype hash = hint.indexOf(u'#');
  if (hash < 0) return hint;
  return language == Language::kGerman ? hint.left(hash) : hint.mid(hash + 1, 1000);
}

Language CurrentUiLanguage() { return uiLanguage; }

void SetCurrentUiLanguage(Language language) { uiLanguage = language; }

QString UiHint(const QString& hint) { return HintPart(hint, CurrentUiLanguage()); }

QString UiPair(const char* german, const char* italian) {
  return QString::fromUtf8(CurrentUiLanguage() == Language::kGerman ? german : italian);
}

}  // namespace valmor
