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
#include <QLineEdit>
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
#include "estimate/position_text.h"
#include "estimate/ui/line_editor.h"
#include "estimate/ui/work_mask.h"
#include "estimate/ui/work_mask_parts.h"
#include "foundation/active_code_structure.h"
#include "foundation/bilingual.h"
#include "foundation/formatting.h"
#include "platform/widgets/entry_field.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/status_panels.h"
#include "store/massen_db.h"
#include "texts/ui/suche_t_mask.h"

namespace valmor::estimate {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Catalogue texts keep their line breaks as CR LF.
QString PlainText(const std::string& text) { return Q(text).remove(QLatin1Char('\r')); }

}  // namespace

// Builds the calculation page: a form with code, unit, prices and totals beside the read-only
// position text and its annotation label, then the line list with its editor and the copy-mode box
// under it. Everything here is created once; OpenCalculation fills it for each position.
void TWorkMask::BuildCalculationPage() {
  auto* page = new QWidget(pages_);
  // CalculationShown recognises this page by this object name, so the two must stay equal.
  page->setObjectName("MainPageMassen");
  auto* layout = new QVBoxLayout(page);
  auto* top = new QHBoxLayout;
  auto* form = new QFormLayout;
  code_ = AddLabelledField(page, form, "Massenkode", "Kode#Codice", false);
  code_->setMaxLength(20);
  unit_ = AddLabelledField(page, form, "Massenmasseinheit", "Maßeinheit#Unità", true);
  priceLire_ = AddLabelledField(page, form, "Massenpreislire", "Preis Lit.#Prezzo Lit.", false);
  priceEuro_ = AddLabelledField(page, form, "Massenpreiseuro", "Preis Euro#Prezzo Euro", false);
  totalLire_ = AddLabelledField(page, form, "Massengesamtlire", "Gesamt Lit.#Totale Lit.", true);
  totalEuro_ = AddLabelledField(page, form, "Massengesamteuro", "Gesamt Euro#Totale Euro", true);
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
  // The editor asks for the position code and the variant through these callbacks each time it
  // needs them, so it follows a code typed into the field after construction.
  lines_ = new TLineEditor(
      listFormule_, 520, 120, context_.massen, interaction_,
      [this] { return CodeToStorage(code_->text().trimmed().toStdString()); },
      [this] { return variant_; }, this);
  layout->addWidget(listFormule_, 1);
  chkCopieren_ = new QCheckBox(page);
  chkCopieren_->setObjectName("ChkCopieren");
  SetHint(chkCopieren_, "Kopier-Modus#Modalità copia");
  layout->addWidget(chkCopieren_);

  connect(chkCopieren_, &QCheckBox::toggled, this, &TWorkMask::SetCopyMode);
  // Every line change marks the page as changed and recomputes both totals from the new quantity.
  connect(lines_, &TLineEditor::Changed, this, [this] {
    SetChanged(true);
    RecomputeTotals();
  });
  // The code and both price fields are checked on losing focus; eventFilter routes their FocusOut
  // to CodeLeft and PriceLeft.
  code_->installEventFilter(this);
  priceLire_->installEventFilter(this);
  priceEuro_->installEventFilter(this);
  // textEdited fires only on typing, not on setText, so ShowPrices rewriting the fields does not
  // mark the page as changed.
  connect(priceLire_, &QLineEdit::textEdited, this, [this] { SetChanged(true); });
  connect(priceEuro_, &QLineEdit::textEdited, this, [this] { SetChanged(true); });
  // ShowWorkPage switches to index 0 and OpenCalculation to index 1, so this page must be added
  // right after the work page.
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
            // The empty page for the next new position opens only if the save went through; a
            // refused save leaves the current one open.
            if (SaveCalculation()) OpenCalculation(true, {});
          });
  // A new position's code, picked from a catalogue.
  auto* search = menuMassen_->addMenu(QString());
  search->setObjectName("MassenSuche");
  SetHint(search->menuAction(), "Suche#Ricerca");
  // The kinds here and the object names below are matched by index, so both arrays must keep the
  // same order; OpenCalculation hides the special-positions entry by its name.
  const std::pair<const char*, store::TextKind> catalogues[] = {
      {"&Standardtexte#Testi &standard", store::TextKind::kStandard},
      {"&Projekttexte#Testi &progetto", store::TextKind::kProject},
      {"S&onderpositionen#Testi s&peciali", store::TextKind::kSpecial},
  };
  const char* names[] = {"MassenSucheStandard", "MassenSucheProjekt", "MassenSucheSonder"};
  for (size_t i = 0; i < std::size(catalogues); ++i) {
    const store::TextKind kind = catalogues[i].second;
    connect(AddAction(search, names[i], catalogues[i].first), &QAction::triggered, this,
            [this, kind] { PickPositionCode(kind); });
  }
  connect(AddAction(menuMassen_, "VorherigePos", "&vorherige Pos.#Voce pr&ecedente"),
          &QAction::triggered, this, [this] { StepPosition(-1); });
  connect(AddAction(menuMassen_, "NaechstePos", "&nächste Pos.#Voce s&uccessiva"),
          &QAction::triggered, this, [this] { StepPosition(+1); });
  connect(AddAction(menuMassen_, "PositionLoeschen", "Position löschen#Cancellare la voce?"),
          &QAction::triggered, this, &TWorkMask::DeleteCurrentPosition);
  AddTakeOverEntries(menuMassen_, "");
  // The clipboard menu is enabled and disabled by SetCopyMode.
  clipboardMassen_ = AddClipboardMenu(menuMassen_, "", lines_);
}

// Returns the field of the currency in use, which is the one OpenCalculation leaves writable.
TEntryField* TWorkMask::PriceField() const { return context_.euro ? priceEuro_ : priceLire_; }

bool TWorkMask::CalculationShown() const {
  return pages_->currentWidget()->objectName() == "MainPageMassen";
}

QString TWorkMask::LineFooter() const { return lines_->Footer(); }

// The list row is shown again from storage rather than from what the page held.
void TWorkMask::ShowWorkPage() {
  pages_->setCurrentIndex(0);
  ShowMenu(menuWork_);
  // The position may have been written or deleted meanwhile.
  ShowDetailsOf(listMassen_->FocusedNode(), false);
}

// Only a new position can get its code from a catalogue. The injected pickCode_ replaces the
// picker when set, and an empty answer means the pick was cancelled and the typed code stays.
void TWorkMask::PickPositionCode(store::TextKind kind) {
  if (!isNew_) return;
  const std::string current = code_->text().trimmed().toStdString();
  const std::string code =
      pickCode_ ? pickCode_(kind, current) : picker_->PickCode(true, kind, current);
  if (code.empty()) return;
  code_->setText(Q(code));
  // CodeLeft may have reopened an existing position and cleared isNew_, so the first line is
  // focused only when the code was accepted for a new one.
  if (CodeLeft() && isNew_) lines_->FocusLine(0, true);
}

// Prepares the page either for a new position or for a stored one. Clearing acceptedCode_ makes
// CodeLeft check the next code again. Menu entries are shown per mode, the code is writable only
// for a new position, and only the price of the currency in use is writable.
void TWorkMask::OpenCalculation(bool isNew, const std::string& code) {
  isNew_ = isNew;
  positionCode_ = code.empty() ? std::string() : CodeToStorage(code);
  acceptedCode_.clear();
  pages_->setCurrentIndex(1);
  ShowMenu(menuMassen_);
  Action("SpeichernNeu")->setVisible(isNew);
  findChild<QMenu*>("MassenSuche")->menuAction()->setVisible(isNew);
  Action("MassenSucheSonder")->setVisible(context_.specialPositions);
  for (const char* name : {"VorherigePos", "NaechstePos", "PositionLoeschen"}) {
    Action(name)->setVisible(!isNew);
  }
  code_->setReadOnly(!isNew);
  priceLire_->setReadOnly(context_.euro);
  priceEuro_->setReadOnly(!context_.euro);
  chkCopieren_->setChecked(copyMode_);
  if (isNew) {
    // A given code is shown in display form; the stored form is kept in positionCode_.
    code_->setText(Q(positionCode_.empty() ? "" : CodeToDisplay(positionCode_)));
    unit_->clear();
    text_->clear();
    isSic_->clear();
    price_ = 0;
    priceIsEuro_ = context_.euro;
    ShowPrices(0, context_.euro);
    lines_->Load({});
    lines_->FocusLine(0, false);  // typing on the empty line starts it
    code_->setFocus();
    // A preset code is checked at once, so its text, unit and catalogue price are filled in; if it
    // already exists, CodeLeft reopens it as a stored position.
    if (!positionCode_.empty()) CodeLeft();
  } else {
    LoadCalculation();
    lines_->FocusLine(0, true);
  }
  // Done last, so filling the fields above never counts as an edit.
  SetChanged(false);
}

// Reads every line of the position in the current variant. When nothing is read the function
// returns early and no field is touched.
void TWorkMask::LoadCalculation() {
  const auto position =
      context_.massen.Read(positionCode_, variant_, 0, store::MassenRead::kAllLines);
  if (!position) return;
  code_->setText(Q(CodeToDisplay(position->code)));
  // The unit comes from the position's row in the estimate list and stays empty when no row has
  // that code.
  TTreeNode* row = FindNodeByCode(position->code, listMassen_->Rows());
  unit_->setText(row ? Q(row->Value(kColUnit)) : QString());
  text_->setPlainText(PlainText(PositionTextOf(source_, position->code)));
  const std::string annotation = source_.Annotation(position->code);
  isSic_->setText(Q(annotation));
  // The annotation label takes no room when there is no annotation.
  isSic_->setVisible(!annotation.empty());
  price_ = position->price;
  priceIsEuro_ = position->euro;
  ShowPrices(price_, priceIsEuro_);
  // A false result means some line could not be computed. The lines are still loaded and the
  // totals recomputed, with an error message to the user.
  if (!lines_->Load(position->lines)) {
    interaction_.ShowError(UiText("Fehler in den Berechnungen: das Resultat wird nicht angegeben.",
                                  "Errori nei calcoli. Il risultato non viene indicato."));
  }
  RecomputeTotals();
}

// The price is held in one currency and shown in both: lire with no decimals and euro with two,
// each converted from the currency it is held in.
void TWorkMask::ShowPrices(double price, bool priceIsEuro) {
  priceLire_->setText(Q(FormatNumber(ToCurrency(priceIsEuro, false, price), 0)));
  priceEuro_->setText(Q(FormatNumber(ToCurrency(priceIsEuro, true, price), 2)));
  RecomputeTotals();
}

// Each total is the quantity from the lines times the price in that currency, in lire rounded to
// whole units and in euro to cents; for example 12.50 euro times 3.4 gives 42.50.
void TWorkMask::RecomputeTotals() {
  const double quantity = lines_->Quantity();
  const double lire = ToCurrency(priceIsEuro_, false, price_);
  const double euro = ToCurrency(priceIsEuro_, true, price_);
  totalLire_->setText(Q(FormatNumber(Round0(lire * quantity), 0)));
  totalEuro_->setText(Q(FormatNumber(Round2(euro * quantity), 2)));
}

// An unreadable amount puts a message in the first status panel and beeps; the caller decides what
// happens to the field.
std::optional<double> TWorkMask::TypedAmount(const TEntryField* field) {
  const auto typed = ReadTypedAmount(field->text().toStdString());
  if (!typed) {
    status_->SetPanelText(0, UiPair(UnreadableAmountMessage()));
    interaction_.Beep();
  }
  return typed;
}

// A read-only field has nothing to take and counts as accepted.
bool TWorkMask::PriceLeft(bool lire) {
  TEntryField* field = lire ? priceLire_ : priceEuro_;
  if (field->isReadOnly()) return true;
  const auto typed = TypedAmount(field);
  if (!typed) {
    // An unreadable entry is replaced by the price held before, in both fields.
    ShowPrices(price_, priceIsEuro_);  // the old price stays
    return false;
  }
  // The amount is converted from the currency of the field it was typed in (euro when lire is
  // false) into the currency in use, which the price is held in from now on.
  price_ = ToCurrency(!lire, context_.euro, *typed);
  priceIsEuro_ = context_.euro;
  ShowPrices(price_, priceIsEuro_);
  return true;
}

// Checks and takes a code typed for a new position, in this order: a valid form, the same code
// already accepted, a code already present in the variant, a code already prefilled with its unit,
// and a code with no catalogue text, which needs the user's consent. Only a taken code loads its
// text, unit and catalogue price.
bool TWorkMask::CodeLeft() {
  if (!isNew_) return true;
  // The question's window takes the focus from the code: that is no new
  // leaving of the field.
  if (askingForCode_) return true;
  const std::string typed = code_->text().trimmed().toUpper().toStdString();
  if (!IsValidCode(typed)) {
    status_->SetPanelText(0, UiPair("Kode ist nicht korrekt", "Codice non corretto"));
    interaction_.Beep();
    return false;
  }
  const std::string code = CodeToStorage(typed);
  // The same code is not checked twice, so leaving the field again neither repeats the question
  // nor overwrites a typed price with the catalogue price.
  if (code == acceptedCode_) return true;
  if (context_.massen.Exists(code, variant_)) {
    status_->SetPanelText(0, UiPair("Kode schon vorhanden", "Codice già presente"));
    interaction_.Beep();
    // Switching to the existing position also stops a save in progress,
    // which would otherwise replace that position's lines.
    OpenCalculation(false, code);
    return false;
  }
  // A code preset by OpenCalculation whose unit is already filled is taken as it stands.
  if (code == positionCode_ && !unit_->text().isEmpty()) return true;
  const store::TextKind kind = context_.texts.ArchiveOf(code);
  if (kind == store::TextKind::kNone) {
    // The flag is held only while the modal question is open; the early return above depends on
    // it.
    askingForCode_ = true;
    const bool accepted =
        interaction_.Confirm(UiText("Kein Text mit diesem Kode. Trotzdem verwenden?",
                                    "Nessun testo con questo codice. Accettare lo stesso?"),
                             false);
    askingForCode_ = false;
    if (!accepted) return false;
  }
  positionCode_ = code;
  acceptedCode_ = code;
  code_->setText(Q(CodeToDisplay(code)));
  status_->SetPanelText(0, QString());
  text_->setPlainText(PlainText(PositionTextOf(source_, code)));
  // Unit and price are replaced only when the catalogue read returns an entry; otherwise they keep
  // their values.
  if (auto text = context_.texts.Read(code, kind)) {
    const bool german = Languages().textLanguage == Language::German;
    unit_->setText(Q(german ? text->unitGerman : text->unitItalian));
    price_ = ToCurrency(text->euro, context_.euro, text->price);
    priceIsEuro_ = context_.euro;
    ShowPrices(price_, priceIsEuro_);
  }
  return true;
}

bool TWorkMask::TypeLine(int index, const QString& text) { return lines_->TypeLine(index, text); }

// Reacts to fields losing focus and always passes the event on, so nothing is swallowed here.
bool TWorkMask::eventFilter(QObject* watched, QEvent* event) {
  // Opening a menu is no leaving of the field.
  if (event->type() == QEvent::FocusOut &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
    // isNew_ is tested after CodeLeft because a code that already exists reopens the page for that
    // position, and then there is nothing to send focus back to.
    if (watched == code_ && !CodeLeft() && isNew_) {
      // The code's message stays readable over the hint its field shows as
      // the focus comes back.
      const QString problem = status_->PanelText(0);
      // Focus is set back on a zero timer because the focus change is still under way inside this
      // event.
      QTimer::singleShot(0, code_, [this, problem] {
        code_->setFocus();
        status_->SetPanelText(0, problem);
      });
    }
    if (watched == priceLire_) PriceLeft(true);
    if (watched == priceEuro_) PriceLeft(false);
    if (watched == detailPrice_) DetailsPriceLeft();
  }
  return QDialog::eventFilter(watched, event);
}

void TWorkMask::SetChanged(bool changed) { changed_ = changed; }

bool TWorkMask::TakeTypedLine(TLineEditor& lines) {
  if (lines.CommitTyping()) return true;
  const int line = lines.CurrentLine();
  status_->SetPanelText(0, UiPair(FailingLineMessage(line + 1)));
  // The refused line's editor stays open on the current row; the cursor
  // goes behind what was typed, so that the next key corrects rather than
  // replaces it.
  QTreeView* view = lines.List()->View();
  QWidget* editor = view->indexWidget(view->currentIndex().siblingAtColumn(0));
  if (auto* typed = qobject_cast<QLineEdit*>(editor)) typed->end(false);
  (editor != nullptr ? editor : static_cast<QWidget*>(view))->setFocus();
  return false;
}

// Saves the page in a fixed order: the typed line, the code of a new position, then the writable
// price, each of which can stop the save. Only then is the price, converted into the currency in
// use, written with the lines. On success the saved row is recoloured and focused, and the work
// page is shown.
bool TWorkMask::SaveCalculation() {
  if (!TakeTypedLine(*lines_)) return false;
  if (isNew_ && !CodeLeft()) return false;
  // With lire in use this checks the lire field and with euro the euro field, that is, the
  // writable one.
  if (!PriceLeft(!context_.euro)) return false;
  // A position without an accepted code cannot be saved.
  if (positionCode_.empty()) return false;
  TCalculationSave save{positionCode_, variant_, ToCurrency(priceIsEuro_, context_.euro, price_),
                        context_.euro, lines_->Lines()};
  const TSaveResult result = estimate::SaveCalculation(save, source_, listMassen_->Rows());
  if (!result.saved) {
    // Only a failing line gets a message here, and focus moves to that line.
    if (result.failingLine >= 0) {
      interaction_.ShowError(UiText("Fehler in Formel", "Errore in formula"));
      lines_->FocusLine(result.failingLine, false);
    }
    return false;
  }
  if (result.row) {
    ColourBranch(*result.row);
    listMassen_->SetFocusedNode(result.row);
  }
  SetChanged(false);
  ShowWorkPage();
  return true;
}

// Leaves the page. When there are changes, "yes" saves and "no" drops them.
void TWorkMask::LeaveCalculation() {
  // A line still being typed counts as a change, a refused one too: saving
  // names it, "no" drops it.
  const bool refusedLine = !lines_->CommitTyping();
  if (changed_ || refusedLine) {
    if (interaction_.Confirm(UiText("Wollen Sie die Änderungen speichern JA / NEIN?",
                                    "Desidera memorizzare le modifica SI / NO?"),
                             false, Interaction::DefaultAnswer::kYes)) {
      // A successful save has already shown the work page, and a failed one keeps this page open,
      // so both cases return here.
      if (!SaveCalculation()) return;
      return;
    }
  }
  SetChanged(false);
  ShowWorkPage();
}

// Walks the rows forward for a positive direction and backward otherwise, skipping rows that are
// not positions; returns null when none is left.
TTreeNode* TWorkMask::PositionRowAfter(TTreeNode* row, int direction) const {
  const TTreeRows& rows = listMassen_->Rows();
  for (TTreeNode* next = direction > 0 ? rows.Next(row) : rows.Prev(row); next != nullptr;
       next = direction > 0 ? rows.Next(next) : rows.Prev(next)) {
    if (next->Kind() == kKindPosition) return next;
  }
  return nullptr;
}

// Moves to the neighbouring position. Changes can be saved first; "no" drops them, since the next
// position is loaded in their place.
void TWorkMask::StepPosition(int direction) {
  const bool refusedLine = !lines_->CommitTyping();
  if (changed_ || refusedLine) {
    if (interaction_.Confirm(UiText("Änderungen speichern?", "Memorizzare le modifica?"), false,
                             Interaction::DefaultAnswer::kYes)) {
      if (!SaveCalculation()) return;
    }
  }
  TTreeNode* row = FindNodeByCode(positionCode_, listMassen_->Rows());
  TTreeNode* next = row ? PositionRowAfter(row, direction) : nullptr;
  // Either there is no neighbour or the current code has no row in the list.
  if (next == nullptr) {
    interaction_.ShowInformation(direction > 0 ? UiText("Ende der Liste", "Fine della lista")
                                               : UiText("Anfang der Liste", "Inizio della lista"));
    // A successful save switched to the work page, so the current position is reopened to stay on
    // the calculation page.
    if (!CalculationShown()) OpenCalculation(false, positionCode_);
    return;
  }
  listMassen_->SetFocusedNode(next);
  OpenCalculation(false, next->Hidden(kHiddenStorageCode));
}

// Deletes the open position and opens its neighbour, or shows the work page when there is none.
void TWorkMask::DeleteCurrentPosition() {
  if (!interaction_.Confirm(UiText("Position löschen?", "Cancellare la voce?"), false)) return;
  TTreeNode* row = FindNodeByCode(positionCode_, listMassen_->Rows());
  TTreeNode* next = row ? PositionRowAfter(row, +1) : nullptr;
  // The following position is preferred; the previous one is used when the deleted position was
  // the last.
  if (next == nullptr && row != nullptr) next = PositionRowAfter(row, -1);
  // The neighbour's code is taken before the delete, while the rows are still as they were.
  const std::string nextCode = next ? next->Hidden(kHiddenStorageCode) : std::string();
  DeletePositions({positionCode_}, variant_, source_, listMassen_->Rows());
  SetChanged(false);
  if (nextCode.empty()) {
    ShowWorkPage();
  } else {
    OpenCalculation(false, nextCode);
  }
}

// copyMode_ is shared with the details panel, and OpenCalculation and EditDetails set their boxes
// from it.
void TWorkMask::SetCopyMode(bool on) {
  copyMode_ = on;
  lines_->SetCopyMode(on);
  clipboardMassen_->setEnabled(on);
}

void TWorkMask::CopyLines() { lines_->CopyLines(); }

void TWorkMask::PasteLines() { lines_->PasteLines(); }

// Copies another position's lines into the page's editor, or into the details editor when details
// is true, appending them or replacing the current ones.
bool TWorkMask::TakeOverCalculation(bool append, bool details) {
  TLineEditor* lines = details ? detailLines_ : lines_;
  // The details editor can take lines only while the panel is being edited, and nothing can be
  // taken without a pickPosition callback.
  if (!context_.pickPosition || (details && !detailsEditing_)) {
    interaction_.Beep();
    return false;
  }
  TSearchRequest request;
  request.variant = variant_;
  request.listToCopy = &listMassen_->Rows();
  request.positionsOnly = true;
  const TPickedPosition picked = context_.pickPosition(request);
  if (!picked.accepted) return false;
  const std::string code = CodeToStorage(picked.code);
  // The picked variant may differ from the one being edited, so it is read under that variant.
  const auto position = context_.massen.Read(code, picked.variant);
  if (!position) {
    interaction_.Beep();
    return false;
  }
  lines->TakeLinesOf(position->lines, append, code, picked.variant);
  return true;
}

}  // namespace valmor::estimate
