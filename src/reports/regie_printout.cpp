#include "reports/regie_printout.h"

#include <charconv>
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
  void List(const TRegiePrintOptions& o, const CalendarDate& first, const CalendarDate& last,
            int& printed);

 private:
  struct CodePieces;
  void TitlePage(const CalendarDate& first, const CalendarDate& last,
                 const CalendarDate& documentDate);
  void Entry(const store::TRegie& entry, int number);
  const ShortTexts& TextsOf(const std::string& code);
  const CodePieces& PiecesOf(const std::string& code);
  const std::string& DateCells(long dayNumber);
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
  std::unordered_map<long, std::string> dates_;
  Language piecesLanguage_ = Language::German;
  bool piecesCodes_ = false;
};

// What every entry of a code writes alike: the article, the description
// and the unit line.
struct Printer::CodePieces {
  std::string article;
  std::string description;  // with its "\par " and the unit line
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
      pieces.article = RtfEscape(newPrice);
      if (o_->newPriceCodes) prefix = display + " ";
    } else {
      pieces.article = RtfEscape((texts.ownOrSpecial ? "*" : "") + display);
    }
    const std::string base = CodeWithoutSuffix(code, CodeForm::kStorage);
    if (!base.empty()) text = RtfEscape(TextsOf(base).Text(l)) + "\\par\r\n\\tab \\tab ";
    text += RtfEscape(prefix + texts.Text(l));
    unit = RtfEscape(texts.Unit(l));
  }
  pieces.description = "\\tab \\tab " + text + "\\par \r\n\\tab \\tab " + unit + "\\par";
  return pieces_.emplace(code, std::move(pieces)).first->second;
}

const std::string& Printer::DateCells(long dayNumber) {
  auto found = dates_.find(dayNumber);
  if (found == dates_.end()) {
    const CalendarDate date = DateFromEngine(dayNumber);
    const std::string cells = "\\tab " + RtfEscape(DayName(o_->language, date)) + "\\tab " +
                              FormatDate(o_->language, date) + "\\tab ";
    found = dates_.emplace(dayNumber, cells).first;
  }
  return found->second;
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
  page.italianTitle = (daywork ? "Lista in economia No. " : "Lista dei noli e delle provviste No. ") + l;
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
  out_.Fragment(pieces.article);
  out_.Line("\\par ");
  out_.Line(pieces.description);

  out_.Fragment("\\pard\\plain\\s1");
  out_.Line(layout_.line);
  const bool euro = o_->euro;
  const int decimals = euro ? 2 : 0;
  // The unit price as printed on every line of the entry.
  RtfOutput price;
  price.Fragment("\\tab ");
  WriteAmount(price, ToCurrency(storeEuro_, euro, entry.price), decimals);
  price.Fragment("\\tab ");
  for (const store::DatedQuantity& pair : entry.pairs) {
    out_.Fragment(DateCells(pair.dayNumber));
    WriteAmount(out_, pair.quantity, 2);
    out_.Append(price);
    WriteAmount(out_, ToCurrency(storeEuro_, euro, pair.quantity * entry.price), decimals);
    out_.Line("\\par ");
  }
  const double amount = entry.quantity * entry.price;
  out_.Fragment("\\tab \\tab \\tab \\tab {\\ul\\tab }\\tab ");
  WriteAmount(out_, ToCurrency(storeEuro_, euro, amount), decimals);
  out_.Line("\\par\\par ");
  total_ += ToCurrency(storeEuro_, euro, amount);
}

void Printer::Total() {
  const bool german = o_->language == Language::German;
  const bool daywork = o_->kind == kDayworkKind;
  const char* label = daywork ? (german ? "Summe der Regiearbeiten" : "Totale mano d'opera")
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
  out_.Line("\\tab " + std::string(words) + FormatNumber(percent, 2) +
            (german ? " von " : " su ") + FormatAmount(euro, euro, total_) + " " + Suffix() +
            "\\tab\\tab " + FormatAmount(euro, euro, x) + "\\par");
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
  WriteStatementClosing(out_, o_->language, last, o_->statement,
                        s_.heading.Place(o_->language), documentDate);
}

void Printer::List(const TRegiePrintOptions& o, const CalendarDate& first,
                   const CalendarDate& last, int& printed) {
  if (o_ == nullptr || o.language != piecesLanguage_ || o.newPriceCodes != piecesCodes_) {
    pieces_.clear();
    dates_.clear();
    piecesLanguage_ = o.language;
    piecesCodes_ = o.newPriceCodes;
  }
  o_ = &o;
  total_ = 0;
  const int slot = RegieSlot(o.kind);
  storeEuro_ = s_.lists.Euro(slot);
  const CalendarDate documentDate = o.documentDate.IsNone() ? last : o.documentDate;
  TitlePage(first, last, documentDate);
  const std::vector<store::TRegie> entries = s_.lists.Entries(o.statement, o.list, slot);
  // About 60 bytes a dated line: room for the list at once.
  std::size_t lines = 0;
  for (const store::TRegie& entry : entries) lines += entry.pairs.size() + 6;
  out_.Reserve(out_.Bytes().size() + lines * 64 + 16384);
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

bool RegieListPeriod(store::TRegieDB& lists, int kind, int statement, int list,
                     CalendarDate& first, CalendarDate& last) {
  const int slot = RegieSlot(kind);
  if (statement < 1 || list < 1 || list > lists.ListCount(statement, slot)) return false;
  const auto total = lists.GetListTotal(statement, list, slot);
  if (!total) return false;
  first = total->first;
  last = total->last;
  return true;
}

TRegiePrintResult BuildRegiePrintout(const TRegiePrintOptions& options,
                                     TRegiePrintSource& source) {
  return BuildRegiePrintouts({options}, source);
}

TRegiePrintResult BuildRegiePrintouts(const std::vector<TRegiePrintOptions>& lists,
                                      TRegiePrintSource& source) {
  TRegiePrintResult result;
  struct Period {
    CalendarDate first, last;
  };
  std::vector<Period> periods(lists.size());
  for (std::size_t i = 0; i < lists.size(); ++i) {
    const TRegiePrintOptions& o = lists[i];
    if (!RegieListPeriod(source.lists, o.kind, o.statement, o.list, periods[i].first,
                         periods[i].last)) {
      result.status = TRegiePrintStatus::kNoList;
      return result;
    }
  }
  Printer printer(source, result.document);
  printer.Prologue();
  for (std::size_t i = 0; i < lists.size(); ++i) {
    // Each further list starts a new section with its own title page.
    if (i > 0) result.document.Line("\\par \\sect \\sectd ");
    printer.List(lists[i], periods[i].first, periods[i].last, result.printed);
  }
  result.document.Line("\\par }");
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
