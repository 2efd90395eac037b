#pragma once
// TNeuePreiseMask ("Neue Preise#Nuovi prezzi"): the minute of new prices.
// Date, number and cost increase of the protocol, the range of new prices
// ("Von NP" / "bis NP", bounded by the first and last number of the list)
// and one tab per supplementary contract (the tab chosen is the current
// contract). "&Drucken" fills "neupreis.rtf" into the working document and
// hands it to the word processor; a range whose end lies before its start
// is refused in the status bar with a beep.
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QTabBar>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/widgets/mask_dialog.h"
#include "platform/widgets/qt_interaction.h"
#include "reports/new_prices_minute.h"
#include "reports/ui/word_print_mask.h"

namespace valmor {

class TNeuePreiseMask : public TMaskDialog {
  Q_OBJECT
 public:
  struct Context {
    // The open project's data for filling (the description, events, ...).
    std::function<TemplateData()> loadData;
    // The rows of the project's new prices in list order.
    std::function<std::vector<NewPriceRow>()> rows;
    int contracts = 1;                  // supplementary contracts of the project
    std::string programFilesFolder;     // where "neupreis.rtf" is looked for
    std::string programFolder;          // beside it the shipped templates
    std::filesystem::path workingFile;  // the working document
    TWordPrtMask::Context print;
    // Confirms or changes the template (folder and file preset); "" cancels.
    std::function<QString(const QString& preset)> chooseTemplate;
    std::function<void(const std::filesystem::path&, const std::string&)> handOver;
  };

  explicit TNeuePreiseMask(Context context, QWidget* parent = nullptr);
  ~TNeuePreiseMask() override;

  NewPricesMinuteChoice Choice() const;
  bool Print();  // "&Drucken": true when the document was handed over
  void reject() override;

  QDateEdit* DateBox() const { return date_; }
  QSpinBox* NumberBox() const { return number_; }
  QDoubleSpinBox* IncreaseBox() const { return increase_; }
  QSpinBox* FromBox() const { return from_; }
  QSpinBox* ToBox() const { return to_; }
  QTabBar* ContractTabs() const { return contracts_; }
  Interaction& Ui() { return interaction_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Reset();

  Context context_;
  QtInteraction interaction_;
  std::vector<NewPriceRow> rows_;
  QDateEdit* date_;
  QSpinBox* number_;
  QDoubleSpinBox* increase_;
  QSpinBox* from_;
  QSpinBox* to_;
  QTabBar* contracts_;
  std::unique_ptr<TWordPrtMask> printMask_;
};

// The file dialog that confirms a template: starts in the preset's folder
// with its name filled in, Rich Text files listed; "" when cancelled.
QString ChooseTemplateFile(QWidget* parent, const QString& preset);

}  // namespace valmor
