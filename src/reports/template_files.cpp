/*
 * Finds, lists and fills the RTF document templates, looking first in the user's folder and then
 * in the shipped templates folders. The shipped folders are the program folder's data/templates
 * and, when it differs, the one beside the running executable. FillTemplateFile reads a template,
 * fills it with FillTemplateBytes and writes the result atomically, reporting a missing template
 * or an output it could not create. FillTemplateTelling shows those failures, and each fill fault,
 * to the user.
 */
#include "reports/template_files.h"

#include <algorithm>
#include <set>

#include "platform/files/file_ops.h"
#include "platform/files/local_paths.h"

namespace valmor {

namespace fs = std::filesystem;

// /proc/self/exe is a Linux path; if reading it fails, only the program folder is returned.
// Comparing weakly canonical paths keeps the same folder from being listed twice.
std::vector<fs::path> ShippedTemplatesFolders(const std::string& programFolder) {
  std::vector<fs::path> out;
  if (!programFolder.empty()) out.push_back(fs::path(programFolder) / "data" / "templates");
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path own = exe.parent_path() / "data" / "templates";
    if (out.empty() || fs::weakly_canonical(own, ec) != fs::weakly_canonical(out.front(), ec)) {
      out.push_back(own);
    }
  }
  return out;
}

std::string UserTemplateFolder(const std::string& name, const std::string& modelsFolder,
                               const std::string& programFilesFolder) {
  // These five names, compared ignoring case, belong in the models folder; any other name goes to
  // the program files folder.
  for (const char* model : {"ubergabe.rtf", "unterbr.rtf", "wieder.rtf", "fertigst.rtf", "anw.rtf"}) {
    if (files::EqualsIgnoreCase(name, model)) return modelsFolder;
  }
  return programFilesFolder;
}

// The user's copy wins, then the first shipped folder that has the file. If none has it, the user
// path is returned even though it does not exist.
fs::path FindTemplate(const std::string& userFolder, const std::string& programFolder,
                      const std::string& name) {
  const fs::path own = fs::path(userFolder) / name;
  if (!userFolder.empty()) {
    if (auto found = files::FindExisting(own); found && files::FileExists(*found)) return *found;
  }
  for (const fs::path& folder : ShippedTemplatesFolders(programFolder)) {
    if (auto found = files::FindExisting(folder / name); found && files::FileExists(*found)) {
      return *found;
    }
  }
  return own;
}

std::vector<fs::path> ListTemplates(const std::string& userFolder,
                                    const std::string& programFolder) {
  std::vector<fs::path> out;
  std::set<std::string> names;
  const auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  // User templates are taken first and their names are recorded in lower case, so a shipped
  // template with the same name in any case is skipped. The final list is sorted by file name,
  // ignoring case.
  if (!userFolder.empty()) {
    for (const std::string& name : files::ListFiles(userFolder, "*.rtf")) {
      names.insert(lower(name));
      out.push_back(fs::path(userFolder) / name);
    }
  }
  for (const fs::path& shipped : ShippedTemplatesFolders(programFolder)) {
    for (const std::string& name : files::ListFiles(shipped, "*.rtf")) {
      if (names.insert(lower(name)).second) out.push_back(shipped / name);
    }
  }
  std::sort(out.begin(), out.end(), [&](const fs::path& a, const fs::path& b) {
    return lower(a.filename().string()) < lower(b.filename().string());
  });
  return out;
}

FillFileResult FillTemplateFile(const fs::path& templatePath, const fs::path& output,
                                const TemplateValues& values) {
  FillFileResult result;
  const std::optional<std::string> bytes = files::ReadWholeFile(templatePath);
  // An unreadable or non-existent template stops here. Faults found while filling are kept even
  // when the output cannot be written.
  if (!bytes || !files::FileExists(templatePath)) {
    result.status = FillStatus::kTemplateMissing;
    return result;
  }
  FilledTemplate filled = FillTemplateBytes(*bytes, values);
  result.faults = std::move(filled.faults);
  if (!files::WriteFileAtomically(output, filled.bytes)) result.status = FillStatus::kOutputNotCreated;
  return result;
}

// The messages are in Italian only; a written file yields an empty message.
std::string FillStatusMessage(FillStatus status, const fs::path& templatePath,
                              const fs::path& output) {
  switch (status) {
    case FillStatus::kWritten:
      return {};
    case FillStatus::kTemplateMissing:
      return "Modello " + templatePath.string() + " non trovato";
    case FillStatus::kOutputNotCreated:
      return "File uscita " + output.string() + " non creato";
  }
  return {};
}

}  // namespace valmor

#include "platform/interaction/interaction.h"

namespace valmor {

// Returns -1 after showing the error when no file was written. Otherwise each fault is shown with
// its line number, incorrect identifiers as warnings and all other faults as errors, and the
// result is 1 even when faults were shown.
int FillTemplateTelling(const fs::path& templatePath, const fs::path& output,
                        const TemplateValues& values, Interaction& ui, Language language) {
  const FillFileResult result = FillTemplateFile(templatePath, output, values);
  if (result.status != FillStatus::kWritten) {
    ui.ShowError(FillStatusMessage(result.status, templatePath, output));
    return -1;
  }
  for (const TemplateFault& fault : result.faults) {
    const std::string text = TemplateFaultMessage(fault, language) + "\n" +
                             PickText("Zeile ", "riga ", language) + std::to_string(fault.line);
    if (fault.kind == TemplateFaultKind::kIncorrectIdentifier) {
      ui.ShowWarning(text);
    } else {
      ui.ShowError(text);
    }
  }
  return 1;
}

}  // namespace valmor
