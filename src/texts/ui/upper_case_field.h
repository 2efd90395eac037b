#pragma once
// Code fields take upper case while the user types.
#include <QLineEdit>

namespace valmor {

void UpperCaseWhileTyping(QLineEdit* field);

}  // namespace valmor
