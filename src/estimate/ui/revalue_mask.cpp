/*
 * Runs one of three revaluation dialogs over a tree list: new prices for a variant, special
 * prices, or direct quantities, chosen by the kind. Load fills the list from the list source.
 * Editing is allowed only in the new-value column of position rows, and OnEdited normalises each
 * typed value. For the price kinds, Compute applies the surcharge percent and the count of zeros
 * to the rows, and variant prices can also be reread from the catalogues. Save writes through the
 * kind's save function, records whether anything was written, and reloads the list on success.
 */
#include "estimate/ui/revalue_mask.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>

#include "estimate/position_list.h"
#include "estimate/revaluation.h"
#include "estimate/ui/work_mask_parts.h"
#include "foundation/bilingual.h"
#include "foundation/formatting.h"
#include "platform/rows/tree_sums.h"
#include "platform/widgets/entry_field.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/hinted_controls.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/translate_form.h"
#include "platform/widgets/tree_list.h"

namespace valmor::estimate {
namespace {

QAction* MenuEntry(QMenuBar* bar, const char* name, const char* hint) {
  // The action text is set at once from the hint's part for the current language, and SetHint
  // attaches the full bilingual hint.
  QAction* action = bar->addAction(HintPart(QString::fromUtf8(hint), CurrentUiLanguage()));
  action->setObjectName(name);
  SetHint(action, hint);
  return action;
}

QMenu* SubMenu(QMenuBar* bar, const char* name, const char* hint) {
  QMenu* menu = bar->addMenu(HintPart(QString::fromUtf8(hint), CurrentUiLanguage()));
  menu->setObjectName(name);
  SetHint(menu->menuAction(), hint);
  return menu;
}

std::string ShownSum(double sum) {
  // Both FormatAmount flags follow the euro display setting.
  const bool euro = Display().showEuro;
  return FormatAmount(euro, euro, sum);
}

QString VariantName(int variant) {
  // Variant 0 is shown as the original; any other is shown as "Variante" with its number, so 2
  // gives "Variante 2".
  return variant == 0 ? UiPair("Ursprünglich", "Originale")
                      : UiPair("Variante %1", "Variante %1").arg(variant);
}

}  // namespace

TRevalueMask::TRevalueMask(TListSource& source, TRevalueKind kind, int variant,
                           std::string projectCode, QWidget* parent)
    : QDialog(parent),
      source_(source),
      kind_(kind),
      variant_(variant),
      projectCode_(std::move(projectCode)),
      interaction_(this),
      ui_(&interaction_) {
  setObjectName(kind == TRevalueKind::kQuantities ? "MengenMask" : "RevisionMask");
  SetHint(this, kind == TRevalueKind::kQuantities
                    ? "Mengen direkt eingeben#Specificare quantità direttamente"
                    : "Preiserevision#Revisione prezzi");
  resize(1100, 650);
  auto* layout = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  layout->setMenuBar(menu);
  BuildMenu(menu);

  // The percent and zero-count fields are only made for the price kinds, and only the price
  // computation, reached from price-only menu entries, reads them.
  if (PricesKind()) {
    auto* inputs = new QHBoxLayout;
    percent_ = MakeHintedField(this, "EdAufschlag", "Auf-Abschlag#Aumento/ribasso", 8);
    zeros_ = MakeHintedField(this, "EdNullen", "Anzahl der Nullen#Numero di zeri", 2);
    zeros_->setText("0");
    inputs->addWidget(MakeHintLabel(this, "Auf-Abschlag#Aumento/ribasso"));
    inputs->addWidget(percent_);
    inputs->addWidget(MakeHintLabel(this, "Anzahl der Nullen#Numero di zeri"));
    inputs->addWidget(zeros_);
    // A note, not a caption: set as it stands, without the caption's colon.
    auto* note = new QLabel(UiPair("Im Fall von Euro zählen auch die Dezimalziffern",
                                   "Nel caso dell'Euro contano anche i decimali"),
                            this);
    note->setObjectName("LbEuro");
    inputs->addWidget(note);
    percent_->setMaximumWidth(90);
    zeros_->setMaximumWidth(40);
    inputs->addStretch();
    layout->addLayout(inputs);
  }

  list_ = new TTreeList(this);
  list_->setObjectName("ListInp");
  const bool prices = PricesKind();
  // The width lists give one width per column of the kind's column table: five for prices and
  // seven for quantities.
  std::vector<TTreeColumn> columns =
      prices ? ColumnsOf(kPriceRevaluationColumns, {170, 400, 50, 110, 110}, kColRevalPrice)
             : ColumnsOf(kQuantityRevaluationColumns, {170, 330, 50, 100, 110, 90, 90},
                         kColQtyPrice);
  // Only the new-value column can be edited, and the EditStarting handler below further limits it
  // to position rows.
  columns[static_cast<size_t>(NewColumn())].editable = true;
  list_->SetColumns(columns);
  list_->SetRowLines(2);
  list_->SetMultiSelect(true);
  list_->SetTypingColumn(NewColumn());
  if (prices) {
    // Both price columns get a weighted sum in the footer, while the quantity kind sums only its
    // total column.
    list_->SetFooter(kColRevalPrice, TFooterCell{"", [](const TTreeRows& rows) {
                                                   return ShownSum(SumPriceWeighted(rows, kColRevalPrice));
                                                 }});
    list_->SetFooter(kColRevalNew, TFooterCell{"", [](const TTreeRows& rows) {
                                                 return ShownSum(SumPriceWeighted(rows, kColRevalNew));
                                               }});
  } else {
    list_->SetFooter(kColQtyTotal, TFooterCell{"", [](const TTreeRows& rows) {
                                                 return ShownSum(SumColumn(rows, kColQtyTotal));
                                               }});
  }
  layout->addWidget(list_, 1);
  // Edits are allowed only on position rows in the new-value column; any other row or column, or a
  // null node, is refused.
  connect(list_, &TTreeList::EditStarting, this, [this](TTreeNode* node, int column, bool* allowed) {
    *allowed = node != nullptr && node->Kind() == kKindPosition && column == NewColumn();
  });
  connect(list_, &TTreeList::Edited, this, &TRevalueMask::OnEdited);

  // Translating after every widget exists puts all hinted captions into the dialogue language.
  TranslateForm(this, CurrentUiLanguage());
  // Special prices are built and saved without the variant, so their title names none.
  if (kind != TRevalueKind::kSpecialPrices) {
    setWindowTitle(windowTitle() + ": " + VariantName(variant));
  }
}

void TRevalueMask::BuildMenu(QMenuBar* menu) {
  connect(MenuEntry(menu, "Beenden", "&Beenden#&Fine"), &QAction::triggered, this,
          &QDialog::reject);
  connect(MenuEntry(menu, "Speichern", "&Speichern#&Salvare"), &QAction::triggered, this,
          &TRevalueMask::Save);
  // The compute entries exist only for the price kinds, matching the input fields built in the
  // constructor.
  if (PricesKind()) {
    QMenu* compute = SubMenu(menu, "Berechnen", "Be&rechnen#&Calcolare");
    connect(AddHintedAction(compute, "AlleBerechnen", "A&lle berechnen#Calcolare &tutti"),
            &QAction::triggered, this, &TRevalueMask::ComputeAll);
    connect(AddHintedAction(compute, "AuswahlBerechnen",
                            "&Auswahl berechnen#Calcolare la &selezione"),
            &QAction::triggered, this, &TRevalueMask::ComputeSelection);
  }
  // Rereading prices from price lists is offered only for variant prices.
  if (kind_ == TRevalueKind::kVariantPrices) {
    QMenu* read = SubMenu(menu, "PreiseLesen",
                          "Preise aus Preislisten lesen#Rileggere prezzi da prezzarii");
    connect(AddHintedAction(read, "AuswahlLesen", "&Auswahl lesen#Rileggere la &selezione"),
            &QAction::triggered, this, &TRevalueMask::ReadSelection);
    connect(AddHintedAction(read, "AlleLesen", "A&lle lesen#Rileggere &tutti"),
            &QAction::triggered, this, &TRevalueMask::ReadAll);
  }
  connect(MenuEntry(menu, "AlleZeigen", "&Alle zeigen#&Mostra tutti"), &QAction::triggered, this,
          [this] { list_->ExpandAll(); });
  QMenu* print = SubMenu(menu, "ListeDrucken", "&Liste drucken#Stampare &lista");
  auto printList = [this](bool positionsOnly) {
    const std::string title = projectCode_ + ": " + windowTitle().toStdString();
    // When printing_ holds no hand-over, PrintTreeList returns false and nothing is printed, and
    // no message appears.
    PrintTreeList(*list_, title, positionsOnly, printing_, *ui_);
  };
  connect(AddHintedAction(print, "DruckenAlle", "&Alle#&Tutti"), &QAction::triggered, this,
          [printList] { printList(false); });
  connect(AddHintedAction(print, "DruckenPositionen", "&Nur Positionen#&Solo posizioni"),
          &QAction::triggered, this, [printList] { printList(true); });
}

// Both the EditStarting check and OnEdited rely on this to find the editable column.
int TRevalueMask::NewColumn() const { return PricesKind() ? kColRevalNew : kColQtyNew; }

bool TRevalueMask::Load() {
  TTreeRows& rows = list_->Rows();
  switch (kind_) {
    case TRevalueKind::kVariantPrices:
      return BuildPriceRevaluationList(rows, variant_, source_);
    case TRevalueKind::kQuantities:
      return BuildQuantityRevaluationList(rows, variant_, source_);
    case TRevalueKind::kSpecialPrices:
      BuildSpecialPriceList(rows, source_);
      // Building the special price list has no failure result, so true is reported.
      return true;
  }
  return false;
}

void TRevalueMask::Compute(const std::vector<TTreeNode*>& rows) {
  // Any open editor is committed first so that its typed value takes part in the computation.
  list_->CommitOpenEditor();
  // The zero count is the parsed amount cut to an integer, and a negative count is passed on as 0.
  const int zeros = static_cast<int>(ParseAmount(zeros_->text().toStdString()));
  const double percent = ParseAmount(percent_->text().toStdString());
  {
    // The update object is held only for the computation and ends at the closing brace, before the
    // message is shown.
    TTreeRowsUpdate update(list_->Rows());
    ComputeNewPrices(rows, zeros < 0 ? 0 : zeros, percent);
  }
  ui_->ShowInformation(ComputationDoneMessage());
}

void TRevalueMask::ComputeAll() { Compute(AllRows(list_->Rows())); }

bool TRevalueMask::ComputeSelection() {
  const std::vector<TTreeNode*> selected = list_->SelectedNodes();
  for (TTreeNode* row : selected) {
    // Only a selected row that has children and is collapsed raises the question, which is asked
    // at most once; answering No goes on with the computation.
    if (!row->HasChildren() || list_->IsExpanded(row)) continue;
    if (ui_->Confirm(UiText("Wenigstens eine Zeile ist nicht geöffnet: unterbrechen?",
                            "Almeno una riga non è aperta: interrompere?"),
                     false)) {
      return false;
    }
    break;
  }
  Compute(selected);
  return true;
}

void TRevalueMask::ReadAll() {
  list_->CommitOpenEditor();
  {
    TTreeRowsUpdate update(list_->Rows());
    ReadCataloguePrices(AllRows(list_->Rows()), source_);
  }
  ui_->ShowInformation(ComputationDoneMessage());
}

void TRevalueMask::ReadSelection() {
  list_->CommitOpenEditor();
  ReadCataloguePrices(list_->SelectedNodes(), source_);
  ui_->ShowInformation(ComputationDoneMessage());
}

void TRevalueMask::OnEdited(TTreeNode* node, int column, TEditOutcome* outcome) {
  if (node == nullptr || column != NewColumn()) return;
  const std::string typed = outcome->text.toStdString();
  // An empty normalised text means the typed value was not acceptable.
  const std::string shown = PricesKind() ? ShownNewPrice(typed) : ShownNewQuantity(typed);
  if (shown.empty()) {
    ui_->Beep();
    outcome->verdict = TEditVerdict::KeepEditing;
    return;
  }
  outcome->text = QString::fromStdString(shown);
  // For quantities the value is written to the node now, so that UpdateQuantityTotal can recompute
  // the row total from it.
  if (!PricesKind()) {
    node->SetValue(kColQtyNew, shown);
    UpdateQuantityTotal(*node);
  }
}

bool TRevalueMask::Save() {
  // A refused open edit stops the save before anything is written.
  if (!list_->CommitOpenEditor()) return false;
  TSaveResult result;
  switch (kind_) {
    case TRevalueKind::kVariantPrices:
      result = SaveNewPrices(list_->Rows(), variant_, source_);
      break;
    case TRevalueKind::kSpecialPrices:
      result = SaveSpecialPrices(list_->Rows(), source_);
      break;
    case TRevalueKind::kQuantities:
      // Direct quantities are only written after the user confirms; No ends the save with nothing
      // written.
      if (!ui_->Confirm(DirectQuantitiesQuestion(), false)) return false;
      result = SaveDirectQuantities(list_->Rows(), variant_, source_);
      break;
  }
  // saved_ stays true once any save has written rows, even if a later save fails.
  saved_ = saved_ || result.written > 0;
  // A failed save reports an error and skips the reload, so the typed values stay for another try.
  if (result.failed) {
    ui_->ShowError(UiText("Fehler beim Speichern", "Errore nel salvataggio"));
    return false;
  }
  // Only the special prices save reports success with a message.
  if (kind_ == TRevalueKind::kSpecialPrices) ui_->ShowInformation(DataSavedMessage());
  // What was saved is the new starting point.
  Load();
  return true;
}

}  // namespace valmor::estimate
