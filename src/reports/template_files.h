#pragma once
// Where document templates are found and how a template file becomes the
// output document. The program ships its own templates in "data/templates"
// beside the program file; a file of the same name in the user's folder
// (models or program files) replaces the shipped one.
#include <filesystem>
#include <string>
#include <vector>

#include "reports/template_filler.h"

namespace valmor {

// The folders of the shipped templates: "data/templates" in the program
// folder, then in the folder of the running program file (they differ when
// the program folder was chosen by the user).
std::vector<std::filesystem::path> ShippedTemplatesFolders(const std::string& programFolder);

// The user's folder of a template: the models folder for the minutes of the
// site events and the payment certificate ("ubergabe.rtf", "unterbr.rtf",
// "wieder.rtf", "fertigst.rtf", "anw.rtf", compared ignoring case), the
// program-files folder for every other one.
std::string UserTemplateFolder(const std::string& name, const std::string& modelsFolder,
                               const std::string& programFilesFolder);

// `name` in `userFolder` (found ignoring case) when it is there, otherwise
// the shipped file; the user's path when neither exists (for the message).
std::filesystem::path FindTemplate(const std::string& userFolder, const std::string& programFolder,
                                   const std::string& name);

// The "*.rtf" templates offered for filling: those of `userFolder` and the
// shipped ones whose name the user's folder does not hold, sorted by name.
std::vector<std::filesystem::path> ListTemplates(const std::string& userFolder,
                                                 const std::string& programFolder);

enum class FillStatus { kWritten, kTemplateMissing, kOutputNotCreated };

struct FillFileResult {
  FillStatus status = FillStatus::kWritten;
  std::vector<TemplateFault> faults;
};

// Fills the template file into `output` (created anew, written whole or not
// at all). Nothing is written when the template cannot be read.
FillFileResult FillTemplateFile(const std::filesystem::path& templatePath,
                                const std::filesystem::path& output, const TemplateValues& values);

// "Modello <path> non trovato" / "File uscita <path> non creato"; "" when written.
std::string FillStatusMessage(FillStatus status, const std::filesystem::path& templatePath,
                              const std::filesystem::path& output);

}  // namespace valmor

namespace valmor {
class Interaction;

// Fills the template into `output` and tells the user what went wrong: the
// template or output failure as an error box (result -1, nothing written
// for a missing template), then each fault of the template in line order,
// its line added on a second line (the incorrect identifier as a warning,
// the others as error boxes). 1 when the document was written.
int FillTemplateTelling(const std::filesystem::path& templatePath,
                        const std::filesystem::path& output, const TemplateValues& values,
                        Interaction& ui, Language language);

}  // namespace valmor
