/*
 * Computes the accounting register of statement n in one pass over books 1 to n, then derives its
 * totals and payments. Once the label filter on the books has been accepted, it is switched off
 * again before the figures are returned. The optional scratch table is started only after the
 * request has been checked. A write failure in the table is kept in one flag instead of stopping
 * the read, and at the end it turns the whole result into kScratchTableError.
 */
#include "accounting/register.h"

#include "accounting/register_scratch.h"
#include "accounting/register_totals.h"
#include "accounting/statement_amounts.h"
#include "shell/description_values.h"
#include "store/letter_keys.h"

namespace valmor::accounting {

RegisterResult ComputeRegister(RegisterSource& source, const RegisterOptions& options,
                               RegisterScratch* scratch,
                               const std::function<void(int, int)>& progress) {
  RegisterResult result;
  store::TMsbuDB& books = source.books;
  const int slot = source.bookSlot;
  if (!books.SetLabelFilter(options.labelFilter, slot)) {
    result.status = StatementStatus::kLabelFilterError;
    return result;
  }
  const int n = options.statement;
  if (n < 1 || n > books.BookCount(slot)) {
    books.SetLabelFilter("", slot);
    result.status = StatementStatus::kNoBook;
    return result;
  }
  // Recorded as it is read: each entry listed, then each list counted.
  if (scratch != nullptr && !StartScratch(*scratch)) {
    books.SetLabelFilter("", slot);
    result.status = StatementStatus::kScratchTableError;
    return result;
  }
  bool recorded = true;
  const bool euro = books.Euro(slot);
  result.storeEuro = euro;
  const SafetyKeys safety(source.safety);
  int number = 0;
  double upTo = 0;
  double carried = 0;
  for (int book = 1; book <= n; ++book) {
    RegisterSection section;
    section.statement = book;
    section.carried = carried;
    books.ReadEntries(
        book, 1, store::kEndMarkerNumber - 1, false,
        [&](store::TMsbu& entry, const std::vector<FormulaResult>&, bool selected) {
          // Set for every entry of book n, selected or not, so both dates end as the last entry
          // read; documentDate may later move to the end of a list.
          if (book == n) result.documentDate = result.lastEntryDate = entry.date;
          if (progress) progress(book, entry.number);
          // Entries the filter rejects still count for progress and dates but get no row and no
          // running number.
          if (!selected) return true;
          RegisterRow row;
          row.number = ++number;
          row.book = book;
          row.entry = entry.number;
          row.date = entry.date;
          row.code = std::string(store::TrimRight(entry.code));
          row.safetyNumber = safety.NumberOf(entry.code);
          if (source.newPriceNumber) row.newPriceNumber = source.newPriceNumber(entry.code);
          row.archiveKind = entry.archiveKind;
          row.quantity = entry.quantity;
          row.price = entry.price;
          row.amount = EntryAmount(euro, entry.price, entry.quantity);
          // After the first failed write no further rows are recorded; the failure is reported
          // only once the whole register has been read.
          if (scratch != nullptr && recorded) {
            recorded =
                RecordScratchRow(*scratch, row.number, StatementKey(row.code, row.safetyNumber),
                                 book, row.quantity, row.price, row.date);
          }
          section.total += row.amount;
          if (row.IsSafety()) section.safety += row.amount;
          section.lastDate = entry.date;
          section.rows.push_back(std::move(row));
          return true;
        },
        slot);
    // Sums of rounded amounts, rounded once more so that no binary residue remains.
    section.total = ShownAmount(euro, euro, section.total);
    section.safety = ShownAmount(euro, euro, section.safety);
    upTo = ShownAmount(euro, euro, upTo + section.total);
    section.upTo = upTo;
    // The next section's carried value is this section's total: totals 100.00 then 250.50 give
    // carried 0 and 100.00, and upTo 100.00 and 350.50.
    carried = section.total;
    result.measuredSafety = ShownAmount(euro, euro, result.measuredSafety + section.safety);
    result.sections.push_back(std::move(section));
  }
  books.SetLabelFilter("", slot);

  TotalsInput in;
  in.statement = n;
  in.showEuro = options.showEuro;
  in.storeEuro = euro;
  in.percentages = source.percentages;
  in.listedWork = ShownAmount(euro, options.showEuro, result.sections.back().total);
  in.listedSafety = ShownAmount(euro, options.showEuro, result.sections.back().safety);
  for (int k = 1; k < n; ++k) {
    StoredStatementTotals stored = ReadStatementTotals(source.description, k);
    const RegisterSection& section = result.sections[k - 1];
    // Only an unfiltered register can be compared with the stored totals, since a filter drops
    // entries that the stored total includes.
    if (options.labelFilter.empty() &&
        shell::AmountToStored(stored.work) != shell::AmountToStored(section.total)) {
      result.staleStatements.push_back(k);
    }
    // The safety costs measured in the books, over all statements.
    stored.safety = section.safety;
    in.earlier.push_back(stored);
  }
  if (source.lists != nullptr) {
    auto record = [&](bool rental) -> ListEntriesSeen {
      if (scratch == nullptr) return {};
      // rental is captured by value because the outer lambda's parameter no longer exists when the
      // lists are read; without a scratch table an empty callback is passed instead.
      return [&, rental](const StatementList& list, const std::vector<store::TRegie>& entries) {
        if (recorded) {
          recorded =
              RecordListEntries(*scratch, entries, safety, list.statement, list.list, rental);
        }
      };
    };
    ListsOfStatement read = ReadListsOfStatement(*source.lists, source.dayworkSlot,
                                                 source.rentalSlot, n, record(false), record(true));
    in.listsEuro = read.euro;
    in.daywork = std::move(read.daywork);
    in.rentals = std::move(read.rentals);
    if (read.lastDate > result.documentDate) result.documentDate = read.lastDate;
  }
  result.totals = BuildTotalsChain(in);

  PaymentsInput payments;
  payments.showEuro = options.showEuro;
  payments.storeEuro = euro;
  payments.guaranteeRate = GuaranteeRate(source.description);
  result.guaranteeRate = payments.guaranteeRate;
  // With paid set, certificate n is read as well: n = 3 reads certificates 1 to 3 instead of 1 to
  // 2.
  const int lastCertificate = options.paid ? n : n - 1;
  for (int c = 1; c <= lastCertificate; ++c) {
    payments.certificates.push_back(ReadCertificate(source.description, c));
    payments.guarantees.push_back(CertificateGuarantee(source.description, c));
  }
  AppendPayments(result.totals, payments);
  // The table is complete; what could not be written fails the register.
  if (scratch != nullptr && (!scratch->table.Close() || !recorded)) {
    RegisterResult failed;
    failed.status = StatementStatus::kScratchTableError;
    return failed;
  }
  return result;
}

TextPair RegisterStaleMessage(const std::vector<int>& statements) {
  std::string list;
  // Joins the numbers with commas, so {2, 4} gives "2, 4" in both the German and the Italian text.
  for (int k : statements) {
    if (!list.empty()) list += ", ";
    list += std::to_string(k);
  }
  return {"Die gespeicherten Summen der Baufortschritte " + list +
              " entsprechen nicht ihren Maßbüchern: sie müssen neu gedruckt werden.",
          "I totali salvati dei S.A.L. " + list +
              " non corrispondono ai loro libretti: devono essere ristampati."};
}

}  // namespace valmor::accounting
