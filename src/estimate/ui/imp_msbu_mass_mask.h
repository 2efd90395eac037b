#pragma once
// "Importieren aus einem Maßbuch": a tab per measurement book, the range of
// entry numbers, the label and title lines, "Nur nach Bestätigung kopieren"
// and "Nr. der Messung einfügen"; the entries go into the variant being
// edited.
#include "accounting/entries_into_variant.h"
#include "platform/widgets/mask_dialog.h"
#include "platform/widgets/qt_interaction.h"

class QCheckBox;
class QPushButton;
class QTabBar;

namespace valmor {
class TEntryField;
}
namespace valmor::store {
class TMassenDB;
class TMsbuDB;
class TTextDB;
}  // namespace valmor::store

namespace valmor::estimate {

class TImportProgressPanel;

class TImpMsbuMassMask : public TMaskDialog {
  Q_OBJECT

 public:
  TImpMsbuMassMask(store::TMsbuDB& books, store::TMassenDB& massen, store::TTextDB& texts,
                   QWidget* parent = nullptr);

  // Runs the window for the variant; true when positions were written.
  bool ImportFromMeasurementBook(int variant);
  void Prepare(int variant);
  accounting::EntriesIntoVariantResult Import();
  void Save() override { Import(); }
  void reject() override;

  QTabBar* Tabs() const { return tabs_; }
  TEntryField* FromField() const { return from_; }
  TEntryField* ToField() const { return to_; }
  TEntryField* TargetLabelField() const { return targetLabel_; }
  TEntryField* TitleField() const { return title_; }
  QCheckBox* ConfirmBox() const { return confirm_; }
  QCheckBox* NumberBox() const { return number_; }
  TImportProgressPanel* Progress() const { return progress_; }

 private:
  void ChooseBook(int index);

  store::TMsbuDB& books_;
  store::TMassenDB& massen_;
  store::TTextDB& texts_;
  QtInteraction interaction_;
  int variant_ = 0;
  bool running_ = false;
  bool wrote_ = false;
  QTabBar* tabs_ = nullptr;
  TEntryField* from_ = nullptr;
  TEntryField* to_ = nullptr;
  TEntryField* targetLabel_ = nullptr;
  TEntryField* title_ = nullptr;
  QCheckBox* confirm_ = nullptr;
  QCheckBox* number_ = nullptr;
  TImportProgressPanel* progress_ = nullptr;
  QPushButton* import_ = nullptr;
};

}  // namespace valmor::estimate
