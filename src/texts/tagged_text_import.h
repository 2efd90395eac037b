#pragma once
// Import of a tagged text file (tagged_text_file.h) into the standard texts
// being edited: every entry is written by its code, an entry already present
// is overwritten. The problems of the file are reported line by line first;
// entries without a valid code are left out, so nothing the catalogue holds
// is touched by them. The active code structure is the file's while the
// import runs and the one before it afterwards.
#include <filesystem>
#include <functional>

#include "texts/catalogue_editing.h"
#include "texts/tagged_text_file.h"

namespace valmor::texts {

struct TaggedImportResult {
  bool opened = false;  // the file could be read
  int written = 0;
  int problems = 0;
  bool interrupted = false;
};

// Called at each entry boundary: true when the user asked to interrupt
// ("Unterbrechen") since the last call. The import then asks "Wollen Sie
// wirklich unterbrechen?"; Yes ends it there, No goes on.
using InterruptCheck = std::function<bool()>;

TaggedImportResult ImportTaggedFile(CatalogueEditing& editing, store::TTextDB& texts,
                                    const std::filesystem::path& file, Interaction& ui,
                                    const InterruptCheck& interrupted = {});
// The same for the bytes of a file.
TaggedImportResult ImportTaggedBytes(CatalogueEditing& editing, store::TTextDB& texts,
                                     std::string_view bytes, Interaction& ui,
                                     const InterruptCheck& interrupted = {});

}  // namespace valmor::texts
