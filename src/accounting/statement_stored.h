#pragma once
// The figures of progress statements kept in the description file
// "beschr.ini" of the accounting folder: section "sal" holds, per statement
// k, "tot<k>" (measured work of statement k alone), "totreg<k>" (daywork and
// rental lists of statements 1 to k) and "totsic<k>" (measured safety costs
// of statement k alone), in the books' currency; section "anw" holds the
// payment certificates, "betrag<k>" and "datum<k>". Values in the file's
// amount and date forms (shell/description_values.h).
#include <optional>
#include <vector>

#include "foundation/dates.h"
#include "platform/profile/profile_file.h"

namespace valmor::accounting {

struct StoredStatementTotals {
  double work = 0;      // tot
  double lists = 0;     // totreg
  double safety = 0;    // totsic
  bool stored = false;  // "tot<k>" is in the file
};

struct StoredCertificate {
  int number = 0;
  CalendarDate date;
  double amount = 0;  // the books' currency
};

StoredStatementTotals ReadStatementTotals(const ProfileFile& file, int statement);
StoredCertificate ReadCertificate(const ProfileFile& file, int number);

// The statements after `statement` whose totals the file holds, ascending.
std::vector<int> LaterStoredStatements(const ProfileFile& file, int statement);

// Writes the three keys of `statement` (each key rewritten in place). When
// the values differ from those stored before, the later statements with
// stored totals were computed on the old ones and are returned, to be
// printed again; otherwise the list is empty. Empty optional when the file
// could not be written.
std::optional<std::vector<int>> StoreStatementTotals(ProfileFile& file, int statement,
                                                     const StoredStatementTotals& totals);

}  // namespace valmor::accounting
