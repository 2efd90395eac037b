#pragma once
// The sample a newcomer's workspace starts with: the standard-text
// catalogue "muster" (texts folder, "d") and the project "beispiel"
// (projects folder) with two variants of the estimate, one progress
// statement with a few measurement entries and a daywork list, all written
// through the stores like any project.
#include <string>

#include "platform/interaction/interaction.h"

namespace valmor::shell {

inline constexpr const char* kSampleCatalogue = "muster";
inline constexpr const char* kSampleProject = "beispiel";

// `projectsFolder` and `textsFolder` with trailing separator. False (with
// the reason in `error`) when any table could not be written.
bool CreateSampleProject(const std::string& projectsFolder, const std::string& textsFolder,
                         Interaction& ui, std::string& error);

}  // namespace valmor::shell
