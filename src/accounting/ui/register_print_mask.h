#pragma once
// TStRegMask ("Buchhaltungsregister#Registro di contabilità"): the options
// of the accounting register of the open project: the statement (one tab
// per measurement book; choosing one dates the document), annex number,
// document date, label filter, language (Italian when the title page is
// Italian only), the whole register or statement n only, currency, format,
// the paid option, the new-price code box, the footer boxes and the
// comparison table with its variant (one tab per variant of the estimate)
// and its treatment of new prices. The bilingual table prints in euro:
// choosing it sets the currency and disables the choice.
// "Einstellungen speichern" keeps the whole-register, paid and new-price
// boxes in the per-user option set "RegSet", "Seiten &Layout" edits the
// page layout "RtfMsbu", and "&Drucken" computes the register (the field
// "Laufende Nr." shows the book and entry being read), writes the document
// to the working document, names the earlier statements whose stored totals
// are out of date and hands the document to the word processor.
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTabBar>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/widgets/mask_dialog.h"
#include "platform/widgets/print_progress.h"
#include "platform/widgets/qt_interaction.h"
#include "platform/widgets/radio_group.h"
#include "reports/register_print_setup.h"
#include "reports/register_printout.h"
#include "reports/ui/footer_boxes.h"
#include "reports/ui/word_print_mask.h"

namespace valmor {
class TEntryField;
class TRtfStPrzMask;
}  // namespace valmor

namespace valmor::accounting {

class TStRegMask : public TMaskDialog {
  Q_OBJECT
 public:
  struct Context {
    explicit Context(TStatementPrintProject open) : project(std::move(open)) {}
    TStatementPrintProject project;     // the open project's stores and folders
    ProfileFile* options = nullptr;     // holds the option set "RegSet"
    std::filesystem::path workingFile;  // the working document
    TWordPrtMask::Context print;        // the word processor window
    // Takes the written document and the suggested name; defaults to the
    // word processor window. Tests give their own.
    std::function<void(const std::filesystem::path&, const std::string&)> handOver;
    // Measures the document's fonts; defaults to the real fonts.
    const FontMetrics* metrics = nullptr;
    // Brings the project's changeable parts (the title page's language) up
    // to date before the dialog is shown (may be empty).
    std::function<void(Context&)> refresh;
  };

  explicit TStRegMask(Context context, QWidget* parent = nullptr);
  ~TStRegMask() override;

  // The choices as the window shows them.
  TRegisterPrintOptions Options() const;
  RegisterOptions ComputeOptions() const;
  // Statement `statement` chosen: the document date is the latest of its
  // book's last entry and its lists' period ends.
  void SelectStatement(int statement);
  // Reads the stored options and the page layout (done when made and on every show).
  void LoadSettings();

  // The menu.
  bool SaveSettings();  // "Einstellungen speichern"
  void LayoutClick();   // "Seiten &Layout"
  bool Print();         // "&Drucken"
  void Quit();          // "&Beenden"

  void reject() override;  // Esc is "&Beenden"

  QTabBar* StatementTabs() const { return statements_; }
  QTabBar* VariantTabs() const { return variants_; }
  TEntryField* AnnexField() const { return annex_; }
  QDateEdit* DateField() const { return date_; }
  QLineEdit* FilterField() const { return filter_; }
  QLineEdit* CurrentField() const { return current_; }
  QCheckBox* NewPriceCodesBox() const { return newPriceCodes_; }
  QCheckBox* FullBox() const { return full_; }
  QCheckBox* PaidBox() const { return paid_; }
  QCheckBox* ComparisonBox() const { return comparison_; }
  QCheckBox* NewPricesInVariantBox() const { return newPricesInVariant_; }
  TRadioGroup* LanguageGroup() const { return language_; }
  TRadioGroup* CurrencyGroup() const { return currency_; }
  TRadioGroup* FormatGroup() const { return format_; }
  const TFooterBoxes& Footer() const { return footer_; }
  TRtfStPrzMask* LayoutMask() const { return layoutMask_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void RefreshTabs();
  void FormatChosen();
  void ShowProgress(const QString& text);

  Context context_;
  QtInteraction interaction_;
  QTabBar* statements_;
  QTabBar* variants_;
  TEntryField* annex_;
  QDateEdit* date_;
  QLineEdit* filter_;
  QLineEdit* current_;
  QCheckBox* newPriceCodes_;
  QCheckBox* full_;
  QCheckBox* paid_;
  QCheckBox* comparison_;
  QCheckBox* newPricesInVariant_;
  TRadioGroup* language_;
  TRadioGroup* currency_;
  TRadioGroup* format_;
  TFooterBoxes footer_;
  TRtfStPrzMask* layoutMask_;
  std::unique_ptr<TWordPrtMask> printMask_;
  TPrintProgress progress_;  // the book and entry being read, shown while printing
  bool selecting_ = false;
  bool printing_ = false;
};

// Shows the dialog modally on the open project, whose "beschr.ini" is `beschrIni`.
void PrintAccountingRegister(QWidget* parent, TStRegMask::Context context,
                             const std::filesystem::path& beschrIni);

// Shows a dialog kept while its project is open, with the options it holds.
void PrintAccountingRegister(TStRegMask& mask);

}  // namespace valmor::accounting
