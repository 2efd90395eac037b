#pragma once
// "Importieren aus einer Variante": a tab per variant of the project, the
// range of codes, the label filter, the date of the new entries and the
// four choices of the import; "&Importieren" makes the entries through the
// book's logic, "Unterbrechen" stops a running import.
#include <QDialog>
#include <functional>

#include "accounting/book_context.h"
#include "estimate/position_search.h"
#include "platform/widgets/mask_dialog.h"
#include "platform/widgets/qt_interaction.h"

class QCheckBox;
class QDateEdit;
class QPushButton;
class QTabBar;

namespace valmor {
class TEntryField;
}

namespace valmor::accounting {

class TVariantImportMask : public TMaskDialog {
  Q_OBJECT

 public:
  TVariantImportMask(BookContext& context, QWidget* parent = nullptr);

  // Gives "Suchen" beside the range fields the position search: it opens on
  // the chosen variant, fixed, at the code of "Bis Position", and the chosen
  // code goes into the field. Without one the buttons stay disabled.
  using PositionPicker =
      std::function<estimate::TPickedPosition(const estimate::TSearchRequest&)>;
  void SetPositionSearch(PositionPicker pick);

  // Runs the dialog; the number of entries made while it was open.
  int ImportEntries();

  // "&Importieren": the entries of the chosen variant's range; the number
  // made (0 also when the import was refused).
  int Import();
  // "Unterbrechen": the running import stops before its next position.
  void Interrupt() { interrupt_ = true; }
  // Esc during an import interrupts it; otherwise closes.
  void reject() override;

  QTabBar* Tabs() const { return tabs_; }
  TEntryField* FromField() const { return from_; }
  TEntryField* ToField() const { return to_; }
  TEntryField* LabelsField() const { return labels_; }
  QDateEdit* DateField() const { return date_; }
  QCheckBox* ConfirmBox() const { return confirm_; }
  QCheckBox* NoQuantitiesBox() const { return noQuantities_; }
  QCheckBox* KeepLabelsBox() const { return keepLabels_; }
  QCheckBox* IgnoreZeroBox() const { return ignoreZero_; }
  QPushButton* FromSearch() const { return fromSearch_; }
  QPushButton* ToSearch() const { return toSearch_; }
  QPushButton* InterruptButton() const { return interruptButton_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FillTabs();

  QtInteraction interaction_;
  BookContext context_;
  QTabBar* tabs_ = nullptr;
  TEntryField* from_ = nullptr;
  TEntryField* to_ = nullptr;
  TEntryField* labels_ = nullptr;
  QDateEdit* date_ = nullptr;
  QCheckBox* confirm_ = nullptr;
  QCheckBox* noQuantities_ = nullptr;
  QCheckBox* keepLabels_ = nullptr;
  QCheckBox* ignoreZero_ = nullptr;
  QPushButton* fromSearch_ = nullptr;
  QPushButton* toSearch_ = nullptr;
  QPushButton* importButton_ = nullptr;
  QPushButton* interruptButton_ = nullptr;
  PositionPicker pickPosition_;
  bool interrupt_ = false;
  bool running_ = false;
  int made_ = 0;
};

}  // namespace valmor::accounting
