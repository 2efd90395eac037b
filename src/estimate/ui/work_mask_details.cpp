// The estimate editor's details panel under the estimate list: the unit,
// euro price, euro total and lines of the focused position, and, after
// "Bearbeiten", the same line editing as on the calculation page in place,
// with its own menu (MenuSotto) while the list and the tabs rest.
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

#include "estimate/list_columns.h"
#include "estimate/position_editing.h"
#include "estimate/position_quantities.h"
#include "estimate/ui/calculation_view.h"
#include "estimate/ui/line_editor.h"
#include "estimate/ui/work_mask.h"
#include "estimate/ui/work_mask_parts.h"
#include "foundation/bilingual.h"
#include "foundation/formatting.h"
#include "foundation/rounding.h"
#include "platform/widgets/entry_field.h"
#include "platform/widgets/hint.h"
#include "store/massen_db.h"

namespace valmor::estimate {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// Builds the details panel: figures and the edit button on the left, and on the right a stack
// holding a read-only line view and the line editor.
void TWorkMask::BuildDetailsPanel(QWidget* page) {
  panelSotto_ = new QWidget(page);
  panelSotto_->setObjectName("PanelSotto");
  auto* details = new QHBoxLayout(panelSotto_);
  auto* figures = new QVBoxLayout;
  auto* form = new QFormLayout;
  detailUnit_ = AddLabelledField(panelSotto_, form, "DetailsMasseinheit", "Maßeinheit#Unità", true);
  detailPrice_ =
      AddLabelledField(panelSotto_, form, "DetailsPreisEuro", "Preis Euro#Prezzo Euro", true);
  detailTotal_ =
      AddLabelledField(panelSotto_, form, "DetailsGesamtEuro", "Gesamt Euro#Totale Euro", true);
  for (TEntryField* field : {detailUnit_, detailPrice_, detailTotal_}) field->setMaximumWidth(130);
  figures->addLayout(form);
  figures->addStretch();
  detailEdit_ = new QPushButton(panelSotto_);
  detailEdit_->setObjectName("Bearbeiten");
  SetHint(detailEdit_, "Bearbeiten#Modificare");
  connect(detailEdit_, &QPushButton::clicked, this, &TWorkMask::EditDetails);
  chkCopierenSotto_ = new QCheckBox(panelSotto_);
  chkCopierenSotto_->setObjectName("ChkCopierenSotto");
  SetHint(chkCopierenSotto_, "Kopier-Modus#Modalità copia");
  connect(chkCopierenSotto_, &QCheckBox::toggled, this, &TWorkMask::SetDetailsCopyMode);
  figures->addWidget(detailEdit_);
  figures->addWidget(chkCopierenSotto_);
  details->addLayout(figures);

  listFormuleSotto_ = new TTreeList(panelSotto_);
  listFormuleSotto_->setObjectName("listformulesotto");
  // The editor gets its code from detailsCode_, which ShowDetailsOf and EditDetails set.
  detailLines_ = new TLineEditor(
      listFormuleSotto_, 420, 100, context_.massen, interaction_, [this] { return detailsCode_; },
      [this] { return variant_; }, this);
  // The lines stay read-only until EditDetails.
  detailLines_->SetEditable(false);
  connect(detailLines_, &TLineEditor::Changed, this, [this] {
    detailsChanged_ = true;
    RecomputeDetailsTotal();
  });
  // The price's focus-out reaches DetailsPriceLeft through eventFilter.
  detailPrice_->installEventFilter(this);
  connect(detailPrice_, &QLineEdit::textEdited, this, [this] { detailsChanged_ = true; });
  detailView_ = new TCalculationView(panelSotto_, 420, 100);
  detailView_->SetQuantityFooter(true);
  // The read-only view is the first page of the stack and the editor the second; SetDetailsEditing
  // switches between them.
  detailStack_ = new QStackedWidget(panelSotto_);
  detailStack_->addWidget(detailView_);
  detailStack_->addWidget(listFormuleSotto_);
  details->addWidget(detailStack_, 1);
  panelSotto_->setFixedHeight(220);
  // Hidden until ShowDetails(true).
  panelSotto_->hide();
  page->layout()->addWidget(panelSotto_);
}

void TWorkMask::BuildDetailsMenu() {
  menuSotto_ = new QMenu(this);
  menuSotto_->setObjectName("MenuSotto");
  connect(AddAction(menuSotto_, "SottoSpeichern", "&Speichern#&Salvare", Qt::Key_F12),
          &QAction::triggered, this, [this] { SaveDetails(); });
  connect(AddAction(menuSotto_, "SottoBeenden", "&Beenden#&Fine"), &QAction::triggered, this,
          &TWorkMask::LeaveDetails);
  AddTakeOverEntries(menuSotto_, "Sotto");
  clipboardSotto_ = AddClipboardMenu(menuSotto_, "Sotto", detailLines_);
}

void TWorkMask::ShowDetails(bool show) {
  panelSotto_->setVisible(show);
  // Showing the panel fills it at once from the focused row.
  if (show) SelectionMoved(listMassen_->FocusedNode());
}

void TWorkMask::SelectionMoved(TTreeNode* node) { ShowDetailsOf(node, true); }

// Refills the panel from storage for a row. It does nothing while the panel is hidden or being
// edited, so moving the selection cannot overwrite an edit.
void TWorkMask::ShowDetailsOf(TTreeNode* node, bool reportFailingLines) {
  if (panelSotto_->isHidden() || detailsEditing_) return;
  detailView_->Clear();
  detailUnit_->clear();
  detailPrice_->clear();
  detailTotal_->clear();
  detailsCode_.clear();
  // Cleared first, so a non-position row or a failed read leaves the panel blank with no code.
  if (node == nullptr || node->Kind() != kKindPosition) return;
  const std::string code = node->Hidden(kHiddenStorageCode);
  const auto position =
      context_.massen.Read(code, variant_, 0, store::MassenRead::kFilteredWithMarkers);
  if (!position) return;
  detailsCode_ = code;
  // The price is shown in euro whatever currency it is stored in, and the total is that price
  // times the stored quantity, rounded to cents.
  const double euro = ToCurrency(position->euro, true, position->price);
  detailUnit_->setText(Q(node->Value(kColUnit)));
  detailPrice_->setText(Q(FormatNumber(euro, 2)));
  detailTotal_->setText(Q(FormatNumber(Round2(euro * position->quantity), 2)));
  PositionQuantities quantities(context_.massen, variant_);
  const std::vector<TViewedLine> lines = CalculationViewLines(position->lines, code, &quantities);
  detailView_->SetLines(lines);
  const bool failing =
      std::any_of(lines.begin(), lines.end(), [](const TViewedLine& line) { return line.failed; });
  // A failing line is reported only on a selection move; refills after a return from another page
  // or after a save stay silent.
  if (failing && reportFailingLines) {
    interaction_.ShowError(UiText("Fehler in den Berechnungen: das Resultat wird nicht angegeben.",
                                  "Errori nei calcoli. Il risultato non viene indicato."));
  }
}

// Starts editing the focused position in place, if the panel is visible, not already editing, and
// a position row is focused.
void TWorkMask::EditDetails() {
  TTreeNode* node = listMassen_->FocusedNode();
  if (panelSotto_->isHidden() || detailsEditing_ || node == nullptr ||
      node->Kind() != kKindPosition) {
    return interaction_.Beep();
  }
  const std::string code = node->Hidden(kHiddenStorageCode);
  // Every line, also those the label filter hides: all of them are written back.
  const auto position = context_.massen.Read(code, variant_, 0, store::MassenRead::kAllLines);
  if (!position) return interaction_.Beep();
  detailsCode_ = code;
  // The stored price and its currency are kept as read and handed to the save along with the
  // edited euro price.
  detailsStoredPrice_ = position->price;
  detailsStoredEuro_ = position->euro;
  detailsEuro_ = ToCurrency(position->euro, true, position->price);
  detailPrice_->setText(Q(FormatNumber(detailsEuro_, 2)));
  detailLines_->Load(position->lines);

  // Comes after Load because it resets detailsChanged_, so whatever Load triggered does not count
  // as an edit.
  SetDetailsEditing(true);
  chkCopierenSotto_->setChecked(copyMode_);
  // Called directly because setChecked does not emit toggled when the box already has that state.
  SetDetailsCopyMode(copyMode_);
  RecomputeDetailsTotal();
  detailLines_->FocusLine(0, true);
}

// The euro price times the lines' quantity, rounded to cents: 3.333 times 3 gives 10.00.
void TWorkMask::RecomputeDetailsTotal() {
  detailTotal_->setText(Q(FormatNumber(Round2(detailsEuro_ * detailLines_->Quantity()), 2)));
}

// Accepted amounts are rounded to cents (12.3456 becomes 12.35) and the field is always rewritten
// with two decimals. The result says whether the typed text could be read.
bool TWorkMask::DetailsPriceLeft() {
  if (!detailsEditing_) return true;
  const auto typed = TypedAmount(detailPrice_);
  if (typed) detailsEuro_ = Round2(*typed);
  detailPrice_->setText(Q(FormatNumber(detailsEuro_, 2)));  // unreadable: the old price
  RecomputeDetailsTotal();
  return typed.has_value();
}

// Saves in order: the typed line, then the price, then the write. On success editing ends before
// the panel is refreshed, because ShowDetailsOf does nothing while editing.
bool TWorkMask::SaveDetails() {
  if (!detailsEditing_ || !TakeTypedLine(*detailLines_) || !DetailsPriceLeft()) return false;
  const TDetailsSave save{detailsCode_,       variant_,     detailsStoredPrice_,
                          detailsStoredEuro_, detailsEuro_, detailLines_->Lines()};
  const TSaveResult result =
      estimate::SaveDetails(save, context_.euro, source_, listMassen_->Rows());
  if (!result.saved) {
    if (result.failingLine >= 0) {
      interaction_.ShowError(UiText("Fehler in Formel", "Errore in formula"));
      detailLines_->FocusLine(result.failingLine, false);
    }
    return false;
  }
  SetDetailsEditing(false);
  if (result.row != nullptr) ColourBranch(*result.row);
  TTreeNode* focused = listMassen_->FocusedNode();
  // A saved row other than the focused one gets the focus; otherwise the focused row is redrawn
  // here directly.
  if (result.row != nullptr && result.row != focused) {
    listMassen_->SetFocusedNode(result.row);
  } else {
    ShowDetailsOf(focused, false);
  }
  return true;
}

void TWorkMask::LeaveDetails() {
  if (!detailsEditing_) return;
  // A line still being typed counts as a change, a refused one too.
  const bool refusedLine = !detailLines_->CommitTyping();
  if ((detailsChanged_ || refusedLine) &&
      interaction_.Confirm(UiText("Wollen Sie die Änderungen speichern JA / NEIN?",
                                  "Desidera memorizzare le modifica SI / NO?"),
                           false, Interaction::DefaultAnswer::kYes)) {
    SaveDetails();  // a failed save keeps the panel editable
    return;
  }
  // Without changes, or when the user answers "no", the edits are dropped.
  SetDetailsEditing(false);
  ShowDetailsOf(listMassen_->FocusedNode(), false);  // the position as stored
}

// While the panel is edited the list and the tabs rest and MenuSotto
// stands in for MenuWork.
void TWorkMask::SetDetailsEditing(bool on) {
  // The change flag is reset on entering and on leaving.
  detailsEditing_ = on;
  detailsChanged_ = false;
  detailLines_->SetEditable(on);
  detailStack_->setCurrentWidget(on ? static_cast<QWidget*>(listFormuleSotto_) : detailView_);
  detailPrice_->setReadOnly(!on);
  // The edit button, the estimate list and the tabs are disabled while editing.
  for (QWidget* resting : std::initializer_list<QWidget*>{detailEdit_, listMassen_, tabs_}) {
    resting->setEnabled(!on);
  }
  ShowMenu(on ? menuSotto_ : menuWork_);
}

void TWorkMask::SetDetailsCopyMode(bool on) {
  copyMode_ = on;
  detailLines_->SetCopyMode(on);
  // Tolerates a call made before the details menu has created its clipboard entry.
  if (clipboardSotto_ != nullptr) clipboardSotto_->setEnabled(on);
}

}  // namespace valmor::estimate
