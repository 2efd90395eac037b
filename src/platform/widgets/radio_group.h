#pragma once
// A framed group of exclusive choices with a caption and an item list, the
// kind of control whose hint gives the caption as its first "£" piece and
// the items as the further pieces.
#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

namespace valmor {

class TRadioGroup : public QGroupBox {
  Q_OBJECT
 public:
  explicit TRadioGroup(QWidget* parent = nullptr);

  // Replaces the items; the chosen index is kept when it still exists.
  void SetItems(const QStringList& items);
  QStringList Items() const;
  // The chosen item, -1 when none.
  int ItemIndex() const;
  // Chooses item `index`; -1 clears the choice, another index that does not
  // exist changes nothing.
  void SetItemIndex(int index);

 signals:
  void ItemChosen(int index);

 private:
  QButtonGroup* buttons_;
};

}  // namespace valmor
