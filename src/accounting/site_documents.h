#pragma once
// The documents the site windows print: the template of each minute and of
// the payment certificate, and the name offered for the filled document in
// the dialogue language.
#include <optional>
#include <string>

#include "foundation/bilingual.h"

namespace valmor::accounting {

struct SiteDocument {
  std::string templateName;  // looked for in the models folder
  std::string documentName;  // offered to the word processor window
  bool operator==(const SiteDocument&) const = default;
};

// The minute of a page of the events window: 1 handover, 2 interruption
// `number`, 3 resumption `number`, 4 completion; nothing for any other page.
std::optional<SiteDocument> SiteEventDocument(int pageKind, int number, Language language);

// Payment certificate `number`.
SiteDocument CertificateDocument(int number, Language language);

}  // namespace valmor::accounting
