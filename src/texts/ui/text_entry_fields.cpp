/*
 * Builds the widgets of one catalogue entry on a page and lays them out: code field, archive
 * label, paired unit combo boxes, short-text box, lire and euro prices, and a vertical splitter
 * with the German and Italian texts. The returned struct holds only pointers, so the callers and
 * the unit-pairing lambdas share the same widgets. AddUnits fills both unit lists in step, which
 * the index pairing relies on. MemoToStored and StoredToMemo convert the texts between CR LF
 * storage and plain newlines.
 */
#include "texts/ui/text_entry_fields.h"

#include <QGridLayout>
#include <QSplitter>
#include <QVBoxLayout>
#include <tuple>

#include "platform/widgets/hint.h"
#include "texts/ui/upper_case_field.h"

namespace valmor {
namespace {

// Pairs by list position: finds the typed text exactly in the source list and copies the item at
// the same index of the other list. Example: German "Stk" at index 2 makes the Italian field show
// Italian item 2. Text not in the list, or an index beyond the other list, changes nothing.
void PairUnit(QComboBox* from, QComboBox* to) {
  const QString text = from->currentText();
  if (text.isEmpty()) return;
  const int index = from->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index >= 0 && index < to->count()) to->setEditText(to->itemText(index));
}

}  // namespace

TTextEntryFields BuildTextEntryFields(QWidget* page, const char* shortTextHint) {
  TTextEntryFields f;
  f.code = new TEntryField(page);
  f.code->setObjectName("EdKode");
  f.code->setMaxLength(20);
  SetHint(f.code, "Kode der Position#Codice della voce");
  UpperCaseWhileTyping(f.code);
  f.origin = new QLabel(page);
  f.unitGerman = new QComboBox(page);
  f.unitItalian = new QComboBox(page);
  // Both unit boxes get the same setup; only object name and hint differ.
  for (auto [box, name, hint] :
       {std::tuple{f.unitGerman, "EdMassDeutsch", "Maßeinheit deutsch#Unità di misura tedesco"},
        std::tuple{f.unitItalian, "EdMassItalienisch",
                   "Maßeinheit italienisch#Unità di misura italiano"}}) {
    box->setEditable(true);
    auto* field = new TEntryField(box);
    field->setObjectName(name);
    SetHint(field, hint);
    // The entry field replaces the box's own line edit, so units get the entry-field behaviour of
    // the other fields.
    box->setLineEdit(field);
    field->setMaxLength(10);
    box->setMaxVisibleItems(30);
    // NoInsert keeps typed units out of the lists, so the two lists stay index-aligned for
    // PairUnit.
    box->setInsertPolicy(QComboBox::NoInsert);
  }
  // The lambdas capture the struct by value (its pointers only). Using page as the context ends
  // the connections when the page goes.
  QObject::connect(f.unitGerman->lineEdit(), &QLineEdit::editingFinished, page,
                   [f] { PairUnit(f.unitGerman, f.unitItalian); });
  QObject::connect(f.unitItalian->lineEdit(), &QLineEdit::editingFinished, page,
                   [f] { PairUnit(f.unitItalian, f.unitGerman); });
  f.withShortText = new QCheckBox(page);
  SetHint(f.withShortText, shortTextHint);
  f.priceLire = new TEntryField(page);
  f.priceEuro = new TEntryField(page);
  // Lire are shown with 0 decimals and euro with 2; both fall back to "0".
  for (auto [field, name, hint, decimals] :
       {std::tuple{f.priceLire, "EdPreisLire", "Preis in Lire#Prezzo in lire", 0},
        std::tuple{f.priceEuro, "EdPreisEuro", "Preis in Euro#Prezzo in euro", 2}}) {
    field->setObjectName(name);
    SetHint(field, hint);
    field->setAlignment(Qt::AlignRight);
    field->setMaxLength(20);
    EntryFieldRules rules;
    rules.decimals = decimals;
    rules.defaultText = "0";
    field->SetRules(rules);
  }
  f.german = new QPlainTextEdit(page);
  f.italian = new QPlainTextEdit(page);
  MarkTextDisplay(f.german);
  MarkTextDisplay(f.italian);

  auto label = [page](const char* hint) {
    auto* l = new QLabel(page);
    SetHint(l, hint);
    return l;
  };
  auto* grid = new QGridLayout;
  grid->addWidget(label("Kode#Codice"), 0, 0);
  grid->addWidget(f.code, 0, 1);
  grid->addWidget(f.origin, 0, 2, 1, 2);
  grid->addWidget(label("Maßeinheit deutsch#Unità di misura tedesco"), 1, 0);
  grid->addWidget(f.unitGerman, 1, 1);
  grid->addWidget(label("Maßeinheit italienisch#Unità di misura italiano"), 1, 2);
  grid->addWidget(f.unitItalian, 1, 3);
  grid->addWidget(f.withShortText, 2, 0);
  grid->addWidget(label("Preis Lit.#Prezzo Lit."), 2, 2);
  grid->addWidget(f.priceLire, 2, 3);
  grid->addWidget(label("Preis Euro#Prezzo Euro"), 3, 2);
  grid->addWidget(f.priceEuro, 3, 3);
  grid->setColumnStretch(4, 1);  // the fields keep their size; the rest stays free
  auto* splitter = new QSplitter(Qt::Vertical, page);
  splitter->addWidget(f.german);
  splitter->addWidget(f.italian);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(grid);
  layout->addWidget(splitter, 1);
  return f;
}

void AddUnits(const TTextEntryFields& fields, const std::vector<std::string>& german,
              const std::vector<std::string>& italian) {
  // Stops at the shorter list, so both boxes get the same count. Example: 5 German and 4 Italian
  // units add 4 to each.
  for (size_t i = 0; i < german.size() && i < italian.size(); ++i) {
    fields.unitGerman->addItem(QString::fromStdString(german[i]));
    fields.unitItalian->addItem(QString::fromStdString(italian[i]));
  }
}

std::string MemoToStored(const QPlainTextEdit* memo) {
  std::string out;
  // Works on the UTF-8 bytes; a newline byte never occurs inside a multi-byte character. Example:
  // "a\nb" becomes "a\r\nb".
  for (char c : memo->toPlainText().toStdString()) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

QString StoredToMemo(const std::string& text) {
  QString memo = QString::fromStdString(text);
  // Every CR is removed, not only those before a newline, so a stored "a\r\nb" shows as "a\nb".
  memo.remove(QChar('\r'));
  return memo;
}

}  // namespace valmor
