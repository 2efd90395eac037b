// The accounting part of StoreSet and of StoreProjectStores: measurement
// books and daywork and rental lists.
#include "shell/store_set_accounting.h"

namespace valmor::shell {

AccountingStores* MakeAccountingStores(EstimateStores& estimate) {
  auto* stores = new AccountingStores(EngineOf(estimate));
  auto archiveOf = [&estimate](std::string_view code) { return ArchiveKindOf(estimate, code); };
  stores->msbu.SetArchiveOf(archiveOf);
  stores->regie.SetArchiveOf(archiveOf);
  // Entries of the new-prices list written without a price take it from
  // the archives of the open project, in the books' currency.
  store::TMsbuDB& msbu = stores->msbu;
  msbu.NewPrices().SetArchivePrice([&estimate, &msbu](std::string_view code) {
    return ArchivePriceOf(estimate, code, msbu.Euro(0));
  });
  // Removing a safety-cost entry asks about the books that use its code.
  SetBooksHoldingTwice(estimate, [&msbu](std::string_view code) {
    std::vector<int> books;
    const int count = msbu.IsOpen(0) ? msbu.BookCount(0) : 0;
    for (int book = 1; book <= count; ++book) {
      if (msbu.UsedMoreThanOnce(code, book, 0)) books.push_back(book);
    }
    return books;
  });
  return stores;
}
void DeleteAccountingStores(AccountingStores* stores) { delete stores; }

StoreSet::StoreSet(Interaction& ui)
    : estimate_(MakeEstimateStores(ui), DeleteEstimateStores),
      accounting_(MakeAccountingStores(*estimate_), DeleteAccountingStores) {}

StoreSet::~StoreSet() {
  // The positions store outlives the books its look-up reads.
  SetBooksHoldingTwice(*estimate_, {});
  accounting_.reset();
}

bool StoreProjectStores::OpenBooks(const std::filesystem::path& folder, int slot, bool euro) {
  return s_.Accounting().msbu.Open(folder, euro, slot);
}
void StoreProjectStores::CloseBooks(int slot) { s_.Accounting().msbu.Close(slot); }
int StoreProjectStores::BookCount() { return s_.Accounting().msbu.BookCount(0); }
bool StoreProjectStores::NewBook(int statement) {
  return s_.Accounting().msbu.LastEntry(statement, 0).has_value();
}
bool StoreProjectStores::CreateBooks(const std::filesystem::path& folder, bool newLayout) {
  return s_.Accounting().msbu.Create(folder, newLayout);
}

bool StoreProjectStores::OpenLists(const std::filesystem::path& folder, int slot, bool euro) {
  return s_.Accounting().regie.Open(folder, euro, slot);
}
void StoreProjectStores::CloseLists(int slot) { s_.Accounting().regie.Close(slot); }
int StoreProjectStores::ListCount(int statement, int slot) {
  return s_.Accounting().regie.ListCount(statement, slot);
}
ListPeriod StoreProjectStores::Period(int statement, int list, int slot) {
  const auto total = s_.Accounting().regie.GetListTotal(statement, list, slot);
  if (!total) return {};
  return {total->first, total->last};
}
bool StoreProjectStores::NewList(int statement, int list, int slot) {
  return s_.Accounting().regie.ComputeTotal(statement, list, slot);
}
bool StoreProjectStores::CreateLists(const std::filesystem::path& folder, bool newLayout,
                                     int slot) {
  return s_.Accounting().regie.Create(folder, newLayout, slot);
}

}  // namespace valmor::shell
