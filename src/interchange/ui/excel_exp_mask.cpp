/*
 * Generic tree-list export dialog. Prepare stores the list and the caller's values and picks the
 * caption by layout. Reset, run again on every show, restores the three controls and enables only
 * those the call can use. Options turns control state and call values into ListExportOptions,
 * copying text and formula settings only for the generic layout. Export, reached from the menu or
 * from Save, applies the length field's leave rules, asks for a workbook file, builds and saves
 * the workbook, and closes on success.
 */
#include "interchange/ui/excel_exp_mask.h"

#include <QFormLayout>
#include <algorithm>
#include <QIntValidator>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>

#include "interchange/export_names.h"
#include "interchange/ui/workbook_save.h"
#include "platform/widgets/entry_field.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/status_panels.h"

namespace valmor::interchange {
namespace {

// Upper bound for the text length, used both by the validator and by the clamp in Options.
constexpr int kLongestText = 400;

// Adds a menu-bar action with empty text that carries an object name and a hint, and returns it
// for connecting.
QAction* MenuItem(QMenuBar* menu, const char* name, const char* hint) {
  QAction* action = menu->addAction(QString());
  action->setObjectName(name);
  SetHint(action, hint);
  return action;
}

}  // namespace

TExcelExpMask::TExcelExpMask(QWidget* parent) : TMaskDialog(parent) {
  setObjectName("ExcelExpMask");
  SetAsksBeforeDiscarding(false);  // nothing is stored here
  auto* layout = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  connect(MenuItem(menu, "Exportieren", "&Exportieren#&Esportare"), &QAction::triggered, this,
          &TExcelExpMask::Export);
  connect(MenuItem(menu, "Beenden", "&Beenden#&Chiudere"), &QAction::triggered, this,
          &TExcelExpMask::reject);
  layout->setMenuBar(menu);

  auto* form = new QFormLayout;
  auto* lengthLabel = new QLabel(this);
  SetHint(lengthLabel,
          "Maximale Länge des Textes (0 = komplett)#Lunghezza massima del testo (0 = "
          "tutto)");
  textLength_ = new TEntryField(this);
  textLength_->setObjectName("textlen");
  SetHint(textLength_,
          "Maximale Länge des Textes (0 = komplett)#Lunghezza massima del testo (0 = "
          "tutto)");
  // The validator allows 0..400 and three characters fit the largest value; a validator checks
  // only typed input, not setText.
  textLength_->setValidator(new QIntValidator(0, kLongestText, textLength_));
  textLength_->setMaxLength(3);
  textLength_->SetRules(
      {.defaultText = "0", .required = false, .requiredLength = 0, .decimals = 0});
  textLength_->setMaximumWidth(80);
  lengthLabel->setBuddy(textLength_);
  form->addRow(lengthLabel, textLength_);
  layout->addLayout(form);

  positionsOnly_ = new QCheckBox(this);
  positionsOnly_->setObjectName("SoloPos");
  SetHint(positionsOnly_, "Nur Positionen exportieren#Esportare solo posizioni");
  layout->addWidget(positionsOnly_);
  useFormula_ = new QCheckBox(this);
  useFormula_->setObjectName("UsaFormula");
  SetHint(useFormula_, "\"Gesamt\" als Formel exportieren#Esportare \"Totale\" come formula");
  layout->addWidget(useFormula_);
  layout->addStretch(1);
  layout->addWidget(StatusPanels());
  resize(460, 200);
}

// Prepare calls Reset itself, so the controls match the new call even when the window is already
// visible.
void TExcelExpMask::Prepare(ExportedList list, ListExportCall call) {
  list_ = std::move(list);
  call_ = std::move(call);
  SetHint(this, call_.layout == ListLayout::kStr
                    ? "Export nach Excel für STR#Export in Excel per STR"
                    : "Export nach Excel#Export in Excel");
  Reset();
}

void TExcelExpMask::Reset() {
  textLength_->setText("0");
  // The length matters only where there is a long-text column.
  textLength_->setEnabled(call_.layout == ListLayout::kGeneric && call_.textColumn > 0);
  positionsOnly_->setChecked(false);
  useFormula_->setChecked(false);
  // Enabled only for the generic layout when a formula pattern and a column above 0 are both
  // given.
  useFormula_->setEnabled(call_.layout == ListLayout::kGeneric && !call_.formulaPattern.empty() &&
                          call_.formulaColumn > 0);
}

// Reset runs before the base show, so every show discards the checks and length from the previous
// one.
void TExcelExpMask::showEvent(QShowEvent* event) {
  Reset();
  TMaskDialog::showEvent(event);
}

// For the STR layout only layout and positionsOnly are set, and the remaining fields keep their
// defaults.
ListExportOptions TExcelExpMask::Options() const {
  ListExportOptions options;
  options.layout = call_.layout;
  options.positionsOnly = positionsOnly_->isChecked();
  if (call_.layout == ListLayout::kGeneric) {
    options.textColumn = call_.textColumn;
    // Empty or non-numeric text reads as 0, which keeps the whole text. Out-of-range values are
    // clamped, so " 450 " becomes 400.
    options.textLength = std::clamp(textLength_->text().trimmed().toInt(), 0, kLongestText);
    options.backwards = call_.backwards;
    options.formulaColumn = call_.formulaColumn;
    options.formulaPattern = call_.formulaPattern;
    // A box that is checked but disabled does not count.
    options.useFormula = useFormula_->isEnabled() && useFormula_->isChecked();
  }
  return options;
}

bool TExcelExpMask::Export() {
  // The field may still have focus when the menu or Save fires, so its leave rules are applied
  // here before Options reads it.
  textLength_->ApplyLeaveRules();
  const std::filesystem::path file =
      AskWorkbookFile(this, call_.folder, WithWorkbookExtension(call_.fileName));
  if (file.empty()) return false;
  // On a failed save the window stays open for another try.
  if (!SaveExportedWorkbook(this, BuildListWorkbook(list_, Options()), file)) return false;
  accept();
  return true;
}

}  // namespace valmor::interchange
