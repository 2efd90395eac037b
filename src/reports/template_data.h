#pragma once
// What a filled document can say about the open project: the description,
// the current supplementary contract, the variant's percentages, the site
// events, a payment certificate and the new-prices minute. Amounts are in
// the currency of the measurement store; texts are UTF-8.
#include <string>
#include <vector>

#include "estimate/percentages.h"
#include "foundation/dates.h"
#include "shell/description.h"

namespace valmor {

struct SiteEventsData {
  CalendarDate handover;
  int duration = 0;  // contract days
  CalendarDate endDate;
  std::string placeGe, placeIt, worksGe, worksIt, authorisationGe, authorisationIt;
  struct Interruption {
    CalendarDate minuteDate, suspensionDate;
    std::string reasonGe, reasonIt;
  };
  struct Resumption {
    CalendarDate minuteDate, resumptionDate, newEndDate;
  };
  std::vector<Interruption> interruptions;  // interruption i at index i - 1
  std::vector<Resumption> resumptions;      // resumption k belongs to interruption k
  CalendarDate completion;
  int supplementaryDays = 0;
  int currentInterruption = 0;  // 0: none
  int currentResumption = 0;
};

struct CertificateData {
  int number = 0;  // 0: no certificate
  double works = 0, material = 0, further = 0;
  std::string furtherGe, furtherIt;
  double total = 0, tenthBase = 0, tenth = 0;
  double guaranteeRate = 0, guarantee = 0, accidentRate = 0, accident = 0;
  double previous = 0, previousGuarantees = 0, furtherDeduction = 0;
  std::string deductionGe, deductionIt;
  double deductions = 0, instalment = 0;
  std::string article;
  CalendarDate date;
  struct Earlier {
    double amount = 0;
    CalendarDate date;
  };
  std::vector<Earlier> history;  // certificates 1, 2, ... (index k - 1)
};

struct NewPricesMinuteData {
  int number = 0;
  CalendarDate date;
  double increase = 0;        // amount of the cost increase (two decimals)
  std::string tableMarkup;    // the new-prices table, ready markup
};

struct TemplateData {
  shell::Description description;
  int contract = 1;  // current supplementary contract, 1-based
  estimate::TPercentages percentages;
  SiteEventsData events;
  CertificateData certificate;
  NewPricesMinuteData minute;
  bool storeInEuro = true;  // currency of the stored amounts
  bool printInEuro = true;  // currency of the document
};

}  // namespace valmor
