#pragma once
// The values of the project description that title pages and closing blocks
// print, read from the project's "beschr.ini".
#include <array>
#include <string>

#include "foundation/dates.h"
#include "platform/profile/profile_file.h"

namespace valmor {

struct ContractRegistration {
  std::string number;  // contract number
  CalendarDate date;   // contract date
  std::string registrationNumber;
  CalendarDate registrationDate;
  std::string series;
  std::string placeGerman;
  std::string placeItalian;
};

struct SupplementaryContract {
  std::string number;
  CalendarDate date;
};

struct ProjectHeading {
  // section "fix": the estimate documents
  std::string title1Italian, title2Italian, title1German, title2German;
  std::string provinceGerman, provinceItalian;
  std::string communeGerman, communeItalian;
  std::string placeGerman, placeItalian;
  std::string projectCode;
  CalendarDate projectDate;
  std::string office, engineer;
  std::array<std::string, 3> address;
  std::string cig, cup;
  // section "buch": the accounting documents
  std::string accountingTitle1Italian, accountingTitle2Italian;
  std::string accountingTitle1German, accountingTitle2German;
  std::string contractor;
  ContractRegistration contract;
  std::array<SupplementaryContract, 5> supplementary;  // slots above the stored count stay empty

  // The place by document language.
  const std::string& Place(Language language) const {
    return language == Language::German ? placeGerman : placeItalian;
  }
};

// A stored "ddmmyyyy" date; anything else (empty, short, not a calendar date)
// is no date.
CalendarDate ReadStoredDate(const std::string& stored);

ProjectHeading ReadProjectHeading(const ProfileFile& description);

}  // namespace valmor
