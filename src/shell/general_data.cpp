/*
 * Loads and saves eleven shared text values in section "fix" of the file in the projects folder.
 * One key table pairs each key with its GeneralData member. ApplyGeneralData then copies the
 * values into a description record. GeneralDataKeys also exposes a maximum length for each key,
 * which is not applied here.
 */
#include "shell/general_data.h"

#include <filesystem>

#include "platform/files/file_ops.h"
#include "platform/profile/profile_file.h"

namespace valmor::shell {
namespace {

using G = GeneralData;
// The row order is the write order, and the count must match the array size returned by
// GeneralDataKeys.
const GeneralDataKey kKeys[11] = {
    {"provge", &G::provge, 25}, {"provit", &G::provit, 25}, {"comunge", &G::comunge, 25},
    {"comunit", &G::comunit, 25}, {"ortge", &G::ortge, 25}, {"ortit", &G::ortit, 25},
    {"buro", &G::buro, 70},     {"ing", &G::ing, 70},       {"addr1", &G::addr1, 70},
    {"addr2", &G::addr2, 70},   {"addr3", &G::addr3, 70},
};

std::filesystem::path GeneralDataPath(const std::string& projectsFolder) {
  return files::ResolveExisting(std::filesystem::path(projectsFolder) / kGeneralDataFileName);
}

}  // namespace

const GeneralDataKey (&GeneralDataKeys())[11] { return kKeys; }

GeneralData ReadGeneralData(const std::string& projectsFolder) {
  const ProfileFile file(GeneralDataPath(projectsFolder));
  GeneralData data;
  // Every member is assigned from the file.
  for (const auto& key : kKeys) data.*key.member = file.ReadString("fix", key.key);
  return data;
}

bool WriteGeneralData(const std::string& projectsFolder, const GeneralData& data) {
  ProfileFile file(GeneralDataPath(projectsFolder));
  bool ok = true;
  // The write comes before `&& ok`, so a failed key does not stop the others being written.
  for (const auto& key : kKeys) ok = file.WriteString("fix", key.key, data.*key.member) && ok;
  return ok;
}

// Copies member by member rather than through kKeys; the record's other fields are left untouched.
void ApplyGeneralData(const GeneralData& data, Description& record) {
  record.provge = data.provge;
  record.provit = data.provit;
  record.comunge = data.comunge;
  record.comunit = data.comunit;
  record.ortge = data.ortge;
  record.ortit = data.ortit;
  record.buro = data.buro;
  record.ing = data.ing;
  record.addr1 = data.addr1;
  record.addr2 = data.addr2;
  record.addr3 = data.addr3;
}

}  // namespace valmor::shell
