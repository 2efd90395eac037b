#pragma once
// The amounts a project's description file "beschr.ini" keeps, turned from
// lire into euro when the project's tables are converted: the contract sums
// of section "buch", the certificates of section "anw" (the shared values
// and every certificate's instalment and guarantee), every statement total
// of section "sal" and the technical-expenses amount of each variant's
// settings. Rates and percentages stay as they are.
#include <string>
#include <vector>

#include "platform/profile/profile_file.h"

namespace valmor::tools {

struct DescriptionAmount {
  std::string section;
  std::string key;
  bool operator==(const DescriptionAmount&) const = default;
};

// The keys ConvertDescriptionAmounts changes in `file`, in the order it
// changes them: "vsumme", "zsumme", "verfugung" of "buch" and "material",
// "sonstigesimp", "abzehntel", "absonstigesimp" of "anw" always (a missing
// one is written as 0); the further sums of "buch" ("vgesamt", "vnetto",
// "salbetrag", "zsumme_2" ... "zsumme_5"), the technical expenses given as
// an amount ("techspesenbetr" of the sections "var0" ... "var25"), the
// instalments "betrag<k>" and
// guarantees "abgarantieimp<k>" of "anw" and the totals "tot<k>",
// "totreg<k>" and "totsic<k>" of "sal" where the file holds them.
std::vector<DescriptionAmount> DescriptionAmounts(const ProfileFile& file);

// Converts each of those keys from lire to euro (rounded to the cent) and
// writes it back in the file's amount form; false when the file could not
// be written.
bool ConvertDescriptionAmounts(ProfileFile& file);

// "euro" = "1" and "newfmt" = "1" in section "buch"; false when the file
// could not be written.
bool MarkDescriptionEuro(ProfileFile& file);

}  // namespace valmor::tools
