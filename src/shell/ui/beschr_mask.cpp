/*
 * Edits a description record through a working copy. The constructor builds three field pages from
 * the BeschrPageGroups layouts, a supplementary-contract page with its own tab strip, and a menu
 * bar; Load puts the record into the copy and the widgets. Each entry field or check box is bound
 * to its field spec and page in fields_, so TakePage writes one page back into the copy and stops
 * at the first field that fails. Changing page or contract tab, inserting general data and saving
 * all take what is shown first. Only Save marks the copy saved; Edit then hands it to the caller.
 */
#include "shell/ui/beschr_mask.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "estimate/ui/beschr_perc_mask.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/status_panels.h"
#include "shell/description_field_text.h"
#include "shell/description_file.h"
#include "shell/general_data.h"
#include "shell/node_dispatch.h"
#include "shell/ui/archive_list_picker.h"
#include "shell/ui/beschr_mask_layout.h"

namespace valmor {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Two label/field pairs per row.
constexpr int kPairsPerRow = 2;

}  // namespace

TBeschrMask::TBeschrMask(QWidget* parent) : TMaskDialog(parent), pages_(new QTabWidget(this)) {
  setObjectName("TBeschrMask");
  SetHint(this, "Beschreibung#Descrizione");
  // The default picker; SetArchivePicker can replace it.
  pickArchive_ = &PickArchiveName;
  const char* pageHints[] = {"Ausschreibung#Computo", "Buchhaltung#Contabilità",
                             "Vertrag#Contratto"};
  // pageHints is indexed by page number, so the three pages must number 0 to 2. Tabs are added in
  // page order, making tab index equal page number, with the supplementary page last.
  for (int page = kProjectPage; page <= kContractPage; ++page) {
    QWidget* widget = BuildPage(page);
    SetHint(widget, pageHints[page]);
    pages_->addTab(widget, QString());
  }
  QWidget* supplementary = BuildSupplementaryPage();
  SetHint(supplementary, "Zusatzverträge#Contratti suppl.");
  pages_->addTab(supplementary, QString());
  // Connected only after all tabs exist, so adding the first tab, which makes it current, does not
  // reach PageChanging.
  connect(pages_, &QTabWidget::currentChanged, this, &TBeschrMask::PageChanging);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(BuildMenu());
  layout->addWidget(pages_, 1);
  layout->addWidget(StatusPanels());
}

QMenuBar* TBeschrMask::BuildMenu() {
  auto* bar = new QMenuBar(this);
  auto add = [&](const char* name, const char* hint, auto slot) {
    QAction* action = bar->addAction(QString());
    action->setObjectName(name);
    SetHint(action, hint);
    connect(action, &QAction::triggered, this, slot);
    return action;
  };
  add("Beenden", "&Beenden#&Fine", [this] { reject(); });
  add("Speichern", "&Speichern#&Salvare", [this] { Save(); });
  add("Prozentsatze", "&Prozentsätze#&Precentuali", [this] {
    // The initial estimate's percentages, kept in the project's own file
    // (the accounting folder's when the description has no project folder).
    const std::string& folder =
        context_.projectFolder.empty() ? context_.saveFolder : context_.projectFolder;
    // No folder at all: beep and open nothing.
    if (folder.empty()) return QApplication::beep();
    estimate::TBeschrPercMask percentages(this);
    percentages.EditPercentages(shell::DescriptionPath(folder), 0);
  });
  add("Vorbemerkungen", "Vorbemerkungen#Premesse", [this] { EditRemarks(false); });
  add("Nachbemerkungen", "Nachbemerkungen#Note conclusive", [this] { EditRemarks(true); });
  // Kept so Load and PageChanging can show this item on the project page only.
  generalData_ = add("AllgemeineDaten", "&Allgemeine Daten einfügen#Inserire dati generali",
                     [this] { InsertGeneralData(); });
  return bar;
}

void TBeschrMask::EditRemarks(bool closingRemarks) {
  // Without an editor set through SetRemarkEditor, the status panel tells the user instead.
  if (editRemarks_) {
    editRemarks_(this, closingRemarks);
  } else {
    StatusPanels()->SetPanelText(0, UiPair(shell::EditorNotAvailableMessage()));
  }
}

template <typename Record>
TEntryField* TBeschrMask::PlaceField(QGridLayout* grid, int row, int column, const char* hint,
                                     const shell::FieldSpec<Record>& spec) {
  QWidget* box = grid->parentWidget();
  auto* label = new QLabel(box);
  // A hint of just "#" leaves the caption label without a hint.
  if (std::string_view(hint) != "#") SetHint(label, hint);
  // Amounts and counts get the numeric entry rules; all other forms stay plain text.
  const bool numeric =
      spec.form == shell::ValueForm::Amount || spec.form == shell::ValueForm::Count;
  TEntryField* edit = MakeField(box, spec.maxLength, spec.decimals, numeric);
  edit->setObjectName(spec.key);
  SetHint(edit, hint);
  grid->addWidget(label, row, column);
  grid->addWidget(edit, row, column + 1);
  return edit;
}

TEntryField* TBeschrMask::MakeField(QWidget* parent, int maxLength, int decimals, bool numeric) {
  auto* edit = new TEntryField(parent);
  EntryFieldRules rules;
  if (!numeric) {
    edit->setMaxLength(maxLength);
  } else {
    // The length counts what is typed; shown again with thousands
    // separators and decimals the number must still fit whole.
    edit->setMaxLength(maxLength + maxLength / 3 + decimals + 2);
    rules.decimals = decimals;
    rules.defaultText = "0";
    edit->setAlignment(Qt::AlignRight);
  }
  edit->SetRules(rules);
  // textEdited fires only on the user's typing, not on setText, so loading a record leaves
  // modified_ alone.
  connect(edit, &QLineEdit::textEdited, this, [this] { modified_ = true; });
  return edit;
}

QWidget* TBeschrMask::BuildPage(int page) {
  auto* widget = new QWidget(pages_);
  auto* layout = new QVBoxLayout(widget);
  // The project page takes its keys from FixFields, the other two pages from BuchFields.
  const auto specs = page == kProjectPage ? shell::FixFields() : shell::BuchFields();
  for (const BeschrGroup& group : BeschrPageGroups(static_cast<BeschrPage>(page))) {
    auto* box = new QGroupBox(widget);
    if (*group.hint != '\0') SetHint(box, group.hint);
    auto* grid = new QGridLayout(box);
    int slot = 0;
    for (const BeschrFieldPlace& place : group.fields) {
      const shell::DescriptionField* spec = shell::FindField(specs, place.key);
      // A key the spec list lacks is skipped without using a slot, so the fields after it close
      // the gap.
      if (spec == nullptr) continue;
      const int row = slot / kPairsPerRow;
      const int column = (slot % kPairsPerRow) * 2;
      ++slot;
      // A flag is a check box spanning both the caption and the field column; its Bound entry has
      // no edit.
      if (spec->form == shell::ValueForm::Flag) {
        auto* check = new QCheckBox(box);
        check->setObjectName(spec->key);
        SetHint(check, place.hint);
        connect(check, &QCheckBox::clicked, this, [this] { modified_ = true; });
        grid->addWidget(check, row, column, 1, 2);
        fields_.push_back({spec, nullptr, check, page});
        continue;
      }
      TEntryField* edit = PlaceField(grid, row, column, place.hint, *spec);
      fields_.push_back({spec, edit, nullptr, page});
    }
    layout->addWidget(box);
  }
  // Only the project page carries the two archive rows: a read-only panel with the chosen name and
  // a "..." button that runs ChooseArchive for its chooser.
  if (page == kProjectPage) {
    auto* box = new QGroupBox(widget);
    auto* grid = new QGridLayout(box);
    const std::array<std::pair<const char*, shell::ArchiveChooser>, 2> rows = {{
        {"Standardtexte#Testi standard", shell::ArchiveChooser::StandardTexts},
        {"Sonderpositionen#Testi speciali", shell::ArchiveChooser::SpecialPositions},
    }};
    for (int i = 0; i < 2; ++i) {
      auto* label = new QLabel(box);
      SetHint(label, rows[i].first);
      auto* panel = new QLineEdit(box);
      panel->setReadOnly(true);
      auto* choose = new QPushButton("...", box);
      choose->setAutoDefault(false);
      // Copied so each button's lambda keeps its own chooser.
      const shell::ArchiveChooser chooser = rows[i].second;
      connect(choose, &QPushButton::clicked, this, [this, chooser] { ChooseArchive(chooser); });
      grid->addWidget(label, i, 0);
      grid->addWidget(panel, i, 1);
      grid->addWidget(choose, i, 2);
      (i == 0 ? standardPanel_ : specialPanel_) = panel;
      (i == 0 ? chooseStandard_ : chooseSpecial_) = choose;
    }
    standardPanel_->setObjectName("PnStandardtexte");
    specialPanel_->setObjectName("PnSonderpositionen");
    layout->addWidget(box);
  }
  layout->addStretch();
  return widget;
}

QWidget* TBeschrMask::BuildSupplementaryPage() {
  auto* widget = new QWidget(pages_);
  auto* layout = new QVBoxLayout(widget);
  contractTabs_ = new QTabBar(widget);
  contractTabs_->setObjectName("TabZusatz");
  contractTabs_->setExpanding(false);
  connect(contractTabs_, &QTabBar::currentChanged, this, &TBeschrMask::ContractTabChosen);
  // Without any contract the new-contract tab is the only one and already
  // current: a click on it changes nothing, so it is taken as the choice,
  // once the tab bar has handled the click (the rebuilt strip would
  // otherwise take the same click as a choice of the tab now under it).
  connect(contractTabs_, &QTabBar::tabBarClicked, this, [this](int tab) {
    QMetaObject::invokeMethod(
        this,
        [this, tab] {
          // Example: with znum 0 the only tab, 0, is current, so a click emits no currentChanged
          // and this queued call takes it as the choice. When the click did change the tab,
          // ContractTabChosen has already run; if that choice raised znum above the tab, this
          // check fails and nothing runs twice.
          if (tab >= 0 && tab == contractTabs_->currentIndex() && tab >= copy_.znum) {
            ContractTabChosen(tab);
          }
        },
        Qt::QueuedConnection);
  });
  layout->addWidget(contractTabs_);
  auto* box = new QGroupBox(widget);
  auto* grid = new QGridLayout(box);
  int slot = 0;
  // The same two-per-row slot layout as the field pages, over the contract keys.
  for (const BeschrFieldPlace& place : BeschrContractFields()) {
    const shell::ContractField* spec = shell::FindField(shell::ContractFields(), place.key);
    if (spec == nullptr) continue;
    const int row = slot / kPairsPerRow;
    const int column = (slot % kPairsPerRow) * 2;
    ++slot;
    TEntryField* edit = PlaceField(grid, row, column, place.hint, *spec);
    contractFields_.push_back({spec, edit});
  }
  layout->addWidget(box);
  layout->addStretch();
  return widget;
}

TEntryField* TBeschrMask::Field(const char* key) const {
  // Check-box entries have no edit and are passed over; contract fields are searched after the
  // page fields.
  for (const Bound& bound : fields_) {
    if (bound.edit != nullptr && std::string_view(bound.spec->key) == key) return bound.edit;
  }
  for (const BoundContract& bound : contractFields_) {
    if (std::string_view(bound.spec->key) == key) return bound.edit;
  }
  return nullptr;
}

QCheckBox* TBeschrMask::Flag(const char* key) const {
  for (const Bound& bound : fields_) {
    if (bound.box != nullptr && std::string_view(bound.spec->key) == key) return bound.box;
  }
  return nullptr;
}

void TBeschrMask::Load(const shell::Description& record, Context context, bool archivesFixed) {
  copy_ = record;
  context_ = std::move(context);
  saved_ = false;
  chooseStandard_->setEnabled(!archivesFixed);
  chooseSpecial_->setEnabled(!archivesFixed);
  ShowFields();
  ShowArchiveNames();
  // Reset before the rebuild, which selects shownContract_ when contracts exist.
  shownContract_ = 0;
  RebuildContractTabs();
  ShowContract(0);
  {
    // Blocked so the switch to the first page does not run PageChanging, which would take the
    // shown page's fields into the new copy.
    const QSignalBlocker blocker(pages_);
    pages_->setCurrentIndex(kProjectPage);
  }
  shownPage_ = kProjectPage;
  generalData_->setVisible(true);
  // Forgotten after every field was filled, then modified_ cleared, so a freshly loaded record
  // counts as unchanged.
  for (TEntryField* edit : findChildren<TEntryField*>()) edit->ForgetTyping();
  modified_ = false;
}

bool TBeschrMask::Edit(shell::Description& record, Context context, bool archivesFixed) {
  Load(record, std::move(context), archivesFixed);
  // The exec result is not used: saved_, set only by Save, decides.
  exec();
  if (saved_) {
    record = copy_;
  } else {
    // Not saved: the caller's record keeps its values, and only its two archive-changed flags are
    // cleared.
    record.standardTextsChanged = false;
    record.specialPositionsChanged = false;
  }
  return saved_;
}

void TBeschrMask::ShowFields() {
  for (const Bound& bound : fields_) {
    const std::string text = shell::FieldText(copy_, *bound.spec);
    if (bound.box != nullptr) {
      // A flag shows as ticked only for the text "1".
      bound.box->setChecked(text == "1");
    } else {
      bound.edit->setText(Q(text));
    }
  }
}

void TBeschrMask::ShowArchiveNames() {
  standardPanel_->setText(Q(copy_.stndtext));
  specialPanel_->setText(Q(copy_.sp));
}

void TBeschrMask::ShowContract(int slot) {
  shownContract_ = slot;
  // With no contracts the fields are emptied and disabled, and contracts[slot] is not read.
  const bool any = copy_.znum > 0;
  for (const BoundContract& bound : contractFields_) {
    bound.edit->setText(any ? Q(shell::FieldText(copy_.contracts[slot], *bound.spec)) : QString());
    bound.edit->setEnabled(any);
  }
}

void TBeschrMask::RebuildContractTabs() {
  // Blocked so removing and adding tabs does not run ContractTabChosen.
  const QSignalBlocker blocker(contractTabs_);
  while (contractTabs_->count() > 0) contractTabs_->removeTab(0);
  for (const std::string& caption : shell::ContractTabCaptions(copy_.znum, CurrentUiLanguage())) {
    contractTabs_->addTab(Q(caption));
  }
  contractTabs_->setCurrentIndex(copy_.znum > 0 ? shownContract_ : 0);
}

template <typename Record>
bool TBeschrMask::TakeField(TEntryField* edit, Record& record,
                            const shell::FieldSpec<Record>& spec) {
  bool taken = edit->ApplyLeaveRules();
  // Either a refusal by the leave rules or one by SetFieldText fails the field; only the latter
  // shows the invalid-date message and beeps here.
  if (taken && !shell::SetFieldText(record, spec, edit->text().toStdString())) {
    StatusPanels()->SetPanelText(0, UiPair(shell::InvalidDateMessage()));
    QApplication::beep();
    taken = false;
  }
  // Focus goes back to the failing field so the user sees what to correct.
  if (!taken) edit->setFocus();
  return taken;
}

bool TBeschrMask::TakePage(int page) {
  for (const Bound& bound : fields_) {
    if (bound.page != page) continue;
    if (bound.box != nullptr) {
      // A check box is stored as "1" or "0" and cannot fail.
      shell::SetFieldText(copy_, *bound.spec, bound.box->isChecked() ? "1" : "0");
      continue;
    }
    // Stops at the first failing field; fields taken before it stay in the copy.
    if (!TakeField(bound.edit, copy_, *bound.spec)) return false;
  }
  // The supplementary page also takes the contract shown in its tab strip.
  return page != kSupplementaryPage || TakeContract();
}

bool TBeschrMask::TakeContract() {
  // With no contracts there is nothing to take, and the call succeeds.
  if (copy_.znum <= 0) return true;
  shell::SupplementaryContract& contract = copy_.contracts[shownContract_];
  for (const BoundContract& bound : contractFields_) {
    if (!TakeField(bound.edit, contract, *bound.spec)) return false;
  }
  return true;
}

void TBeschrMask::PageChanging(int page) {
  if (page == shownPage_) return;
  // On a failure the tab switches back, with signals blocked so this method is not entered again.
  if (!TakePage(shownPage_)) {
    const QSignalBlocker blocker(pages_);
    pages_->setCurrentIndex(shownPage_);
    return;
  }
  // Entering the accounting page may fill its titles in the copy; the fields are shown again only
  // when FillAccountingTitles reports that it did.
  if (page == kAccountingPage && shell::FillAccountingTitles(copy_)) ShowFields();
  shownPage_ = page;
  generalData_->setVisible(page == kProjectPage);
}

void TBeschrMask::ContractTabChosen(int tab) {
  // The shown contract is taken first; if that fails, the strip returns to its tab.
  if (!TakeContract()) {
    const QSignalBlocker blocker(contractTabs_);
    contractTabs_->setCurrentIndex(shownContract_);
    return;
  }
  const int before = copy_.znum;
  const int slot = shell::ChooseContractTab(copy_, tab);
  // Set before the rebuild so the new strip selects the chosen slot.
  shownContract_ = slot;
  // A changed contract count is a change to the record and needs new tab captions.
  if (copy_.znum != before) {
    modified_ = true;
    RebuildContractTabs();
  }
  ShowContract(slot);
}

void TBeschrMask::ChooseArchive(shell::ArchiveChooser chooser) {
  const std::string name =
      pickArchive_(this, shell::ArchiveCandidates(context_.textsFolder, chooser, copy_));
  if (name.empty()) return;
  std::string structure;
  // Without stores the structure is passed to ApplyArchiveChoice empty.
  if (context_.stores != nullptr) {
    structure = shell::ProbeArchiveStructure(*context_.stores, context_.textsFolder, chooser, name);
  }
  const shell::ArchiveChoiceResult result =
      shell::ApplyArchiveChoice(copy_, chooser, name, structure);
  // A refusal ends the choice with an error message, leaving modified_ and the panels as they
  // were.
  if (result.refusal) {
    ShowError(this, UiPair(*result.refusal));
    return;
  }
  if (result.changed) modified_ = true;
  ShowArchiveNames();
}

void TBeschrMask::InsertGeneralData() {
  // The project page is taken first: ShowFields rewrites every field from the copy, which would
  // drop typed values not yet taken.
  if (!TakePage(kProjectPage)) return;
  // Read again from the projects folder each time the command runs.
  shell::ApplyGeneralData(shell::ReadGeneralData(context_.projectsFolder), copy_);
  ShowFields();
  modified_ = true;
}

void TBeschrMask::Save() {
  // The shown page is taken first, so a failure leaves the user where they are; then every other
  // page, including the supplementary one with its contract.
  if (!TakePage(shownPage_)) return;
  for (int page = kProjectPage; page <= kSupplementaryPage; ++page) {
    if (page != shownPage_ && !TakePage(page)) {
      // Not blocked: PageChanging takes the shown page, which already passed, and makes the
      // failing page the shown one, where the failing field was given the focus.
      pages_->setCurrentIndex(page);
      return;
    }
  }
  if (const auto refusal = shell::SaveRefusal(copy_)) {
    ShowError(this, UiPair(*refusal));
    return;
  }
  // Without a save folder nothing is written, yet the copy still counts as saved and Edit hands it
  // to the caller.
  if (!context_.saveFolder.empty()) shell::SaveDescriptionRecord(context_.saveFolder, copy_);
  saved_ = true;
  QDialog::accept();
}

void TBeschrMask::reject() {
  // Both for Esc and "Beenden": a missing standard-text archive and unsaved changes each ask
  // first, and a no keeps the dialog open.
  if (copy_.stndtext.empty() &&
      !Confirm(this, UiPair(shell::LeaveWithoutStandardTextsQuestion()), true)) {
    return;
  }
  if (modified_ && !Confirm(this, UiPair(shell::DiscardChangesQuestion()), true)) return;
  // Leaving without saving clears the copy's archive-changed flags.
  copy_.standardTextsChanged = false;
  copy_.specialPositionsChanged = false;
  saved_ = false;
  QDialog::reject();
}

}  // namespace valmor
