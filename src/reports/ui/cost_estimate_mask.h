#pragma once
// TStKstMask ("Kostenberechnung#Stima dei lavori"): the options of the cost
// estimate of the open project, "Einstellungen speichern" into the per-user
// option set "KostenSet", the page layout "RtfKst", and "&Drucken", which
// writes the document to the working document file and hands it to the
// word processor window. The options are read again each time the window
// is shown, and so are the project's variants and the title-page language.
// The window closes only through "&Beenden".
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <filesystem>
#include <functional>
#include <memory>

#include "estimate/list_source.h"
#include "estimate/position_search.h"
#include "platform/widgets/mask_dialog.h"
#include "platform/widgets/qt_interaction.h"
#include "platform/widgets/radio_group.h"
#include "reports/cost_estimate_options.h"
#include "reports/ui/word_print_mask.h"

namespace valmor {

class TEntryField;
class TRtfStPrzMask;

class TStKstMask : public TMaskDialog {
  Q_OBJECT
 public:
  // Picks a position with the position search; see TSucheMask.
  using PositionPicker =
      std::function<estimate::TPickedPosition(const estimate::TSearchRequest&)>;

  struct Context {
    estimate::TListSource* source = nullptr;  // the open project's stores
    std::string projectFolder;
    std::filesystem::path programSettings;  // "valmor.ini": the default page layout
    ProfileFile* options = nullptr;         // holds the option set "KostenSet"
    std::filesystem::path workingFile;      // the working document
    bool projectEuro = true;
    int highestVariant = 0;
    TitleLanguage titleLanguage = TitleLanguage::Bilingual;
    TWordPrtMask::Context print;  // the word processor window
    // Takes the written document and the suggested name; defaults to the
    // word processor window. Tests give their own.
    std::function<void(const std::filesystem::path&, const std::string&)> handOver;
    // Brings what changes while the project is open (its variants, the
    // title-page language, the currency of its amounts) up to date; called
    // each time the window opens.
    std::function<void(Context&)> refresh;
    // The position search behind the "Suchen" buttons of the code range;
    // without one they stay disabled.
    PositionPicker pickPosition;
  };

  explicit TStKstMask(Context context, QWidget* parent = nullptr);
  ~TStKstMask() override;

  // The options as the window shows them, and back.
  TCostEstimateOptions Options() const;
  void ShowOptions(const TCostEstimateOptions& options);
  // Reads the stored options and the page layout (done on every show).
  void LoadOptions();
  // Takes the project's current variants and title-page language (done on
  // every show, before the options are read).
  void RefreshProject();

  // The buttons.
  bool SaveSettings();  // "Einstellungen speichern"
  void LayoutClick();   // "Seiten &Layout"
  bool Print();         // "&Drucken"
  void Quit();          // "&Beenden"

  void reject() override;  // only "&Beenden" closes

  TEntryField* FromField() const { return from_; }
  TEntryField* ToField() const { return to_; }
  TEntryField* LabelField() const { return labels_; }
  QTabBar* VariantTabs() const { return variants_; }
  QCheckBox* Box(const char* name) const;
  TRadioGroup* CurrencyGroup() const { return currency_; }
  TRadioGroup* LayoutGroup() const { return layout_; }
  TRadioGroup* LanguageGroup() const { return language_; }
  QSpinBox* FirstNumberField() const { return firstNumber_; }
  QPushButton* SearchFromButton() const { return searchFrom_; }
  QLineEdit* CurrentPositionField() const { return current_; }
  TRtfStPrzMask* LayoutMask() const { return layoutMask_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QCheckBox* AddBox(const char* name, const char* hint);
  void BilingualChanged();
  void LayoutChanged();

  Context context_;
  QtInteraction interaction_;
  TEntryField* from_;
  TEntryField* to_;
  TEntryField* annex_;
  TEntryField* labels_;
  QPushButton* searchFrom_;
  QPushButton* searchTo_;
  QTabBar* variants_;
  TRadioGroup* language_;
  TRadioGroup* currency_;
  TRadioGroup* sumLevel_;
  TRadioGroup* layout_;
  TRadioGroup* headings_;
  QSpinBox* firstNumber_;
  QLineEdit* current_;
  std::vector<QCheckBox*> boxes_;
  TRtfStPrzMask* layoutMask_;
  std::unique_ptr<TWordPrtMask> printMask_;
  bool languageSet_ = false;
};

}  // namespace valmor
