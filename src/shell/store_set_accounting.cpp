// The accounting part of StoreSet and of StoreProjectStores: measurement
// books and daywork and rental lists.
#include "shell/store_set_accounting.h"

namespace valmor::shell {

AccountingStores* MakeAccountingStores(EstimateStores& estimate) {
  auto* stores = new AccountingStores(EngineOf(estimate));
  auto archiveOf = [&estimate](std::string_view code) { return ArchiveKindOf(estimate, code); };
  stores->msbu.SetArchiveOf(archiveOf);
  stores->regie.SetArchiveOf(archiveOf);
  return stores;
}
void DeleteAccountingStores(AccountingStores* stores) { delete stores; }

StoreSet::StoreSet(Interaction& ui)
    : estimate_(MakeEstimateStores(ui), DeleteEstimateStores),
      accounting_(MakeAccountingStores(*estimate_), DeleteAccountingStores) {}

StoreSet::~StoreSet() { accounting_.reset(); }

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
bool StoreProjectStores::CreateLists(const std::filesystem::path& folder, bool newLayout, int slot) {
  return s_.Accounting().regie.Create(folder, newLayout, slot);
}

}  // namespace valmor::shell
