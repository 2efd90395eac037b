#pragma once
// The description record of the open project: what "beschr.ini" says about
// the works (section "fix"), the folder links, layout, currency and code
// structure, and the contractor, contract and supplementary contracts
// (section "buch"). Filled when a project is opened or created, read by
// every report and editor, changed only by the description dialog, the
// opening and the creation commands.
#include <array>
#include <string>

#include "foundation/dates.h"

namespace valmor::shell {

inline constexpr const char* kDescriptionFileName = "beschr.ini";
inline constexpr const char* kDefaultKeyFormat = "4M0SN2SN2SN2SN2";
inline constexpr int kMaxSupplementaryContracts = 5;

// One supplementary contract (keys with the suffix "" for the first and
// "_2" ... "_5" for the others).
struct SupplementaryContract {
  CalendarDate projectDate;  // zpdatum
  std::string approvedWithGe, approvedWithIt, approvalNumber, approvedByGe, approvedByIt;
  CalendarDate approvalDate;  // zgdatum
  double amount = 0;          // zsumme
  int additionalDays = 0;     // zzusdauer
  std::string contractNumber;
  CalendarDate contractDate;
  std::string visaNumber;
  CalendarDate visaDate;
  std::string visaDivision;
  std::string registrationNumber;
  CalendarDate registrationDate;
  std::string registrationSeries, registrationPlaceGe, registrationPlaceIt;
  bool operator==(const SupplementaryContract&) const = default;
};

struct Description {
  // --- section "fix"
  std::string tit1ge, tit2ge, tit1it, tit2it;
  std::string arbeitenit, arbeitenge;  // also in "buch"; "fix" wins on reading
  std::string provge, provit, comunge, comunit, ortge, ortit;
  std::string projkode;
  CalendarDate datum;
  std::string buro, ing, addr1, addr2, addr3, kommentar;
  std::string stndtext;  // standard-text archive, required
  std::string sp;        // special-positions archive, empty for none
  std::string cig, cup;

  // --- section "buch": folders, layout, currency, structure
  bool haproj = true;  // the accounting belongs to an estimate
  std::string projname, buchname;  // as stored (folder name or full path)
  bool newfmt = true;
  bool euro = true;
  std::string keyfmt = kDefaultKeyFormat;

  // --- section "buch": accounting data
  std::string tit1IT, tit2IT, tit1GE, tit2GE;
  std::string committente, auftraggeber, baufirma, inhaber, sede, firmensitz;
  std::string piva, cf, inps, cassaedile, eintragung, artikel;
  double salbetrag = 0;
  std::string assBei, assNr;
  CalendarDate assDatum;
  CalendarDate pdatum;
  std::string genehmGE, genehmIT, gnummer, genehmDesGE, genehmDesIT;
  CalendarDate gdatum;
  double vgesamt = 0, vsumme = 0;
  std::string vnummer;
  CalendarDate vdatum;
  std::string vgenehmGE, vgenehmIT, vgnummer, vgenehmDesGE, vgenehmDesIT;
  CalendarDate vgdatum;
  double vaufab = 0, sicherheit = 0, vnetto = 0;
  bool vaufabregp = false, vaufabregm = false;
  std::string vvnummer;
  CalendarDate vvdatum;
  std::string vvabt;
  std::string regnummer;
  CalendarDate regdatum;
  std::string regvol, regInGE, regInIT;
  double verfugung = 0;
  int znum = 1;  // supplementary contracts in use, 0 ... 5
  std::array<SupplementaryContract, kMaxSupplementaryContracts> contracts{};

  // Set by the description dialog when another archive was chosen; cleared
  // by reading the "fix" section.
  bool standardTextsChanged = false;
  bool specialPositionsChanged = false;

  bool operator==(const Description&) const = default;
};

}  // namespace valmor::shell
