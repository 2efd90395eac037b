#pragma once
// The keys of the description record, one row per key: section, key name,
// value form, the record member it fills, the most characters the
// description dialog accepts, the decimals shown, and the stored default.
// Reading, writing, the listing and the dialog all walk these tables, so a
// key is named in one place only.
#include <span>
#include <string>
#include <variant>

#include "shell/description.h"

namespace valmor::shell {

enum class ValueForm { Text, Date, Amount, Flag, Count };

template <typename Record>
using FieldMember = std::variant<std::string Record::*, CalendarDate Record::*, double Record::*,
                                 bool Record::*, int Record::*>;

template <typename Record>
struct FieldSpec {
  const char* section;
  const char* key;
  ValueForm form;
  FieldMember<Record> member;
  int maxLength = 0;          // 0: not typed in the dialog
  int decimals = 2;           // amounts only
  const char* defaultValue = "";  // stored form of a missing key
};

using DescriptionField = FieldSpec<Description>;
using ContractField = FieldSpec<SupplementaryContract>;

inline constexpr const char* kFixSection = "fix";
inline constexpr const char* kBuchSection = "buch";
inline constexpr const char* kFlagSection = "flag";
inline constexpr const char* kOpenKey = "isopen";

// Section "fix", in the order the program writes it.
std::span<const DescriptionField> FixFields();
// Section "buch": "haproj", "projname", "buchname", "newfmt", "euro",
// "keyfmt", then the accounting data (without the supplementary contracts
// and "znum").
std::span<const DescriptionField> BuchFields();
// The keys of one supplementary contract, by stem ("zpdatum", ...); the
// section is "buch".
std::span<const ContractField> ContractFields();
// The key of `stem` for contract n (1-based): the stem for n = 1, else the
// stem followed by "_" and n.
std::string ContractKey(const char* stem, int n);

// The row of `key` in `fields` (case-insensitive), or nullptr.
template <typename Record>
const FieldSpec<Record>* FindField(std::span<const FieldSpec<Record>> fields, std::string_view key);

// A member's value in stored form, and a stored value into the member.
std::string StoredValue(const Description& record, const DescriptionField& field);
void AssignStored(Description& record, const DescriptionField& field, std::string_view stored);
std::string StoredValue(const SupplementaryContract& contract, const ContractField& field);
void AssignStored(SupplementaryContract& contract, const ContractField& field,
                  std::string_view stored);

}  // namespace valmor::shell
