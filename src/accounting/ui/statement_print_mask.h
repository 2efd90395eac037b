#pragma once
// PrintProgressStatement ("Baufortschritt#S.A.L."): the options of the
// progress statement printout of the open project: the statement (one tab
// per measurement book), annex number, language, summing, the new-price
// code box, the final statement, currency, format, the footer boxes, the
// document date (the statement's last measurement date when a tab is
// chosen) and the label filter ("Kürzel"). The bilingual table prints in
// euro: choosing it sets the currency and disables the choice.
// "Einstellungen speichern" keeps summing and the new-price box in the
// per-user option set "SalSet", "Seiten &Layout" edits the page layout
// "RtfReg", and "&Drucken" computes the statement, writes the document to
// the working document, stores the statement's totals, names any later
// statements to print again and hands the document to the word processor.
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
#include "reports/statement_print_setup.h"
#include "reports/ui/footer_boxes.h"
#include "reports/ui/word_print_mask.h"

namespace valmor {
class TEntryField;
class TRtfStPrzMask;
}  // namespace valmor

namespace valmor::accounting {

class PrintProgressStatement : public TMaskDialog {
  Q_OBJECT
 public:
  struct Context {
    explicit Context(TStatementPrintProject statement) : project(std::move(statement)) {}
    TStatementPrintProject project;     // the open project's stores and folders
    ProfileFile* options = nullptr;     // holds the option set "SalSet"
    std::filesystem::path workingFile;  // the working document
    TWordPrtMask::Context print;        // the word processor window
    // Takes the written document and the suggested name; defaults to the
    // word processor window. Tests give their own.
    std::function<void(const std::filesystem::path&, const std::string&)> handOver;
    // Measures the document's fonts; defaults to the real fonts.
    const FontMetrics* metrics = nullptr;
  };

  explicit PrintProgressStatement(Context context, QWidget* parent = nullptr);
  ~PrintProgressStatement() override;

  // The choices as the window shows them.
  TStatementPrintOptions Options() const;
  StatementOptions ComputeOptions() const;
  // Statement `statement` chosen: the document date is its last measurement date.
  void SelectStatement(int statement);
  // Reads the stored options and the page layout (done on every show).
  void LoadSettings();

  // The menu.
  bool SaveSettings();  // "Einstellungen speichern"
  void LayoutClick();   // "Seiten &Layout"
  bool Print();         // "&Drucken"
  void Quit();          // "&Beenden"

  void reject() override;  // Esc is "&Beenden"

  QTabBar* StatementTabs() const { return statements_; }
  TEntryField* AnnexField() const { return annex_; }
  QDateEdit* DateField() const { return date_; }
  QLineEdit* FilterField() const { return filter_; }
  QLineEdit* CurrentField() const { return current_; }
  QCheckBox* SummingBox() const { return summing_; }
  QCheckBox* NewPriceCodesBox() const { return newPriceCodes_; }
  QCheckBox* FinalBox() const { return final_; }
  TRadioGroup* LanguageGroup() const { return language_; }
  TRadioGroup* CurrencyGroup() const { return currency_; }
  TRadioGroup* FormatGroup() const { return format_; }
  const TFooterBoxes& Footer() const { return footer_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void RefreshTabs();
  void FormatChosen();
  void ShowPosition(const std::string& code);

  Context context_;
  QtInteraction interaction_;
  QTabBar* statements_;
  TEntryField* annex_;
  QDateEdit* date_;
  QLineEdit* filter_;
  QLineEdit* current_;
  QCheckBox* summing_;
  QCheckBox* newPriceCodes_;
  QCheckBox* final_;
  TRadioGroup* language_;
  TRadioGroup* currency_;
  TRadioGroup* format_;
  TFooterBoxes footer_;
  TRtfStPrzMask* layoutMask_;
  std::unique_ptr<TWordPrtMask> printMask_;
  TPrintProgress progress_;  // the entry being written, shown while printing
  bool selecting_ = false;
  bool printing_ = false;
};

// Shows the dialog modally on the open project, whose "beschr.ini" is `beschrIni`.
void PrintProgressStatements(QWidget* parent, PrintProgressStatement::Context context,
                             const std::filesystem::path& beschrIni);

}  // namespace valmor::accounting
