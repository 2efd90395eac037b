#pragma once
// Where the description dialog shows each key: its page, its framed group
// and its caption ("German#Italian"). The keys' lengths and decimals come
// from the record's field tables.
#include <span>

namespace valmor {

struct BeschrFieldPlace {
  const char* key;
  const char* hint;
};
struct BeschrGroup {
  const char* hint;  // the frame's caption, "" for none
  std::span<const BeschrFieldPlace> fields;
};

enum BeschrPage {
  kProjectPage = 0,
  kAccountingPage = 1,
  kContractPage = 2,
  kSupplementaryPage = 3
};

// The groups of the first three pages ("fix" keys on the project page,
// "buch" keys on the others). Flag keys become check boxes.
std::span<const BeschrGroup> BeschrPageGroups(BeschrPage page);
// The keys of one supplementary contract, by stem.
std::span<const BeschrFieldPlace> BeschrContractFields();

}  // namespace valmor
