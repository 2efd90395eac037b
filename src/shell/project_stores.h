#pragma once
// What opening, closing, creating and showing a project need of the stores,
// as one interface: the desktop program and the command-line tool use the
// real stores (store_project_stores.h), tests a recording fake.
#include <filesystem>
#include <string>

#include "shell/project_tree.h"

namespace valmor::shell {

// The text archives a project uses, by role.
enum class ArchiveRole {
  Standard,            // kind 0, "d" folder
  StandardItalian,     // kind 0, "i" folder (old layout)
  Special,             // kind 2, "sp" folder
  ProjectTexts,        // kind 4, project folder "text"
  SourceSpecial,       // kind 3
  SourceProjectTexts,  // kind 5
  Probe,               // kind 1: opened only to learn an archive's structure
};

// Daywork-list slots: daywork and rentals of the open project, then the two
// of a source project.
inline constexpr int kDayworkSlot = 0;
inline constexpr int kRentalSlot = 1;
inline constexpr int kSourceDayworkSlot = 2;
inline constexpr int kSourceRentalSlot = 3;

class ProjectStores {
 public:
  virtual ~ProjectStores() = default;

  // Opens the table at `table` (path without extension) in the role's slot;
  // returns "N" or "O" (layout) followed by the code structure, or "".
  virtual std::string OpenArchive(ArchiveRole role, const std::filesystem::path& table) = 0;
  virtual void CloseArchive(ArchiveRole role) = 0;
  // Looks for codes the open archive of the role holds more than once,
  // reports them and offers their repair. False only when the archive is
  // no longer open afterwards (a repair that failed and could not reopen
  // it). An archive not open passes.
  virtual bool CheckArchive(ArchiveRole /*role*/) { return true; }
  // The words for the last table an opening refused because it is damaged
  // (for the user, naming the table), and forgets them; empty when none.
  virtual std::string TakeDamage() { return {}; }

  // Positions (slot 0 open project, 1 source), measurement books (same
  // slots), daywork and rental lists (slots above).
  virtual bool OpenPositions(const std::filesystem::path& folder, int slot, bool euro) = 0;
  virtual void ClosePositions(int slot) = 0;
  virtual int HighestVariant(int slot) = 0;
  virtual bool OpenBooks(const std::filesystem::path& folder, int slot, bool euro) = 0;
  virtual void CloseBooks(int slot) = 0;
  virtual int BookCount() = 0;
  virtual bool OpenLists(const std::filesystem::path& folder, int slot, bool euro) = 0;
  virtual void CloseLists(int slot) = 0;
  virtual int ListCount(int statement, int slot) = 0;
  virtual ListPeriod Period(int statement, int list, int slot) = 0;

  // Creating what the tree's "new" nodes name.
  virtual bool NewVariant(int variant) = 0;
  virtual bool NewBook(int statement) = 0;
  virtual bool NewList(int statement, int list, int slot) = 0;

  // Empty tables of a new project or accounting folder (overwriting).
  virtual bool CreateProjectTexts(const std::filesystem::path& folder, bool newLayout,
                                  const std::string& structure, bool euro) = 0;
  virtual bool CreatePositions(const std::filesystem::path& folder, bool newLayout) = 0;
  virtual bool CreateBooks(const std::filesystem::path& folder, bool newLayout) = 0;
  virtual bool CreateLists(const std::filesystem::path& folder, bool newLayout, int slot) = 0;
};

}  // namespace valmor::shell
