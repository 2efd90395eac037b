#pragma once
// TStPrzMask: the options of the price list ("Preisliste"), the list of
// planned positions ("Verzeichnis der vorgesehenen Positionen") or the bill
// of quantities ("Leistungsverzeichnis") of the open project, by the mode
// fixed when the window is made. "Einstellungen speichern" writes the
// mode's option set ("PreisSet", "VerzSet", "LeistSet"), "Seiten Layout"
// edits the mode's page layout ("RtfPrz", "RtfVerz", "RtfLeist"), and
// "&Drucken" writes the document to the working document file and hands it
// to the word processor window. On every show the boxes of the mode are
// cleared (those of other modes hidden) and the stored options read again.
// The window closes only through "&Beenden".
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <memory>

#include "platform/widgets/mask_dialog.h"
#include "platform/widgets/qt_interaction.h"
#include "platform/widgets/radio_group.h"
#include "reports/price_list_options.h"
#include "reports/ui/cost_estimate_mask.h"

namespace valmor {

class TEntryField;
class TRtfStPrzMask;

class TStPrzMask : public TMaskDialog {
  Q_OBJECT
 public:
  // The cost estimate's context: the project's stores and files, the option
  // file, the working document, the word processor window.
  using Context = TStKstMask::Context;

  TStPrzMask(PriceListMode mode, Context context, QWidget* parent = nullptr);
  ~TStPrzMask() override;

  PriceListMode Mode() const { return mode_; }

  // The options as the window shows them, and back.
  TPriceListOptions Options() const;
  void ShowOptions(const TPriceListOptions& options);
  // Clears the mode's boxes, reads the stored options, the chapters of the
  // catalogue and the page layout (done on every show).
  void LoadOptions();
  void RefreshProject();

  bool SaveSettings();  // "Einstellungen speichern"
  void LayoutClick();   // "Seiten &Layout"
  bool Print();         // "&Drucken"
  void Quit();          // "&Beenden"

  void reject() override;  // only "&Beenden" closes

  QCheckBox* Box(const char* name) const;
  TEntryField* FromField() const { return from_; }
  TEntryField* ToField() const { return to_; }
  TEntryField* LabelField() const { return labels_; }
  QTabBar* VariantTabs() const { return variants_; }
  TRadioGroup* CurrencyGroup() const { return currency_; }
  TRadioGroup* LayoutGroup() const { return layout_; }
  TRadioGroup* LanguageGroup() const { return language_; }
  TRadioGroup* ChapterGroup() const { return chapter_; }
  QSpinBox* FirstNumberField() const { return firstNumber_; }
  TRtfStPrzMask* LayoutMask() const { return layoutMask_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QCheckBox* AddBox(const char* name, const char* hint);
  void BilingualChanged();
  void LayoutChanged();
  void QuantityChanged();
  // The chapters "00" and "50" the standard catalogue holds: the choice is
  // free only when it holds both.
  void ShowChapters();

  PriceListMode mode_;
  Context context_;
  QtInteraction interaction_;
  TEntryField* from_;
  TEntryField* to_;
  TEntryField* annex_;
  TEntryField* labels_;
  QTabBar* variants_;
  TRadioGroup* language_;
  TRadioGroup* currency_;
  TRadioGroup* layout_;
  TRadioGroup* headings_;
  TRadioGroup* chapter_;
  QSpinBox* firstNumber_;
  QLineEdit* current_;
  std::vector<QCheckBox*> boxes_;
  TRtfStPrzMask* layoutMask_;
  std::unique_ptr<TWordPrtMask> printMask_;
  bool languageSet_ = false;
};

}  // namespace valmor
