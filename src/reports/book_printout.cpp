#include "reports/book_printout.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "foundation/label_filter.h"
#include "reports/rtf_items.h"
#include "reports/rtf_table.h"
#include "reports/rtf_text.h"
#include "reports/rtf_title_pages.h"
#include "reports/short_texts.h"
#include "reports/statement_closing.h"
#include "store/msbu_db.h"
#include "store/text_db.h"

namespace valmor {
namespace {

class Printer {
 public:
  Printer(const TBookPrintOptions& o, TBookPrintSource& s, RtfOutput& out, bool streamed)
      : o_(o), s_(s), out_(out), other_(OtherLanguage(o.language)), streamed_(streamed) {}

  void Run(int offset, int to, const CalendarDate& lastDate, int& printed);

 private:
  std::string Pick(const char* german, const char* italian, Language l) const {
    return PickText(german, italian, l);
  }
  // Both languages joined by `joiner` when bilingual, else the document's.
  std::string Both(const char* german, const char* italian, const char* joiner) const {
    std::string text = Pick(german, italian, o_.language);
    if (o_.bilingual) text += joiner + Pick(german, italian, other_);
    return text;
  }
  std::string Date(const CalendarDate& date) const { return FormatDate(o_.language, date); }
  void TitlePage();
  void PageHeader(RtfOutput& out);
  void Entry(const store::TMsbu& entry, const std::vector<FormulaResult>& results,
             int printedNumber);
  void Closing(const CalendarDate& lastDate);
  // The texts of a code, read once per document: a book names the same few
  // hundred codes over and over.
  const ShortTexts& TextsOf(const std::string& code);
  // What an entry of a code writes alike, made once per code (CodePieces).
  struct CodePieces;
  const CodePieces& PiecesOf(const std::string& code);
  CodePieces MakePieces(const std::string& code);
  // The date cell, made once per date.
  const RtfOutput& DateCell(const CalendarDate& date);

  std::unordered_map<std::string, ShortTexts> texts_;
  std::unordered_map<std::string, CodePieces> pieces_;
  // The pieces of the codes met last, by a hash of the code, before the
  // search in pieces_ (whose nodes lie all over the memory).
  struct RecentCode {
    const std::string* code = nullptr;  // the key in pieces_
    const CodePieces* pieces = nullptr;
  };
  std::array<RecentCode, 4096> recentCodes_{};
  std::unordered_map<long, RtfOutput> dates_;
  // What every entry writes alike, made once per document: the opener and
  // definition of the entry row up to the number cell, and the opener of the
  // "Gesamt" line.
  RtfOutput rowStart_;
  std::string totalStart_, quantityStart_;
  std::optional<FormulaLineOpeners> formulaOpeners_;
  const TBookPrintOptions& o_;
  TBookPrintSource& s_;
  RtfOutput& out_;
  Language other_;
  bool streamed_;
  BookLayout layout_;
};

void Printer::TitlePage() {
  out_.Line(layout_.document.prologue);
  RegisterTitlePage page;
  page.documentLanguage = o_.language;
  page.titleLanguage = s_.titleLanguage;
  page.annexNumber = o_.annexNumber;
  page.documentDate = o_.documentDate;
  page.italianTitle = "Libretto delle misure No. " + std::to_string(o_.book);
  page.germanTitle = "Maßbuch Nr. " + std::to_string(o_.book);
  page.bodyFormat1 = layout_.contractor;
  page.bodyFormat2 = layout_.contract;
  page.bodyFormat3 = layout_.documentTitle;
  page.footer = o_.footer;
  page.frame = layout_.document.frame;
  page.newSection = true;
  page.signatures = true;
  page.writeBodyHeader = [this](RtfOutput& out, Language) { PageHeader(out); };
  WriteRegisterTitlePage(out_, page, s_.heading, layout_.document.formats);
}

void Printer::PageHeader(RtfOutput& out) {
  const std::string k = std::to_string(o_.book);
  const char* german = "Maßbuch Baufortschritt ";
  const char* italian = "Libretto delle misure S.A.L. ";
  // The other language's title goes below, at the same tab.
  out.Line(Both("Seite", "Pagina", "/") + " - \\chpgn  -\\tab " +
           Pick(german, italian, o_.language) + k +
           (o_.bilingual ? "\\par \\tab " + Pick(german, italian, other_) + k : std::string()) +
           "\\par\\par ");
  static const char* const kGerman[] = {"Lauf Nr.", "Datum Messng.", "Artikel Kodenr.",
                                        "Angaben und Formeln bezüglich der Messung", "Mengen"};
  static const char* const kItalian[] = {"N.ro prog.", "Data misura", "Articolo dell'elenco",
                                         "Indicazioni dei lavori e delle provviste misure",
                                         "Prodotti"};
  std::vector<std::string> cells;
  for (int i = 0; i < 5; ++i) {
    std::string cell = RtfEscape(Pick(kGerman[i], kItalian[i], o_.language));
    if (o_.bilingual) cell += "\\line " + RtfEscape(Pick(kGerman[i], kItalian[i], other_));
    cells.push_back(std::move(cell));
  }
  out.Line("\\pard\\plain " + layout_.headingRow);
  BeginTableRow(out, 'l');
  int edge = 0;
  CellBorders rule;
  rule.bottom = 10;
  for (int i = 0; i < 5; ++i) DefineCell(out, true, rule, 0, -layout_.columns[i], i == 4, edge);
  WriteTableRow(out, 0, 60, cells, {"\\qr", "", "", "", "\\qr"}, "", 'l');
}

const ShortTexts& Printer::TextsOf(const std::string& code) {
  auto it = texts_.find(code);
  if (it == texts_.end()) it = texts_.emplace(code, ReadShortTexts(s_.texts, code)).first;
  return it->second;
}

// An entry's row from the article cell to its end and the line below, and
// the "Gesamt" line up to the quantity, both the same for every entry of a
// code.
struct Printer::CodePieces {
  RtfOutput cells;
  RtfOutput total;
};

const Printer::CodePieces& Printer::PiecesOf(const std::string& code) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (const char c : code) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  RecentCode& recent = recentCodes_[hash % recentCodes_.size()];
  if (recent.code != nullptr && *recent.code == code) return *recent.pieces;
  auto found = pieces_.find(code);
  if (found == pieces_.end()) found = pieces_.emplace(code, MakePieces(code)).first;
  recent = {&found->first, &found->second};
  return found->second;
}

Printer::CodePieces Printer::MakePieces(const std::string& code) {
  const ShortTexts& texts = TextsOf(code);
  const std::string base = CodeWithoutSuffix(code, CodeForm::kStorage);
  const ShortTexts* baseTexts = base.empty() ? nullptr : &TextsOf(base);

  // Article: a safety position's key, a new price's label, or the code.
  const std::string display = CodeToPrint(code);
  const std::string safety = s_.safetyLabel ? s_.safetyLabel(code) : std::string();
  const std::string newPrice =
      safety.empty() && s_.newPriceLabel ? s_.newPriceLabel(code) : std::string();
  std::string article, prefix;
  bool unit = true;
  if (!safety.empty()) {
    article = safety;
    prefix = display + " ";
    unit = false;
  } else if (!newPrice.empty()) {
    article = newPrice;
    if (o_.newPriceCodes) prefix = display + " ";
  } else {
    article = (texts.ownOrSpecial ? "*" : "") + display;
  }

  std::string description;
  for (const Language l : {o_.language, other_}) {
    if (l == other_ && !o_.bilingual) break;
    if (!description.empty()) description += "\\par ";
    if (baseTexts) description += RtfEscape(baseTexts->Text(l)) + "\\par\r\n";
    description += RtfEscape(prefix + texts.Text(l));
  }

  CodePieces pieces;
  // The cells after the number and the date, as WriteTableRow writes them.
  WriteCell(pieces.cells, "\\ql", RtfEscape(article));
  WriteCell(pieces.cells, "\\qj", description);
  WriteCell(pieces.cells, "", "");
  EndTableRow(pieces.cells);
  pieces.cells.Line("\\pard\\keepn\\par");

  std::string unitText;
  if (unit) {
    unitText = texts.Unit(o_.language);
    if (o_.bilingual && texts.Unit(other_) != unitText) unitText += "/" + texts.Unit(other_);
  }
  pieces.total.Fragment(totalStart_);
  pieces.total.Text(unitText);
  pieces.total.Line("\\~ {\\ul\\tab }\\par ");
  pieces.total.Fragment(quantityStart_);
  return pieces;
}

const RtfOutput& Printer::DateCell(const CalendarDate& date) {
  const long key = (date.year * 100L + date.month) * 100L + date.day;
  auto found = dates_.find(key);
  if (found == dates_.end()) {
    RtfOutput cell;
    WriteCell(cell, "", RtfEscape(Date(date)));
    found = dates_.emplace(key, std::move(cell)).first;
  }
  return found->second;
}

void Printer::Entry(const store::TMsbu& entry, const std::vector<FormulaResult>& results,
                    int printedNumber) {
  const CodePieces& pieces = PiecesOf(entry.code);
  out_.Append(rowStart_);
  char number[16];
  const auto numberEnd = std::to_chars(number, number + sizeof number, printedNumber).ptr;
  out_.Fragment(std::string_view(number, static_cast<std::size_t>(numberEnd - number)));
  out_.Line("\\cell ");
  out_.Fragment("}");
  out_.Append(DateCell(entry.date));
  out_.Append(pieces.cells);

  WriteFormulaLines(out_, *formulaOpeners_, entry.lines, results, layout_.formulaCharLimit, true);

  out_.Append(pieces.total);
  WriteAmount(out_, entry.quantity, 2);
  out_.Line("\\par\\par");
}

void Printer::Closing(const CalendarDate& lastDate) {
  out_.Line("\\pard\\plain " + layout_.closing);
  out_.Line("\\par\\par\\par");
  for (const Language l : {o_.language, other_}) {
    if (l == other_ && !o_.bilingual) break;
    WriteStatementClosing(out_, l, lastDate, o_.book, s_.heading.Place(l), o_.documentDate);
    if (o_.bilingual && l == o_.language) out_.Line("\\par\\par ");
  }
  out_.Line("\\par }");
}

void Printer::Run(int offset, int to, const CalendarDate& lastDate, int& printed) {
  layout_ = BuildBookLayout(s_.layout, s_.metrics, LevelsWidth(LevelCount(), true));
  // About 1.3 KB an entry: room for the whole document at once, so that it
  // is not moved as it grows (a streamed document needs no room).
  if (!streamed_ && to >= o_.from) out_.Reserve(static_cast<std::size_t>(to - o_.from + 1) * 1400 + 16384);
  TitlePage();
  rowStart_.Line("\\pard\\plain" + layout_.row + "\\s4");
  BeginTableRow(rowStart_, 'l');
  int edge = 0;
  for (int i = 0; i < 5; ++i)
    DefineCell(rowStart_, false, {}, 0, -layout_.columns[i], i == 4, edge);
  // The cells' paragraph and the number cell's words, as WriteTableRow
  // writes them.
  BeginCellParagraph(rowStart_, 0, 0, "", 'l', "\\keepn");
  rowStart_.Fragment("{\\qr ");
  totalStart_ = "\\pard\\plain\\keepn " + layout_.sum + "\\s3\\keepn \\tab " +
                Both("Gesamt", "Totale", "/") + "\\tab ";
  quantityStart_ = "\\pard\\plain " + layout_.sum + "\\s3\\tab \\tab \\tab ";
  formulaOpeners_.emplace(ParagraphStyle{"\\s2", layout_.formula},
                          ParagraphStyle{"\\s1", layout_.formulaDescription});
  // The entries in one walk along the book; the range ends at the first
  // number the book lacks.
  int expected = o_.from;
  s_.books.ReadEntries(
      o_.book, o_.from, to, false,
      [&](store::TMsbu& entry, const std::vector<FormulaResult>& results, bool selected) {
        if (entry.number != expected) return false;
        ++expected;
        if (s_.showEntry) s_.showEntry(entry.number);
        if (!selected) return true;
        Entry(entry, results, entry.number + offset);
        ++printed;
        return true;
      },
      s_.slot);
  Closing(lastDate);
}

}  // namespace

bool BookRange(store::TMsbuDB& books, int book, int slot, TBookRange& range) {
  if (book < 1 || book > books.BookCount(slot)) return false;
  const auto last = books.LastEntry(book, slot);
  if (!last) return false;
  range = {1, last->number, last->date};
  return true;
}

namespace {

// Writes the document into result.document, streamed into `sink` when
// there is one.
TBookPrintResult Build(const TBookPrintOptions& options, TBookPrintSource& source, RtfSink* sink) {
  TBookPrintResult result;
  TBookRange range;
  if (!BookRange(source.books, options.book, source.slot, range)) {
    result.status = TBookPrintStatus::kNoBook;
    return result;
  }
  if (options.from < 1 || options.to < options.from) {
    result.status = TBookPrintStatus::kWrongRange;
    return result;
  }
  if (!source.books.SetLabelFilter(options.labelFilter, source.slot)) {
    result.status = TBookPrintStatus::kLabelFilterError;
    return result;
  }
  int offset = 0;
  if (options.continuous) {
    for (int b = 1; b < options.book; ++b) {
      if (const auto last = source.books.LastEntry(b, source.slot)) offset += last->number;
    }
  }
  if (sink != nullptr) result.document.StreamTo(*sink);
  Printer printer(options, source, result.document, sink != nullptr);
  printer.Run(offset, std::min(options.to, range.to), range.lastDate, result.printed);
  result.complete = result.document.Finish();
  return result;
}

}  // namespace

TBookPrintResult BuildBookPrintout(const TBookPrintOptions& options, TBookPrintSource& source) {
  return Build(options, source, nullptr);
}

TBookPrintResult BuildBookPrintout(const TBookPrintOptions& options, TBookPrintSource& source,
                                   RtfSink& sink) {
  return Build(options, source, &sink);
}

std::string BookPrintoutFileName(int book, Language dialogLanguage) {
  return PickText("massbuch", "libretto", dialogLanguage) + std::to_string(book) + ".rtf";
}

std::string BookPrintoutStatusMessage(TBookPrintStatus status, Language language) {
  switch (status) {
    case TBookPrintStatus::kOk:
      return "";
    case TBookPrintStatus::kWrongRange:
      return PickText("Nr. nicht korrekt", "No. non corretto", language);
    case TBookPrintStatus::kLabelFilterError:
      return PickText(LabelFilterErrorMessage(), language);
    case TBookPrintStatus::kNoBook:
      return PickText("Dieses Maßbuch existiert nicht", "Questo libretto delle misure non esiste",
                      language);
  }
  return "";
}

}  // namespace valmor
