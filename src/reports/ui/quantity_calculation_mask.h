#pragma once
// TStMssMask ("Massenberechnung#Computo metrico"): the options of the
// quantity calculation of the open project, "Einstellungen speichern" into
// the per-user option set "MassenSet", the page layout "RtfMss", and
// "&Drucken", which writes the document to the working document file and
// hands it to the word processor window. The options are read again each
// time the window is shown, and so are the project's variants and the
// title-page language; the bilingual layout starts as "Ohne Tabelle". The
// window closes only through "&Beenden".
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <memory>

#include "platform/widgets/mask_dialog.h"
#include "platform/widgets/qt_interaction.h"
#include "platform/widgets/radio_group.h"
#include "reports/quantity_calculation_options.h"
#include "reports/ui/cost_estimate_mask.h"
#include "reports/ui/footer_boxes.h"

namespace valmor {

class TEntryField;
class TRtfStPrzMask;

class TStMssMask : public TMaskDialog {
  Q_OBJECT
 public:
  // What the window needs of the open project: as the cost estimate's.
  using Context = TStKstMask::Context;

  explicit TStMssMask(Context context, QWidget* parent = nullptr);
  ~TStMssMask() override;

  // The options as the window shows them, and back.
  TQuantityOptions Options() const;
  void ShowOptions(const TQuantityOptions& options);
  // Reads the stored options and the page layout (done on every show).
  void LoadOptions();
  // Takes the project's current variants and title-page language.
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
  TRadioGroup* LayoutGroup() const { return layout_; }
  TRadioGroup* LanguageGroup() const { return language_; }
  TRadioGroup* HeadingsGroup() const { return headings_; }
  QSpinBox* FirstNumberField() const { return firstNumber_; }
  QPushButton* SearchFromButton() const { return searchFrom_; }
  TRtfStPrzMask* LayoutMask() const { return layoutMask_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BilingualChanged();
  void LayoutChanged();
  void AllLabelsChanged();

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
  TRadioGroup* layout_;
  TRadioGroup* headings_;
  QSpinBox* firstNumber_;
  QLineEdit* current_;
  std::vector<QCheckBox*> boxes_;
  TFooterBoxes footer_;
  TRtfStPrzMask* layoutMask_;
  std::unique_ptr<TWordPrtMask> printMask_;
  bool languageSet_ = false;
};

}  // namespace valmor
