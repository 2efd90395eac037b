#pragma once
// How the description dialog shows a key of the description record in its
// entry field and takes the typed text back: texts as they are, dates as
// "dd.mm.yyyy" or "dd/mm/yyyy" in the dialogue language (empty for none),
// amounts with their decimals ("1.234,50"), counts as whole numbers.
#include <string>
#include <string_view>

#include "foundation/bilingual.h"
#include "shell/description_fields.h"

namespace valmor::shell {

std::string FieldText(const Description& record, const DescriptionField& field);
std::string FieldText(const SupplementaryContract& contract, const ContractField& field);

// Takes the typed text into the member. False, leaving the member as it
// was, for a date that is not a real date.
bool SetFieldText(Description& record, const DescriptionField& field, std::string_view text);
bool SetFieldText(SupplementaryContract& contract, const ContractField& field,
                  std::string_view text);

// The status-bar message of a date that is not a real date.
TextPair InvalidDateMessage();

}  // namespace valmor::shell
