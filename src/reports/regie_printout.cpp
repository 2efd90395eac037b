#include "reports/regie_printout.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "reports/rtf_items.h"
#include "reports/rtf_text.h"
#include "reports/rtf_title_pages.h"
#include "reports/short_texts.h"
#include "reports/statement_closing.h"
#include "store/regie_db.h"

namespace valmor {
namespace {

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The lines of a list's description, split at carriage returns (a line feed
// after one belongs to the break).
std::vector<std::string> DescriptionLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\r', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
    if (start < text.size() && text[start] == '\n') ++start;
  }
  while (!lines.empty() && IsBlank(lines.back())) lines.pop_back();
  return lines;
}

class Printer {
 public:
  Printer(TRegiePrintSource& s, RtfOutput& out)
      : s_(s), out_(out), layout_(BuildRegieLayout(s.layout, s.metrics)) {}

  void Prologue() { out_.Line(layout_.document.prologue); }
  // One list, from its title page to its closing lines.
  void List(const TRegiePrintOptions& o, const std::vector<store::TRegie>& entries, int& printed);

 private:
  // The cells of the days met last, by day number, before the search in
  // dates_: an entry's days lie next to each other, and each dated line
  // asks for its day.
  struct RecentDate {
    long dayNumber = 0;
    const RtfOutput* cells = nullptr;
  };
  // Line ends made, by the bits of their quantity and price: lists repeat
  // a few quantities at a few prices. A slot holds the last line end whose
  // quantity and price fall on it.
  struct Tail {
    std::uint64_t quantity = 0;
    std::uint64_t price = 0;
    bool made = false;
    RtfOutput text;
  };
  RecentDate& RecentDateOf(long dayNumber) {
    return recentDates_[static_cast<unsigned long>(dayNumber) % recentDates_.size()];
  }
  const RtfOutput& NewLineTail(Tail& tail, double quantity, double price);
  struct CodePieces;
  void TitlePage(const CalendarDate& first, const CalendarDate& last,
                 const CalendarDate& documentDate);
  void Entry(const store::TRegie& entry, int number);
  const ShortTexts& TextsOf(const std::string& code);
  const CodePieces& PiecesOf(const std::string& code);
  const RtfOutput& DateCells(long dayNumber) {
    const RecentDate& recent = RecentDateOf(dayNumber);
    if (recent.cells != nullptr && recent.dayNumber == dayNumber) return *recent.cells;
    return NewDateCells(dayNumber);
  }
  const RtfOutput& NewDateCells(long dayNumber);
  // The rest of a dated line of the entry being written: quantity, unit
  // price, amount and the paragraph's end.
  const RtfOutput& LineTail(double quantity, double price) {
    const auto q = std::bit_cast<std::uint64_t>(quantity);
    const auto p = std::bit_cast<std::uint64_t>(price);
    Tail& tail = tails_[((q ^ (p >> 7)) * 0x9E3779B97F4A7C15ULL) >> 58];
    if (tail.made && tail.quantity == q && tail.price == p) return tail.text;
    return NewLineTail(tail, quantity, price);
  }
  std::string Suffix() const;
  void Total();
  void Rate();
  void Description();
  void Closing(const CalendarDate& last, const CalendarDate& documentDate);

  TRegiePrintSource& s_;
  RtfOutput& out_;
  RegieLayout layout_;
  const TRegiePrintOptions* o_ = nullptr;
  bool storeEuro_ = true;
  double total_ = 0;  // T, in the print currency
  // Read once per document: a statement's lists name the same codes and
  // days over and over. Pieces and dates depend on the language and the
  // new-price option, so they are dropped when those change.
  std::unordered_map<std::string, ShortTexts> texts_;
  std::unordered_map<std::string, CodePieces> pieces_;
  std::unordered_map<long, RtfOutput> dates_;
  std::array<RecentDate, 64> recentDates_{};
  std::array<Tail, 64> tails_;
  Language piecesLanguage_ = Language::German;
  bool piecesCodes_ = false;
};

// What every entry of a code writes alike: the article, the description
// and the unit line.
struct Printer::CodePieces {
  RtfOutput article;
  RtfOutput description;  // with its "\par " and the unit line
};

const ShortTexts& Printer::TextsOf(const std::string& code) {
  auto it = texts_.find(code);
  if (it == texts_.end()) it = texts_.emplace(code, ReadShortTexts(s_.texts, code)).first;
  return it->second;
}

const Printer::CodePieces& Printer::PiecesOf(const std::string& code) {
  if (const auto found = pieces_.find(code); found != pieces_.end()) return found->second;
  const Language l = o_->language;
  CodePieces pieces;
  std::string text, unit;
  if (!IsBlank(code)) {
    const ShortTexts& texts = TextsOf(code);
    const std::string display = CodeToPrint(code);
    const std::string newPrice = s_.newPriceLabel ? s_.newPriceLabel(code) : std::string();
    std::string prefix;
    if (!newPrice.empty()) {
      pieces.article.Fragment(RtfEscape(newPrice));
      if (o_->newPriceCodes) prefix = display + " ";
    } else {
      pieces.article.Fragment(RtfEscape((texts.ownOrSpecial ? "*" : "") + display));
    }
    const std::string base = CodeWithoutSuffix(code, CodeForm::kStorage);
    if (!base.empty()) text = RtfEscape(TextsOf(base).Text(l)) + "\\par\r\n\\tab \\tab ";
    text += RtfEscape(prefix + texts.Text(l));
    unit = RtfEscape(texts.Unit(l));
  }
  pieces.description.Line("\\tab \\tab " + text + "\\par \r\n\\tab \\tab " + unit + "\\par");
  return pieces_.emplace(code, std::move(pieces)).first->second;
}

const RtfOutput& Printer::NewDateCells(long dayNumber) {
  RecentDate& recent = RecentDateOf(dayNumber);
  auto found = dates_.find(dayNumber);
  if (found == dates_.end()) {
    const CalendarDate date = DateFromEngine(dayNumber);
    RtfOutput cells;
    cells.Fragment("\\tab " + RtfEscape(DayName(o_->language, date)) + "\\tab " +
                   FormatDate(o_->language, date) + "\\tab ");
    found = dates_.emplace(dayNumber, std::move(cells)).first;
  }
  recent = {dayNumber, &found->second};
  return found->second;
}

const RtfOutput& Printer::NewLineTail(Tail& tail, double quantity, double price) {
  const bool euro = o_->euro;
  const int decimals = euro ? 2 : 0;
  tail.quantity = std::bit_cast<std::uint64_t>(quantity);
  tail.price = std::bit_cast<std::uint64_t>(price);
  tail.made = true;
  tail.text = RtfOutput();
  WriteAmount(tail.text, quantity, 2);
  tail.text.Fragment("\\tab ");
  WriteAmount(tail.text, ToCurrency(storeEuro_, euro, price), decimals);
  tail.text.Fragment("\\tab ");
  WriteAmount(tail.text, ToCurrency(storeEuro_, euro, quantity * price), decimals);
  tail.text.Line("\\par ");
  return tail.text;
}

std::string Printer::Suffix() const {
  if (o_->euro) return " Euro";
  return o_->language == Language::German ? " Lire" : " Lit.";
}

void Printer::TitlePage(const CalendarDate& first, const CalendarDate& last,
                        const CalendarDate& documentDate) {
  const TRegiePrintOptions& o = *o_;
  const bool daywork = o.kind == kDayworkKind;
  const std::string l = std::to_string(o.list);
  const std::string s = std::to_string(o.statement);
  RegisterTitlePage page;
  page.documentLanguage = o.language;
  page.titleLanguage = s_.titleLanguage;
  page.annexNumber = o.annexNumber;
  page.documentDate = documentDate;
  page.italianTitle =
      (daywork ? "Lista in economia No. " : "Lista dei noli e delle provviste No. ") + l;
  page.germanTitle =
      (daywork ? "Liste der Regiearbeiten Nr. " : "Liste der Lieferungen und der Mieten Nr. ") + l;
  page.italianPageCount = "Dal " + FormatDate(Language::Italian, first) + " al " +
                          FormatDate(Language::Italian, last) + " S.A.L. No. " + s;
  page.germanPageCount = "Vom " + FormatDate(Language::German, first) + " bis zum " +
                         FormatDate(Language::German, last) + " Baufortschritt Nr. " + s;
  page.bodyFormat1 = layout_.contractor;
  page.bodyFormat2 = layout_.contract;
  page.bodyFormat3 = layout_.documentTitle;
  page.footer = o.footer;
  page.frame = layout_.document.frame;
  page.newSection = true;
  page.signatures = true;
  page.writeBodyHeader = [this, daywork](RtfOutput& out, Language language) {
    WriteRegieHeadingRows(out, layout_, daywork, language);
  };
  WriteRegisterTitlePage(out_, page, s_.heading, layout_.document.formats);
}

void Printer::Entry(const store::TRegie& entry, int number) {
  const bool daywork = o_->kind == kDayworkKind;
  const CodePieces& pieces = PiecesOf(entry.code);
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  out_.Fragment("\\pard\\plain\\s2");
  out_.Fragment(layout_.entry);
  out_.Fragment("\\tab ");
  out_.Fragment(std::string_view(digits, static_cast<std::size_t>(end - digits)));
  out_.Fragment("\\tab ");
  if (daywork) {
    out_.Text(entry.name);
    out_.Fragment("\\tab ");
  }
  out_.Append(pieces.article);
  out_.Line("\\par ");
  out_.Append(pieces.description);

  out_.Fragment("\\pard\\plain\\s1");
  out_.Line(layout_.line);
  // Each line end of a quantity at a price is written once and placed on
  // every line with it.
  for (const store::DatedQuantity& pair : entry.pairs) {
    out_.Append(DateCells(pair.dayNumber));
    out_.Append(LineTail(pair.quantity, entry.price));
  }
  const bool euro = o_->euro;
  const int decimals = euro ? 2 : 0;
  const double amount = entry.quantity * entry.price;
  out_.Fragment("\\tab \\tab \\tab \\tab {\\ul\\tab }\\tab ");
  WriteAmount(out_, ToCurrency(storeEuro_, euro, amount), decimals);
  out_.Line("\\par\\par ");
  total_ += ToCurrency(storeEuro_, euro, amount);
}

void Printer::Total() {
  const bool german = o_->language == Language::German;
  const bool daywork = o_->kind == kDayworkKind;
  const char* label = daywork
                          ? (german ? "Summe der Regiearbeiten" : "Totale mano d'opera")
                          : (german ? "Summe der Lieferungen und Mieten" : "Totale mezzi d'opera");
  out_.Line("\\pard\\plain\\s3" + layout_.sum);
  out_.Line("\\par\\par\\par\\par ");
  out_.Line("\\tab " + std::string(label) + Suffix() + "\\tab\\tab " +
            FormatAmount(o_->euro, o_->euro, total_) + "\\par\\par ");
}

void Printer::Rate() {
  const ContractRate& rate = s_.rate;
  const bool applies = o_->kind == kDayworkKind ? rate.daywork : rate.rentals;
  const double r = rate.percent;
  if (!applies || r == 0) return;
  const bool euro = o_->euro;
  const bool german = o_->language == Language::German;
  const bool increase = r > 0;
  const double percent = increase ? r : -r;
  // The rate's amount as printed, so that the net amount below adds up.
  const double x = ToCurrency(euro, euro, percent * total_ / 100);
  const char* words = increase ? (german ? "Aufgebot von " : "Aumento di ")
                               : (german ? "Abgebot von " : "Ribasso di ");
  out_.Line("\\tab " + std::string(words) + FormatNumber(percent, 2) + (german ? " von " : " su ") +
            FormatAmount(euro, euro, total_) + " " + Suffix() + "\\tab\\tab " +
            FormatAmount(euro, euro, x) + "\\par");
  out_.Line("\\tab\\tab{\\ul\\tab }\\par ");
  out_.Line("\\tab\\tab\\tab " + FormatAmount(euro, euro, increase ? total_ + x : total_ - x) +
            "\\par");
}

void Printer::Description() {
  out_.Line("\\pard\\plain " + layout_.closing);
  out_.Line("\\par\\par");
  const std::string text = s_.lists.GetDescription(o_->statement, o_->list, RegieSlot(o_->kind));
  if (IsBlank(text)) return;
  out_.Line("\\tab " +
            PickText("Beschreibung der Arbeiten", "Descrizione dei lavori", o_->language) +
            "\\par\\par");
  for (const std::string& line : DescriptionLines(text)) out_.Line(RtfEscape(line) + "\\par ");
}

void Printer::Closing(const CalendarDate& last, const CalendarDate& documentDate) {
  out_.Line("\\par\\par");
  WriteStatementClosing(out_, o_->language, last, o_->statement, s_.heading.Place(o_->language),
                        documentDate);
}

void Printer::List(const TRegiePrintOptions& o, const std::vector<store::TRegie>& entries,
                   int& printed) {
  if (o_ == nullptr || o.language != piecesLanguage_ || o.newPriceCodes != piecesCodes_) {
    pieces_.clear();
    dates_.clear();
    recentDates_.fill({});
    piecesLanguage_ = o.language;
    piecesCodes_ = o.newPriceCodes;
  }
  o_ = &o;
  total_ = 0;
  for (Tail& tail : tails_) tail.made = false;  // the currencies may change with the list
  storeEuro_ = s_.lists.Euro(RegieSlot(o.kind));
  // The period as the store sums it, from the entries read.
  const store::ListTotal period = store::TRegieDB::TotalOf(entries);
  const CalendarDate& last = period.last;
  const CalendarDate documentDate = o.documentDate.IsNone() ? last : o.documentDate;
  TitlePage(period.first, last, documentDate);
  int number = 0;
  for (const store::TRegie& entry : entries) {
    if (s_.showEntry) {
      s_.showEntry(o.kind == kDayworkKind ? entry.name : CodeToDisplay(entry.code));
    }
    Entry(entry, ++number);
    ++printed;
  }
  Total();
  Rate();
  Description();
  Closing(last, documentDate);
}

}  // namespace

int RegieSlot(int kind) { return kind == kRentalKind ? store::kRentalSlot : store::kDayworkSlot; }

bool RegieListExists(store::TRegieDB& lists, int kind, int statement, int list) {
  return statement >= 1 && list >= 1 && list <= lists.ListCount(statement, RegieSlot(kind));
}

bool RegieListPeriod(store::TRegieDB& lists, int kind, int statement, int list, CalendarDate& first,
                     CalendarDate& last) {
  if (!RegieListExists(lists, kind, statement, list)) return false;
  const auto total = lists.GetListTotal(statement, list, RegieSlot(kind));
  if (!total) return false;
  first = total->first;
  last = total->last;
  return true;
}

TRegiePrintResult BuildRegiePrintout(const TRegiePrintOptions& options, TRegiePrintSource& source) {
  return BuildRegiePrintouts({options}, source);
}

namespace {

bool AllListsExist(const std::vector<TRegiePrintOptions>& lists, TRegiePrintSource& source) {
  for (const TRegiePrintOptions& o : lists) {
    if (!RegieListExists(source.lists, o.kind, o.statement, o.list)) return false;
  }
  return true;
}

// Writes the lists one after the other; `entriesOf(i)` gives the entries of
// list i.
template <typename EntriesOf>
void WriteLists(const std::vector<TRegiePrintOptions>& lists, TRegiePrintSource& source,
                TRegiePrintResult& result, EntriesOf&& entriesOf) {
  Printer printer(source, result.document);
  printer.Prologue();
  for (std::size_t i = 0; i < lists.size(); ++i) {
    // Each further list starts a new section with its own title page.
    if (i > 0) result.document.Line("\\par \\sect \\sectd ");
    printer.List(lists[i], entriesOf(i), result.printed);
  }
  result.document.Line("\\par }");
}

}  // namespace

TRegiePrintResult BuildRegiePrintouts(const std::vector<TRegiePrintOptions>& lists,
                                      TRegiePrintSource& source) {
  TRegiePrintResult result;
  if (!AllListsExist(lists, source)) {
    result.status = TRegiePrintStatus::kNoList;
    return result;
  }
  // Every list is read before the document is written, so that the whole
  // document has its room at once (about 60 bytes a dated line, a few
  // hundred an entry and some thousands a title page) and is never moved
  // as it grows.
  std::vector<std::vector<store::TRegie>> entries;
  entries.reserve(lists.size());
  std::size_t room = 16384;
  for (const TRegiePrintOptions& o : lists) {
    entries.push_back(source.lists.Entries(o.statement, o.list, RegieSlot(o.kind)));
    room += 16384;
    for (const store::TRegie& entry : entries.back()) room += entry.pairs.size() * 64 + 400;
  }
  result.document.Reserve(room);
  WriteLists(lists, source, result, [&](std::size_t i) -> const auto& { return entries[i]; });
  return result;
}

TRegiePrintResult BuildRegiePrintouts(const std::vector<TRegiePrintOptions>& lists,
                                      TRegiePrintSource& source, RtfSink& sink) {
  TRegiePrintResult result;
  if (!AllListsExist(lists, source)) {
    result.status = TRegiePrintStatus::kNoList;
    return result;
  }
  // Each list is read just before it is written, into the entries of the
  // list before: only one list's entries and one chunk of the document are
  // held at a time.
  result.document.StreamTo(sink);
  std::vector<store::TRegie> entries;
  WriteLists(lists, source, result, [&](std::size_t i) -> const auto& {
    const TRegiePrintOptions& o = lists[i];
    source.lists.ReadEntries(o.statement, o.list, RegieSlot(o.kind), entries);
    return entries;
  });
  result.complete = result.document.Finish();
  return result;
}

std::string RegiePrintoutFileName(int kind, int statement, int list, Language dialogLanguage) {
  const bool daywork = kind == kDayworkKind;
  const std::string stem = daywork ? PickText("regliste", "lav_econ", dialogLanguage)
                                   : PickText("mieten", "noli", dialogLanguage);
  return stem + std::to_string(statement) + "_" + std::to_string(list) + ".rtf";
}

std::string RegiePrintoutStatusMessage(TRegiePrintStatus status, Language language) {
  switch (status) {
    case TRegiePrintStatus::kOk:
      return "";
    case TRegiePrintStatus::kNoList:
      return PickText("Diese Liste existiert nicht", "Questa lista non esiste", language);
  }
  return "";
}

}  // namespace valmor
