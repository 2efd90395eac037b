#pragma once
// The row "Laufende Position#Voce corrente" of the report windows: a
// read-only field that shows the code of the item being printed.
#include <QBoxLayout>
#include <QLineEdit>

namespace valmor {

// Adds the row to `layout` of `window` and returns its field ("EdLaufend").
QLineEdit* AddCurrentPositionRow(QWidget* window, QBoxLayout* layout);

}  // namespace valmor
