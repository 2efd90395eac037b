// The estimate editor's text page: one catalogue text (standard texts,
// special positions or project texts) with its code, units, prices and
// German and Italian texts, saved through the catalogue editing commands,
// with the text comparison window and the walk to the neighbouring texts of
// the list the page was opened from.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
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
#include "texts/ui/upper_case_field.h"

namespace valmor::estimate {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Memo text (lines joined by "\n") to the stored form (CR LF) and back.
std::string FromMemo(const QPlainTextEdit* memo) {
  std::string out;
  for (char c : memo->toPlainText().toStdString()) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}
QString ToMemo(const std::string& text) {
  QString memo = Q(text);
  memo.remove(QChar('\r'));
  return memo;
}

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

std::string Trimmed(std::string code) {
  while (!code.empty() && code.back() == ' ') code.pop_back();
  return code;
}

}  // namespace

void TWorkMask::BuildTextPage() {
  auto* page = new QWidget(pages_);
  page->setObjectName("MainPageTesto");
  auto label = [page](const char* hint) {
    auto* l = new QLabel(page);
    SetHint(l, hint);
    return l;
  };
  textCode_ = new QLineEdit(page);
  textCode_->setObjectName("TextKode");
  textCode_->setMaxLength(20);
  SetHint(textCode_, "Kode#Codice");
  UpperCaseWhileTyping(textCode_);
  connect(textCode_, &QLineEdit::editingFinished, this, [this] {
    if (textIsNew_ && !textCode_->isReadOnly() && !textCode_->text().trimmed().isEmpty()) {
      TextCodeLeft();
    }
  });
  textOrigin_ = new QLabel(page);
  textOrigin_->setObjectName("TextArchiv");
  textUnitGerman_ = new QComboBox(page);
  textUnitItalian_ = new QComboBox(page);
  for (QComboBox* box : {textUnitGerman_, textUnitItalian_}) {
    box->setEditable(true);
    box->lineEdit()->setMaxLength(10);
    box->setMaxVisibleItems(30);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumWidth(90);
  }
  // The units are kept in pairs: choosing one takes its translation along.
  auto pairUnits = [](QComboBox* from, QComboBox* to) {
    const int index =
        from->findText(from->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0 && index < to->count()) to->setEditText(to->itemText(index));
  };
  connect(textUnitGerman_->lineEdit(), &QLineEdit::editingFinished, this,
          [=, this] { pairUnits(textUnitGerman_, textUnitItalian_); });
  connect(textUnitItalian_->lineEdit(), &QLineEdit::editingFinished, this,
          [=, this] { pairUnits(textUnitItalian_, textUnitGerman_); });
  textWithShort_ = new QCheckBox(page);
  textWithShort_->setObjectName("MitKurztext");
  SetHint(textWithShort_, "mit Kurztext#con testo corto");
  textPriceLire_ = new QLineEdit(page);
  textPriceEuro_ = new QLineEdit(page);
  textPriceLire_->setObjectName("TextPreisLire");
  textPriceEuro_->setObjectName("TextPreisEuro");
  for (QLineEdit* price : {textPriceLire_, textPriceEuro_}) price->setAlignment(Qt::AlignRight);
  connect(textPriceLire_, &QLineEdit::editingFinished, this, &TWorkMask::TextLireLeft);
  connect(textPriceEuro_, &QLineEdit::editingFinished, this, &TWorkMask::TextEuroLeft);
  textGerman_ = new QPlainTextEdit(page);
  textItalian_ = new QPlainTextEdit(page);
  textGerman_->setObjectName("TextDeutsch");
  textItalian_->setObjectName("TextItalienisch");
  MarkTextDisplay(textGerman_);
  MarkTextDisplay(textItalian_);

  auto* grid = new QGridLayout;
  grid->addWidget(label("Kode#Codice"), 0, 0);
  grid->addWidget(textCode_, 0, 1);
  grid->addWidget(textOrigin_, 0, 2, 1, 2);
  grid->addWidget(label("Maßeinheit deutsch#Unità di misura tedesco"), 1, 0);
  grid->addWidget(textUnitGerman_, 1, 1);
  grid->addWidget(label("Maßeinheit italienisch#Unità di misura italiano"), 1, 2);
  grid->addWidget(textUnitItalian_, 1, 3);
  grid->addWidget(textWithShort_, 2, 0, 1, 2);
  grid->addWidget(label("Preis Lit.#Prezzo Lit."), 2, 2);
  grid->addWidget(textPriceLire_, 2, 3);
  grid->addWidget(label("Preis Euro#Prezzo Euro"), 3, 2);
  grid->addWidget(textPriceEuro_, 3, 3);
  grid->setColumnStretch(4, 1);
  auto* splitter = new QSplitter(Qt::Vertical, page);
  splitter->addWidget(textGerman_);
  splitter->addWidget(textItalian_);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(grid);
  layout->addWidget(splitter, 1);
  pages_->addWidget(page);
}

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

bool TWorkMask::OpenText(const std::string& code, store::TextKind kind, bool isNew) {
  const std::string storage = code.empty() ? std::string() : Trimmed(CodeToStorage(code));
  if (!isNew) {
    if (kind == store::TextKind::kNone) kind = context_.texts.ArchiveOf(storage);
    if (kind == store::TextKind::kNone || storage.empty() ||
        !context_.texts.Exists(storage, kind)) {
      interaction_.Beep();
      return false;
    }
  }
  if (!TextShown()) {
    textCameFrom_ = pages_->currentIndex();
    if (textList_ == nullptr) {
      textList_ = textCameFrom_ == kPageWork ? CurrentList() : listMassen_;
    }
  }
  textKind_ = kind;
  textIsNew_ = isNew;
  textCodeShown_ = storage;
  textEditing_ = std::make_unique<texts::CatalogueEditing>(context_.texts, kind, interaction_);
  pages_->setCurrentIndex(kPageText);
  menuBar_->clear();
  menuBar_->addActions(menuTesto_->actions());
  Action("TextSpeichernNeu")->setVisible(isNew);
  Action("VorherigerText")->setVisible(!isNew);
  Action("NaechsterText")->setVisible(!isNew);
  Action("KopieSonder")->setVisible(context_.specialPositions);
  if (textUnitGerman_->count() == 0) {
    if (auto units = texts::ReadUnitsFile(context_.programFolder / "masse")) {
      for (size_t i = 0; i < units->german.size(); ++i) {
        textUnitGerman_->addItem(Q(units->german[i]));
        textUnitItalian_->addItem(Q(units->italian[i]));
      }
    }
  }
  FillTextFields();
  (isNew ? static_cast<QWidget*>(textCode_) : textGerman_)->setFocus();
  return true;
}

void TWorkMask::FillTextFields() {
  const bool euro = context_.texts.EuroOf(textKind_);
  textRecord_.reset();
  if (!textIsNew_) textRecord_ = context_.texts.Read(textCodeShown_, textKind_);
  const store::TText text = textRecord_ ? *textRecord_ : store::TText{};
  textCode_->setText(textCodeShown_.empty() ? QString() : Q(CodeToDisplay(textCodeShown_)));
  textCode_->setReadOnly(!textIsNew_);
  textUnitGerman_->setEditText(Q(text.unitGerman));
  textUnitItalian_->setEditText(Q(text.unitItalian));
  const bool priceEuro = textRecord_ ? text.euro : euro;
  textPriceLire_->setText(Q(FormatAmount(priceEuro, false, text.price)));
  textPriceEuro_->setText(Q(FormatAmount(priceEuro, true, text.price)));
  // The archive's own currency is the one typed.
  textPriceLire_->setReadOnly(euro);
  textPriceEuro_->setReadOnly(!euro);
  textGerman_->setPlainText(ToMemo(text.fullGerman));
  textItalian_->setPlainText(ToMemo(text.fullItalian));
  textWithShort_->setChecked(text.headingGerman);
  textOrigin_->setText(UiPair(OriginCaption(textKind_)));
  status_->SetPanelText(0, QString());
}

void TWorkMask::TextLireLeft() {
  if (textPriceLire_->isReadOnly()) return;
  const double lire = ParseAmount(textPriceLire_->text().toStdString());
  textPriceLire_->setText(Q(FormatNumber(Round0(lire), 0)));
  textPriceEuro_->setText(Q(FormatAmount(false, true, lire)));
}

void TWorkMask::TextEuroLeft() {
  if (textPriceEuro_->isReadOnly()) return;
  const double euro = ParseAmount(textPriceEuro_->text().toStdString());
  textPriceEuro_->setText(Q(FormatNumber(Round2(euro), 2)));
  textPriceLire_->setText(Q(FormatAmount(true, false, euro)));
}

bool TWorkMask::TextCodeLeft() {
  const std::string typed = textCode_->text().trimmed().toStdString();
  const TextPair problem = textEditing_->NewCodeProblem(typed);
  if (!problem.german.empty()) {
    status_->SetPanelText(0, UiPair(problem));
    interaction_.Beep();
    textCode_->setFocus();
    return false;
  }
  if (textKind_ != store::TextKind::kStandard &&
      context_.texts.Exists(typed, store::TextKind::kStandard) &&
      !interaction_.Confirm(
          UiText("Kode schon als Standardtext vorhanden. Wollen Sie ihn trotzdem anlegen?",
                 "Codice già presente come testo standard. Lo vuole creare lo stesso?"),
          true)) {
    textCode_->setFocus();
    return false;
  }
  textCode_->setText(Q(CodeToDisplay(typed)));
  status_->SetPanelText(0, QString());
  return true;
}

bool TWorkMask::TextChanged() const {
  if (textIsNew_) {
    return !textCode_->text().trimmed().isEmpty() || !textGerman_->toPlainText().isEmpty() ||
           !textItalian_->toPlainText().isEmpty();
  }
  if (!textRecord_) return false;
  const bool euro = context_.texts.EuroOf(textKind_);
  const double price = ParseAmount((euro ? textPriceEuro_ : textPriceLire_)->text().toStdString());
  return price != ToCurrency(textRecord_->euro, euro, textRecord_->price) ||
         textWithShort_->isChecked() != textRecord_->headingGerman ||
         textUnitGerman_->currentText().toStdString() != textRecord_->unitGerman ||
         textUnitItalian_->currentText().toStdString() != textRecord_->unitItalian ||
         FromMemo(textGerman_) != textRecord_->fullGerman ||
         FromMemo(textItalian_) != textRecord_->fullItalian;
}

bool TWorkMask::SaveText() {
  if (!TextShown() || !textEditing_) return false;
  if (textIsNew_ && !TextCodeLeft()) return false;
  TextLireLeft();
  TextEuroLeft();
  const bool euro = context_.texts.EuroOf(textKind_);
  store::TText text = textRecord_ ? *textRecord_ : store::TText{};
  text.code = textIsNew_ ? textCode_->text().trimmed().toStdString() : textCodeShown_;
  text.price = ParseAmount((euro ? textPriceEuro_ : textPriceLire_)->text().toStdString());
  text.euro = euro;
  text.unitGerman = textUnitGerman_->currentText().trimmed().toStdString();
  text.unitItalian = textUnitItalian_->currentText().trimmed().toStdString();
  text.fullGerman = FromMemo(textGerman_);
  text.fullItalian = FromMemo(textItalian_);
  text.headingGerman = text.headingItalian = textWithShort_->isChecked();
  if (textIsNew_) text.recordNumber = text.italianRecordNumber = store::kAppendRecord;
  if (!textEditing_->Save(text)) return false;
  textCodeShown_ = Trimmed(CodeToStorage(text.code));
  textIsNew_ = false;
  textRecord_ = context_.texts.Read(textCodeShown_, textKind_);
  // The lists show the new text: the estimate list at once, the catalogue
  // of the archive when its tab is next shown.
  const int tab = textKind_ == store::TextKind::kProject   ? kTabProjectTexts
                  : textKind_ == store::TextKind::kSpecial ? kTabSpecial
                                                           : kTabStandard;
  loaded_[tab] = false;
  if (BuildPositionList(listMassen_->Rows(), variant_, source_)) ColourRows(listMassen_->Rows());
  return true;
}

void TWorkMask::ReturnFromText() {
  textEditing_.reset();
  textList_ = nullptr;
  if (textCameFrom_ == kPageCalculation) {
    // The calculation page shows the text as it now reads.
    pages_->setCurrentIndex(kPageCalculation);
    menuBar_->clear();
    menuBar_->addActions(menuMassen_->actions());
    if (TTreeNode* row = FindNodeByCode(positionCode_, listMassen_->Rows())) {
      text_->setPlainText(Q(row->Value(kColText)));
    }
    return;
  }
  ShowWorkPage();
  FillTab(ListIndexOfTab(tabs_->currentIndex(), context_.specialPositions));
}

void TWorkMask::LeaveText() {
  if (TextChanged()) {
    if (interaction_.Confirm(UiText("Wollen Sie die Änderungen speichern JA / NEIN?",
                                    "Vuole memorizzare le modifica SI / NO?"),
                             true) &&
        !SaveText()) {
      return;
    }
  }
  ReturnFromText();
}

void TWorkMask::StepText(int direction) {
  if (TextChanged() &&
      interaction_.Confirm(UiText("Änderungen speichern?", "Memorizzare le modifica?"), true) &&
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

void TWorkMask::CopyTextFrom(store::TextKind kind) {
  const std::string code = picker_->PickCode(false, kind, textCode_->text().toStdString());
  if (code.empty()) return;
  const auto text = context_.texts.Read(code, kind);
  if (!text) return;
  textGerman_->setPlainText(ToMemo(text->fullGerman));
  textItalian_->setPlainText(ToMemo(text->fullItalian));
  textWithShort_->setChecked(text->headingGerman);
}

void TWorkMask::CompareTexts() {
  const std::string code = textIsNew_ ? textCode_->text().trimmed().toStdString() : textCodeShown_;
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
      if (part != nullptr) memo->setPlainText(ToMemo(*part));
      row->addWidget(memo);
    }
    layout->addWidget(box, 1);
  }
  TranslateForm(&window, CurrentUiLanguage());
  window.resize(900, 640);
  window.exec();
}

}  // namespace valmor::estimate
