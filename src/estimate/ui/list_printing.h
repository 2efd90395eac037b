#pragma once
// Printing a tree list as it stands in a window ("Liste drucken"): its shown
// columns, rows and footer are written as a list document to the program's
// working document, which then goes to the print window.
#include <filesystem>
#include <functional>
#include <string>

namespace valmor {
class Interaction;
class TTreeList;
}  // namespace valmor

namespace valmor::estimate {

// Where a printed list goes.
struct TListPrinting {
  std::filesystem::path workingFile;  // the program's working document
  // Hands the written document with a suggested file name to the print
  // window; nothing is printed without it.
  std::function<void(const std::filesystem::path&, const std::string&)> handOver;
};

// Writes `list` (every loaded row, or with `positionsOnly` the positions
// only) titled `title`, in the dialogue language, and hands it over. False
// when nothing could be handed over; a file that cannot be written is
// reported through `interaction`.
bool PrintTreeList(const TTreeList& list, const std::string& title, bool positionsOnly,
                   const TListPrinting& printing, Interaction& interaction);

}  // namespace valmor::estimate
