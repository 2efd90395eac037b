#pragma once
// TDokAusfMask ("Dokument ausfüllen#Compilare documento"): one tab per
// variant of the estimate ("Ursprünglich"/"Originale" for variant 0,
// "Variante n" for the others). "&Drucken" loads the chosen variant's data,
// lets the user pick a Rich Text template (the program's templates offered
// first), fills it into the working document and hands it to the word
// processor with the suggested name "doc.rtf".
#include <QTabBar>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/widgets/mask_dialog.h"
#include "platform/widgets/qt_interaction.h"
#include "reports/template_data.h"
#include "reports/ui/word_print_mask.h"

namespace valmor {

class TDokAusfMask : public TMaskDialog {
  Q_OBJECT
 public:
  struct Context {
    std::function<TemplateData(int variant)> loadData;
    std::function<int()> highestVariant;  // variants 0 ... highest exist
    std::string programFilesFolder;       // the user's templates
    std::string programFolder;            // beside it the shipped templates
    std::filesystem::path workingFile;
    TWordPrtMask::Context print;
    std::function<QString(const QString& preset)> chooseTemplate;
    std::function<void(const std::filesystem::path&, const std::string&)> handOver;
  };

  explicit TDokAusfMask(Context context, QWidget* parent = nullptr);
  ~TDokAusfMask() override;

  bool Print();  // "&Drucken": true when the document was handed over
  QTabBar* VariantTabs() const { return variants_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void RefreshTabs();

  Context context_;
  QtInteraction interaction_;
  QTabBar* variants_;
  std::unique_ptr<TWordPrtMask> printMask_;
};

}  // namespace valmor
