/*
 * Lays out the description dialog as constant tables. Each page is a list of framed groups, and
 * each group lists the record keys shown in it with their German#Italian captions. The tables are
 * in static storage, so the spans handed out by BeschrPageGroups and BeschrContractFields stay
 * valid for the whole run and need no owner. A caller walks a page's groups in order, and each
 * group's fields in order, which is also the order on screen. The supplementary page has no group
 * list of its own; its keys come from BeschrContractFields instead.
 */
#include "shell/ui/beschr_mask_layout.h"

namespace valmor {
namespace {

using P = BeschrFieldPlace;

// Two title lines per language. The second pair's caption is only the "#" separator, so it adds no
// text of its own beside the first pair.
constexpr P kTitles[] = {
    {"tit1ge", "Titel#Titel"}, {"tit1it", "Titolo#Titolo"}, {"tit2ge", "#"}, {"tit2it", "#"}};
// Six keys in German/Italian pairs. Unlike most captions, each caption here is in one language
// only, with no "#" split.
constexpr P kPlace[] = {{"provge", "Provinz"},   {"provit", "Provincia di"},
                        {"comunge", "Gemeinde"}, {"comunit", "Comune di"},
                        {"ortge", "Ort"},        {"ortit", "Luogo"}};
constexpr P kProject[] = {{"projkode", "Projektkode#Codice progetto"},
                          {"datum", "Datum#Data"},
                          {"cig", "CIG"},
                          {"cup", "CUP"},
                          {"kommentar", "Kommentar#Commento"}};
constexpr P kOffice[] = {{"buro", "Büro#Ufficio"},
                         {"ing", "Ing."},
                         {"addr1", "Adresse#Indirizzo"},
                         {"addr2", "#"},
                         {"addr3", "#"}};
// All four project-page frames have the caption "", so the groups are set apart only by their
// frames.
constexpr BeschrGroup kProjectGroups[] = {
    {"", kTitles}, {"", kPlace}, {"", kProject}, {"", kOffice}};

// Only the "#" separator as caption, so the captioned frame that holds these keys is what labels
// them.
constexpr P kWorks[] = {{"tit1IT", "#"}, {"tit1GE", "#"}, {"tit2IT", "#"}, {"tit2GE", "#"}};
constexpr P kLabour[] = {{"arbeitenit", "#"}, {"arbeitenge", "#"}};
constexpr P kClient[] = {{"committente", "Auftraggeber it.#Committente it."},
                         {"auftraggeber", "dt.#ted."}};
constexpr P kFirm[] = {{"baufirma", "Firma#Ditta"},
                       {"inhaber", "Inhaber#del"},
                       {"sede", "Mit Sitz in (Ital.)#Con sede a (ital.)"},
                       {"firmensitz", "Mit Sitz in (Deutsch)#Con sede a (Ted.)"},
                       {"piva", "MwSt. Nr.#Partita IVA"},
                       {"cf", "Steuernr.#Codice fiscale"},
                       {"inps", "INPS Nr."},
                       {"cassaedile", "Bauarbeiterkasse Nr.#No. Cassa Edile"},
                       {"eintragung", "Eintragung Nr.#Iscrizione no."},
                       {"artikel", "Nr. des Artikels für Teilzahlungen in der Verdingungsordnung"}};
constexpr P kInsurance[] = {
    {"assBei", "Versichert bei#Assicurato presso"},
    {"assNr", "Nr."},
    {"assDatum", "Datum#Data"},
    {"salbetrag", "Zu erreichender Betrag des BFT,#importo del SAL da raggiungere"}};
// Only the first two frames have captions, and these say how many lines each language takes. The
// keys inside those frames carry bare "#" captions.
constexpr BeschrGroup kAccountingGroups[] = {
    {"Bauvorhaben (2 Zeilen Italienisch + 2 Zeilen Deutsch)#Opera (2 righe in italiano + 2 righe "
     "in tedesco)",
     kWorks},
    {"Arbeiten (1 Zeile Italienisch + 1 Zeile Deutsch)#Lavori (1 riga in italiano + 1 riga in "
     "tedesco)",
     kLabour},
    {"", kClient},
    {"", kFirm},
    {"", kInsurance}};

constexpr P kApproval[] = {{"pdatum", "am#il"},
                           {"genehmGE", "genehmigt mit (dt)#approvato con (te)"},
                           {"genehmIT", "(it)"},
                           {"gnummer", "Nr."},
                           {"genehmDesGE", "des (dt)#del (te)"},
                           {"genehmDesIT", "(it)"},
                           {"gdatum", "am#il"}};
// This list repeats the shape of kApproval, with a leading "v" on each key (gnummer/vgnummer).
// Each key therefore occurs once on the page, even where the captions are the same.
constexpr P kContract[] = {{"vnummer", "Nr."},
                           {"vdatum", "am#il"},
                           {"vgenehmGE", "genehmigt mit (dt)#approvato con (te)"},
                           {"vgenehmIT", "(it)"},
                           {"vgnummer", "Nr."},
                           {"vgenehmDesGE", "des (dt)#del (te)"},
                           {"vgenehmDesIT", "(it)"},
                           {"vgdatum", "am#il"}};
constexpr P kAmounts[] = {
    {"vgesamt", "Ausmaß der Leistungen + Gelder zur Verfügung der Verwaltung"},
    {"vsumme", "Ausmaß der Leistungen#Entità delle prestazioni"},
    {"verfugung", "Gelder zur Verfügung der Verwaltung laut Varianteprojekt#Somme a disposizione"},
    {"vnetto", "Nettobetrag der Arbeiten bei Übergabe#Somma netta alla consegna"},
    {"vaufab", "Auf-/Abschlag#Aumento/ribasso"},
    {"sicherheit", "Sicherheitskosten#Spese di sicurezza"},
    {"vaufabregp", "Abschlag auf Regielisten#Ribasso su lav. in economia"},
    {"vaufabregm", "Abschlag auf Mieten u. Lief.#Ribasso su noli e provviste"}};
constexpr P kVisa[] = {{"vvnummer", "Nr."}, {"vvdatum", "am#il"}, {"vvabt", "Abt.#Div."}};
constexpr P kRegistration[] = {{"regnummer", "Nr."},
                               {"regdatum", "am#il"},
                               {"regvol", "Serie"},
                               {"regInGE", "in (dt)#a (te)"},
                               {"regInIT", "(it)"}};
// Five frames; the amounts frame is the only one without a caption.
constexpr BeschrGroup kContractGroups[] = {
    {"Projekt#Progetto", kApproval},
    {"Vertrag#Contratto", kContract},
    {"", kAmounts},
    {"Sichtvermerk Regierungskommissärs#Visto prefettizio", kVisa},
    {"Registrierung#Registrazione", kRegistration}};

// Every key here begins with "z". This one flat list holds the approval, amount, contract, visa
// and registration fields that kContractGroups spreads over several frames.
constexpr P kSupplementary[] = {
    {"zpdatum", "Zusatzprojekt am#Progetto suppletivo il"},
    {"zgenehmGE", "genehmigt mit (dt)#approvato con (te)"},
    {"zgenehmIT", "(it)"},
    {"zgnummer", "Nr."},
    {"zgenehmDesGE", "des (dt)#del (te)"},
    {"zgenehmDesIT", "(it)"},
    {"zgdatum", "am#il"},
    {"zsumme", "Betrag#Somma"},
    {"zzusdauer", "zusätzlich Arbeitszeit#giorni lavorativi aggiuntivi"},
    {"znummer", "Zusatzvertrag Nr.#Contratto suppl. n."},
    {"zdatum", "am#il"},
    {"zvvnummer", "Sichtvermerk Nr.#Visto prefettizio n."},
    {"zvvdatum", "am#il"},
    {"zvvabt", "Abt.#Div."},
    {"zregnummer", "Registrierung Nr.#Registrazione n."},
    {"zregdatum", "am#il"},
    {"zregvol", "Serie"},
    {"zregInGE", "in (dt)#a (te)"},
    {"zregInIT", "(it)"}};

}  // namespace

// Returns the group table of a page. The supplementary page, and any value outside the enum, falls
// through to an empty span, so a caller looping over the groups draws nothing for it.
std::span<const BeschrGroup> BeschrPageGroups(BeschrPage page) {
  switch (page) {
    case kProjectPage:
      return kProjectGroups;
    case kAccountingPage:
      return kAccountingGroups;
    case kContractPage:
      return kContractGroups;
    case kSupplementaryPage:
      break;
  }
  return {};
}

// Hands out the 19 keys of one supplementary contract as a single list, with no groups and no
// frame captions.
std::span<const BeschrFieldPlace> BeschrContractFields() { return kSupplementary; }

}  // namespace valmor
