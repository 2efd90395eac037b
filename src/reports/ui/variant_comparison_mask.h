#pragma once
// TStVarMask ("Vergleichende Kostenberechnung#Stima comparativa"): the
// options of the comparison of two variants of the open project, the first
// on the tabs "1. Variante", the second on "2. Variante";
// "Einstellungen speichern" into the per-user option set "VarSet", the page
// layout "RtfKst" (the cost estimate's), and "&Drucken", which writes the
// document to the working document file and hands it to the word processor
// window. The options are read again each time the window is shown, and so
// are the project's variants and the title-page language. The window
// closes only through "&Beenden".
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <memory>

#include "platform/widgets/mask_dialog.h"
#include "platform/widgets/qt_interaction.h"
#include "platform/widgets/radio_group.h"
#include "reports/ui/cost_estimate_mask.h"
#include "reports/variant_comparison_options.h"

namespace valmor {

class TEntryField;
class TRtfStPrzMask;

class TStVarMask : public TMaskDialog {
  Q_OBJECT
 public:
  // The same context as the cost estimate's window ("options" holds the
  // option set "VarSet").
  using Context = TStKstMask::Context;

  explicit TStVarMask(Context context, QWidget* parent = nullptr);
  ~TStVarMask() override;

  // The options as the window shows them, and back.
  TVariantComparisonOptions Options() const;
  void ShowOptions(const TVariantComparisonOptions& options);
  // Reads the stored options and the page layout (done on every show;
  // " Summe pro " starts from "Kategorie").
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
  QTabBar* FirstTabs() const { return first_; }
  QTabBar* SecondTabs() const { return second_; }
  QCheckBox* Box(const char* name) const;
  TRadioGroup* CurrencyGroup() const { return currency_; }
  TRadioGroup* SumLevelGroup() const { return sumLevel_; }
  TRadioGroup* LanguageGroup() const { return language_; }
  TRadioGroup* HeadingsGroup() const { return headings_; }
  QSpinBox* FirstNumberField() const { return firstNumber_; }
  QLineEdit* CurrentPositionField() const { return current_; }
  TRtfStPrzMask* LayoutMask() const { return layoutMask_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QTabBar* AddTabs(const char* name);

  Context context_;
  QtInteraction interaction_;
  TEntryField* from_;
  TEntryField* to_;
  TEntryField* annex_;
  TEntryField* labels_;
  QTabBar* first_;
  QTabBar* second_;
  TRadioGroup* language_;
  TRadioGroup* currency_;
  TRadioGroup* sumLevel_;
  TRadioGroup* headings_;
  QSpinBox* firstNumber_;
  QLineEdit* current_;
  std::vector<QCheckBox*> boxes_;
  TRtfStPrzMask* layoutMask_;
  std::unique_ptr<TWordPrtMask> printMask_;
  bool languageSet_ = false;
};

}  // namespace valmor
