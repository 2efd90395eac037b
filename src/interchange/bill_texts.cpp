// The wording of these declarations, signature lines and notes is this
// program's own: plain statements of what the bidder declares and signs,
// written for the tender workbook in both languages.
#include "interchange/bill_texts.h"

namespace valmor::interchange {
namespace {

// Non-breaking blank: keeps a label's words on one line with its dots.
#define NB "\u00A0"

}  // namespace

// Returns a function-local static, built on the first call and kept until the program ends, so a
// caller may keep the reference. Seven pairs are given; kBidderLineCount must be at least seven,
// and any further entries stay value-initialized. Within a label, NB joins the words, so a wrapped
// line breaks only at the ordinary blanks around the dot runs.
const std::array<TextPair, kBidderLineCount>& BidderLines() {
  static const std::array<TextPair, kBidderLineCount> kLines = {{
      {"Der" NB "/die" NB "Unterfertigte ........................................................"
       "...............................................................",
       "Il" NB "sottoscritto ......................................................................"
       "..............................................................."},
      {"geboren" NB "in .............................................................................."
       " am ...................................................",
       "nato" NB "a ...................................................................................."
       " il ...................................................."},
      {"wohnhaft" NB "in" NB "der" NB "Gemeine .................................................... "
       "(......) Land .......................................",
       "residente" NB "a ......................................................................... "
       "(......) Paese ......................................"},
      {"Anschrift ........................................................................................"
       ".............................................................",
       "Indirizzo ........................................................................................"
       "............................................................."},
      {"als" NB "(bevollmächtigter" NB "Vertreter) ........................................................"
       "..............................................",
       "in" NB "qualità" NB "di" NB "(rappresentante" NB "legale) ......................................."
       "..............................................."},
      {"des" NB "Unternehmens ........................................................................"
       "...........................................................",
       "dell’impresa ......................................................................................"
       "............................................................"},
      {"mit" NB "Rechtssitz" NB "in" NB "der" NB "Gemeinde ................................................."
       "................................................ (...)",
       "con" NB "sede" NB "legale" NB "a ..................................................................."
       "............................................ (...)"},
  }};
  return kLines;
}

// The declaration for a tender paid as a fixed total, as one pair of paragraphs. The language
// initializes the local static once, even when several threads call first.
const TextPair& LumpSumDeclaration() {
  static const TextPair kText = {
      "dass es ihm bekannt ist, dass die einzelnen Angaben über Positionen und Mengen in diesem "
      "Verzeichnis in keinem Bezug zum angebotenen Gesamtbetrag stehen, der fest und unveränderlich "
      "bleibt, auch wenn die Positionen und Mengen dieses Verzeichnisses unvollständig oder "
      "fehlerhaft sein sollten. Er erklärt, die Angaben des Verzeichnisses anhand der "
      "Projektunterlagen überprüft zu haben und die Verantwortung für ihre Vollständigkeit und "
      "Richtigkeit zu übernehmen; Unterschiede zwischen dem Verzeichnis und den Projektunterlagen "
      "hat er bei der Berechnung des angebotenen Gesamtbetrags berücksichtigt.",
      "di prendere atto che l'indicazione delle voci e delle quantità ivi riportata, non ha effetto "
      "sull'importo complessivo dell'offerta che, seppure determinato attraverso l'applicazione dei "
      "prezzi unitari offerti alle quantità delle varie lavorazioni, resta fisso ed invariabile "
      "anche qualora le voci e le quantità della presente lista risultino incomplete o errate. "
      "Dichiara di aver verificato le voci e le quantità della lista sulla base degli elaborati "
      "progettuali e di assumersene la responsabilità; delle eventuali differenze ha tenuto conto "
      "nella determinazione dell'importo complessivo offerto."};
  return kText;
}

// The declaration for a tender paid partly as a fixed sum and partly by measured quantities, with
// the same lifetime as the others.
const TextPair& MixedDeclaration() {
  static const TextPair kText = {
      "dass es ihm bekannt ist, dass die einzelnen Angaben über Positionen und Mengen in diesem "
      "Verzeichnis, für den pauschal zu vergütenden Anteil der Arbeiten und Lieferungen, in keinem "
      "Bezug zum angebotenen Betrag für diesen Anteil stehen, der fest und unveränderlich bleibt. "
      "Für den nach Aufmass zu vergütenden Anteil gelten die angebotenen Einheitspreise für die "
      "tatsächlich ausgeführten Mengen. Er erklärt, die Angaben des Verzeichnisses anhand der "
      "Projektunterlagen überprüft zu haben und die Verantwortung für ihre Vollständigkeit und "
      "Richtigkeit zu übernehmen.",
      "di prendere atto che l'indicazione delle voci e delle quantità ivi riportata, relativamente "
      "alla parte dei lavori e delle forniture convenute \"a corpo\", non ha effetto sull'importo "
      "offerto per tale parte, che resta fisso ed invariabile; per la parte dei lavori convenuti "
      "\"a misura\" i prezzi unitari offerti si applicano alle quantità effettivamente eseguite. "
      "Dichiara di aver verificato le voci e le quantità della lista sulla base degli elaborati "
      "progettuali e di assumersene la responsabilità."};
  return kText;
}

// The signature line of a single company: a date with dots, eight blanks, then the signer. Only
// the German date label is joined to its dots by NB.
const TextPair& SingleCompanySignature() {
  static const TextPair kText = {
      "Datum" NB "....................        Unterschrift des bevollmächtigten Vertreters des "
      "einzelnen Unternehmens",
      "Data ....................        Firma rappresentante legale dell’impresa singola"};
  return kText;
}

// The same layout as SingleCompanySignature, for the leading company of a group.
const TextPair& LeadCompanySignature() {
  static const TextPair kText = {
      "Datum" NB "....................        Unterschrift des bevollmächtigten Vertreters des "
      "federführenden Unternehmens",
      "Data ....................        Firma rappresentante legale della capogruppo"};
  return kText;
}

// The same layout again, for each other member of a group.
const TextPair& MemberSignature() {
  static const TextPair kText = {
      "Datum" NB "....................        Unterschrift des bevollmächtigten Vertreters des "
      "Mitglieds",
      "Data ....................        Firma rappresentante legale della mandante/cooptata"};
  return kText;
}

// A string literal has static storage, so the pointer stays valid. It must not be written through.
const char* SignatureDots() { return "......................"; }

// Six notes are given; kNoteCount must be at least six, and any further entries stay
// value-initialized. Like the other texts, the array is built once and returned by reference.
const std::array<TextPair, kNoteCount>& ClosingNotes() {
  static const std::array<TextPair, kNoteCount> kNotes = {{
      {"Leserliche und vollständige Unterschrift des Vertreters und Stempel des Bieters. Bei "
       "Bietergemeinschaften oder Konsortien, die noch nicht gegründet sind, ist das Verzeichnis "
       "von den Vertretern aller Unternehmen zu unterschreiben, die die Bietergemeinschaft oder "
       "das Konsortium bilden werden. Jede Seite des Verzeichnisses ist vom Unterzeichner mit "
       "seinem Kurzzeichen zu versehen.",
       "Apporre la firma leggibile e per esteso del dichiarante ed il timbro dell'impresa "
       "concorrente. In caso di raggruppamenti temporanei o di consorzi non ancora costituiti la "
       "lista deve essere sottoscritta dai legali rappresentanti di tutte le imprese che "
       "costituiranno il raggruppamento o il consorzio. Ogni pagina della lista deve essere "
       "siglata dal sottoscrittore."},
      {"Für das Verzeichnis ist die Stempelgebühr nach Gesetz zu entrichten.",
       "La lista dovrà essere bollata ai sensi di legge."},
      {"Der Abschlag in Prozenten zur Bestimmung des Grenzwerts für übertrieben niedrige Angebote "
       "nach GVD 163/06, Artikel 86 herangezogen. Verbindlich für den Vertrag ist der in "
       "Buchstaben angegebene Abschlag.",
       "La percentuale di ribasso è utilizzata per determinare la soglia di anomalia ai sensi "
       "dell’articolo 86 del D.Lgs. 163/06 ed è elemento vincolante (espresso in lettere) ai fini "
       "del contratto."},
      {"Bei bereits gegründeten oder noch zu gründenden ordentlichen Unternehmensvereinigungen "
       "oder Bietergemeinschaften ist das Verzeichnis von den Vertretern aller Unternehmen zu "
       "unterschreiben, welche die Vereinigung oder Gemeinschaft bilden oder bilden werden.",
       "Nel caso di consorzi ordinari o ATI già costituiti / non ancora costituiti la lista deve "
       "essere sottoscritta dai legali rappresentanti di tutte le imprese che costituiscono o "
       "costituiranno il consorzio o il raggruppamento."},
      {"Der Bieter hat die Pflicht vor Erstellung seines Angebotes die Richtigkeit der in diesem "
       "Verzeichnis angegebenen Positionen und Mengen anhand der Projektunterlagen zu überprüfen. "
       "Hält er Mengen für unrichtig oder stellt er fest, dass Positionen fehlen, so berichtigt "
       "oder ergänzt er das Verzeichnis auf einem eigenen Blatt, in dem er die betroffenen "
       "Positionen, die geänderten Mengen und die angebotenen Einheitspreise angibt. Die "
       "Berichtigungen und Ergänzungen berücksichtigt er bei der Bildung des angebotenen "
       "Gesamtbetrags, der für den pauschal zu vergütenden Anteil der Arbeiten jedenfalls fest "
       "und unveränderlich bleibt. Unterlässt der Bieter diese Überprüfung, so kann er sich nach "
       "der Zuschlagserteilung nicht auf Fehler oder Lücken des Verzeichnisses berufen.",
       "Il concorrente prima della formulazione della propria offerta ha l'obbligo di controllare "
       "le voci e le quantità riportate nella presente lista attraverso l'esame degli elaborati "
       "progettuali. Qualora ritenga che le quantità indicate non siano corrette o che manchino "
       "delle voci, egli integra o riduce le quantità e inserisce le voci mancanti in un foglio a "
       "parte, indicando le voci interessate, le quantità modificate e i relativi prezzi unitari "
       "offerti. Delle integrazioni e riduzioni tiene conto nella formulazione dell'importo "
       "complessivo offerto, che per la parte a corpo resta comunque fisso ed invariabile. Il "
       "concorrente che omette tale controllo non può far valere, dopo l'aggiudicazione, errori "
       "od omissioni della lista."},
      {"Nach der Zuschlagserteilung und vor Vertragsabschluss wird der Auftraggeber die "
       "Berechnungen des Bieters überprüfen und die Rechenfehler berichtigen. Dabei bleiben die "
       "angebotenen Einheitspreise unverändert; berichtigt werden die Produkte aus Mengen und "
       "Einheitspreisen sowie die Summen. Weicht der berichtigte Gesamtbetrag vom angebotenen ab, "
       "so werden alle Einheitspreise um denselben Prozentsatz angepasst, so dass der angebotene "
       "Gesamtbetrag und der angebotene Abschlag unverändert bleiben. Die so angepassten "
       "Einheitspreise gelten als Vertragspreise.",
       "Dopo l’aggiudicazione e prima della stipulazione del contratto l’ente procederà alla "
       "verifica dei conteggi dell’aggiudicatario, correggendo gli errori di calcolo. I prezzi "
       "unitari offerti restano invariati; vengono corretti i prodotti delle quantità per i prezzi "
       "unitari e le somme. Qualora l'importo complessivo corretto differisca da quello offerto, "
       "tutti i prezzi unitari sono variati in misura percentuale costante, in modo da mantenere "
       "invariati l'importo complessivo offerto e il ribasso offerto. I prezzi unitari così "
       "corretti costituiscono i prezzi contrattuali."},
  }};
  return kNotes;
}

}  // namespace valmor::interchange
