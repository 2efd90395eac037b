#pragma once
// The state of one cost estimate print run, shared by the parts that write
// it: the item printer, the walk over the positions and the summary.
#include <optional>
#include <string>
#include <vector>

#include "reports/cost_estimate_report.h"
#include "reports/page_layout_build.h"
#include "store/text_db.h"

namespace valmor::cost_estimate {

// A sub-category of the summary.
struct SummarySub {
  std::string key;      // storage form
  std::string printed;  // printed code
  double amount = 0;    // project currency
  double secondAmount = 0;  // of the second variant of a comparison
};

// A category of the summary, or the separate safety section ("SIC").
struct SummaryEntry {
  std::string key;
  std::string printed;
  double amount = 0;
  double secondAmount = 0;  // of the second variant of a comparison
  std::vector<SummarySub> subs;
  bool safety = false;
};

// The currencies a part of the document prints in.
struct Currencies {
  std::string first;   // "Euro", "Lire" / "lire"
  std::string second;  // "Euro" in mode "Lire + Euro", else ""
  int decimals = 2;    // of the first currency's prices and amounts (0 for lire)
  bool firstIsEuro = true;
};

struct Run {
  Run(const TCostEstimateOptions& effective, TCostEstimateSource& from, RtfOutput& document)
      : options(effective), source(from), out(document) {}

  TCostEstimateOptions options;  // after EffectiveOptions
  TCostEstimateSource& source;
  RtfOutput& out;
  Language language = Language::German;  // L
  BilingualLayout layout = BilingualLayout::kNoTable;
  DocumentLayout document;
  TableColumns columns;
  Currencies currencies;
  int number = 1;  // running number
  std::vector<SummaryEntry> summary;
  // The first position whose measurement text could not be read: the
  // document is then incomplete and is not handed on.
  std::string unreadable;
  // The catalogue texts of the run, read in code order (ReadItemTexts).
  store::TTextDB::TextWalk texts{source.list.texts};
  // Set for a report whose document and every part of it is in one
  // language: the catalogue texts are then decoded in that language only
  // (the other language's texts and unit stay empty).
  std::optional<store::TTextDB::ShownWalk> oneLanguageTexts;

  bool Bilingual() const { return options.bilingual; }
  Language Other() const { return OtherLanguage(language); }
  // The pair in the document language.
  std::string Pick(const char* german, const char* italian) const {
    return PickText(german, italian, language);
  }
  // A project-currency amount in the first currency, or in euro.
  double First(double amount) const;
  double InEuro(double amount) const;
};

}  // namespace valmor::cost_estimate
