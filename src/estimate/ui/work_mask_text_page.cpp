// The estimate editor's text page: one catalogue text (standard texts,
// special positions or project texts) with its code, units, prices and
// German and Italian texts, saved through the catalogue editing commands,
// with the text comparison window and the walk to the neighbouring texts of
// the list the page was opened from.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "estimate/list_columns.h"
#include "estimate/position_list.h"
#include "estimate/ui/work_mask.h"
#include "estimate/ui/work_mask_parts.h"
#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/status_panels.h"
#include "platform/widgets/translate_form.h"
#include "texts/archive_files.h"
#include "texts/catalogue_editing.h"
#include "texts/ui/suche_t_mask.h"
#include "texts/ui/text_entry_fields.h"

namespace valmor::estimate {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Every kind other than special and project, kNone included, gets the standard-text caption.
TextPair OriginCaption(store::TextKind kind) {
  switch (kind) {
    case store::TextKind::kSpecial:
      return {"Sonderposition", "Posizione speciale"};
    case store::TextKind::kProject:
      return {"Projektext", "Testo progetto"};
    default:
      return {"Standard-Text", "Testo standard"};
  }
}

// Only trailing spaces are removed. A code of nothing but spaces becomes empty, which OpenText
// then rejects.
std::string Trimmed(std::string code) {
  while (!code.empty() && code.back() == ' ') code.pop_back();
  return code;
}

}  // namespace

// The code check runs on leaving the code field only for a new, editable, non-empty code, so
// tabbing through an empty field does not beep. SaveText runs the same check again before saving.
void TWorkMask::BuildTextPage() {
  auto* page = new QWidget(pages_);
  page->setObjectName("MainPageTesto");
  textFields_ = BuildTextEntryFields(page, "mit Kurztext#con testo corto");
  textFields_.code->setObjectName("TextKode");
  textFields_.origin->setObjectName("TextArchiv");
  connect(textFields_.code, &QLineEdit::editingFinished, this, [this] {
    if (textIsNew_ && !textFields_.code->isReadOnly() &&
        !textFields_.code->text().trimmed().isEmpty()) {
      TextCodeLeft();
    }
  });
  // Leaving a price field reformats it and recomputes the other currency (see TextLireLeft and
  // TextEuroLeft).
  connect(textFields_.priceLire, &QLineEdit::editingFinished, this, &TWorkMask::TextLireLeft);
  connect(textFields_.priceEuro, &QLineEdit::editingFinished, this, &TWorkMask::TextEuroLeft);
  pages_->addWidget(page);
}

// "Speichern" returns to the previous page only after a successful save. "Speichern&Neu" opens a
// blank new text of the same archive. The copy submenu fills the texts from a chosen entry of
// another archive.
void TWorkMask::BuildTextMenu() {
  menuTesto_ = new QMenu(this);
  menuTesto_->setObjectName("MenuTesto");
  connect(AddAction(menuTesto_, "TextBeenden", "&Beenden#&Fine"), &QAction::triggered, this,
          &TWorkMask::LeaveText);
  connect(AddAction(menuTesto_, "TextSpeichern", "&Speichern#&Salvare", Qt::Key_F12),
          &QAction::triggered, this, [this] {
            if (SaveText()) ReturnFromText();
          });
  connect(AddAction(menuTesto_, "TextSpeichernNeu", "Speichern&&Neu#Salvare&&Nuovo"),
          &QAction::triggered, this, [this] {
            if (SaveText()) OpenText("", textKind_, true);
          });
  auto* copy = menuTesto_->addMenu(QString());
  copy->setObjectName("TextKopieren");
  SetHint(copy->menuAction(), "Text &kopieren#&Copiare testo");
  connect(AddAction(copy, "KopieStandard", "Standardtext#Testo standard"), &QAction::triggered,
          this, [this] { CopyTextFrom(store::TextKind::kStandard); });
  connect(AddAction(copy, "KopieProjekt", "Projekttext#Testo progetto"), &QAction::triggered, this,
          [this] { CopyTextFrom(store::TextKind::kProject); });
  connect(AddAction(copy, "KopieSonder", "Sonderposition#Testo speciale"), &QAction::triggered,
          this, [this] { CopyTextFrom(store::TextKind::kSpecial); });
  connect(AddAction(menuTesto_, "TexteVergleichen", "Texte vergleichen#Comparare testi"),
          &QAction::triggered, this, &TWorkMask::CompareTexts);
  connect(AddAction(menuTesto_, "VorherigerText", "&vorheriger Text#Testo pr&ecedente"),
          &QAction::triggered, this, [this] { StepText(-1); });
  connect(AddAction(menuTesto_, "NaechsterText", "&nächster Text#Testo s&uccessiva"),
          &QAction::triggered, this, [this] { StepText(+1); });
}

bool TWorkMask::TextShown() const { return pages_->currentIndex() == kPageText; }

// For an existing text, kind kNone is resolved through ArchiveOf. An unknown archive, an empty
// code or a missing text makes it beep and return false. If the page is not yet shown, textList_
// is also cleared so it does not carry over to a later opening.
bool TWorkMask::OpenText(const std::string& code, store::TextKind kind, bool isNew) {
  const std::string storage = code.empty() ? std::string() : Trimmed(CodeToStorage(code));
  if (!isNew) {
    if (kind == store::TextKind::kNone) kind = context_.texts.ArchiveOf(storage);
    if (kind == store::TextKind::kNone || storage.empty() ||
        !context_.texts.Exists(storage, kind)) {
      interaction_.Beep();
      if (!TextShown()) textList_ = nullptr;
      return false;
    }
  }
  // The page and list are recorded only on first entry, so stepping from text to text keeps the
  // original return page and the list being walked.
  if (!TextShown()) {
    textCameFrom_ = pages_->currentIndex();
    if (textList_ == nullptr) {
      textList_ = textCameFrom_ == kPageWork ? CurrentList() : listMassen_;
    }
  }
  textKind_ = kind;
  textIsNew_ = isNew;
  textCodeShown_ = storage;
  // A fresh editor is made for every opening, bound to the archive of this text.
  textEditing_ = std::make_unique<texts::CatalogueEditing>(context_.texts, kind, interaction_);
  pages_->setCurrentIndex(kPageText);
  ShowMenu(menuTesto_);
  Action("TextSpeichernNeu")->setVisible(isNew);
  Action("VorherigerText")->setVisible(!isNew);
  Action("NaechsterText")->setVisible(!isNew);
  Action("KopieSonder")->setVisible(context_.specialPositions);
  // The unit combos are filled once from the "masse" file in the program folder. If that file
  // cannot be read they stay empty, and the next opening tries again.
  if (textFields_.unitGerman->count() == 0) {
    if (auto units = texts::ReadUnitsFile(context_.programFolder / "masse")) {
      AddUnits(textFields_, units->german, units->italian);
    }
  }
  FillTextFields();
  (isNew ? static_cast<QWidget*>(textFields_.code) : textFields_.german)->setFocus();
  return true;
}

// A new text shows an empty record in the archive's currency. An existing one uses its record's
// own euro flag to read the stored price. Both price fields show the price, but only the field in
// the archive's currency can be edited.
void TWorkMask::FillTextFields() {
  const bool euro = context_.texts.EuroOf(textKind_);
  textRecord_.reset();
  if (!textIsNew_) textRecord_ = context_.texts.Read(textCodeShown_, textKind_);
  const store::TText text = textRecord_ ? *textRecord_ : store::TText{};
  textFields_.code->setText(textCodeShown_.empty() ? QString() : Q(CodeToDisplay(textCodeShown_)));
  textFields_.code->setReadOnly(!textIsNew_);
  textFields_.unitGerman->setEditText(Q(text.unitGerman));
  textFields_.unitItalian->setEditText(Q(text.unitItalian));
  const bool priceEuro = textRecord_ ? text.euro : euro;
  textFields_.priceLire->setText(Q(FormatAmount(priceEuro, false, text.price)));
  textFields_.priceEuro->setText(Q(FormatAmount(priceEuro, true, text.price)));
  // The archive's own currency is the one typed.
  textFields_.priceLire->setReadOnly(euro);
  textFields_.priceEuro->setReadOnly(!euro);
  textFields_.german->setPlainText(StoredToMemo(text.fullGerman));
  textFields_.italian->setPlainText(StoredToMemo(text.fullItalian));
  textFields_.withShortText->setChecked(text.headingGerman);
  textFields_.origin->setText(UiPair(OriginCaption(textKind_)));
  status_->SetPanelText(0, QString());
}

// The lire figure is shown rounded to whole units, while the euro figure is derived from the
// unrounded input. Typing 1000.6 shows 1001 lire, and the euro figure comes from 1000.6. The
// read-only return means only the editable currency drives the other.
void TWorkMask::TextLireLeft() {
  if (textFields_.priceLire->isReadOnly()) return;
  const double lire = ParseAmount(textFields_.priceLire->text().toStdString());
  textFields_.priceLire->setText(Q(FormatNumber(Round0(lire), 0)));
  textFields_.priceEuro->setText(Q(FormatAmount(false, true, lire)));
}

// Same as TextLireLeft in the other direction: euro is rounded to two decimals, and lire is
// derived from the unrounded input.
void TWorkMask::TextEuroLeft() {
  if (textFields_.priceEuro->isReadOnly()) return;
  const double euro = ParseAmount(textFields_.priceEuro->text().toStdString());
  textFields_.priceEuro->setText(Q(FormatNumber(Round2(euro), 2)));
  textFields_.priceLire->setText(Q(FormatAmount(true, false, euro)));
}

// A problem text with a non-empty German part means the code is rejected; that message goes to
// status panel 0 and focus returns to the code. A code that already exists among the standard
// texts may still be used in another archive, but only after the user confirms.
bool TWorkMask::TextCodeLeft() {
  const std::string typed = textFields_.code->text().trimmed().toStdString();
  const TextPair problem = textEditing_->NewCodeProblem(typed);
  if (!problem.german.empty()) {
    status_->SetPanelText(0, UiPair(problem));
    interaction_.Beep();
    textFields_.code->setFocus();
    return false;
  }
  if (textKind_ != store::TextKind::kStandard &&
      context_.texts.Exists(typed, store::TextKind::kStandard) &&
      !interaction_.Confirm(
          UiText("Kode schon als Standardtext vorhanden. Wollen Sie ihn trotzdem anlegen?",
                 "Codice già presente come testo standard. Lo vuole creare lo stesso?"),
          true)) {
    textFields_.code->setFocus();
    return false;
  }
  textFields_.code->setText(Q(CodeToDisplay(typed)));
  status_->SetPanelText(0, QString());
  return true;
}

// A new text counts as changed only when the code or either text is non-empty; units and price are
// ignored. For an existing text, the typed price in the archive's currency is compared with the
// record's price converted to that currency. Without a record it returns false.
bool TWorkMask::TextChanged() const {
  if (textIsNew_) {
    return !textFields_.code->text().trimmed().isEmpty() ||
           !textFields_.german->toPlainText().isEmpty() ||
           !textFields_.italian->toPlainText().isEmpty();
  }
  if (!textRecord_) return false;
  const bool euro = context_.texts.EuroOf(textKind_);
  const double price =
      ParseAmount((euro ? textFields_.priceEuro : textFields_.priceLire)->text().toStdString());
  return price != ToCurrency(textRecord_->euro, euro, textRecord_->price) ||
         textFields_.withShortText->isChecked() != textRecord_->headingGerman ||
         textFields_.unitGerman->currentText().toStdString() != textRecord_->unitGerman ||
         textFields_.unitItalian->currentText().toStdString() != textRecord_->unitItalian ||
         MemoToStored(textFields_.german) != textRecord_->fullGerman ||
         MemoToStored(textFields_.italian) != textRecord_->fullItalian;
}

// Works only on the text page with an editor present, and a new code must pass TextCodeLeft again.
bool TWorkMask::SaveText() {
  if (!TextShown() || !textEditing_) return false;
  if (textIsNew_ && !TextCodeLeft()) return false;
  // Both price handlers run first so the price parsed below is the rounded figure on screen; the
  // read-only one returns without effect.
  TextLireLeft();
  TextEuroLeft();
  const bool euro = context_.texts.EuroOf(textKind_);
  // Starts from the stored record so fields the page does not show keep their values.
  store::TText text = textRecord_ ? *textRecord_ : store::TText{};
  text.code = textIsNew_ ? textFields_.code->text().trimmed().toStdString() : textCodeShown_;
  text.price =
      ParseAmount((euro ? textFields_.priceEuro : textFields_.priceLire)->text().toStdString());
  text.euro = euro;
  text.unitGerman = textFields_.unitGerman->currentText().trimmed().toStdString();
  text.unitItalian = textFields_.unitItalian->currentText().trimmed().toStdString();
  text.fullGerman = MemoToStored(textFields_.german);
  text.fullItalian = MemoToStored(textFields_.italian);
  // One check box sets the heading flag for both languages.
  text.headingGerman = text.headingItalian = textFields_.withShortText->isChecked();
  if (textIsNew_) text.recordNumber = text.italianRecordNumber = store::kAppendRecord;
  if (!textEditing_->Save(text)) return false;
  // After saving, the page holds the stored form of the code and is no longer new, so a second
  // save updates the same record.
  textCodeShown_ = Trimmed(CodeToStorage(text.code));
  textIsNew_ = false;
  textRecord_ = context_.texts.Read(textCodeShown_, textKind_);
  // The lists show the new text: the estimate list at once, the catalogue
  // of the archive when its tab is next shown.
  const int tab = textKind_ == store::TextKind::kProject   ? kTabProjectTexts
                  : textKind_ == store::TextKind::kSpecial ? kTabSpecial
                                                           : kTabStandard;
  // Clearing the flag makes the archive's tab reload its catalogue. The estimate list is
  // recoloured only when rebuilding it succeeds.
  loaded_[tab] = false;
  if (BuildPositionList(listMassen_->Rows(), variant_, source_)) ColourRows(listMassen_->Rows());
  return true;
}

// Drops the editor and the walked list. Returning to the calculation page re-reads the position's
// text from its row in the estimate list. Any other origin shows the work page and refills the
// list of the current tab.
void TWorkMask::ReturnFromText() {
  textEditing_.reset();
  textList_ = nullptr;
  if (textCameFrom_ == kPageCalculation) {
    // The calculation page shows the text as it now reads.
    pages_->setCurrentIndex(kPageCalculation);
    ShowMenu(menuMassen_);
    if (TTreeNode* row = FindNodeByCode(positionCode_, listMassen_->Rows())) {
      text_->setPlainText(Q(row->Value(kColText)));
    }
    return;
  }
  ShowWorkPage();
  FillTab(ListIndexOfTab(tabs_->currentIndex(), context_.specialPositions));
}

// If the user agrees to save but the save fails, the page stays open. If the user declines, the
// changes are dropped.
void TWorkMask::LeaveText() {
  if (TextChanged()) {
    if (interaction_.Confirm(UiText("Wollen Sie die Änderungen speichern JA / NEIN?",
                                    "Vuole memorizzare le modifica SI / NO?"),
                             true, Interaction::DefaultAnswer::kYes) &&
        !SaveText()) {
      return;
    }
  }
  ReturnFromText();
}

// On the same terms as LeaveText, a failed save keeps the current text. The current row is looked
// up by its hidden storage code and then by code. If it is not found the loop never runs, and the
// end-of-list message appears. Missing rows and rows whose code no archive holds are skipped. Rows
// from the estimate list get kind kNone, which OpenText resolves from the code.
void TWorkMask::StepText(int direction) {
  if (TextChanged() &&
      interaction_.Confirm(UiText("Änderungen speichern?", "Memorizzare le modifica?"), true,
                           Interaction::DefaultAnswer::kYes) &&
      !SaveText()) {
    return;
  }
  TTreeList* list = textList_ ? textList_ : listMassen_;
  TTreeRows& rows = list->Rows();
  TTreeNode* row = rows.FindByHidden(kHiddenStorageCode, textCodeShown_);
  if (row == nullptr) row = FindNodeByCode(textCodeShown_, rows);
  for (TTreeNode* next = row; next != nullptr;) {
    next = direction < 0 ? rows.Prev(next) : rows.Next(next);
    if (next == nullptr) break;
    if (next->Kind() == kKindMissing) continue;
    const std::string code = next->Hidden(kHiddenStorageCode);
    if (code.empty() || context_.texts.ArchiveOf(code) == store::TextKind::kNone) continue;
    list->SetFocusedNode(next);
    OpenText(code, list == listText_   ? store::TextKind::kProject
                   : list == listSp_   ? store::TextKind::kSpecial
                   : list == listStnd_ ? store::TextKind::kStandard
                                       : store::TextKind::kNone);
    return;
  }
  interaction_.ShowInformation(direction < 0 ? UiText("Anfang der Liste", "Inizio della lista")
                                             : UiText("Ende der Liste", "Fine della lista"));
}

// Copies only the German and Italian texts and the heading flag; code, units and price stay. An
// empty pick or an unreadable text changes nothing.
void TWorkMask::CopyTextFrom(store::TextKind kind) {
  const std::string code = picker_->PickCode(false, kind, textFields_.code->text().toStdString());
  if (code.empty()) return;
  const auto text = context_.texts.Read(code, kind);
  if (!text) return;
  textFields_.german->setPlainText(StoredToMemo(text->fullGerman));
  textFields_.italian->setPlainText(StoredToMemo(text->fullItalian));
  textFields_.withShortText->setChecked(text->headingGerman);
}

// A new text is compared under its typed code. An empty code leaves all panels empty, as does an
// archive that lacks the code. Each archive gets a box with its German and Italian text side by
// side, read-only. The modal dialogue lives on the stack, and its widgets belong to it.
void TWorkMask::CompareTexts() {
  const std::string code =
      textIsNew_ ? textFields_.code->text().trimmed().toStdString() : textCodeShown_;
  QDialog window(this);
  window.setObjectName("ViewText");
  SetHint(&window, "Text zeigen#Mostra testo");
  auto* layout = new QVBoxLayout(&window);
  const std::pair<store::TextKind, const char*> panels[] = {
      {store::TextKind::kStandard, "Standardtext#Testo standard"},
      {store::TextKind::kSpecial, "Sonderposition#Testo speciale"},
      {store::TextKind::kProject, "Projekttext#Testo progetto"},
  };
  for (const auto& [kind, hint] : panels) {
    auto* box = new QGroupBox(&window);
    SetHint(box, hint);
    auto* row = new QHBoxLayout(box);
    const auto text = code.empty() ? std::nullopt : context_.texts.Read(code, kind);
    for (const std::string* part :
         {text ? &text->fullGerman : nullptr, text ? &text->fullItalian : nullptr}) {
      auto* memo = new QPlainTextEdit(box);
      memo->setReadOnly(true);
      MarkTextDisplay(memo);
      if (part != nullptr) memo->setPlainText(StoredToMemo(*part));
      row->addWidget(memo);
    }
    layout->addWidget(box, 1);
  }
  TranslateForm(&window, CurrentUiLanguage());
  window.resize(900, 640);
  window.exec();
}

}  // namespace valmor::estimate
