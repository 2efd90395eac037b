/*
 * Turns the project description's stored strings into a ProjectHeading. The estimate fields come
 * from section "fix" and the accounting fields from "buch". Every stored date goes through
 * ReadStoredDate, so a malformed date becomes a default CalendarDate rather than an error.
 */
#include "reports/project_heading.h"

#include <algorithm>
#include <cctype>

namespace valmor {

CalendarDate ReadStoredDate(const std::string& stored) {
  if (stored.size() != 8) return {};
  for (char c : stored) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return {};
  }
  // Parsing is by position. For example, "05112020" gives year 2020, month 11, day 5. stoi cannot
  // throw here because all eight characters were checked to be digits.
  CalendarDate date{std::stoi(stored.substr(4, 4)), std::stoi(stored.substr(2, 2)),
                    std::stoi(stored.substr(0, 2))};
  // Eight digits that name no calendar day, such as "31022020", also give the empty date.
  return IsValidDate(date) ? date : CalendarDate{};
}

ProjectHeading ReadProjectHeading(const ProfileFile& description) {
  auto fix = [&](const char* key) { return description.ReadString("fix", key); };
  auto buch = [&](const std::string& key) { return description.ReadString("buch", key); };
  ProjectHeading h;
  h.title1Italian = fix("tit1it");
  h.title2Italian = fix("tit2it");
  h.title1German = fix("tit1ge");
  h.title2German = fix("tit2ge");
  h.provinceGerman = fix("provge");
  h.provinceItalian = fix("provit");
  h.communeGerman = fix("comunge");
  h.communeItalian = fix("comunit");
  h.placeGerman = fix("ortge");
  h.placeItalian = fix("ortit");
  h.projectCode = fix("projkode");
  h.projectDate = ReadStoredDate(fix("datum"));
  h.office = fix("buro");
  h.engineer = fix("ing");
  h.address = {fix("addr1"), fix("addr2"), fix("addr3")};
  h.cig = fix("cig");
  h.cup = fix("cup");

  h.accountingTitle1Italian = buch("tit1IT");
  h.accountingTitle2Italian = buch("tit2IT");
  h.accountingTitle1German = buch("tit1GE");
  h.accountingTitle2German = buch("tit2GE");
  h.contractor = buch("baufirma");
  h.contract.number = buch("vnummer");
  h.contract.date = ReadStoredDate(buch("vdatum"));
  h.contract.registrationNumber = buch("regnummer");
  h.contract.registrationDate = ReadStoredDate(buch("regdatum"));
  h.contract.series = buch("regvol");
  h.contract.placeGerman = buch("regInGE");
  h.contract.placeItalian = buch("regInIT");

  // A missing count reads as "1". A value stoi rejects, because it is not numeric or out of range,
  // falls back to 1 as well.
  int count = 1;
  try {
    count = std::stoi(description.ReadString("buch", "znum", "1"));
  } catch (...) {
    count = 1;
  }
  // The count is clamped to the five slots of supplementary. "9" reads five contracts and "-2"
  // reads none.
  count = std::max(0, std::min(count, 5));
  for (int n = 1; n <= count; ++n) {
    // The first contract's keys have no suffix; later ones add "_2" to "_5". For example, n = 3
    // reads "znummer_3" and "zdatum_3".
    const std::string suffix = n == 1 ? "" : "_" + std::to_string(n);
    h.supplementary[n - 1] = {buch("znummer" + suffix), ReadStoredDate(buch("zdatum" + suffix))};
  }
  return h;
}

}  // namespace valmor
