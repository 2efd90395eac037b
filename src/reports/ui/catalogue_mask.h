#pragma once
// TStTxtMask ("Texte#Testi"): the options of a catalogue list, printed from
// the text archive editor for a range of codes or for one entry. "Seiten
// &Layout" opens the page layout "RtfTxt"; "&Drucken" writes the document
// to the working document file and hands it to the word processor window;
// the window closes only through "&Beenden".
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/widgets/mask_dialog.h"
#include "platform/widgets/qt_interaction.h"
#include "platform/widgets/radio_group.h"
#include "reports/catalogue_report.h"
#include "reports/ui/footer_boxes.h"
#include "reports/ui/word_print_mask.h"

namespace valmor {

class TEntryField;
class TRtfStPrzMask;

class TStTxtMask : public TMaskDialog {
  Q_OBJECT
 public:
  struct Context {
    store::TTextDB* texts = nullptr;
    std::string projectFolder;              // "" while no project is open
    std::filesystem::path programSettings;  // "valmor.ini": the default page layout
    std::filesystem::path workingFile;      // the working document
    TitleLanguage titleLanguage = TitleLanguage::Bilingual;
    TWordPrtMask::Context print;  // the word processor window
    // Takes the written document and the suggested name; defaults to the
    // word processor window. Tests give their own.
    std::function<void(const std::filesystem::path&, const std::string&)> handOver;
  };
  // Picks a code of the archive starting from the given one ("" cancels).
  using CodePicker = std::function<std::string(const std::string& initial)>;

  explicit TStTxtMask(Context context, QWidget* parent = nullptr);
  ~TStTxtMask() override;

  // The project, folders and title-page language may change between runs.
  void SetContext(Context context);

  // Prepares the window for the archive open in `slot`: `code` empty for a
  // range, else the one entry (it fills both range fields). The document
  // language starts from the title-page language, the currency from the
  // archive's; the page layout is loaded. `pick` (may be empty) serves the
  // two "Suchen" buttons.
  void Prepare(store::TextKind slot, const std::string& archiveName, const std::string& code,
               CodePicker pick = {});
  // Prepare, then the window modally.
  void Open(store::TextKind slot, const std::string& archiveName, const std::string& code,
            CodePicker pick = {});

  TCatalogueOptions Options() const;

  // The buttons.
  void LayoutClick();  // "Seiten &Layout"
  bool Print();        // "&Drucken"
  void Quit();         // "&Beenden"
  void reject() override;  // only "&Beenden" closes

  TEntryField* FromField() const { return from_; }
  TEntryField* ToField() const { return to_; }
  TEntryField* AnnexField() const { return annex_; }
  TRadioGroup* LanguageGroup() const { return language_; }
  TRadioGroup* CurrencyGroup() const { return currency_; }
  QCheckBox* LongTextBox() const { return longText_; }
  QCheckBox* BilingualBox() const { return bilingual_; }
  QCheckBox* NoTitleBox() const { return noTitle_; }
  const TFooterBoxes& FooterBoxes() const { return footer_; }
  QPushButton* SearchFromButton() const { return searchFrom_; }
  QLineEdit* CurrentPositionField() const { return current_; }
  TRtfStPrzMask* LayoutMask() const { return layoutMask_; }

 private:
  void Search(TEntryField* field);

  Context context_;
  QtInteraction interaction_;
  store::TextKind slot_ = store::TextKind::kStandard;
  std::string archiveName_;
  CodePicker pick_;
  TEntryField* from_;
  TEntryField* to_;
  TEntryField* annex_;
  QPushButton* searchFrom_;
  QPushButton* searchTo_;
  TRadioGroup* language_;
  TRadioGroup* currency_;
  QCheckBox* longText_;
  QCheckBox* bilingual_;
  QCheckBox* noTitle_;
  TFooterBoxes footer_;
  QLineEdit* current_;
  TRtfStPrzMask* layoutMask_;
  std::unique_ptr<TWordPrtMask> printMask_;
};

}  // namespace valmor
