#include "accounting/register.h"

#include <unordered_map>

#include "accounting/register_totals.h"
#include "accounting/statement_amounts.h"
#include "shell/description_values.h"
#include "store/letter_keys.h"

namespace valmor::accounting {

namespace {

class SafetyIndex {
 public:
  explicit SafetyIndex(const std::vector<store::SafetyEntry>* safety) {
    if (safety == nullptr) return;
    for (const store::SafetyEntry& entry : *safety) {
      numbers_.emplace(std::string(store::TrimRight(entry.code)), entry.number);
    }
  }
  int NumberOf(std::string_view code) const {
    if (numbers_.empty()) return 0;
    const auto it = numbers_.find(std::string(store::TrimRight(code)));
    return it == numbers_.end() ? 0 : it->second;
  }

 private:
  std::unordered_map<std::string, int> numbers_;
};

}  // namespace

RegisterResult ComputeRegister(RegisterSource& source, const RegisterOptions& options,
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
  const bool euro = books.Euro(slot);
  result.storeEuro = euro;
  const SafetyIndex safety(source.safety);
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
          if (book == n) result.documentDate = result.lastEntryDate = entry.date;
          if (progress) progress(book, entry.number);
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
    if (options.labelFilter.empty() &&
        shell::AmountToStored(stored.work) != shell::AmountToStored(section.total)) {
      result.staleStatements.push_back(k);
    }
    // The safety costs measured in the books, over all statements.
    stored.safety = section.safety;
    in.earlier.push_back(stored);
  }
  if (source.lists != nullptr) {
    ListsOfStatement read =
        ReadListsOfStatement(*source.lists, source.dayworkSlot, source.rentalSlot, n);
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
  const int lastCertificate = options.paid ? n : n - 1;
  for (int c = 1; c <= lastCertificate; ++c) {
    payments.certificates.push_back(ReadCertificate(source.description, c));
    payments.guarantees.push_back(CertificateGuarantee(source.description, c));
  }
  AppendPayments(result.totals, payments);
  return result;
}

TextPair RegisterStaleMessage(const std::vector<int>& statements) {
  std::string list;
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
