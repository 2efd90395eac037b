#pragma once
// The label of a variant as the project tree shows it: the variant's remark
// in the dialogue language ("anmerkung" German, "commento" Italian, section
// "var" + n of "beschr.ini"), followed by a blank and its creation date
// ("angelegt") when one is stored.
#include <string>

#include "foundation/bilingual.h"
#include "platform/profile/profile_file.h"

namespace valmor::shell {

std::string VariantSection(int variant);  // "var0", "var1", ...
std::string VariantLabel(const ProfileFile& description, int variant, Language language);

}  // namespace valmor::shell
