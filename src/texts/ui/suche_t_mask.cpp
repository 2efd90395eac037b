/*
 * Shows the catalogue of one archive as a tree and returns the code column of the entry the user
 * accepts. Prepare either copies a caller's tree, with its branch loader, or builds the archive's
 * own tree. cached_ records which slot's tree list_ currently holds, so repeated openings for the
 * same slot skip the build. ResetCodePicker and Refresh invalidate that cache. Save filters out
 * missing entries and, with positionsOnly_, any entry that is not a position. PickCode runs
 * Prepare and then the modal loop.
 */
#include "texts/ui/suche_t_mask.h"

#include <QApplication>
#include <QMenuBar>
#include <QVBoxLayout>

#include "foundation/formatting.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/status_panels.h"
#include "texts/catalogue_tree.h"
#include "texts/ui/catalogue_list.h"

namespace valmor {

using store::TextKind;

namespace {

// The first and second slot of each archive kind share one title; every other slot, including
// kNone, gets the project-text title.
QString TitleFor(TextKind slot) {
  switch (slot) {
    case TextKind::kStandard:
    case TextKind::kStandardSecond:
      return "Suche in Standardtexten#Ricerca in testi standard";
    case TextKind::kSpecial:
    case TextKind::kSpecialSecond:
      return "Suche in Sonderpositionen#Ricerca in testi speciali";
    default:
      return "Suche in Projekttexten#Ricerca in testi progetto";
  }
}

// Copies depth-first in child order, so the copy keeps the source's shape and row order. Hidden
// values are copied index by index, so hidden value 0 keeps its position.
void CopyRows(const TTreeRows& from, const TTreeNode* parent, TTreeRows& to, TTreeNode* target) {
  const int count = from.ChildCount(parent);
  for (int i = 0; i < count; ++i) {
    const TTreeNode* node = from.ChildAt(parent, i);
    TTreeNode* copy = to.Add(target);
    copy->SetValues(node->Values());
    for (size_t c = 0; c < node->HiddenValues().size(); ++c) {
      copy->SetHidden(static_cast<int>(c), node->HiddenValues()[c]);
    }
    copy->SetKind(node->Kind());
    // A branch not loaded yet stays one: the copy's loader fills it.
    if (node->IsLazy()) {
      to.MakeLazy(copy);
    } else {
      CopyRows(from, node, to, copy);
    }
  }
}

}  // namespace

TSucheTMask::TSucheTMask(store::TTextDB& texts, QWidget* parent)
    : TMaskDialog(parent), texts_(texts), list_(new TTreeList(this)) {
  setObjectName("TSucheTMask");
  SetAsksBeforeDiscarding(false);
  SetCatalogueColumns(*list_);
  auto* menu = new QMenuBar(this);
  QAction* accept = menu->addAction(QString());
  SetHint(accept, "&Annehmen#&Accettare");
  connect(accept, &QAction::triggered, this, &TSucheTMask::Save);
  QAction* back = menu->addAction(QString());
  SetHint(back, "&Zurück#&Indietro");
  connect(back, &QAction::triggered, this, &TSucheTMask::reject);
  showAll_ = menu->addAction(QString());
  SetHint(showAll_, "Alle zeigen#Mostra tutti");
  connect(showAll_, &QAction::triggered, list_, &TTreeList::ExpandAll);
  QAction* refresh = menu->addAction(QString());
  SetHint(refresh, "Aktualisieren#Ricaricare dati");
  connect(refresh, &QAction::triggered, this, &TSucheTMask::Refresh);
  connect(list_, &TTreeList::NodeActivated, this, [this] { Save(); });
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menu);
  layout->addWidget(list_);
  layout->addWidget(StatusPanels());
  resize(820, 560);
}

void TSucheTMask::ResetCodePicker() {
  // Emptying the rows and marking the cache as kNone forces the next Prepare without a source to
  // build anew.
  list_->Rows().Clear();
  cached_ = TextKind::kNone;
}

void TSucheTMask::Build(TextKind slot) {
  // Counts every build; BuildCount exposes it, so a reused cached tree can be told apart from a
  // rebuilt one.
  ++builds_;
  // Both standard slots get the lazily loaded tree; the other slots are built in full.
  if (slot == TextKind::kStandard || slot == TextKind::kStandardSecond) {
    texts::BuildLazyCatalogueTree(list_->Rows(), texts_, slot);
  } else {
    texts::BuildCatalogueTree(list_->Rows(), texts_, slot);
  }
}

void TSucheTMask::Prepare(bool positionsOnly, TextKind slot, const std::string& initialCode,
                          const TTreeList* source) {
  positionsOnly_ = positionsOnly;
  slot_ = slot;
  // Clearing result_ keeps a code from an earlier opening out of this run.
  result_.clear();
  SetHint(this, TitleFor(slot));
  showAll_->setEnabled(static_cast<int>(slot) > 1);
  if (source != nullptr) {
    list_->Rows().Clear();
    // The loader of a lazy list fills the branches of whichever rows it is
    // given, so the copy loads the branches not expanded yet in the source.
    list_->Rows().SetBranchLoader(source->Rows().Loader());
    // The update object lives for the whole recursive copy and ends when the branch closes.
    TTreeRowsUpdate update(list_->Rows());
    CopyRows(source->Rows(), nullptr, list_->Rows(), nullptr);
    cached_ = TextKind::kNone;  // a caller's list is never reused as a tree
  } else if (cached_ != slot) {
    Build(slot);
    cached_ = slot;
  }
  if (!initialCode.empty()) {
    // An initial code that is not in the tree leaves the focus where it was.
    if (TTreeNode* node = texts::FindNodeByCode(list_->Rows(), initialCode)) {
      list_->SetFocusedNode(node);
    }
  }
}

void TSucheTMask::Refresh() {
  // cached_ is invalidated before the build, so if Build leaves early the cache does not claim a
  // tree it doesn't hold.
  cached_ = TextKind::kNone;
  Build(slot_);
  cached_ = slot_;
}

void TSucheTMask::Save() {
  TTreeNode* node = list_->FocusedNode();
  // Without a focused row, "Annehmen" and activation do nothing at all, not even a beep.
  if (node == nullptr) return;
  if (node->Kind() == kKindMissing) {
    QApplication::beep();
    return;
  }
  if (positionsOnly_ && node->Kind() != kKindPosition) {
    QApplication::beep();
    StatusPanels()->SetPanelText(
        0, QString::fromStdString(
               UiText("Nur Texte für Positionen wählen", "Selezionare solo testi per posizioni")));
    return;
  }
  // The code column is returned as displayed in the tree, not the hidden storage value.
  result_ = node->Value(texts::kCodeColumn);
  accept();
}

std::string TSucheTMask::PickCode(bool positionsOnly, TextKind slot, const std::string& initialCode,
                                  const TTreeList* source) {
  Prepare(positionsOnly, slot, initialCode, source);
  // Any close other than Save's accept returns an empty string.
  return exec() == QDialog::Accepted ? result_ : std::string();
}

}  // namespace valmor
