#pragma once
// The fields of one catalogue entry as the text editors show it: code, the
// label naming its archive, German and Italian units, the short-text box,
// prices in lire and in euro, and the German and Italian texts one above
// the other; and the conversion of the texts between the stored form
// (lines ended by CR LF) and the edit boxes.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <string>

#include "platform/widgets/entry_field.h"

namespace valmor {

struct TTextEntryFields {
  TEntryField* code = nullptr;
  QLabel* origin = nullptr;
  QComboBox* unitGerman = nullptr;
  QComboBox* unitItalian = nullptr;
  QCheckBox* withShortText = nullptr;
  TEntryField* priceLire = nullptr;
  TEntryField* priceEuro = nullptr;
  QPlainTextEdit* german = nullptr;
  QPlainTextEdit* italian = nullptr;
};

// Creates the fields on `page` and gives `page` their layout. Code, units and
// prices are entry fields, so the window that shows them registers them with
// the field registry (focus colour, hints, Enter/Shift+Enter, leave rules);
// the prices keep "0" when left empty, lire without and euro with two
// decimals. The code takes
// upper case while typed; a unit chosen from the list takes the unit of the
// other language at the same place along. `shortTextHint` labels the
// short-text box.
TTextEntryFields BuildTextEntryFields(QWidget* page, const char* shortTextHint);

// Adds the known units (German and Italian lists of the same length).
void AddUnits(const TTextEntryFields& fields, const std::vector<std::string>& german,
              const std::vector<std::string>& italian);

std::string MemoToStored(const QPlainTextEdit* memo);
QString StoredToMemo(const std::string& text);

}  // namespace valmor
