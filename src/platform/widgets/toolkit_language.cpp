/*
 * The toolkit's translator for the dialogue language is installed on the application, and the last
 * one installed is tracked in one process-wide record. Applying a language loads the new file
 * first, then drops the old translator, then installs the new one if it was found. A failed load
 * therefore leaves no toolkit translation at all.
 */
#include "platform/widgets/toolkit_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <optional>

namespace valmor {

namespace {

struct Loaded {
  QTranslator* translator = nullptr;  // owned by the application
  std::optional<Language> language;
};

Loaded& Current() {
  static Loaded loaded;
  return loaded;
}

}  // namespace

std::vector<QString> ToolkitTranslationFolders() {
  return {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
          QCoreApplication::applicationDirPath() + QStringLiteral("/translations")};
}

bool ApplyToolkitLanguage(Language language) {
  Loaded& current = Current();
  // Asking again for the loaded language returns at once without touching any file.
  if (current.language == language) return true;
  auto* app = QCoreApplication::instance();
  if (app == nullptr) return false;
  const QString name =
      language == Language::German ? QStringLiteral("qtbase_de") : QStringLiteral("qtbase_it");
  auto* translator = new QTranslator(app);
  bool found = false;
  for (const QString& folder : ToolkitTranslationFolders()) {
    // The first folder that holds the file wins; later folders are not tried.
    if (translator->load(name, folder)) {
      found = true;
      break;
    }
  }
  // The old translator is removed even when the new file was not found, so a failed call falls
  // back to the English texts and records no language.
  if (current.translator != nullptr) {
    QCoreApplication::removeTranslator(current.translator);
    delete current.translator;
    current.translator = nullptr;
    current.language.reset();
  }
  if (!found) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  current.translator = translator;
  current.language = language;
  return true;
}

// An empty record compares unequal to every language, so this is false before any successful load.
bool ToolkitLanguageLoaded(Language language) { return Current().language == language; }

}  // namespace valmor
