#pragma once
// A small project for the cost estimate tests: archive, positions and a
// description file made by code, and the report built over them.
#include <string>

#include "estimate/estimate_fixture.h"
#include "reports/cost_estimate_report.h"
#include "reports/rtf_text.h"

namespace valmor::testing {

class CostEstimateTest : public estimate::EstimateTest {
 protected:
  // Two categories: 01 with 10 m³ at 10,00 and 02 with 2 m² at 250,00.
  void SmallProject() {
    Text("01", "ERDARBEITEN", "MOVIMENTI DI TERRA");
    Text("01.01", "Aushub", "Scavi");
    Text("01.01.01", "Baugrube", "Scavo di fondazione");
    Text("01.01.01.01", "Aushub in Erdreich", "Scavo in terreno", "m³", 10);
    Text("02", "BETONARBEITEN", "OPERE IN CALCESTRUZZO");
    Text("02.01", "Beton", "Calcestruzzo");
    Text("02.01.01", "Ortbeton", "Getti in opera");
    Text("02.01.01.01", "Wände", "Pareti", "m²", 250);
    Put("01.01.01.01", 10, {"=2*5"});
    Put("02.01.01.01", 250, {"=2"});
  }

  // The source of a report on the small project, with `description` as the
  // project's description file.
  TCostEstimateSource Source(const std::string& description = "") {
    description_ = ProfileFile::FromText(description);
    return SourceInto("/p/kosten0.rtf");
  }

  TCostEstimateResult Build(const TCostEstimateOptions& options,
                            const std::string& description = "") {
    TCostEstimateSource source = Source(description);
    return BuildCostEstimate(options, source);
  }

  // The project of the test as a report reads it, printed on 7 January 2025
  // into `documentPath`.
  TCostEstimateSource SourceInto(const std::string& documentPath) {
    return {source_,
            description_,
            heading_,
            LayoutSettings(EstimateLayoutFamily()),
            metrics_,
            true,
            TitleLanguage::Bilingual,
            preamble_,
            closing_,
            {},
            {2025, 1, 7},
            documentPath};
  }

  // The document as text to search: the Windows-1252 bytes of `utf8`.
  template <class Result>
  static bool Holds(const Result& result, const std::string& utf8) {
    return result.document.Bytes().find(RtfBytes(utf8)) != std::string::npos;
  }
  // The table row that holds `label` (after `from`), up to its row end.
  template <class Result>
  static std::string RowOf(const Result& result, const std::string& label, size_t from = 0) {
    const std::string& bytes = result.document.Bytes();
    const size_t at = bytes.find(RtfBytes(label), from);
    if (at == std::string::npos) return {};
    return bytes.substr(at, bytes.find("\\row", at) - at);
  }
  template <class Result>
  static size_t Count(const Result& result, const std::string& utf8) {
    const std::string& bytes = result.document.Bytes();
    const std::string needle = RtfBytes(utf8);
    size_t count = 0;
    for (size_t at = bytes.find(needle); at != std::string::npos;
         at = bytes.find(needle, at + needle.size()))
      ++count;
    return count;
  }

  ProfileFile description_ = ProfileFile::FromText("");
  ProjectHeading heading_;
  ApproximateFontMetrics metrics_;
  TextPair preamble_, closing_;
};

}  // namespace valmor::testing
