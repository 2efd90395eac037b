#pragma once
// The project's list of new prices (positions priced outside the contract's
// price list), kept in the text file "neueprz" of the accounting folder. Each
// line is an entry: its running number n (printed as "NP n"), "#", the code
// in storage form, ";" and the price written with "%f" and a decimal comma.
// A file whose first line has no "#" is the older form: line i (from 1) is
// the entry numbered i holding only a code; its price is then looked up in
// the text archives when the entry is read, and the entry rewritten with it.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace valmor::store {

struct NewPrice {
  int number = 0;
  std::string code;  // storage form
  double price = 0;
};

class TNewPrices {
 public:
  // The price of a code in its text archive, for entries of the older form;
  // empty when no archive holds the code.
  using ArchivePrice = std::function<std::optional<double>(std::string_view storageCode)>;

  // Replaces the list by the content of a file's bytes (Windows-1252, lines
  // ended by LF or CR LF). Never fails: a line without a number reads as 0.
  void Parse(std::string_view bytes);
  // Loads `file`; a missing file gives an empty list. False when the file
  // exists but cannot be read. From then on every change of the list is
  // written to `file` at once (to a temporary name, then renamed), so an
  // abnormal end of the program loses nothing of the session.
  bool Load(const std::filesystem::path& file);
  // The file's bytes: one line per entry, each ended by CR LF (empty for none).
  std::string ToBytes() const;
  // Writes the file when the list was changed since Load or the last
  // successful write (a write that failed is tried again here).
  bool Save(const std::filesystem::path& file);
  // Empties the list and forgets its file.
  void Clear();

  int Count() const { return static_cast<int>(lines_.size()); }
  // Whether the list holds changes not yet written.
  bool Changed() const { return changed_; }
  void SetArchivePrice(ArchivePrice lookup) { archivePrice_ = std::move(lookup); }

  // The first entry whose code, compared over the length of the trimmed
  // storage form of `code`, equals it; -1 when none.
  int IndexOf(std::string_view code) const;
  // Appends the code with the next number (the last entry's number + 1).
  void Add(std::string_view code, double price);
  // Replaces the entry of `code` by (n, code, price) and sorts the list by
  // number. False when the code has no entry.
  bool Set(int number, std::string_view code, double price);
  // Removes the entry of `code` (the caller has asked the user). False when
  // there is none.
  bool Remove(std::string_view code);
  // Gives the entry of `oldCode` the code `newCode`, its number and price
  // kept, in one write. False when `oldCode` has no entry or `newCode` has
  // one.
  bool Recode(std::string_view oldCode, std::string_view newCode);
  // "NP n" for a code with an entry, else "".
  std::string Label(std::string_view code) const;
  // The entry at `index` (0-based); empty for an index outside the list. An
  // entry without a price takes it from the archives and is rewritten with
  // it; while no archive gives a price for its code (or no look-up is
  // connected) it reads with price 0 and stays as it is stored.
  std::optional<NewPrice> Entry(int index);
  // The first entry numbered n.
  std::optional<NewPrice> EntryByNumber(int number);
  std::optional<NewPrice> Find(std::string_view code);

 private:
  // After a change: writes the file Load named, when there is one.
  void Persist();

  std::vector<std::string> lines_;  // "n#code;price" or "n#code"
  bool changed_ = false;
  std::filesystem::path file_;  // written on every change; empty: kept in memory only
  ArchivePrice archivePrice_;
};

// One line "n#code;price" with the price as "%f" with a decimal comma.
std::string NewPriceLine(int number, std::string_view code, double price);

}  // namespace valmor::store
