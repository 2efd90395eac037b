/*
 * Turns one progress statement into figures. ComputeStatement collects the positions of book n, or
 * of books 1 to n, and converts each listed row to the shown currency. It then adds the stored
 * totals of earlier statements, the daywork and rental lists and, for a final statement, the
 * certificates, and hands all of it to BuildTotalsChain. The three totals to store are always
 * taken in the books' currency, and StoreStatement writes them only after a successful
 * computation.
 */
#include "accounting/statement.h"

#include "accounting/statement_amounts.h"
#include "foundation/label_filter.h"

namespace valmor::accounting {

StatementPercentages PercentagesOf(const shell::Description& record) {
  // Aggregate initialization: the four record values fill StatementPercentages' members in
  // declaration order, so their order here must match that struct.
  return {record.sicherheit, record.vaufab, record.vaufabregp, record.vaufabregm};
}

StatementResult ComputeStatement(StatementSource& source, const StatementOptions& options) {
  StatementResult result;
  const int n = options.statement;
  PositionsSource positionsSource{source.books, source.bookSlot, source.safety,
                                  source.newPriceNumber};
  // On any status other than kOk the result holds only that status and empty positions; no lists,
  // stored totals or chain are read or built.
  result.status = CollectStatementPositions(
      positionsSource, {n, options.summing, options.labelFilter}, result.positions);
  if (result.status != StatementStatus::kOk) return result;
  const StatementPositions& positions = result.positions;

  TotalsInput in;
  in.statement = n;
  in.summing = options.summing;
  in.final = options.final;
  in.showEuro = options.showEuro;
  in.storeEuro = positions.storeEuro;
  in.percentages = source.percentages;
  result.shownAmounts.reserve(positions.rows.size());
  // Each row is converted before summing, so the chain's work line is the sum of the shown figures
  // and not a conversion of the stored total.
  for (const StatementPosition& row : positions.rows) {
    const double shown = ShownAmount(positions.storeEuro, options.showEuro, row.amount);
    result.shownAmounts.push_back(shown);
    in.listedWork += shown;
    if (row.IsSafety()) in.listedSafety += shown;
  }
  // Without summing, the chain adds statements 1 to n-1 from their stored totals, with entry k-1
  // holding statement k; with summing the rows already span books 1 to n.
  if (!options.summing) {
    for (int k = 1; k < n; ++k) in.earlier.push_back(ReadStatementTotals(source.description, k));
  }
  result.lastDate = positions.lastEntryDate;
  if (source.lists != nullptr) {
    ListsOfStatement read =
        ReadListsOfStatement(*source.lists, source.dayworkSlot, source.rentalSlot, n);
    in.listsEuro = read.euro;
    in.daywork = std::move(read.daywork);
    in.rentals = std::move(read.rentals);
    // The reported date is the later of book n's last entry and the last end date of statement n's
    // own lists.
    if (read.lastDate > result.lastDate) result.lastDate = read.lastDate;
  }
  if (options.final) {
    for (int k = 1; k <= n; ++k) in.certificates.push_back(ReadCertificate(source.description, k));
  }
  result.totals = BuildTotalsChain(in);

  result.toStore.work = positions.workTotal;
  result.toStore.safety = positions.safetyTotal;
  result.toStore.stored = true;
  // When both currencies match, the lists total just built is already in the books' currency and
  // is reused as it is.
  if (options.showEuro == positions.storeEuro) {
    result.toStore.lists = result.totals.lists;
  } else {
    // Stored in the books' currency: the lists once more in it.
    TotalsInput stored = in;
    // The copy is rebuilt in the books' currency and without the final part, because only its
    // lists total is kept.
    stored.showEuro = positions.storeEuro;
    stored.final = false;
    result.toStore.lists = BuildTotalsChain(stored).lists;
  }
  return result;
}

TextPair StatementStatusMessage(StatementStatus status) {
  switch (status) {
    case StatementStatus::kOk:
      return {"", ""};
    case StatementStatus::kLabelFilterError:
      return LabelFilterErrorMessage();
    case StatementStatus::kNoBook:
      return {"Dieses Maßbuch existiert nicht", "Questo libretto delle misure non esiste"};
    case StatementStatus::kScratchTableError:
      return {"Fehler", "Errore"};
  }
  return {"", ""};
}

std::optional<std::vector<int>> StoreStatement(ProfileFile& description, int statement,
                                               const StatementResult& result) {
  // A failed computation stores nothing and returns the same empty optional as a failed write.
  if (result.status != StatementStatus::kOk) return std::nullopt;
  return StoreStatementTotals(description, statement, result.toStore);
}

TextPair StaleStatementsMessage(const std::vector<int>& statements) {
  std::string list;
  for (int k : statements) {
    // For statements {3, 4, 7} the list reads "3, 4, 7".
    if (!list.empty()) list += ", ";
    list += std::to_string(k);
  }
  return {
      "Die Summen dieses Baufortschritts haben sich geändert: die Baufortschritte " + list +
          " müssen neu gedruckt werden.",
      "I totali di questo S.A.L. sono cambiati: i S.A.L. " + list + " devono essere ristampati."};
}

}  // namespace valmor::accounting
