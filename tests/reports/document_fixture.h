/*
 * Supplies the project heading and page layout that the document readback tests write with. The
 * heading is parsed from profile text holding a [fix] and a [buch] section. The layout is the
 * estimate family's at its default settings, measured with approximate font metrics.
 */
#pragma once
// A small project and layout for document tests, built by code.
#include "reports/page_layout_build.h"
#include "reports/project_heading.h"

namespace valmor::testing {

inline ProjectHeading SampleProject() {
  // Some values hold braces or a \par sequence, so the readback can check that they print as text;
  // cup is left empty.
  const auto description = ProfileFile::FromText(
      "[fix]\r\ntit1it=Scuola elementare\r\ntit1ge=Grundschule\r\ntit2ge=Zubau {Nord}\r\n"
      "provit=Bolzano\r\nprovge=Bozen\r\ncomunit=Bressanone\r\ncomunge=Brixen\r\n"
      "ortit=Bressanone\r\nortge=Brixen\r\nprojkode=P-17\r\ndatum=03042024\r\n"
      "buro=Studio Rossi\r\ning=Ing. M\xFCller\r\naddr1=Via Roma 1\r\naddr2=39042\r\n"
      "addr3=Tel. 0472\r\ncig=Z123\r\ncup=\r\n"
      "[buch]\r\ntit1IT=Opera\r\ntit1GE=Bauvorhaben\r\nbaufirma=Bau \\par AG\r\n"
      "vnummer=12\r\nvdatum=01022024\r\nregnummer=77\r\nregdatum=05022024\r\nregvol=3\r\n"
      "regInGE=Brixen\r\nregInIT=Bressanone\r\nznum=2\r\nznummer=Z1\r\nzdatum=01032024\r\n"
      "znummer_2=Z2\r\nzdatum_2=xx\r\n");
  return ReadProjectHeading(description);
}

inline DocumentLayout SampleLayout(bool landscape = false) {
  return BuildEstimateLayout(LayoutSettings(EstimateLayoutFamily()), false, landscape,
                             ApproximateFontMetrics());
}

}  // namespace valmor::testing
