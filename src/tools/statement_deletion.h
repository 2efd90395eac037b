#pragma once
// Deleting a whole progress statement of the open project: its measurement
// book and its daywork and rental lists go, and the later statements move
// down by one. The statement totals and certificates kept in the accounting
// folder's description file are not renumbered: those of the deleted
// statement and of every later one now stand under numbers that no longer
// belong to them (and every later list total includes the deleted lists),
// so the deletion names them, to be printed again.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/tool_stores.h"

namespace valmor {
class Interaction;
class ProfileFile;
}  // namespace valmor

namespace valmor::tools {

// Stored figures of statements from `statement` on, by number.
struct StaleStoredTotals {
  std::vector<int> statements;    // "tot<k>" of section "sal", k >= statement
  std::vector<int> certificates;  // "betrag<k>" of section "anw", k >= statement
  bool Empty() const { return statements.empty() && certificates.empty(); }
};
StaleStoredTotals StoredTotalsFrom(const ProfileFile& description, int statement);
// The warning that names them (empty for none).
std::string StaleTotalsMessage(const StaleStoredTotals& stale, int statement);

struct StatementDeletion {
  ToolOutcome outcome = ToolOutcome::kStopped;
  StaleStoredTotals stale;  // when done
};

// Names the table being worked on ("Maßbuch", "Regielisten", "Mieten").
using ShowTable = std::function<void(const std::string& table)>;

// Asks for confirmation and deletes `statement` from the measurement books
// (slot 0) and the daywork and rental lists (slots 0 and 1) open in
// `accountingFolder`. A failure at any step leaves every file as it was; on
// success says so, and warns of the stored totals that must be made anew.
StatementDeletion DeleteStatement(int statement, const std::filesystem::path& accountingFolder,
                                  ToolStores& stores, Interaction& ui,
                                  const ShowTable& showTable = {});

}  // namespace valmor::tools
