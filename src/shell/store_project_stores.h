#pragma once
// ProjectStores on the program's stores: the text archives, positions,
// measurement books and daywork lists, all on the one table engine.
#include <memory>

#include "platform/interaction/interaction.h"
#include "shell/project_stores.h"

namespace valmor::shell {

// The stores of a running program: the engine owner, the text archives and
// the positions (estimate part), the measurement books and daywork lists
// (accounting part). Each part lives in its own source file, so that each
// sees only the store headers it needs; the accounting part is created after
// and destroyed before the estimate part, whose engine it uses.
struct EstimateStores;
struct AccountingStores;
class StoreSet {
 public:
  explicit StoreSet(Interaction& ui);
  ~StoreSet();
  StoreSet(const StoreSet&) = delete;
  StoreSet& operator=(const StoreSet&) = delete;
  EstimateStores& Estimate() { return *estimate_; }
  AccountingStores& Accounting() { return *accounting_; }
  // Starts the table engine that every store opens its tables with; false
  // when it cannot be started.
  bool StartEngine();
  // From now on every table is opened for reading only: indexes that cannot
  // be used are built in memory, list totals are computed, not stored, and
  // no file of the project or its archives is written.
  void ReadOnly();

 private:
  std::unique_ptr<EstimateStores, void (*)(EstimateStores*)> estimate_;
  std::unique_ptr<AccountingStores, void (*)(AccountingStores*)> accounting_;
};

class StoreProjectStores : public ProjectStores {
 public:
  explicit StoreProjectStores(StoreSet& stores) : s_(stores) {}

  std::string OpenArchive(ArchiveRole role, const std::filesystem::path& table) override;
  void CloseArchive(ArchiveRole role) override;
  bool CheckArchive(ArchiveRole role) override;
  std::string TakeDamage() override;
  bool OpenPositions(const std::filesystem::path& folder, int slot, bool euro) override;
  void ClosePositions(int slot) override;
  int HighestVariant(int slot) override;
  bool OpenBooks(const std::filesystem::path& folder, int slot, bool euro) override;
  void CloseBooks(int slot) override;
  int BookCount() override;
  bool OpenLists(const std::filesystem::path& folder, int slot, bool euro) override;
  void CloseLists(int slot) override;
  int ListCount(int statement, int slot) override;
  ListPeriod Period(int statement, int list, int slot) override;
  bool NewVariant(int variant) override;
  bool NewBook(int statement) override;
  bool NewList(int statement, int list, int slot) override;
  bool CreateProjectTexts(const std::filesystem::path& folder, bool newLayout,
                          const std::string& structure, bool euro) override;
  bool CreatePositions(const std::filesystem::path& folder, bool newLayout) override;
  bool CreateBooks(const std::filesystem::path& folder, bool newLayout) override;
  bool CreateLists(const std::filesystem::path& folder, bool newLayout, int slot) override;

 private:
  StoreSet& s_;
};

}  // namespace valmor::shell
