/*
 * Stands in for ProjectStores in the shell tests. Each store call appends a line of text to calls,
 * so a test can compare the exact order of opens, creates and closes. A call whose text equals
 * failOn reports failure. Opening an archive returns a layout that is looked up by "folder/table"
 * in archiveLayout. Creating a table writes a .dbf marker into the given folder, so a later
 * opening finds real files. Counts such as highestVariant, books and lists are plain fields that a
 * test sets beforehand.
 */
#pragma once
// Project stores for tests of the shell logic: tables are marker files and
// every call is recorded, so that opening, creating and the dialogs run on
// real folders without the table engine.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "shell/project_stores.h"
#include "support/temp_folder.h"

namespace valmor::shell {

class FakeStores : public ProjectStores {
 public:
  // Close calls are appended here directly and can never fail. Tests compare the whole vector or
  // search it for one entry.
  std::vector<std::string> calls;
  // A key is the table's parent folder name and file name joined by '/', so a table at
  // .../txt/d/STD is looked up as "d/STD". A missing key yields an empty layout.
  std::map<std::string, std::string> archiveLayout;  // file name -> layout string
  // Compared with the full call text, for example "books 0". Every call text has a prefix, so an
  // empty failOn never matches.
  std::string failOn;                                // a call that fails
  // Returned by HighestVariant whatever slot is asked for.
  int highestVariant = 2;
  int books = 1;
  // Read by ListCount through operator[], which adds a zero entry for any slot not listed.
  std::map<int, int> lists{{kDayworkSlot, 1}, {kRentalSlot, 0}};

  // The call is recorded before the check, so a failing call still shows up in calls.
  bool Call(const std::string& what) {
    calls.push_back(what);
    return what != failOn;
  }
  std::string OpenArchive(ArchiveRole role, const std::filesystem::path& table) override {
    const std::string name =
        table.parent_path().filename().string() + "/" + table.filename().string();
    // A failed open returns an empty layout, the same result as an unknown table.
    if (!Call("open " + name)) return {};
    // Both project text roles answer "N" without consulting archiveLayout.
    if (role == ArchiveRole::ProjectTexts || role == ArchiveRole::SourceProjectTexts) return "N";
    const auto found = archiveLayout.find(name);
    return found == archiveLayout.end() ? "" : found->second;
  }
  void CloseArchive(ArchiveRole role) override {
    // The role is logged by its numeric value.
    calls.push_back("close archive " + std::to_string(int(role)));
  }
  bool OpenPositions(const std::filesystem::path&, int slot, bool euro) override {
    // The currency is part of the call text, for example "positions 0 euro".
    return Call("positions " + std::to_string(slot) + (euro ? " euro" : " lire"));
  }
  void ClosePositions(int slot) override {
    calls.push_back("close positions " + std::to_string(slot));
  }
  int HighestVariant(int) override { return highestVariant; }
  bool OpenBooks(const std::filesystem::path&, int slot, bool) override {
    return Call("books " + std::to_string(slot));
  }
  void CloseBooks(int slot) override { calls.push_back("close books " + std::to_string(slot)); }
  int BookCount() override { return books; }
  bool OpenLists(const std::filesystem::path&, int slot, bool) override {
    return Call("lists " + std::to_string(slot));
  }
  void CloseLists(int slot) override { calls.push_back("close lists " + std::to_string(slot)); }
  int ListCount(int, int slot) override { return lists[slot]; }
  ListPeriod Period(int, int, int) override { return {}; }
  bool NewVariant(int n) override { return Call("new variant " + std::to_string(n)); }
  bool NewBook(int s) override { return Call("new book " + std::to_string(s)); }
  bool NewList(int s, int l, int slot) override {
    return Call("new list " + std::to_string(s) + " " + std::to_string(l) + " " +
                std::to_string(slot));
  }
  bool CreateProjectTexts(const std::filesystem::path& f, bool layout, const std::string& structure,
                          bool euro) override {
    // Short-circuits, so "create text <structure>" is recorded only after Make succeeded. If that
    // call then fails, the marker file has already been written.
    return Make(f, "text", layout, euro) && Call("create text " + structure);
  }
  bool CreatePositions(const std::filesystem::path& f, bool layout) override {
    return Make(f, "massen", layout, false);
  }
  bool CreateBooks(const std::filesystem::path& f, bool layout) override {
    return Make(f, "massbuch", layout, false);
  }
  bool CreateLists(const std::filesystem::path& f, bool layout, int slot) override {
    // The daywork slot gets a "regp" table and every other slot gets "regm".
    return Make(f, slot == kDayworkSlot ? "regp" : "regm", layout, false);
  }
  bool Make(const std::filesystem::path& folder, const std::string& table, bool layout, bool euro) {
    // Produces call texts such as "create massbuch new" or "create text old euro". On failure no
    // file is written.
    if (!Call("create " + table + (layout ? " new" : " old") + (euro ? " euro" : ""))) return false;
    // The file content records the layout chosen, "new" or "old".
    testing::TempFolder::WriteFile(folder / (table + ".dbf"), layout ? "new" : "old");
    return true;
  }
};

}  // namespace valmor::shell
