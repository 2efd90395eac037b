/*
 * Builds, wires, lays out and transfers the five footer check boxes that report dialogs share.
 * Make creates them on a parent. LinkFileNameDetails ties the three detail boxes to the file-name
 * box, and Layout places all five in a grid. Show and Take copy their states to and from a
 * FooterOptions record.
 */
#include "reports/ui/footer_boxes.h"

#include "platform/widgets/hint.h"
#include "platform/widgets/hinted_controls.h"

namespace valmor {
namespace {

// The form's makers of named, hinted controls.
constexpr auto Box = &MakeHinted<QCheckBox>;

}  // namespace

// The braced list fills the struct's fields in declaration order, so these five calls must stay in
// the order printDate, fileName, withPath, titleOnly, smallFont.
TFooterBoxes TFooterBoxes::Make(QWidget* parent) {
  return {Box(parent, "CbDruckdatum", "Druckdatum drucken#stampare data di stampa"),
          Box(parent, "CbDateiname", "Dateinamen drucken#stampare il nome dell'archvio"),
          Box(parent, "CbPfad", "einschließlich Pfad#anche il path"),
          Box(parent, "CbNurTitel", "nur im Titelblatt#solo sul frontespizio"),
          Box(parent, "CbKleineSchrift", "kleine Schrift#carattere piccolo")};
}

void TFooterBoxes::LinkFileNameDetails() const {
  // The lambda keeps its own copy of the five pointers, so it still works after the TFooterBoxes
  // it was called on has gone out of scope.
  const auto enable = [details = *this](bool on) {
    for (QCheckBox* box : {details.withPath, details.titleOnly, details.smallFont}) {
      box->setEnabled(on);
    }
  };
  // fileName is also the context object, so the connection ends when that box is destroyed.
  QObject::connect(fileName, &QCheckBox::toggled, fileName, enable);
  // Applies the present state once, since toggled fires only on later changes.
  enable(fileName->isChecked());
}

QGridLayout* TFooterBoxes::Layout() const {
  auto* grid = new QGridLayout;
  grid->addWidget(printDate, 0, 0);
  grid->addWidget(fileName, 0, 1);
  grid->addWidget(withPath, 0, 2);
  grid->addWidget(titleOnly, 1, 1);
  grid->addWidget(smallFont, 1, 2);
  return grid;
}

void TFooterBoxes::Show(const FooterOptions& footer) const {
  printDate->setChecked(footer.printDate);
  fileName->setChecked(footer.fileName);
  withPath->setChecked(footer.withPath);
  titleOnly->setChecked(footer.fileNameTitleOnly);
  smallFont->setChecked(footer.smallFont);
  // Sets the enabling directly, because setChecked emits toggled only when the state actually
  // changes, and the boxes may not be linked at all.
  for (QCheckBox* box : {withPath, titleOnly, smallFont}) box->setEnabled(footer.fileName);
}

void TFooterBoxes::Take(FooterOptions& footer) const {
  footer.printDate = printDate->isChecked();
  footer.fileName = fileName->isChecked();
  footer.withPath = withPath->isChecked();
  footer.fileNameTitleOnly = titleOnly->isChecked();
  footer.smallFont = smallFont->isChecked();
}

}  // namespace valmor
