#pragma once
// The code table of document templates: every numeric code and the
// certificate history, as markup, from TemplateData. Codes of a pair give
// the Italian form in the lower and the German form in the higher number.
#include <optional>
#include <string>

#include "reports/template_data.h"
#include "reports/template_filler.h"

namespace valmor {

class ProjectTemplateValues : public TemplateValues {
 public:
  explicit ProjectTemplateValues(const TemplateData& data) : d_(data) {}
  std::optional<std::string> CodeValue(int code) const override;
  std::string HistoryValue(char letter, int k) const override;

 private:
  const TemplateData& d_;
};

// The lines of the interruptions and resumptions before pair m (1 ... m-1),
// in Italian or German.
std::string InterruptionHistory(const SiteEventsData& events, int m, Language language);

}  // namespace valmor
