#include "interchange/reference_rows.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"

namespace valmor::interchange {
namespace {

enum Column : int { kA = 0, kB, kC, kD, kE, kF, kG, kH, kI, kJ };

std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

// What a cell shows as text: a text as it stands, a number without
// needless decimals, nothing for other cells.
std::string CellText(const sheet::Sheet& sheet, int row, int column) {
  const sheet::Cell* cell = sheet.Find(row, column);
  if (cell == nullptr) return {};
  if (cell->kind == sheet::CellKind::Text) return cell->text;
  if (cell->kind == sheet::CellKind::Number) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", cell->number);
    return text;
  }
  return {};
}

// Texts are kept with CR LF line ends; the catalogue export writes plain
// line feeds.
std::string WithCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

// The full text of a title and a long text: the title as a heading line
// above the long text, or the long text alone when it already begins with
// the title (as the catalogue export writes an entry without a heading
// line), so that an exported catalogue reads back unchanged.
void JoinTitle(const std::string& title, const std::string& longText, std::string& full,
               bool& heading) {
  const std::string_view firstLine = std::string_view(longText).substr(0, longText.find("\r\n"));
  heading = firstLine != title;
  full = !heading ? longText : longText.empty() ? title : title + "\r\n" + longText;
}

bool TwoDigits(std::string_view text, int& value) {
  if (text.size() != 2 || !std::isdigit(static_cast<unsigned char>(text[0])) ||
      !std::isdigit(static_cast<unsigned char>(text[1]))) {
    return false;
  }
  value = (text[0] - '0') * 10 + (text[1] - '0');
  return true;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string RowPrefixGerman(int row) { return "Zeile " + std::to_string(row) + ": "; }
std::string RowPrefixItalian(int row) { return "Riga " + std::to_string(row) + ": "; }

ReferenceProblem BadCode(int row, const std::string& code) {
  return {row,
          {RowPrefixGerman(row) + "Die Kodenummer \"" + code + "\" ist nicht gültig!",
           RowPrefixItalian(row) + "Il codice \"" + code + "\" non è valido!"}};
}

ReferenceProblem BadPrice(int row, const std::string& code) {
  return {row,
          {RowPrefixGerman(row) + "Der Preis für \"" + code + "\" ist nicht gültig!",
           RowPrefixItalian(row) + "Il prezzo per codice \"" + code + "\" non è valido!"}};
}

ReferenceProblem Duplicate(int row, const std::string& code, int first) {
  return {row,
          {RowPrefixGerman(row) + "Die Kodenummer \"" + code + "\" steht schon in Zeile " +
               std::to_string(first) + "!",
           RowPrefixItalian(row) + "Il codice \"" + code + "\" è già nella riga " +
               std::to_string(first) + "!"}};
}

// `code` without trailing levels of zeros ("01.02.00.00" is "01.02").
std::string_view WithoutZeroLevels(std::string_view code) {
  while (true) {
    const size_t dot = code.rfind('.');
    if (dot == std::string_view::npos) return code;
    const std::string_view level = code.substr(dot + 1);
    if (level.find_first_not_of('0') != std::string_view::npos) return code;
    code = code.substr(0, dot);
  }
}

// Whether the storage form holds everything the code as written says: the
// conversion passes extra levels and characters over without a word, and a
// list's code that lost a level would overwrite another entry.
bool Holds(const std::string& storage, const std::string& written) {
  return WithoutZeroLevels(CodeToDisplay(storage)) == WithoutZeroLevels(written);
}

std::string WithoutTwelfth(std::string code) {
  if (code.size() == 13) code.erase(11, 1);
  return code;
}

class RowReader {
 public:
  RowReader(const sheet::Sheet& sheet, ReferenceMode mode, bool archiveEuro)
      : sheet_(sheet), mode_(mode), archiveEuro_(archiveEuro) {
    if (mode_ == ReferenceMode::kFull) {
      result_.workbookEuro =
          Upper(Trimmed(CellText(sheet_, 0, kH))).find("EURO") != std::string::npos;
    }
  }

  ReferenceRows Run() {
    for (int r = 1; r < sheet_.RowCount(); ++r) {
      const std::string a = Trimmed(CellText(sheet_, r, kA));
      if (a.empty()) break;
      Row(r, a);
    }
    return std::move(result_);
  }

 private:
  void Row(int r, const std::string& a);
  bool Code(int r, const std::string& a, std::string& shown, std::string& storage);
  void Texts(int r, store::TText& text) const;

  const sheet::Sheet& sheet_;
  ReferenceMode mode_;
  bool archiveEuro_;
  ReferenceRows result_;
  std::unordered_map<std::string, int> rowOfCode_;
};

// False (with the row reported) for a code the structure cannot hold;
// true with an empty `storage` for a row the prices-only mode leaves alone.
bool RowReader::Code(int r, const std::string& a, std::string& shown, std::string& storage) {
  const int row = r + 1;
  if (mode_ == ReferenceMode::kFull) {
    // A row whose code cell holds a list ("01,02") takes its code from the
    // start of the next row's.
    shown =
        a.find(',') != std::string::npos ? Trimmed(CellText(sheet_, r + 1, kA).substr(0, 5)) : a;
    shown = Upper(std::move(shown));
    if (shown.size() == 14) {
      const std::string converted = ReferenceCodeText(shown);
      if (converted.empty()) {
        result_.problems.push_back(BadCode(row, shown));
        return false;
      }
      shown = converted;
    }
    shown = WithoutTwelfth(std::move(shown));
  } else {
    shown = WithoutTwelfth(a);
    if (shown.size() != 12) return true;
  }
  storage = CodeToStorage(shown);
  if (storage.empty() || !IsValidCode(storage) || !Holds(storage, shown)) {
    result_.problems.push_back(BadCode(row, shown));
    storage.clear();
    return false;
  }
  return true;
}

void RowReader::Texts(int r, store::TText& text) const {
  text.unitGerman = CellText(sheet_, r, kF);
  text.unitItalian = CellText(sheet_, r, kG);
  const std::string b = WithCrLf(CellText(sheet_, r, kB));
  const std::string c = WithCrLf(CellText(sheet_, r, kC));
  const std::string d = CellText(sheet_, r, kD);
  if (!d.empty()) {
    JoinTitle(b, WithCrLf(d), text.fullGerman, text.headingGerman);
    JoinTitle(c, WithCrLf(CellText(sheet_, r, kE)), text.fullItalian, text.headingItalian);
    return;
  }
  const std::string i = CellText(sheet_, r, kI);
  if (!i.empty()) {
    text.fullGerman = b + "\r\n" + WithCrLf(i);
    text.fullItalian = c + "\r\n" + WithCrLf(CellText(sheet_, r, kJ));
  } else {
    text.fullGerman = b;
    text.fullItalian = c;
  }
}

void RowReader::Row(int r, const std::string& a) {
  const int row = r + 1;
  std::string shown, storage;
  if (!Code(r, a, shown, storage)) return;
  if (storage.empty()) {
    ++result_.skipped;
    return;
  }
  const auto [at, added] = rowOfCode_.try_emplace(storage, row);
  if (!added) {
    result_.problems.push_back(Duplicate(row, shown, at->second));
    return;
  }
  double price = 0;
  if (!ReferencePrice(sheet_, r, price)) {
    result_.problems.push_back(BadPrice(row, shown));
    return;
  }
  const bool fromEuro = mode_ == ReferenceMode::kPricesOnly || result_.workbookEuro;
  ReferenceEntry entry;
  entry.row = row;
  entry.text.code = storage;
  entry.text.price = ToCurrency(fromEuro, archiveEuro_, price);
  entry.text.recordNumber = store::kFindOrAppend;
  entry.text.italianRecordNumber = store::kFindOrAppend;
  if (mode_ == ReferenceMode::kFull) Texts(r, entry.text);
  result_.entries.push_back(std::move(entry));
}

}  // namespace

std::string ReferenceCodeText(std::string code) {
  if (code.size() != 14) return code;
  int n = 0, m = 0;
  if (!TwoDigits(std::string_view(code).substr(9, 2), n) ||
      !TwoDigits(std::string_view(code).substr(12, 2), m) || m == 0 || m > 52) {
    return {};
  }
  char tail[16];
  if (m < 27) {
    std::snprintf(tail, sizeof tail, "%02d.%c", n, static_cast<char>(64 + m));
  } else {
    std::snprintf(tail, sizeof tail, "%02d.%c", n + 1, static_cast<char>(38 + m));
  }
  return code.substr(0, 9) + tail;
}

bool ReferencePrice(const sheet::Sheet& sheet, int row, double& price) {
  const sheet::Cell* cell = sheet.Find(row, kH);
  price = 0;
  if (cell == nullptr || cell->kind == sheet::CellKind::Empty) return true;
  if (cell->kind == sheet::CellKind::Number) {
    price = cell->number;
    return std::isfinite(price);
  }
  if (cell->kind != sheet::CellKind::Text) return false;
  std::string text = Trimmed(cell->text);
  if (text.empty()) return true;
  // The last of "," and "." is the decimal mark, the other one groups
  // thousands.
  const size_t comma = text.rfind(','), point = text.rfind('.');
  const char thousands =
      comma != std::string::npos && point != std::string::npos ? (comma > point ? '.' : ',') : '\0';
  std::string plain;
  for (char c : text) {
    if (c == thousands) continue;
    plain += c == ',' ? '.' : c;
  }
  const char* first = plain.data();
  if (*first == '+') ++first;
  const char* last = plain.data() + plain.size();
  const auto [end, error] = std::from_chars(first, last, price);
  return error == std::errc() && end == last && std::isfinite(price);
}

ReferenceRows ReadReferenceRows(const sheet::Sheet& sheet, ReferenceMode mode, bool archiveEuro) {
  return RowReader(sheet, mode, archiveEuro).Run();
}

}  // namespace valmor::interchange
