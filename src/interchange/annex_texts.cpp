// The wording of the annex declarations beyond their opening words is this
// program's own: plain statements of what the bidder declares and accepts
// when pricing the offer form, written in both languages.
#include "interchange/annex_texts.h"

namespace valmor::interchange {

// Returns the eight declaration paragraphs in the order WriteDeclarations writes them, one row
// each, starting two rows below the date; each row is merged over C:F, wrapped and aligned to the
// top. Each entry holds both languages, then the row height in points, then whether the whole cell
// is bold. One height serves both languages, although the German and Italian texts differ in
// length.
const std::array<AnnexParagraph, kAnnexParagraphCount>& AnnexDeclarations() {
  // A function-local static is built on the first call and lives until the program ends, so the
  // returned reference stays valid and every later call gets the same array. Only the opening
  // paragraph is bold and has height -1, so WriteDeclarations leaves that row at its automatic
  // height; the others set fixed heights from 25 to 140 points. The size is kAnnexParagraphCount.
  // More initialisers than that will not compile, and fewer leave trailing entries with empty
  // texts, height 0 (no height set) and no bold.
  static const std::array<AnnexParagraph, kAnnexParagraphCount> kParagraphs = {{
      {{"Der gesetzliche Vertreter erklärt im Sinne des DPR 445/2000, Art. 46 und Art. 47:",
        "Il legale rappresentante dichiara ai sensi del DPR 445/2000, art. 46 e art.47:"},
       -1,
       true},
      {{"bei der Ausarbeitung des Angebots alle am Ort der Ausführung geltenden Pflichten zum"
        " Schutz der Gesundheit und zur Sicherheit der Arbeitnehmer sowie zur Hygiene am "
        "Arbeitsplatz sowie zu den Arbeits- und Fürsorgebedingungen berücksichtigt zu haben; "
        "insbesondere die Bestimmungen des gesamtstaatlichen und des territorialen "
        "Kollektivvertrages der Branche, die Vorschriften über die Unfallverhütung und die "
        "Sozialversicherung sowie die im Sicherheits- und Koordinierungsplan vorgesehenen "
        "Maßnahmen, deren Kosten nicht dem Abschlag unterliegen; er erklärt weiters, dass die"
        " angebotenen Preise die Erfüllung aller genannten Pflichten während der gesamten "
        "Dauer der Arbeiten erlauben und dass er seine Mitarbeiter darüber unterrichtet hat.",
        "di aver tenuto conto, nella preparazione della propria offerta, di tutti gli "
        "obblighi vigenti nel luogo di esecuzione dei lavori in materia di tutela della "
        "salute e della sicurezza dei lavoratori, di igiene sul luogo di lavoro nonché di "
        "condizioni di lavoro e di previdenza e assistenza; in particolare delle disposizioni"
        " del contratto collettivo nazionale e territoriale di settore, delle norme sulla "
        "prevenzione degli infortuni e sulle assicurazioni sociali obbligatorie, nonché delle"
        " misure previste dal piano di sicurezza e coordinamento, i cui costi non sono "
        "soggetti a ribasso; dichiara inoltre che i prezzi offerti consentono l'adempimento "
        "di tutti gli obblighi citati per l'intera durata dei lavori e di averne informato i "
        "propri dipendenti e collaboratori, anche di quelli delle imprese subappaltatrici e "
        "fornitrici in cantiere."},
       125,
       false},
      {{"bei der Formulierung seines Angebotes die Ausgabe für Personalkosten berücksichtigt "
        "zu haben, die nicht niedriger sein darf als die Mindestlöhne, die in den vom "
        "Ministerium für Arbeit und Sozialpolitik veröffentlichten Tabellen auf der Grundlage"
        " der von den vergleichsweise repräsentativsten Gewerkschaften abgeschlossenen "
        "Kollektivverträge, der Bestimmungen über die Vorsorge und Fürsorge und der "
        "Bestimmungen über die verschiedenen Branchen und Gebiete festgelegt sind; er erklärt"
        " weiters, dass die in seinem Angebot enthaltenen Personalkosten nach den tatsächlich"
        " eingesetzten Arbeitskräften, deren Qualifikationen und den voraussichtlich "
        "benötigten Arbeitsstunden berechnet wurden und dass er auf Verlangen des "
        "Auftraggebers die entsprechenden Nachweise vorlegen wird; dies gilt auch für die "
        "Arbeitskräfte allfälliger Subunternehmer des Bieters und für die gesamte Dauer der "
        "auszuführenden Arbeiten.",
        "di aver tenuto conto, nella formulazione della propria offerta, delle spese relative"
        " al costo del personale, che non possono essere inferiori ai minimi salariali "
        "retributivi indicati nelle apposite tabelle pubblicate dal Ministero del lavoro e "
        "delle politiche sociali in base ai valori economici previsti dalla contrattazione "
        "collettiva stipulata dai sindacati comparativamente più rappresentativi, delle norme"
        " in materia previdenziale ed assistenziale e delle disposizioni relative ai diversi "
        "settori merceologici e alle diverse aree territoriali; dichiara inoltre che il costo"
        " del personale compreso nella propria offerta è stato calcolato in base alla "
        "manodopera effettivamente impiegata, alle sue qualifiche e alle ore lavorative "
        "presumibilmente necessarie e ne fornirà la relativa documentazione su richiesta "
        "dell'ente appaltante; ciò vale altresì per la manodopera degli eventuali "
        "subappaltatori autorizzati e per tutta la durata dei lavori oggetto del presente "
        "appalto."},
       140,
       false},
      {{"zudem nimmt er zu Kenntnis und erklärt sich einverstanden mit folgenden Bedingungen:",
        "inoltre prende conoscenza e dichiara di essere d'accordo con le seguenti condizioni:"},
       25,
       false},
      {{"Bei den angegebenen Einheitspreisen und Angabe des Prozentabschlages werden nur die "
        "ersten vier Dezimalstellen berücksichtigt; weitere Dezimalstellen werden weder auf- "
        "noch abgerundet, sondern weggelassen. Die Beträge werden auf zwei Dezimalstellen "
        "gerundet.",
        "Nell'indicazione dei prezzi unitari e del ribasso percentuale vengono preso in "
        "considerazione solo i primi quattro decimali; gli ulteriori decimali non vengono "
        "arrotondati né per eccesso né per difetto, ma ignorati. Gli importi sono arrotondati"
        " a due decimali."},
       50,
       false},
      {{"Der Abschlag in Prozenten wird zur Bestimmung des Grenzwerts für übertrieben "
        "niedrige Angebote herangezogen; er ergibt sich aus dem Verhältnis des gebotenen "
        "Betrages zur Ausschreibungssumme ohne Sicherheitskosten.",
        "La percentuale di ribasso è utilizzata per determinare la soglia di anomalia; è data"
        " dal rapporto fra l'importo offerto e quello a base d'asta senza oneri di sicurezza."},
       50,
       false},
      {{"Der Bieter hat die Pflicht vor Erstellung seines Angebotes, bei Verträgen mit "
        "Vergütung teils als Pauschale und teils nach Aufmaß, die in dieser Liste angegebenen"
        " Mengen anhand der Projektunterlagen zu überprüfen; das Angebot bleibt auch bei "
        "anderen Mengen verbindlich.",
        "Il concorrente prima della formulazione della propria offerta ha l'obbligo, nei "
        "contratti con corrispettivo in parte a corpo e in parte a misura, di controllare le "
        "quantità indicate in questa lista sulla base degli elaborati di progetto; l'offerta "
        "resta vincolante anche con quantità differenti da quelle della lista."},
       60,
       false},
      {{"Nach der Zuschlagserteilung und vor Vertragsabschluss wird der Auftraggeber die "
        "Berechnungen des Bieters überprüfen und die Rechenfehler in den Produkten und in der"
        " Summe berichtigen. Die angebotenen Einheitspreise bleiben hierbei unverändert. "
        "Ergibt sich daraus ein anderer Gesamtbetrag als der angebotene, so wird der Abschlag"
        " in Prozenten unverändert beibehalten und alle Einheitspreise werden im gleichen "
        "Verhältnis berichtigt; die so berichtigten Einheitspreise bilden das Verzeichnis der"
        " Preise des Vertrages.",
        "Dopo l’aggiudicazione e prima della stipulazione del contratto l’ente procederà alla"
        " verifica dei conteggi del concorrente e corregge gli errori di calcolo nei prodotti"
        " e nella somma. I prezzi unitari offerti rimangono fermi e non vengono in alcun modo"
        " cambiati. Se risulta un importo complessivo diverso da quello offerto, il ribasso "
        "percentuale rimane invariato e tutti i prezzi unitari vengono corretti nella stessa "
        "proporzione; i prezzi unitari così corretti costituiscono l’elenco dei prezzi "
        "contrattuali."},
       100,
       false},
  }};
  // WriteDeclarations loops over this array directly, so reordering the entries reorders the rows
  // of the sheet.
  return kParagraphs;
}

// Returns the three signature lines in the order WriteSignatures places them, two rows apart. The
// second pair of each entry is the word set in bold. WriteSignatures finds it with a plain
// substring search in the text of the same language, so each bold word has to appear verbatim in
// its own language's line, as every entry here does.
const std::array<AnnexSignature, kAnnexSignatureCount>& AnnexSignatures() {
  // This is built once on the first call, like the declarations. In the Italian lines the bold
  // word ends the text, so WriteSignatures writes two runs, plain then bold. In the German lines
  // the word is followed by " Unternehmens", which gives three runs: plain, bold, plain.
  static const std::array<AnnexSignature, kAnnexSignatureCount> kSignatures = {{
      {{"Digitale Unterschrift des bevollmächtigten Vertreters des einzelnen Unternehmens",
        "Firma digitale rappresentante legale dell'impresa singola"},
       {"einzelnen", "singola"}},
      {{"Digitale Unterschrift des bevollmächtigten Vertreters des federführenden Unternehmens",
        "Firma digitale rappresentante legale della capogruppo"},
       {"federführenden", "capogruppo"}},
      {{"Digitale Unterschrift des bevollmächtigten Vertreters des kooptierten Unternehmens",
        "Firma digitale rappresentante legale mandante/cooptata"},
       {"kooptierten", "mandante/cooptata"}},
  }};
  return kSignatures;
}

}  // namespace valmor::interchange
