#pragma once
// The book's printout from the book editor: the whole book in the dialogue
// language, with the options last stored for it, written as the program's
// working document and handed to the word processor.
#include <filesystem>
#include <functional>
#include <string>

#include "accounting/book_context.h"
#include "foundation/bilingual.h"

class QWidget;

namespace valmor {
class ProfileFile;
}

namespace valmor::accounting {

struct TBookPrintContext {
  std::filesystem::path projectFolder;    // its description file
  std::filesystem::path programSettings;  // layouts kept for every project
  const ProfileFile* options = nullptr;   // per-user settings ("MsbuSet")
  std::filesystem::path workingFile;      // the program's working document
  TitleLanguage titleLanguage = TitleLanguage::Bilingual;
  // Previews, prints or saves the written document under the name.
  std::function<void(const std::filesystem::path& file, const std::string& name)> handOver;
};

// False, after a message, when the book cannot be printed or written.
bool PrintBook(BookContext& context, const TBookPrintContext& print);

}  // namespace valmor::accounting
