#pragma once
// "Verwendete Standardtexte als Projekttexte übernehmen": the six choices
// of which catalogue texts of the variant's positions go into the project
// texts, and the work panel of the run.
#include "estimate/project_text_takeover.h"
#include "platform/widgets/mask_dialog.h"
#include "platform/widgets/qt_interaction.h"

class QCheckBox;
class QPushButton;

namespace valmor::store {
class TMassenDB;
class TTextDB;
}  // namespace valmor::store

namespace valmor::estimate {

class TImportProgressPanel;

class TImpAsProjtMask : public TMaskDialog {
  Q_OBJECT

 public:
  TImpAsProjtMask(store::TMassenDB& massen, store::TTextDB& texts, QWidget* parent = nullptr);

  // Runs the window for the variant; true when at least one text was copied.
  bool TakeOverProjectTexts(int variant);
  void Prepare(int variant) { variant_ = variant; wrote_ = false; }
  ProjectTextTakeoverResult Import();
  void Save() override { Import(); }
  void reject() override;

  QCheckBox* SpecialBox() const { return special_; }
  QCheckBox* StandardBox() const { return standard_; }
  QCheckBox* BaseBox() const { return base_; }
  QCheckBox* MainPositionsBox() const { return mainPositions_; }
  QCheckBox* SubcategoriesBox() const { return subcategories_; }
  QCheckBox* CategoriesBox() const { return categories_; }

 private:
  store::TMassenDB& massen_;
  store::TTextDB& texts_;
  QtInteraction interaction_;
  int variant_ = 0;
  bool running_ = false;
  bool wrote_ = false;
  QCheckBox* special_ = nullptr;
  QCheckBox* standard_ = nullptr;
  QCheckBox* base_ = nullptr;
  QCheckBox* mainPositions_ = nullptr;
  QCheckBox* subcategories_ = nullptr;
  QCheckBox* categories_ = nullptr;
  TImportProgressPanel* progress_ = nullptr;
  QPushButton* import_ = nullptr;
};

}  // namespace valmor::estimate
