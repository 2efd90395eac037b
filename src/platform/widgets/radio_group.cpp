/*
 * A radio group keeps one radio button per item in a QButtonGroup, with each button's id equal to
 * its item index. That id is what ItemIndex reports and what ItemChosen sends on a click. SetItems
 * rebuilds all buttons and then restores the earlier choice through SetItemIndex.
 */
#include "platform/widgets/radio_group.h"

#include <QAbstractButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace valmor {

TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent), buttons_(new QButtonGroup(this)) {
  new QVBoxLayout(this);
  connect(buttons_, &QButtonGroup::idClicked, this, &TRadioGroup::ItemChosen);
}

void TRadioGroup::SetItems(const QStringList& items) {
  // The choice is read before the old buttons go, because afterwards checkedId has nothing to
  // report.
  const int chosen = ItemIndex();
  for (QAbstractButton* button : buttons_->buttons()) {
    buttons_->removeButton(button);
    delete button;
  }
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], this);
    layout()->addWidget(button);
    buttons_->addButton(button, i);
  }
  // If the old index is past the new item count, nothing is checked. If it was -1, the new buttons
  // are unchecked anyway.
  SetItemIndex(chosen);
}

QStringList TRadioGroup::Items() const {
  QStringList items;
  for (QAbstractButton* button : buttons_->buttons()) items << button->text();
  return items;
}

int TRadioGroup::ItemIndex() const { return buttons_->checkedId(); }

void TRadioGroup::SetItemIndex(int index) {
  if (QAbstractButton* button = buttons_->button(index)) {
    button->setChecked(true);
    return;
  }
  // Any negative index clears the choice, not only -1. A missing non-negative index leaves the
  // current choice as it is.
  if (index >= 0) return;
  // No item chosen: an exclusive group lets no button go by itself.
  buttons_->setExclusive(false);
  for (QAbstractButton* each : buttons_->buttons()) each->setChecked(false);
  buttons_->setExclusive(true);
}

}  // namespace valmor
