/*
 * Edits one payment certificate. The constructor builds the menu, the amount, rate and text
 * fields, and their grouped layout. Open reads the certificate from the description file and shows
 * it. Current reads the fields back and computes the figures, and Recompute shows the resulting
 * instalment. SaveCertificate stores the certificate and takes a snapshot of the field texts,
 * which reject compares against before closing. Print saves first and prints only after a
 * successful save.
 */
#include "accounting/ui/certificate_mask.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QMenuBar>
#include <QVBoxLayout>

#include "accounting/ui/optional_date_edit.h"
#include "foundation/formatting.h"
#include "platform/widgets/entry_field.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/hinted_controls.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/status_panels.h"
#include "reports/template_project_data.h"
#include "shell/description.h"
#include "shell/description_file.h"

namespace valmor::accounting {
namespace {

// Fifteen digits and sign plus the thousands separators the field shows: a
// shown amount is never cut short.
constexpr int kAmountLength = 21;
// Rates are typed as percentages with three decimals, in a field six characters wide.
constexpr int kRateLength = 6;
constexpr int kRateDecimals = 3;

// The action gets no text of its own. The hint supplies its bilingual caption, and the object name
// lets it be found.
QAction* MenuItem(QMenuBar* menu, const char* name, const char* hint) {
  QAction* action = menu->addAction(QString());
  action->setObjectName(name);
  SetHint(action, hint);
  return action;
}

// Reads the shown text, thousands separators included, back into a number through ParseAmount.
double Number(const TEntryField* field) { return ParseAmount(field->text().toStdString()); }
std::string Text(const TEntryField* field) { return field->text().toStdString(); }

// Adds "label field" rows to a group's grid.
class GroupGrid {
 public:
  // The grid belongs to the group. Rows follow the order of the Row calls, with the label in
  // column 0 and the field in column 1.
  GroupGrid(QGroupBox* group) : group_(group), grid_(new QGridLayout(group)) {}
  void Row(const char* hint, QWidget* field) {
    grid_->addWidget(MakeHintLabel(group_, hint), row_, 0);
    grid_->addWidget(field, row_++, 1);
  }

 private:
  QGroupBox* group_;
  QGridLayout* grid_;
  int row_ = 0;
};

}  // namespace

Tanwfix::Tanwfix(Context context, QWidget* parent)
    : TMaskDialog(parent), context_(std::move(context)) {
  setObjectName("Tanwfix");
  SetHint(this, "Anweisung#Certificato di pagamento");

  auto* menu = new QMenuBar(this);
  QAction* quit = MenuItem(menu, "Beenden", "&Beenden#&Fine");
  QAction* save = MenuItem(menu, "Speichern", "&Speichern#&Salvare");
  connect(quit, &QAction::triggered, this, &Tanwfix::reject);
  QAction* print = MenuItem(menu, "Drucken", "&Drucken#&Stampa");
  connect(save, &QAction::triggered, this, [this] { SaveCertificate(); });
  connect(print, &QAction::triggered, this, [this] { Print(); });

  // Every amount field shares one length, so the largest shown amount fits.
  auto amount = [this](const char* name, const char* hint) {
    return MakeHintedField(this, name, hint, kAmountLength);
  };
  works_ = amount("EdArbeiten", "Arbeiten und Lieferungen#Lavori e somministrazioni");
  material_ = amount("EdMaterial",
                     "Aus der Baustelle liegendes Material#Per materiale giacente in cantiere");
  further_ = amount("EdSonstigesImp", "Sonstiges#Inoltre");
  // The free texts beside an amount are plain text, never parsed as numbers.
  furtherGe_ = MakeHintedField(this, "EdSonstigesGe", "Sonstiges (dt)#Inoltre (te)", 30);
  furtherIt_ = MakeHintedField(this, "EdSonstigesIt", "Sonstiges (it)#Inoltre (it)", 30);
  tenthBase_ = amount("EdZehntel", "Abzug des Zehntels auf Lire#Retenuta del decimo su lire");
  guaranteeRate_ = MakeHintedField(this, "EdGarantie",
                                   "Abzug für Garantie in %#Ritenute di garanzie in %",
                                   kRateLength);
  accidentRate_ = MakeHintedField(this, "EdUnfall",
                                  "Abzug für Unfall in %#Ritenuta per infortuni in %",
                                  kRateLength);
  previous_ = amount("EdFruehere",
                     "Abzug für frühere Bestätigungen#Ammontare dei certificati precedenti");
  previousGuarantees_ = amount(
      "EdFruehereGarantien", "Abzug für frühere Garantien#Ammontare delle ritenute precedenti");
  furtherDeduction_ = amount("EdAbzugSonstigesImp", "Abzug Sonstiges#Altre detrazioni");
  deductionGe_ = MakeHintedField(this, "EdAbzugSonstigesGe",
                                 "Abzug Sonstiges (dt)#Altre detrazioni (te)", 18);
  deductionIt_ = MakeHintedField(this, "EdAbzugSonstigesIt",
                                 "Abzug Sonstiges (it)#Altre detrazioni (it)", 18);
  instalment_ = amount("EdRate", "Betrag der Rate#Importo della rata");
  article_ = MakeHintedField(
      this, "EdArtikel",
      "Nr. des Artikels für Teilzahlungen in der Verdingungsordnung#No. dell'articolo del "
      "capitolato speciale d'appalto relativo ai pagamenti",
      5);
  date_ = MakeOptionalDateEdit(this, "EdDatum", "Datum der Anweisung#Data del certificato");
  // Rate decimals are fixed here. Amount decimals depend on the certificate's currency and are set
  // only in Open.
  for (TEntryField* rate : {guaranteeRate_, accidentRate_}) {
    rate->SetRules({"0", false, 0, kRateDecimals});
  }

  auto* done = MakeHinted<QGroupBox>(
      this, "GbArbeiten",
      " Durchgeführte Arbeiten und Ausgaben # Lavori eseguiti e spese fatte ");
  GroupGrid d(done);
  d.Row("Arbeiten und Lieferungen#Lavori e somministrazioni", works_);
  d.Row("Aus der Baustelle liegendes Material#Per materiale giacente in cantiere", material_);
  d.Row("Sonstiges#Inoltre", further_);
  d.Row("Sonstiges (dt)#Inoltre (te)", furtherGe_);
  d.Row("Sonstiges (it)#Inoltre (it)", furtherIt_);

  auto* deductions = MakeHinted<QGroupBox>(this, "GbAbzuege", " Abzüge # Detrazioni ");
  GroupGrid x(deductions);
  x.Row("Abzug des Zehntels auf Lire#Retenuta del decimo su lire", tenthBase_);
  x.Row("Abzug für Garantie in %#Ritenute di garanzie in %", guaranteeRate_);
  x.Row("Abzug für Unfall in %#Ritenuta per infortuni in %", accidentRate_);
  x.Row("Abzug für frühere Bestätigungen#Ammontare dei certificati precedenti", previous_);
  x.Row("Abzug für frühere Garantien#Ammontare delle ritenute precedenti", previousGuarantees_);
  x.Row("Abzug Sonstiges#Altre detrazioni", furtherDeduction_);
  x.Row("Abzug Sonstiges (dt)#Altre detrazioni (te)", deductionGe_);
  x.Row("Abzug Sonstiges (it)#Altre detrazioni (it)", deductionIt_);

  auto* bottom = new QGridLayout;
  bottom->addWidget(MakeHintLabel(this, "Betrag der Rate#Importo della rata"), 0, 0);
  bottom->addWidget(instalment_, 0, 1);
  bottom->addWidget(
      MakeHintLabel(this,
                    "Nr. des Artikels für Teilzahlungen in der Verdingungsordnung#No. "
                    "dell'articolo del capitolato speciale d'appalto relativo ai pagamenti"),
      1, 0);
  bottom->addWidget(article_, 1, 1);
  bottom->addWidget(MakeHintLabel(this, "Datum der Anweisung#Data del certificato"), 2, 0);
  bottom->addWidget(date_, 2, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menu);
  layout->addWidget(done);
  layout->addWidget(deductions);
  layout->addLayout(bottom);
  layout->addStretch(1);
  layout->addWidget(StatusPanels());

  // Enter moves through every field, the date included.
  for (TEntryField* field : findChildren<TEntryField*>()) MoveOnWithEnter(field);
  // Only these fields recompute when left. Editing the works, the earlier amounts or the
  // instalment leaves the shown instalment as it is.
  for (TEntryField* field :
       {material_, further_, tenthBase_, guaranteeRate_, accidentRate_, furtherDeduction_}) {
    connect(field, &QLineEdit::editingFinished, this, &Tanwfix::Recompute);
  }
}

void Tanwfix::Open(int statement) {
  const ProfileFile file(context_.description);
  shell::Description record;
  shell::ReadAccountingData(file, record);
  // Without a callback the certificate starts from a default date.
  const CalendarDate proposed =
      context_.proposedDate ? context_.proposedDate(statement) : CalendarDate{};
  certificate_ = LoadCertificate(file, statement, record, proposed);
  // Amounts get 2 decimals in euro and 0 in lire, matching SetAmount.
  const int decimals = certificate_.euro ? 2 : 0;
  for (TEntryField* field : {works_, material_, further_, tenthBase_, previous_,
                             previousGuarantees_, furtherDeduction_, instalment_}) {
    field->SetRules({"0", false, 0, decimals});
  }
  ShowFields(certificate_.fields);
  // Date edits are shown in the dialogue language after the values are filled in.
  for (QDateEdit* edit : findChildren<QDateEdit*>()) ShowDatesInDialogueLanguage(edit);
  // The snapshot is taken after showing, so an untouched dialog closes without asking.
  saved_ = Values();
}

void Tanwfix::SetAmount(TEntryField* field, double amount) {
  // Uses the same decimals as the amount fields' rules, so a shown amount already matches what
  // leaving the field would produce.
  field->setText(QString::fromStdString(FormatNumber(amount, certificate_.euro ? 2 : 0)));
}

void Tanwfix::ShowFields(const CertificateFields& f) {
  SetAmount(works_, f.works);
  SetAmount(material_, f.material);
  SetAmount(further_, f.further);
  furtherGe_->setText(QString::fromStdString(f.furtherGe));
  furtherIt_->setText(QString::fromStdString(f.furtherIt));
  SetAmount(tenthBase_, f.tenthBase);
  guaranteeRate_->setText(QString::fromStdString(FormatNumber(f.guaranteeRate, kRateDecimals)));
  accidentRate_->setText(QString::fromStdString(FormatNumber(f.accidentRate, kRateDecimals)));
  SetAmount(previous_, f.previous);
  SetAmount(previousGuarantees_, f.previousGuarantees);
  SetAmount(furtherDeduction_, f.furtherDeduction);
  deductionGe_->setText(QString::fromStdString(f.deductionGe));
  deductionIt_->setText(QString::fromStdString(f.deductionIt));
  SetAmount(instalment_, f.instalment);
  article_->setText(QString::fromStdString(f.article));
  SetOptionalDate(date_, f.date);
}

Certificate Tanwfix::Current() const {
  // Starts from the loaded certificate, so its number, currency and basis are kept; only the
  // fields are replaced from the widgets.
  Certificate c = certificate_;
  CertificateFields& f = c.fields;
  f.works = Number(works_);
  f.material = Number(material_);
  f.further = Number(further_);
  f.furtherGe = Text(furtherGe_);
  f.furtherIt = Text(furtherIt_);
  f.tenthBase = Number(tenthBase_);
  f.guaranteeRate = Number(guaranteeRate_);
  f.accidentRate = Number(accidentRate_);
  f.previous = Number(previous_);
  f.previousGuarantees = Number(previousGuarantees_);
  f.furtherDeduction = Number(furtherDeduction_);
  f.deductionGe = Text(deductionGe_);
  f.deductionIt = Text(deductionIt_);
  f.instalment = Number(instalment_);
  f.article = Text(article_);
  f.date = OptionalDate(date_);
  // A, P and Q as computed on opening; typed values are kept as typed.
  c.figures = ComputeCertificate(c.basis, f, c.euro);
  return c;
}

void Tanwfix::Recompute() {
  // Only the instalment field is refreshed. The other computed figures are not shown in fields.
  SetAmount(instalment_, Current().figures.instalment);
}

std::vector<QString> Tanwfix::Values() const {
  std::vector<QString> values;
  // The texts are compared as a whole with saved_, so any change to any field counts.
  for (const TEntryField* field : findChildren<TEntryField*>()) values.push_back(field->text());
  values.push_back(date_->date().toString(Qt::ISODate));
  return values;
}

bool Tanwfix::SaveCertificate() {
  // Applies each field's leave rules first, so values are normalised exactly as when leaving the
  // field by hand.
  for (TEntryField* field : findChildren<TEntryField*>()) field->ApplyLeaveRules();
  const Certificate current = Current();
  ProfileFile file(context_.description);
  // On a failed write the message names the file, and certificate_ and saved_ stay unchanged, so
  // closing still asks.
  if (!StoreCertificate(file, current)) {
    const std::string path = context_.description.string();
    ShowError(this,
              UiPair("Fehler beim Schreiben von " + path, "Errore nella scrittura di " + path));
    return false;
  }
  // Only the fields and figures are taken over. The rest of the loaded certificate stays as read.
  certificate_.fields = current.fields;
  certificate_.figures = current.figures;
  saved_ = Values();
  StatusPanels()->SetPanelText(0, UiPair("Anweisung gespeichert", "Certificato salvato"));
  return true;
}

bool Tanwfix::Print() {
  // Nothing is printed unless the save succeeded, so the printout always matches the stored
  // certificate.
  if (!SaveCertificate()) return false;
  TemplateData data = LoadPrintData(context_.printing);
  // Read after the save, so the leave rules have already been applied to the values printed.
  data.certificate = CertificateForTemplate(Current());
  return PrintSiteDocument(context_.printing, CertificateDocument(Statement(), CurrentUiLanguage()),
                           data, this);
}

void Tanwfix::Save() { SaveCertificate(); }

void Tanwfix::reject() {
  if (Values() != saved_ &&
      !Confirm(this, UiPair("Änderungen ignorieren?", "Ignorare le modifiche?"), true)) {
    return;
  }
  QDialog::reject();
}

void EditPaymentCertificate(QWidget* parent, Tanwfix::Context context, int statement) {
  Tanwfix mask(std::move(context), parent);
  // Opened before exec, so the dialog is filled before it is shown modally.
  mask.Open(statement);
  mask.exec();
}

}  // namespace valmor::accounting
