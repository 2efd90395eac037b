/*
 * Writes the sample catalogue and project through the same store and creation code as real
 * projects, under the default key format. The step lambda keeps only the first failure's name in
 * `error`. Once the folder exists, every step in the block still runs after a failure, and the
 * result is false if any failed.
 */
#include "shell/sample_project.h"

#include <filesystem>

#include "foundation/active_code_structure.h"
#include "platform/profile/profile_file.h"
#include "shell/description_file.h"
#include "shell/project_creation.h"
#include "shell/sample_project_parts.h"

namespace valmor::shell {

bool CreateSampleProject(const std::string& projectsFolder, const std::string& textsFolder,
                         Interaction& ui, std::string& error) {
  namespace fs = std::filesystem;
  // The caller's key format is restored at the end. An empty previous value is cleared rather than
  // set again.
  const std::string previousStructure = GetKeyFormat();
  SetKeyFormat(kDefaultKeyFormat);
  StoreSet stores(ui);
  StoreProjectStores project(stores);
  bool ok = true;
  auto step = [&](bool done, const char* what) {
    if (!done && ok) error = what;
    ok = ok && done;
  };
  step(WriteSampleCatalogue(stores.Estimate(), fs::path(textsFolder) / "d" / kSampleCatalogue),
       "standard-text catalogue");
  const CreationChoice choice;
  // The project folder is created only when the catalogue was written.
  const std::string folder = ok ? CreateProjectFolder(projectsFolder, kSampleProject, choice, project, ui) : "";
  step(!folder.empty(), "project folder and tables");
  if (ok) {
    step(WriteOwnAccountingLinks(folder, projectsFolder, choice), "description");
    Description d = NewFolderRecord(folder, folder);
    d.tit1ge = "Neubau Feuerwehrhalle";
    d.tit2ge = "Ausführungsprojekt";
    d.tit1it = "Nuova caserma dei vigili del fuoco";
    d.tit2it = "Progetto esecutivo";
    d.provge = "Bozen";
    d.provit = "Bolzano";
    d.comunge = d.comunit = "Lana";
    d.ortge = d.ortit = "Lana";
    d.projkode = "FW-2024";
    d.datum = {2024, 3, 1};
    d.kommentar = "Beispielprojekt / Progetto d'esempio";
    // Links the project to the sample catalogue just written.
    d.stndtext = kSampleCatalogue;
    d.baufirma = "Muster Bau GmbH";
    step(WriteDescription(folder, d) && WriteAccountingData(folder, d), "description");
    // These profile writes follow WriteDescription and are not checked by any step. They set the
    // open flag to "0" and give variant 1 its German and Italian remark and its creation stamp.
    ProfileFile file(DescriptionPath(folder));
    file.WriteString("flag", "isopen", "0");
    file.WriteString("var1", "anmerkung", "Erweiterung");
    file.WriteString("var1", "commento", "Ampliamento");
    file.WriteString("var1", "angelegt", "15042024");
    step(WriteSamplePositions(stores.Estimate(), folder), "positions");
    step(WriteSampleAccounting(stores.Accounting(), folder), "measurement book and daywork list");
  }
  if (previousStructure.empty()) {
    ClearKeyFormat();
  } else {
    SetKeyFormat(previousStructure);
  }
  return ok;
}

}  // namespace valmor::shell
