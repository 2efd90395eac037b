// The measurement-book editor's details panel in its editing state:
// "Bearbeiten" lets the focused entry's lines be edited in the panel while
// the list and the tab rest, with the panel's own menu "&Beenden" /
// "&Speichern"; saving evaluates the lines and writes the entry with its
// new quantity through the book's saving.
#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include "accounting/book_entry_quantities.h"
#include "accounting/entry_page.h"
#include "accounting/ui/book_line_keys.h"
#include "accounting/ui/work_msbu_mask.h"
#include "estimate/ui/calculation_view.h"
#include "estimate/ui/line_editor.h"
#include "foundation/bilingual.h"
#include "foundation/formatting.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/tree_list.h"

namespace valmor::accounting {

void TWorkMsbuMask::BuildDetailsEditing() {
  // The panel's read-only view and its editable list share one place.
  auto* panel = static_cast<QBoxLayout*>(details_->layout());
  panel->removeWidget(detailsLines_);
  detailsStack_ = new QStackedWidget(details_);
  detailsStack_->addWidget(detailsLines_);
  detailsEditList_ = new TTreeList(details_);
  detailsEditList_->setObjectName("ListDetailsBerechnungen");
  detailsEditor_ = new estimate::TLineEditor(
      detailsEditList_, 420, 100, context_.massen, interaction_,
      [this] { return DraftOwnCode(detailsDraft_); }, [] { return 0; }, this);
  detailsEditor_->SetResolver([this]() -> std::unique_ptr<QuantityResolver> {
    return std::make_unique<BookEntryQuantities>(context_.books, book_.book);
  });
  detailsEditor_->SetEditable(false);
  new TBookLineKeys(detailsEditor_, this);
  detailsStack_->addWidget(detailsEditList_);
  panel->addWidget(detailsStack_, 1);
  // The total follows the lines as they are typed.
  connect(detailsEditor_, &estimate::TLineEditor::Changed, this, [this] {
    detailsChanged_ = true;
    ShowDetailsFigures(detailsUnitName_, PricesOf(context_.books.Euro(0), detailsDraft_.price,
                                                  detailsEditor_->Quantity()));
  });

  // "Bearbeiten" under the entry's figures.
  panel->removeWidget(detailsUnit_);
  detailsUnit_->setObjectName("DetailsZahlen");
  auto* figures = new QVBoxLayout;
  figures->addWidget(detailsUnit_, 1);
  detailsEdit_ = new QPushButton(details_);
  detailsEdit_->setObjectName("Bearbeiten");
  SetHint(detailsEdit_, "Bearbeiten#Modificare");
  detailsEdit_->setAutoDefault(false);
  figures->addWidget(detailsEdit_);
  panel->insertLayout(0, figures);
  connect(detailsEdit_, &QPushButton::clicked, this, &TWorkMsbuMask::EditDetails);

  const auto addTop = [this](const char* name, const char* hint, const QKeySequence& key) {
    auto* action = menuBar_->addAction(HintPart(QString::fromUtf8(hint), CurrentUiLanguage()));
    action->setObjectName(name);
    SetHint(action, hint);
    action->setShortcut(key);
    action->setProperty("detailsEditing", true);
    action->setVisible(false);
    return action;
  };
  connect(addTop("DetailsBeenden", "&Beenden#&Fine", Qt::Key_Escape), &QAction::triggered, this,
          &TWorkMsbuMask::LeaveDetails);
  connect(addTop("DetailsSpeichern", "&Speichern#&Salvare", Qt::Key_F12), &QAction::triggered, this,
          [this] { SaveDetails(); });
}

void TWorkMsbuMask::ShowDetailsFigures(const std::string& unit, const EntryPrices& prices) {
  detailsUnit_->setText(UiPair("Maßeinheit: ", "Unità: ") + QString::fromStdString(unit) + "\n" +
                        UiPair("Preis Euro: ", "Prezzo Euro: ") +
                        QString::fromStdString(FormatNumber(prices.euro, 2)) + "\n" +
                        UiPair("Gesamt Euro: ", "Totale Euro: ") +
                        QString::fromStdString(FormatNumber(prices.euroTotal, 2)));
}

void TWorkMsbuMask::EditDetails() {
  const int number = FocusedNumber();
  const auto page = number > 0 && details_->isVisible() && !detailsEditing_
                        ? OpenEntry(book_, number)
                        : std::nullopt;
  if (!page) {
    interaction_.Beep();
    return;
  }
  detailsDraft_ = EntryDraft{};
  detailsDraft_.number = number;
  detailsDraft_.recordNumber = page->recordNumber;
  detailsDraft_.code = page->displayCode;
  detailsDraft_.date = page->date;
  detailsDraft_.price = page->price;
  detailsUnitName_ = page->unit;
  SetDetailsEditing(true);
  detailsEditor_->Load(EditedLines(*page));
  detailsChanged_ = false;
  detailsEditor_->FocusLine(0, true);
}

bool TWorkMsbuMask::SaveDetails() {
  if (!detailsEditing_) return false;
  // A line still being typed is checked first; a refused one stays open.
  if (!detailsEditor_->CommitTyping()) return false;
  detailsDraft_.lines = detailsEditor_->Lines();
  const EntrySaveResult result = SaveEntry(book_, detailsDraft_);
  if (!result.saved) {
    if (result.failingLine >= 0) detailsEditor_->FocusLine(result.failingLine, false);
    return false;
  }
  SetDetailsEditing(false);
  FillList();
  FocusEntryRow(result.entry.number);
  FocusedRowChanged();
  return true;
}

void TWorkMsbuMask::LeaveDetails() {
  if (!detailsEditing_) return;
  // The line being typed counts as a change too.
  const bool typing = !detailsEditor_->CommitTyping();
  if ((detailsChanged_ || typing) && AskSaveChanges(interaction_)) {
    SaveDetails();  // a failed save keeps the panel in editing
    return;
  }
  SetDetailsEditing(false);
  FocusedRowChanged();
}

// While the panel is edited the list and the tab rest and the panel's menu
// stands in for the list page's.
void TWorkMsbuMask::SetDetailsEditing(bool on) {
  detailsEditing_ = on;
  detailsChanged_ = false;
  detailsEditor_->SetEditable(on);
  detailsStack_->setCurrentWidget(on ? static_cast<QWidget*>(detailsEditList_) : detailsLines_);
  for (QWidget* resting : std::initializer_list<QWidget*>{detailsEdit_, list_, tab_}) {
    resting->setEnabled(!on);
  }
  if (on) {
    for (QAction* action : menuBar_->actions()) {
      action->setVisible(action->property("detailsEditing").toBool());
    }
  } else {
    ShowPage(0);
  }
}

}  // namespace valmor::accounting
