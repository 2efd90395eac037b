#pragma once
// Tanwfix ("Anweisung"): the payment certificate after progress statement
// n. Opens with the figures computed from the stored statement totals, the
// earlier certificates and the values of the certificate saved last; every
// figure may be changed. Leaving the material, further amount, base of the
// tenth, a rate or the further deduction computes the instalment again.
// "&Speichern" (F12) keeps the certificate in "beschr.ini"; "&Beenden"
// (Esc) closes, asking first when something was changed and not saved;
// "&Drucken" saves and prints the certificate.
#include <QDateEdit>
#include <QLineEdit>
#include <filesystem>
#include <functional>
#include <vector>

#include "accounting/certificate.h"
#include "accounting/ui/template_printing.h"
#include "platform/widgets/mask_dialog.h"

namespace valmor {
class TEntryField;
}

namespace valmor::accounting {

class Tanwfix : public TMaskDialog {
  Q_OBJECT
 public:
  struct Context {
    std::filesystem::path description;  // the project's "beschr.ini"
    // The date a certificate without a stored date starts with (none when
    // not set): the latest date of the statement's book and lists.
    std::function<CalendarDate(int statement)> proposedDate;
    TemplatePrinting printing;
  };

  explicit Tanwfix(Context context, QWidget* parent = nullptr);

  // Reads certificate `statement` (from 1) and shows it.
  void Open(int statement);
  // The figures again from the fields; shows the new instalment.
  void Recompute();
  // "&Speichern": false when the file could not be written.
  bool SaveCertificate();
  // "&Drucken": saves, then fills the certificate as the fields hold it;
  // true when it was handed over.
  bool Print();

  void Save() override;    // F12
  void reject() override;  // Esc: "&Beenden"

  // The certificate as the fields hold it.
  Certificate Current() const;
  int Statement() const { return certificate_.number; }

  TEntryField* Works() const { return works_; }
  TEntryField* Material() const { return material_; }
  TEntryField* Further() const { return further_; }
  TEntryField* TenthBase() const { return tenthBase_; }
  TEntryField* GuaranteeRate() const { return guaranteeRate_; }
  TEntryField* AccidentRate() const { return accidentRate_; }
  TEntryField* Previous() const { return previous_; }
  TEntryField* PreviousGuarantees() const { return previousGuarantees_; }
  TEntryField* FurtherDeduction() const { return furtherDeduction_; }
  TEntryField* Instalment() const { return instalment_; }
  TEntryField* Article() const { return article_; }
  QDateEdit* Date() const { return date_; }

 private:
  void ShowFields(const CertificateFields& fields);
  void SetAmount(TEntryField* field, double amount);
  std::vector<QString> Values() const;

  Context context_;
  Certificate certificate_;
  std::vector<QString> saved_;  // the values as opened or saved last

  TEntryField* works_;
  TEntryField* material_;
  TEntryField* further_;
  TEntryField* furtherGe_;
  TEntryField* furtherIt_;
  TEntryField* tenthBase_;
  TEntryField* guaranteeRate_;
  TEntryField* accidentRate_;
  TEntryField* previous_;
  TEntryField* previousGuarantees_;
  TEntryField* furtherDeduction_;
  TEntryField* deductionGe_;
  TEntryField* deductionIt_;
  TEntryField* instalment_;
  TEntryField* article_;
  QDateEdit* date_;
};

// Shows the window modally for statement n (EditPaymentCertificate).
void EditPaymentCertificate(QWidget* parent, Tanwfix::Context context, int statement);

}  // namespace valmor::accounting
