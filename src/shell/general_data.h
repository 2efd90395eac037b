#pragma once
// General data for new descriptions: "valmvar.ini" in the projects folder,
// section "fix", with the province, commune, place, office, engineer and
// address keys of the description.
#include <string>

#include "shell/description.h"

namespace valmor::shell {

inline constexpr const char* kGeneralDataFileName = "valmvar.ini";

struct GeneralData {
  std::string provge, provit, comunge, comunit, ortge, ortit;
  std::string buro, ing, addr1, addr2, addr3;
  bool operator==(const GeneralData&) const = default;
};

// One row per key, in the order the file is written.
struct GeneralDataKey {
  const char* key;
  std::string GeneralData::*member;
  int maxLength;
};
const GeneralDataKey (&GeneralDataKeys())[11];

GeneralData ReadGeneralData(const std::string& projectsFolder);
bool WriteGeneralData(const std::string& projectsFolder, const GeneralData& data);
// Copies the eleven values into the description (project code and date stay).
void ApplyGeneralData(const GeneralData& data, Description& record);

}  // namespace valmor::shell
