#pragma once
// TStMsbuMask ("Maßbuch#Libretto delle misure"): the options of the
// measurement-book printout of the open project: the book (one tab per
// book), the range of entries with the entry picker, annex number, document
// date, label filter, language and footer. "Einstellungen speichern" keeps
// the two option boxes in the per-user option set "MsbuSet", "Seiten
// &Layout" edits the page layout "RtfMsbu", and "&Drucken" writes the
// document to the working document and hands it to the word processor
// window. Choosing a book presets the range and the date from it.
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "accounting/ui/pick_measurement.h"
#include "platform/widgets/mask_dialog.h"
#include "platform/widgets/print_progress.h"
#include "platform/widgets/qt_interaction.h"
#include "platform/widgets/radio_group.h"
#include "reports/book_print_setup.h"
#include "reports/ui/footer_boxes.h"
#include "reports/ui/word_print_mask.h"

namespace valmor {
class TEntryField;
class TRtfStPrzMask;
}  // namespace valmor

namespace valmor::accounting {

class TStMsbuMask : public TMaskDialog {
  Q_OBJECT
 public:
  struct Context {
    Context(TBookPrintProject book, std::string code)
        : project(std::move(book)), projectCode(std::move(code)) {}
    TBookPrintProject project;          // the open project's books, texts and folders
    std::string projectCode;            // the entry picker's title
    ProfileFile* options = nullptr;     // holds the option set "MsbuSet"
    std::filesystem::path workingFile;  // the working document
    TWordPrtMask::Context print;        // the word processor window
    // Takes the written document and the suggested name; defaults to the
    // word processor window. Tests give their own.
    std::function<void(const std::filesystem::path&, const std::string&)> handOver;
    // Picks an entry of a book for "Suchen"; defaults to the entry picker.
    std::function<std::optional<PickedMeasurement>(int book)> pick;
    // Measures the document's fonts; defaults to the real fonts.
    const FontMetrics* metrics = nullptr;
    // Brings the title-page language up to date; called on every opening.
    std::function<void(Context&)> refresh;
  };

  explicit TStMsbuMask(Context context, QWidget* parent = nullptr);
  ~TStMsbuMask() override;

  // The options as the window shows them (the book is the chosen tab).
  TBookPrintOptions Options() const;
  // Book `book` chosen: from 1 to its last entry, dated as that entry.
  void SelectBook(int book);
  // Reads the stored option boxes and the page layout (done on every show).
  void LoadSettings();

  // The menu.
  bool SaveSettings();  // "Einstellungen speichern"
  void LayoutClick();   // "Seiten &Layout"
  bool Print();         // "&Drucken"
  void Quit();          // "&Beenden"
  // "Suchen" beside "Von" and "bis".
  void SearchFrom();
  void SearchTo();

  void reject() override;  // Esc is "&Beenden"

  QTabBar* BookTabs() const { return books_; }
  TEntryField* FromField() const { return from_; }
  TEntryField* ToField() const { return to_; }
  TEntryField* AnnexField() const { return annex_; }
  TEntryField* LabelField() const { return labels_; }
  QDateEdit* DateField() const { return date_; }
  QLineEdit* CurrentEntryField() const { return current_; }
  QCheckBox* NewPriceCodesBox() const { return newPriceCodes_; }
  QCheckBox* ContinuousBox() const { return continuous_; }
  TRadioGroup* LanguageGroup() const { return language_; }
  const TFooterBoxes& Footer() const { return footer_; }
  TRtfStPrzMask* LayoutMask() const { return layoutMask_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void RefreshProject();
  void Search(TEntryField* field);
  void ShowEntry(int number);

  Context context_;
  QtInteraction interaction_;
  QTabBar* books_;
  TEntryField* from_;
  TEntryField* to_;
  TEntryField* annex_;
  TEntryField* labels_;
  QDateEdit* date_;
  QLineEdit* current_;
  QCheckBox* newPriceCodes_;
  QCheckBox* continuous_;
  TRadioGroup* language_;
  TFooterBoxes footer_;
  TRtfStPrzMask* layoutMask_;
  std::unique_ptr<TPickMsbuMask> picker_;
  std::unique_ptr<TWordPrtMask> printMask_;
  TPrintProgress progress_;  // the entry being written, shown while printing
  bool selecting_ = false;
  bool printing_ = false;
};

// Shows the dialog modally on the open project (the print menu's
// "Maßbuch").
void PrintMeasurementBook(TStMsbuMask& mask);

}  // namespace valmor::accounting
