/*
 * Adds a labelled, read-only, unfocusable row to a report window's layout and returns its field,
 * into which a print run writes the code of each position it prints.
 */
#include "reports/ui/current_position_row.h"

#include <QHBoxLayout>

#include "platform/widgets/hinted_controls.h"

namespace valmor {

QLineEdit* AddCurrentPositionRow(QWidget* window, QBoxLayout* layout) {
  auto* row = new QHBoxLayout;
  auto* field = new QLineEdit(window);
  field->setObjectName("EdLaufend");
  field->setReadOnly(true);
  field->setFocusPolicy(Qt::NoFocus);
  row->addWidget(MakeHintLabel(window, "Laufende Position#Voce corrente"));
  row->addWidget(field);
  layout->addLayout(row);
  return field;
}

}  // namespace valmor
