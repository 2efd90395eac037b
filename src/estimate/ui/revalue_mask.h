#pragma once
// The bulk revaluation windows: new unit prices of a variant ("Preiserevision"),
// new prices of the special positions archive, and new quantities typed per
// position ("Mengen direkt eingeben"). Each shows its tree with an editable
// "new" column; computing and re-reading change only that column, and
// nothing is written until "Speichern".
#include <QDialog>
#include <string>

#include "estimate/list_source.h"
#include "estimate/ui/list_printing.h"
#include "platform/widgets/qt_interaction.h"

class QMenuBar;

namespace valmor {
struct TEditOutcome;
class TEntryField;
class TTreeList;
class TTreeNode;
}  // namespace valmor

namespace valmor::estimate {

enum class TRevalueKind {
  kVariantPrices,  // prices of a variant of the estimate
  kSpecialPrices,  // prices of the special positions archive
  kQuantities,     // quantities of a variant, typed directly
};

class TRevalueMask : public QDialog {
  Q_OBJECT

 public:
  TRevalueMask(TListSource& source, TRevalueKind kind, int variant, std::string projectCode,
               QWidget* parent = nullptr);

  void SetPrinting(TListPrinting printing) { printing_ = std::move(printing); }
  // Fills the tree (done before the window shows).
  bool Load();

  // The menu commands (tests call them directly).
  void ComputeAll();
  // False when a collapsed selected row stopped the computation.
  bool ComputeSelection();
  void ReadAll();
  void ReadSelection();
  // Writes the changed rows; false when nothing was written because the
  // user said no, or a write failed.
  bool Save();
  // True once something was written.
  bool Saved() const { return saved_; }

  TTreeList* List() const { return list_; }
  TEntryField* PercentField() const { return percent_; }
  TEntryField* ZerosField() const { return zeros_; }
  // Messages and questions go here (tests exchange it).
  void SetInteraction(Interaction& interaction) { ui_ = &interaction; }

 private:
  void BuildMenu(QMenuBar* menu);
  void Compute(const std::vector<TTreeNode*>& rows);
  void OnEdited(TTreeNode* node, int column, TEditOutcome* outcome);
  int NewColumn() const;
  bool PricesKind() const { return kind_ != TRevalueKind::kQuantities; }

  TListSource& source_;
  TRevalueKind kind_;
  int variant_;
  std::string projectCode_;
  TListPrinting printing_;
  QtInteraction interaction_;
  Interaction* ui_;
  TTreeList* list_ = nullptr;
  TEntryField* percent_ = nullptr;
  TEntryField* zeros_ = nullptr;
  bool saved_ = false;
};

}  // namespace valmor::estimate
