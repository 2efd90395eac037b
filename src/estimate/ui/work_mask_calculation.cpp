// The estimate editor's calculation page: one position's code, prices and
// measurement lines, each line checked as it is typed, the quantity summed
// in the footer, saved back as the position's quantity.
#include <QCheckBox>
#include <QClipboard>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "estimate/calculation_lines.h"
#include "estimate/clipboard_lines.h"
#include "estimate/list_columns.h"
#include "estimate/position_editing.h"
#include "estimate/position_list.h"
#include "estimate/position_quantities.h"
#include "estimate/ui/work_mask.h"
#include "foundation/active_code_structure.h"
#include "foundation/bilingual.h"
#include "foundation/formatting.h"
#include "platform/widgets/entry_field.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/status_panels.h"
#include "store/massen_db.h"

namespace valmor::estimate {
namespace {

TEntryField* MakeField(QWidget* parent, QFormLayout* form, const char* name, const char* hint,
                       bool readOnly) {
  auto* field = new TEntryField(parent);
  field->setObjectName(name);
  SetHint(field, hint);
  field->setReadOnly(readOnly);
  auto* label = new QLabel(parent);
  SetHint(label, hint);
  form->addRow(label, field);
  return field;
}

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

void TWorkMask::BuildCalculationPage() {
  auto* page = new QWidget(pages_);
  page->setObjectName("MainPageMassen");
  auto* layout = new QVBoxLayout(page);
  auto* top = new QHBoxLayout;
  auto* form = new QFormLayout;
  code_ = MakeField(page, form, "Massenkode", "Kode#Codice", false);
  code_->setMaxLength(20);
  unit_ = MakeField(page, form, "Massenmasseinheit", "Maßeinheit#Unità", true);
  priceLire_ = MakeField(page, form, "Massenpreislire", "Preis Lit.#Prezzo Lit.", false);
  priceEuro_ = MakeField(page, form, "Massenpreiseuro", "Preis Euro#Prezzo Euro", false);
  totalLire_ = MakeField(page, form, "Massengesamtlire", "Gesamt Lit.#Totale Lit.", true);
  totalEuro_ = MakeField(page, form, "Massengesamteuro", "Gesamt Euro#Totale Euro", true);
  top->addLayout(form);
  auto* textColumn = new QVBoxLayout;
  isSic_ = new QLabel(page);
  isSic_->setObjectName("MassenIsSic");
  textColumn->addWidget(isSic_);
  text_ = new QTextEdit(page);
  text_->setObjectName("Massentext");
  text_->setReadOnly(true);
  MarkTextDisplay(text_);
  textColumn->addWidget(text_);
  top->addLayout(textColumn, 1);
  layout->addLayout(top);

  listFormule_ = new TTreeList(page);
  listFormule_->setObjectName("listformule");
  TTreeColumn line{"Berechnungen#Calcoli", 520, TColumnKind::Text, TColumnAlign::Default, true};
  TTreeColumn value{"Menge#Quantità", 120, TColumnKind::Number};
  listFormule_->SetColumns({line, value});
  listFormule_->SetFooter(1, TFooterCell{"", [](const TTreeRows& rows) {
                                           return FormatQuantity(ShownQuantity(rows));
                                         }});
  layout->addWidget(listFormule_, 1);
  chkCopieren_ = new QCheckBox(page);
  chkCopieren_->setObjectName("ChkCopieren");
  SetHint(chkCopieren_, "Kopier-Modus#Modalità copia");
  layout->addWidget(chkCopieren_);

  connect(chkCopieren_, &QCheckBox::toggled, this, &TWorkMask::SetCopyMode);
  connect(listFormule_, &TTreeList::Edited, this, &TWorkMask::LineEdited);
  listFormule_->View()->installEventFilter(this);
  code_->installEventFilter(this);
  priceLire_->installEventFilter(this);
  priceEuro_->installEventFilter(this);
  connect(priceLire_, &QLineEdit::textEdited, this, [this] { SetChanged(true); });
  connect(priceEuro_, &QLineEdit::textEdited, this, [this] { SetChanged(true); });
  pages_->addWidget(page);
}

void TWorkMask::BuildCalculationMenu() {
  menuMassen_ = new QMenu(this);
  menuMassen_->setObjectName("MenuMassen");
  connect(AddAction(menuMassen_, "MassenBeenden", "&Beenden#&Fine"), &QAction::triggered, this,
          &TWorkMask::LeaveCalculation);
  connect(AddAction(menuMassen_, "MassenSpeichern", "&Speichern#&Salvare", Qt::Key_F12),
          &QAction::triggered, this, [this] { SaveCalculation(); });
  connect(AddAction(menuMassen_, "SpeichernNeu", "Speichern&&Neu#Salvare&&Nuovo"),
          &QAction::triggered, this, [this] {
            if (SaveCalculation()) OpenCalculation(true, {});
          });
  connect(AddAction(menuMassen_, "VorherigePos", "&vorherige Pos.#Voce pr&ecedente"),
          &QAction::triggered, this, [this] { StepPosition(-1); });
  connect(AddAction(menuMassen_, "NaechstePos", "&nächste Pos.#Voce s&uccessiva"),
          &QAction::triggered, this, [this] { StepPosition(+1); });
  connect(AddAction(menuMassen_, "PositionLoeschen", "Position löschen#Cancellare la voce?"),
          &QAction::triggered, this, &TWorkMask::DeleteCurrentPosition);
  auto* clipboard = menuMassen_->addMenu(QString());
  clipboard->setObjectName("Berechnungen");
  SetHint(clipboard->menuAction(), "Berechnungen#Calcoli");
  connect(AddAction(clipboard, "Kopieren", "Kopieren#Copia", QKeySequence::Copy),
          &QAction::triggered, this, &TWorkMask::CopyLines);
  connect(AddAction(clipboard, "Ausschneiden", "Ausschneiden#Taglia", QKeySequence::Cut),
          &QAction::triggered, this, [this] {
            CopyLines();
            for (TTreeNode* row : listFormule_->SelectedNodes()) {
              DeleteLine(listFormule_->Rows(), row->Index());
            }
            SetChanged(true);
          });
  connect(AddAction(clipboard, "Einfuegen", "Einfügen#Incolla", QKeySequence::Paste),
          &QAction::triggered, this, &TWorkMask::PasteLines);
  connect(AddAction(clipboard, "Loeschen", "Löschen#Cancellare", Qt::CTRL | Qt::Key_Delete),
          &QAction::triggered, this, [this] {
            for (TTreeNode* row : listFormule_->SelectedNodes()) {
              DeleteLine(listFormule_->Rows(), row->Index());
            }
            SetChanged(true);
          });
  connect(
      AddAction(clipboard, "AlleWaehlen", "Alle wählen#Selezionare tutti", QKeySequence::SelectAll),
      &QAction::triggered, this, [this] {
        listFormule_->Rows().ForEach(
            [this](TTreeNode& row) { listFormule_->SetSelected(&row, true); });
      });
  clipboard->setEnabled(false);
}

TEntryField* TWorkMask::PriceField() const { return context_.euro ? priceEuro_ : priceLire_; }

bool TWorkMask::CalculationShown() const {
  return pages_->currentWidget()->objectName() == "MainPageMassen";
}

QString TWorkMask::LineFooter() const { return listFormule_->FooterText(1); }

void TWorkMask::ShowWorkPage() {
  pages_->setCurrentIndex(0);
  ShowMenu(menuWork_);
}

void TWorkMask::OpenCalculation(bool isNew, const std::string& code) {
  isNew_ = isNew;
  positionCode_ = code.empty() ? std::string() : CodeToStorage(code);
  pages_->setCurrentIndex(1);
  ShowMenu(menuMassen_);
  Action("SpeichernNeu")->setVisible(isNew);
  for (const char* name : {"VorherigePos", "NaechstePos", "PositionLoeschen"}) {
    Action(name)->setVisible(!isNew);
  }
  code_->setReadOnly(!isNew);
  priceLire_->setReadOnly(context_.euro);
  priceEuro_->setReadOnly(!context_.euro);
  chkCopieren_->setChecked(copyMode_);
  if (isNew) {
    code_->setText(Q(positionCode_.empty() ? "" : CodeToDisplay(positionCode_)));
    unit_->clear();
    text_->clear();
    isSic_->clear();
    price_ = 0;
    priceIsEuro_ = context_.euro;
    ShowPrices(0, context_.euro);
    FillLineRows(listFormule_->Rows(), {}, "", nullptr);
    code_->setFocus();
    if (!positionCode_.empty()) CodeLeft();
  } else {
    LoadCalculation();
    FocusLine(0, true);
  }
  SetChanged(false);
}

void TWorkMask::LoadCalculation() {
  const auto position =
      context_.massen.Read(positionCode_, variant_, 0, store::MassenRead::kAllLines);
  if (!position) return;
  code_->setText(Q(CodeToDisplay(position->code)));
  TTreeNode* row = FindNodeByCode(position->code, listMassen_->Rows());
  unit_->setText(row ? Q(row->Value(kColUnit)) : QString());
  text_->setPlainText(row ? Q(row->Value(kColText)) : QString());
  const std::string annotation = source_.Annotation(position->code);
  isSic_->setText(Q(annotation));
  isSic_->setVisible(!annotation.empty());
  price_ = position->price;
  priceIsEuro_ = position->euro;
  ShowPrices(price_, priceIsEuro_);
  PositionQuantities quantities(context_.massen, variant_);
  if (!FillLineRows(listFormule_->Rows(), position->lines, position->code, &quantities)) {
    interaction_.ShowError(UiText("Fehler in den Berechnungen: das Resultat wird nicht angegeben.",
                                  "Errori nei calcoli. Il risultato non viene indicato."));
  }
  RecomputeTotals();
}

void TWorkMask::ShowPrices(double price, bool priceIsEuro) {
  priceLire_->setText(Q(FormatNumber(ToCurrency(priceIsEuro, false, price), 0)));
  priceEuro_->setText(Q(FormatNumber(ToCurrency(priceIsEuro, true, price), 2)));
  RecomputeTotals();
}

void TWorkMask::RecomputeTotals() {
  const double quantity = ShownQuantity(listFormule_->Rows());
  const double lire = ToCurrency(priceIsEuro_, false, price_);
  const double euro = ToCurrency(priceIsEuro_, true, price_);
  totalLire_->setText(Q(FormatNumber(Round0(lire * quantity), 0)));
  totalEuro_->setText(Q(FormatNumber(Round2(euro * quantity), 2)));
}

bool TWorkMask::PriceLeft(bool lire) {
  TEntryField* field = lire ? priceLire_ : priceEuro_;
  if (field->isReadOnly()) return true;
  const auto typed = ReadTypedAmount(field->text().toStdString());
  if (!typed) {
    // Keep the old price and say why.
    status_->SetPanelText(0, UiPair(UnreadableAmountMessage()));
    interaction_.Beep();
    ShowPrices(price_, priceIsEuro_);
    return false;
  }
  price_ = ToCurrency(!lire, context_.euro, *typed);
  priceIsEuro_ = context_.euro;
  ShowPrices(price_, priceIsEuro_);
  return true;
}

bool TWorkMask::CodeLeft() {
  if (!isNew_) return true;
  const std::string typed = code_->text().trimmed().toUpper().toStdString();
  if (!IsValidCode(typed)) {
    status_->SetPanelText(0, UiPair("Kode ist nicht korrekt", "Codice non corretto"));
    interaction_.Beep();
    return false;
  }
  const std::string code = CodeToStorage(typed);
  if (context_.massen.Exists(code, variant_)) {
    status_->SetPanelText(0, UiPair("Kode schon vorhanden", "Codice già presente"));
    interaction_.Beep();
    // Switching to the existing position also stops a save in progress,
    // which would otherwise replace that position's lines.
    OpenCalculation(false, code);
    return false;
  }
  if (code == positionCode_ && !unit_->text().isEmpty()) return true;
  const store::TextKind kind = context_.texts.ArchiveOf(code);
  if (kind == store::TextKind::kNone &&
      !interaction_.Confirm(UiText("Kein Text mit diesem Kode. Trotzdem verwenden?",
                                   "Nessun testo con questo codice. Accettare lo stesso?"),
                            false)) {
    return false;
  }
  positionCode_ = code;
  code_->setText(Q(CodeToDisplay(code)));
  if (auto text = context_.texts.Read(code, kind)) {
    const bool german = Languages().textLanguage == Language::German;
    unit_->setText(Q(german ? text->unitGerman : text->unitItalian));
    text_->setPlainText(Q(german ? text->fullGerman : text->fullItalian));
    price_ = ToCurrency(text->euro, context_.euro, text->price);
    priceIsEuro_ = context_.euro;
    ShowPrices(price_, priceIsEuro_);
  }
  return true;
}

void TWorkMask::LineEdited(TTreeNode* node, int column, TEditOutcome* outcome) {
  if (column != 0) return;
  const std::string typed = outcome->text.trimmed().toStdString();
  if (outcome->text.size() > static_cast<int>(kMaxTypedLineLength)) {
    interaction_.Beep();
    outcome->verdict = TEditVerdict::KeepEditing;
    return;
  }
  PositionQuantities quantities(context_.massen, variant_);
  const LineCheck check =
      CheckCalculationLine(typed, CodeToStorage(code_->text().toStdString()), &quantities);
  if (!check.accepted) {
    interaction_.Beep();
    outcome->verdict = TEditVerdict::KeepEditing;
    return;
  }
  outcome->text = QString::fromStdString(typed);
  SetLineRow(*node, typed, check);
  SetChanged(true);
  RecomputeTotals();
}

bool TWorkMask::TypeLine(int index, const QString& text) {
  TTreeRows& rows = listFormule_->Rows();
  while (rows.TopCount() <= index) AppendEmptyLine(rows);
  TTreeNode* node = rows.Top(index);
  TEditOutcome outcome{text, TEditVerdict::Accept};
  LineEdited(node, 0, &outcome);
  return outcome.verdict == TEditVerdict::Accept;
}

int TWorkMask::CurrentLineIndex() const {
  TTreeNode* node = listFormule_->FocusedNode();
  return node ? node->Index() : -1;
}

void TWorkMask::FocusLine(int index, bool edit) {
  TTreeRows& rows = listFormule_->Rows();
  if (index < 0 || index >= rows.TopCount()) return;
  listFormule_->SetFocusedNode(rows.Top(index));
  if (edit && !copyMode_ && isVisible()) listFormule_->EditCell(rows.Top(index), 0);
}

bool TWorkMask::LineKey(int key, Qt::KeyboardModifiers modifiers) {
  if (copyMode_) return false;
  TTreeRows& rows = listFormule_->Rows();
  const int index = CurrentLineIndex();
  const bool shift = modifiers & Qt::ShiftModifier;
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
      if (shift && key == Qt::Key_Down) {
        if (int moved = MoveLine(rows, index, +1); moved >= 0) FocusLine(moved, false);
        SetChanged(true);
        return true;
      }
      if (index + 1 >= rows.TopCount()) AppendEmptyLine(rows);
      FocusLine(index + 1, true);
      return true;
    case Qt::Key_Up:
      if (shift) {
        if (int moved = MoveLine(rows, index, -1); moved >= 0) FocusLine(moved, false);
        SetChanged(true);
        return true;
      }
      if (index <= 0) {
        interaction_.Beep();
      } else {
        FocusLine(index - 1, true);
      }
      return true;
    case Qt::Key_Insert:
      InsertEmptyLine(rows, index);
      FocusLine(index < 0 ? 0 : index, true);
      SetChanged(true);
      return true;
    case Qt::Key_Delete:
      if (!shift) return false;
      FocusLine(DeleteLine(rows, index), false);
      SetChanged(true);
      RecomputeTotals();
      return true;
    default:
      return false;
  }
}

bool TWorkMask::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && watched == listFormule_->View()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (LineKey(key->key(), key->modifiers())) return true;
  }
  if (event->type() == QEvent::FocusOut) {
    if (watched == code_ && !CodeLeft() && isNew_)
      QTimer::singleShot(0, code_, [this] { code_->setFocus(); });
    if (watched == priceLire_) PriceLeft(true);
    if (watched == priceEuro_) PriceLeft(false);
  }
  return QDialog::eventFilter(watched, event);
}

void TWorkMask::SetChanged(bool changed) { changed_ = changed; }

bool TWorkMask::SaveCalculation() {
  if (isNew_ && !CodeLeft()) return false;
  if (!PriceLeft(!context_.euro)) return false;
  if (positionCode_.empty()) return false;
  TCalculationSave save{positionCode_, variant_, ToCurrency(priceIsEuro_, context_.euro, price_),
                        context_.euro, LinesOfRows(listFormule_->Rows())};
  const TSaveResult result = estimate::SaveCalculation(save, source_, listMassen_->Rows());
  if (!result.saved) {
    if (result.failingLine >= 0) {
      interaction_.ShowError(UiText("Fehler in Formel", "Errore in formula"));
      FocusLine(result.failingLine, false);
    }
    return false;
  }
  if (result.row) listMassen_->SetFocusedNode(result.row);
  SetChanged(false);
  ShowWorkPage();
  return true;
}

void TWorkMask::LeaveCalculation() {
  if (changed_) {
    if (interaction_.Confirm(UiText("Wollen Sie die Änderungen speichern JA / NEIN?",
                                    "Desidera memorizzare le modifica SI / NO?"),
                             false)) {
      if (!SaveCalculation()) return;
      return;
    }
  }
  SetChanged(false);
  ShowWorkPage();
}

TTreeNode* TWorkMask::PositionRowAfter(TTreeNode* row, int direction) const {
  const TTreeRows& rows = listMassen_->Rows();
  for (TTreeNode* next = direction > 0 ? rows.Next(row) : rows.Prev(row); next != nullptr;
       next = direction > 0 ? rows.Next(next) : rows.Prev(next)) {
    if (next->Kind() == kKindPosition) return next;
  }
  return nullptr;
}

void TWorkMask::StepPosition(int direction) {
  if (changed_) {
    if (interaction_.Confirm(UiText("Änderungen speichern?", "Memorizzare le modifica?"), false)) {
      if (!SaveCalculation()) return;
    }
  }
  TTreeNode* row = FindNodeByCode(positionCode_, listMassen_->Rows());
  TTreeNode* next = row ? PositionRowAfter(row, direction) : nullptr;
  if (next == nullptr) {
    interaction_.ShowInformation(direction > 0 ? UiText("Ende der Liste", "Fine della lista")
                                               : UiText("Anfang der Liste", "Inizio della lista"));
    if (!CalculationShown()) OpenCalculation(false, positionCode_);
    return;
  }
  listMassen_->SetFocusedNode(next);
  OpenCalculation(false, next->Hidden(kHiddenStorageCode));
}

void TWorkMask::DeleteCurrentPosition() {
  if (!interaction_.Confirm(UiText("Position löschen?", "Cancellare la voce?"), false)) return;
  TTreeNode* row = FindNodeByCode(positionCode_, listMassen_->Rows());
  TTreeNode* next = row ? PositionRowAfter(row, +1) : nullptr;
  if (next == nullptr && row != nullptr) next = PositionRowAfter(row, -1);
  const std::string nextCode = next ? next->Hidden(kHiddenStorageCode) : std::string();
  DeletePositions({positionCode_}, variant_, source_, listMassen_->Rows());
  SetChanged(false);
  if (nextCode.empty()) {
    ShowWorkPage();
  } else {
    OpenCalculation(false, nextCode);
  }
}

void TWorkMask::SetCopyMode(bool on) {
  copyMode_ = on;
  listFormule_->SetMultiSelect(on);
  if (QMenu* clipboard = findChild<QMenu*>("Berechnungen")) clipboard->setEnabled(on);
}

void TWorkMask::CopyLines() {
  if (!copyMode_) return;
  std::vector<std::string> lines;
  for (TTreeNode* row : listFormule_->SelectedNodes()) lines.push_back(row->Value(0));
  QGuiApplication::clipboard()->setText(Q(CalculationClipboardText(lines, CurrentUiLanguage())));
}

void TWorkMask::PasteLines() {
  if (!copyMode_) return;
  const auto selected = listFormule_->SelectedNodes();
  if (selected.size() > 1) {
    interaction_.ShowError(UiText("Nur eine Zeile wählen", "Selezionare una sola riga"));
    return;
  }
  const QString text = QGuiApplication::clipboard()->text();
  if (text.isEmpty()) {
    interaction_.ShowError(UiText("Keine Berechnungen zum Einfügen", "Non ci sono calcoli"));
    interaction_.Beep();
    return;
  }
  const PastedLines pasted = ParseCalculationClipboard(text.toStdString(), CurrentUiLanguage());
  for (const std::string& message : pasted.messages) interaction_.ShowError(message);
  InsertLines(pasted.lines, selected.empty() ? -1 : selected.front()->Index());
}

void TWorkMask::InsertLines(const std::vector<std::string>& lines, int before) {
  TTreeRows& rows = listFormule_->Rows();
  PositionQuantities quantities(context_.massen, variant_);
  int at = before < 0 ? rows.TopCount() : before;
  for (const std::string& line : lines) {
    TTreeNode* row = InsertEmptyLine(rows, at++);
    SetLineRow(*row, line, CheckCalculationLine(line, positionCode_, &quantities));
  }
  SetChanged(true);
  RecomputeTotals();
}

}  // namespace valmor::estimate
