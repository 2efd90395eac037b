#pragma once
// The price list ("PREISVERZEICHNIS" / "ELENCO PREZZI"), the list of planned
// positions ("VERZEICHNIS DER POSITIONEN MIT ENTSPRECHENDER
// LEISTUNGSBESCHREIBUNG" / "ELENCO DESCRITTIVO DELLE VOCI") and the bill of
// quantities ("VERZEICHNIS DER KATEGORIEN DER ARBEITEN UND LIEFERUNGEN" /
// "LISTA DELLE CATEGORIE DI LAVORI E FORNITURE") of one variant: title page,
// optionally the preliminary chapter of the catalogue, the preamble, every
// position in code order under its headings with the mode's lines (unit
// price in figures and words; texts with quantity, price and amount on
// request; quantity with blank fields for the bidder), category sums where
// the mode has amounts, the safety costs, the closing notes and the closing
// block. Built as a document in memory, like the cost estimate.
#include <string>

#include "reports/cost_estimate_report.h"
#include "reports/price_list_options.h"

namespace valmor {

// Builds the document of `options.mode`. `source.preamble` and
// `source.closingNotes` are the mode's texts; `source.layout` the mode's
// page layout. The failures are those of the cost estimate (invalid label
// filter, no position in the range, unreadable measurement text), which
// write nothing.
TCostEstimateResult BuildPriceList(const TPriceListOptions& options, TCostEstimateSource& source);

// The storage key the walk stops after: the entered to-code, or with none
// the end of the variant; in the structure "4M0SN2SN2SN2SN2" the end of
// category 97 unless categories 98 and 99 are asked for.
std::string PriceListEndKey(const TPriceListOptions& options);

// "preisverz0.rtf" / "prezzi0.rtf", "verzeichnis0.rtf" / "elenco0.rtf",
// "leistverz0.rtf" / "prestaz0.rtf" by mode, variant and dialog language.
std::string PriceListFileName(PriceListMode mode, int variant, Language dialogLanguage);

}  // namespace valmor
