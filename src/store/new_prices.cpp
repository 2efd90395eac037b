/*
 * Keeps the new-price list in memory as text lines, one line per entry, and writes the bound file
 * after every change. Load binds a file and hands its bytes to Parse. Parse drops blank lines,
 * converts each line from ANSI to UTF-8, and gives numbers to lines of the older form. Add, Set,
 * Recode and Remove all end in Persist, and so does Entry when it fills in a price, so each change
 * is marked and saved at once. Lookups by code go through IndexOf, and each entry is decoded from
 * its line when asked for rather than held parsed.
 */
#include "store/new_prices.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "platform/codepage/code_pages.h"
#include "platform/files/file_ops.h"

namespace valmor::store {

namespace {

// Removing a trailing CR here is what lets lines ended by CR LF read the same as lines ended by
// LF.
std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\t'))
    s.remove_suffix(1);
  return s;
}

// The running number before "#": its leading digits, 0 when there are none.
int LeadingNumber(std::string_view line) {
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  int value = 0;
  // At most 9 characters are read, so the value always fits an int. Reading stops at the "#":
  // "12#A1;3,00" gives 12. When there are no digits, from_chars leaves value at 0.
  std::from_chars(line.data(), line.data() + std::min<size_t>(line.size(), 9), value);
  return value;
}

// The text after "#" (the whole line when it has none).
std::string_view AfterHash(std::string_view line) {
  // Only the first "#" splits the line; any later "#" stays part of the returned code text.
  const size_t hash = line.find('#');
  return hash == std::string_view::npos ? line : line.substr(hash + 1);
}

// The decimal comma becomes a point, so "12,50" reads as 12.5. A leading "+" is skipped before
// from_chars. Text that does not parse leaves the price at 0.
double ReadPrice(std::string_view text) {
  std::string number(TrimRight(text));
  number.erase(0, number.find_first_not_of(' '));
  std::replace(number.begin(), number.end(), ',', '.');
  double value = 0;
  const char* begin = number.c_str();
  if (*begin == '+') ++begin;
  std::from_chars(begin, number.c_str() + number.size(), value);
  return value;
}

}  // namespace

// Example: (3, "A1", 12.5) gives "3#A1;12,50". The price is printed with two decimals, and the
// point is then swapped for a comma.
std::string NewPriceLine(int number, std::string_view code, double price) {
  char value[64];
  std::snprintf(value, sizeof value, "%.2f", price);
  std::string text = value;
  std::replace(text.begin(), text.end(), '.', ',');
  return std::to_string(number) + "#" + std::string(code) + ";" + text;
}

// The list is replaced, not merged, and the changed mark is cleared, because the parsed lines are
// exactly what the file holds.
void TNewPrices::Parse(std::string_view bytes) {
  lines_.clear();
  changed_ = false;
  std::vector<std::string> raw;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view line = TrimRight(bytes.substr(start, end - start));
    // Blank lines, and lines holding only spaces or tabs, are dropped so that they never become
    // entries.
    if (!line.empty()) raw.push_back(codepage::AnsiToUtf8(line));
    start = end + 1;
  }
  if (raw.empty()) return;
  // Only the first line decides the form. Example: a first line "A1" makes the list "1#A1", "2#B7"
  // and so on, numbered by place.
  if (raw.front().find('#') == std::string::npos) {
    // The older form: each line is a code, numbered by its place.
    for (size_t i = 0; i < raw.size(); ++i) lines_.push_back(std::to_string(i + 1) + "#" + raw[i]);
  } else {
    lines_ = std::move(raw);
  }
}

// The file is bound before the existence check, so a file that is missing is created by the first
// change.
bool TNewPrices::Load(const std::filesystem::path& file) {
  lines_.clear();
  changed_ = false;
  file_ = files::ResolveExisting(file);
  const auto found = files::FindExisting(file);
  // A missing file is not an error; the list simply starts empty.
  if (!found) return true;
  const auto bytes = files::ReadWholeFile(*found);
  // file_ is cleared, so Persist keeps later changes in memory only and does not overwrite the
  // unread file.
  if (!bytes) {
    // Nothing read: writing would replace the list the file holds.
    file_.clear();
    return false;
  }
  Parse(*bytes);
  return true;
}

std::string TNewPrices::ToBytes() const {
  std::string bytes;
  for (const auto& line : lines_) bytes += codepage::Utf8ToAnsi(line) + "\r\n";
  return bytes;
}

// When nothing changed, Save returns true without writing. A failed write leaves changed_ set, so
// the next Save tries again.
bool TNewPrices::Save(const std::filesystem::path& file) {
  if (!changed_) return true;
  if (!files::WriteFileAtomically(files::ResolveExisting(file), ToBytes())) return false;
  changed_ = false;
  return true;
}

void TNewPrices::Clear() {
  lines_.clear();
  changed_ = false;
  file_.clear();
}

// With no bound file, a change is only marked; Save can write it later.
void TNewPrices::Persist() {
  changed_ = true;
  if (!file_.empty()) Save(file_);
}

// The match is by prefix: the text after "#" still carries ";price". Example: a wanted "A1"
// matches "5#A1;3,00", and it also matches "6#A12;4,00" when that line comes first.
int TNewPrices::IndexOf(std::string_view code) const {
  const std::string_view wanted = TrimRight(code);
  if (wanted.empty()) return -1;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const std::string_view rest = AfterHash(lines_[i]);
    if (rest.substr(0, wanted.size()) == wanted) return static_cast<int>(i);
  }
  return -1;
}

void TNewPrices::Add(std::string_view code, double price) {
  // The number is the last line's number plus one, not the highest number in the list. Example: a
  // last line "7#B2;1,00" gives 8, and an empty list gives 1.
  const int number = lines_.empty() ? 1 : LeadingNumber(lines_.back()) + 1;
  lines_.push_back(NewPriceLine(number, code, price));
  Persist();
}

bool TNewPrices::Set(int number, std::string_view code, double price) {
  const int index = IndexOf(code);
  if (index < 0) return false;
  lines_[index] = NewPriceLine(number, code, price);
  // A stable sort keeps entries with equal numbers in their present order.
  std::stable_sort(lines_.begin(), lines_.end(), [](const std::string& a, const std::string& b) {
    return LeadingNumber(a) < LeadingNumber(b);
  });
  Persist();
  return true;
}

bool TNewPrices::Recode(std::string_view oldCode, std::string_view newCode) {
  const int index = IndexOf(oldCode);
  // Refused when newCode already matches an entry, so that one code never ends up with two
  // entries.
  if (index < 0 || IndexOf(newCode) >= 0) return false;
  // Entry may itself rewrite the line with an archive price before the new code is applied.
  const auto entry = Entry(index);
  if (!entry) return false;
  lines_[index] = NewPriceLine(entry->number, newCode, entry->price);
  Persist();
  return true;
}

bool TNewPrices::Remove(std::string_view code) {
  const int index = IndexOf(code);
  if (index < 0) return false;
  lines_.erase(lines_.begin() + index);
  Persist();
  return true;
}

std::string TNewPrices::Label(std::string_view code) const {
  const int index = IndexOf(code);
  if (index < 0) return {};
  return "NP " + std::to_string(LeadingNumber(lines_[index]));
}

std::optional<NewPrice> TNewPrices::Entry(int index) {
  if (index < 0 || index >= Count()) return std::nullopt;
  const std::string& line = lines_[index];
  NewPrice entry;
  entry.number = LeadingNumber(line);
  const std::string_view rest = AfterHash(line);
  const size_t semicolon = rest.find(';');
  if (semicolon != std::string_view::npos) {
    entry.code = std::string(rest.substr(0, semicolon));
    entry.price = ReadPrice(rest.substr(semicolon + 1));
    return entry;
  }
  entry.code = std::string(rest);
  // Only a price found is stored: the entry keeps its older form, and its
  // price is looked up again, until an archive holds the code.
  const std::optional<double> price = archivePrice_ ? archivePrice_(entry.code) : std::nullopt;
  if (!price) return entry;
  entry.price = *price;
  lines_[index] = NewPriceLine(entry.number, entry.code, entry.price);
  Persist();
  return entry;
}

// This is a linear scan; when two lines share a number, the first one wins.
std::optional<NewPrice> TNewPrices::EntryByNumber(int number) {
  for (int i = 0; i < Count(); ++i) {
    if (LeadingNumber(lines_[i]) == number) return Entry(i);
  }
  return std::nullopt;
}

// When no entry matches, IndexOf gives -1, and Entry turns that into an empty result.
std::optional<NewPrice> TNewPrices::Find(std::string_view code) { return Entry(IndexOf(code)); }

}  // namespace valmor::store
