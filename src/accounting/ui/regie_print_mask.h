#pragma once
// TStRegieMask ("  Listen der Regiearbeiten#  Liste dei lavori in economia"
// or "  Listen der Lieferungen und Mieten#  Liste dei noli e delle
// provviste"): the options of the daywork or rental list printout of the
// open project: the statement (one tab per measurement book), the list (one
// tab per list of the statement and kind) with its period, annex number,
// document date, language, currency and footer. "Einstellungen speichern"
// keeps the new-price box in the per-user option set "RegieSet", "Seiten
// &Layout" edits the page layout "RtfRegie", and "&Drucken" writes the
// document to the working document and hands it to the word processor
// window. Choosing a list dates the document at the end of its period.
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
#include "reports/regie_print_setup.h"
#include "reports/ui/footer_boxes.h"
#include "reports/ui/word_print_mask.h"

namespace valmor {
class TEntryField;
class TRtfStPrzMask;
}  // namespace valmor

namespace valmor::accounting {

class TStRegieMask : public TMaskDialog {
  Q_OBJECT
 public:
  struct Context {
    explicit Context(TRegiePrintProject lists) : project(std::move(lists)) {}
    TRegiePrintProject project;         // the open project's lists, books, texts and folders
    ProfileFile* options = nullptr;     // holds the option set "RegieSet"
    std::filesystem::path workingFile;  // the working document
    TWordPrtMask::Context print;        // the word processor window
    // Takes the written document and the suggested name; defaults to the
    // word processor window. Tests give their own.
    std::function<void(const std::filesystem::path&, const std::string&)> handOver;
    // Measures the document's fonts; defaults to the real fonts.
    const FontMetrics* metrics = nullptr;
  };

  // `kind`: 0 daywork, 1 rentals.
  TStRegieMask(Context context, int kind, QWidget* parent = nullptr);
  ~TStRegieMask() override;

  int Kind() const { return kind_; }
  // The options as the window shows them (statement and list are the
  // chosen tabs; list 0 when the statement has none of the kind).
  TRegiePrintOptions Options() const;
  // Statement `statement` chosen: its lists as tabs, the first chosen.
  void SelectStatement(int statement);
  // List `list` of the chosen statement: its period and the document date.
  void SelectList(int list);
  // Chooses the tabs of a statement and a list (0: leave as they are).
  void Preselect(int statement, int list);
  // Reads the stored option box and the page layout (done on every show).
  void LoadSettings();

  // The menu.
  bool SaveSettings();  // "Einstellungen speichern"
  void LayoutClick();   // "Seiten &Layout"
  bool Print();         // "&Drucken"
  void Quit();          // "&Beenden"

  void reject() override;  // Esc is "&Beenden"

  QTabBar* StatementTabs() const { return statements_; }
  QTabBar* ListTabs() const { return lists_; }
  QLineEdit* FromField() const { return from_; }
  QLineEdit* ToField() const { return to_; }
  TEntryField* AnnexField() const { return annex_; }
  QDateEdit* DateField() const { return date_; }
  QLineEdit* CurrentEntryField() const { return current_; }
  QCheckBox* NewPriceCodesBox() const { return newPriceCodes_; }
  TRadioGroup* LanguageGroup() const { return language_; }
  TRadioGroup* CurrencyGroup() const { return currency_; }
  const TFooterBoxes& Footer() const { return footer_; }
  TRtfStPrzMask* LayoutMask() const { return layoutMask_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void RefreshTabs();
  void ShowEntry(const std::string& key);

  Context context_;
  int kind_;
  QtInteraction interaction_;
  QTabBar* statements_;
  QTabBar* lists_;
  QLineEdit* from_;
  QLineEdit* to_;
  TEntryField* annex_;
  QDateEdit* date_;
  QLineEdit* current_;
  QCheckBox* newPriceCodes_;
  TRadioGroup* language_;
  TRadioGroup* currency_;
  TFooterBoxes footer_;
  TRtfStPrzMask* layoutMask_;
  std::unique_ptr<TWordPrtMask> printMask_;
  TPrintProgress progress_;  // the entry being written, shown while printing
  int preselectStatement_ = 0, preselectList_ = 0;
  bool selecting_ = false;
  bool printing_ = false;
};

// Shows the dialog of `kind` modally on the open project, whose
// "beschr.ini" is `beschrIni`; a statement and a list given choose their
// tabs (the list editor opens it on its own list).
void PrintDayworkList(QWidget* parent, TStRegieMask::Context context,
                      const std::filesystem::path& beschrIni, int kind, int statement = 0,
                      int list = 0);

}  // namespace valmor::accounting
