#pragma once
// TStSomMask ("Buchhaltunsregister: Zusammenfassung#Sommario del registro di
// contabilità"): the options of the register summary of the open project:
// the statement (one tab per measurement book, the last chosen at first;
// choosing one dates the document as its book's last entry), annex number,
// document date, whether the daywork and rental entries are included,
// whether each entry's date is printed, the new-price code box, language
// (Italian when the title page is Italian only), currency and the footer
// boxes. "Einstellungen speichern" keeps the three boxes in the per-user
// option set "SommSet", "Seiten &Layout" edits the page layout "RtfSum",
// and "&Drucken" writes the document to the working document (the field
// "Laufende Nr." shows the position being written) and hands it to the word
// processor.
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
#include "reports/summary_printout.h"
#include "reports/ui/footer_boxes.h"
#include "reports/ui/word_print_mask.h"

namespace valmor {
class TEntryField;
class TRtfStPrzMask;
}  // namespace valmor

namespace valmor::accounting {

class TStSomMask : public TMaskDialog {
  Q_OBJECT
 public:
  struct Context {
    explicit Context(TStatementPrintProject open) : project(std::move(open)) {}
    TStatementPrintProject project;     // the open project's stores and folders
    ProfileFile* options = nullptr;     // holds the option set "SommSet"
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

  explicit TStSomMask(Context context, QWidget* parent = nullptr);
  ~TStSomMask() override;

  // The choices as the window shows them.
  TSummaryPrintOptions Options() const;
  // Statement `statement` chosen: the document date is its book's last entry.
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
  TEntryField* AnnexField() const { return annex_; }
  QDateEdit* DateField() const { return date_; }
  QLineEdit* CurrentField() const { return current_; }
  QCheckBox* NewPriceCodesBox() const { return newPriceCodes_; }
  QCheckBox* ListsBox() const { return lists_; }
  QCheckBox* DatesBox() const { return dates_; }
  TRadioGroup* LanguageGroup() const { return language_; }
  TRadioGroup* CurrencyGroup() const { return currency_; }
  const TFooterBoxes& Footer() const { return footer_; }
  TRtfStPrzMask* LayoutMask() const { return layoutMask_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void RefreshTabs();

  Context context_;
  QtInteraction interaction_;
  QTabBar* statements_;
  TEntryField* annex_;
  QDateEdit* date_;
  QLineEdit* current_;
  QCheckBox* newPriceCodes_;
  QCheckBox* lists_;
  QCheckBox* dates_;
  TRadioGroup* language_;
  TRadioGroup* currency_;
  TFooterBoxes footer_;
  TRtfStPrzMask* layoutMask_;
  std::unique_ptr<TWordPrtMask> printMask_;
  TPrintProgress progress_;  // the position being written, shown while printing
  bool tabsMade_ = false;
  bool selecting_ = false;
  bool printing_ = false;
};

// Shows the dialog modally on the open project, whose "beschr.ini" is `beschrIni`.
void PrintRegisterSummary(QWidget* parent, TStSomMask::Context context,
                          const std::filesystem::path& beschrIni);

// Shows a dialog kept while its project is open, with the options it holds.
void PrintRegisterSummary(TStSomMask& mask);

}  // namespace valmor::accounting
