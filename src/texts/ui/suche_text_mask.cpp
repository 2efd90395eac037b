/*
 * A modeless window that runs word searches over the project texts, standard texts or special
 * positions, picked by tab. It lists the hits as a flat, multi-select, draggable tree. Reset puts
 * the window back to its opening state. FollowOpener ties it to an opener widget, whose hiding or
 * destruction closes it. RunSearch reads every field into a request, fills the results and records
 * resultsSlot_ plus any continue point for "Weitersuchen". A double-click on a hit opens a modal
 * viewer for that entry's German and Italian long texts. "Zurück" hides the window instead of
 * destroying it.
 */
#include "texts/ui/suche_text_mask.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "platform/widgets/hint.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/status_panels.h"
#include "platform/widgets/translate_form.h"
#include "texts/ui/catalogue_list.h"
#include "texts/ui/upper_case_field.h"

namespace valmor {

using store::TextKind;

namespace {

// Shorthand for converting the standard strings used throughout this file into QString.
QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

TSucheTextMask::TSucheTextMask(store::TTextDB& texts, QWidget* parent)
    : TMaskDialog(parent),
      texts_(texts),
      tabs_(new QTabBar(this)),
      expression_(new QLineEdit(this)),
      anyWord_(new QRadioButton(this)),
      allWords_(new QRadioButton(this)),
      exact_(new QRadioButton(this)),
      german_(new QRadioButton(this)),
      italian_(new QRadioButton(this)),
      from_(new QLineEdit(this)),
      to_(new QLineEdit(this)),
      maximum_(new QSpinBox(this)),
      results_(new TTreeList(this)) {
  setObjectName("TSucheTextMask");
  SetAsksBeforeDiscarding(false);
  // Modeless, so show() in ShowWordSearch returns at once and the opener stays usable.
  setModal(false);
  auto* menu = new QMenuBar(this);
  QAction* back = menu->addAction(QString());
  SetHint(back, "&Zurück#&Indietro");
  connect(back, &QAction::triggered, this, &TSucheTextMask::reject);
  QAction* search = menu->addAction(QString());
  SetHint(search, "Suche#Cerca");
  // The menu actions run the search 200 ms later from the event loop, after the action's own
  // handling has returned. Direct calls to RunSearch run at once.
  connect(search, &QAction::triggered, this,
          [this] { QTimer::singleShot(200, this, [this] { RunSearch(false); }); });
  continue_ = menu->addAction(QString());
  SetHint(continue_, "Weitersuchen#Continuare");
  connect(continue_, &QAction::triggered, this,
          [this] { QTimer::singleShot(200, this, [this] { RunSearch(true); }); });

  expression_->setMaxLength(100);
  // The code range fields take at most 20 characters and are upper-cased as typed, like the code
  // fields elsewhere.
  for (QLineEdit* field : {from_, to_}) {
    field->setMaxLength(20);
    UpperCaseWhileTyping(field);
  }
  // A result limit of 0 to 400, starting at the word-search module's default.
  maximum_->setRange(0, 400);
  maximum_->setValue(texts::kDefaultMaxResults);
  SetHint(anyWord_, "Mindestens ein Wort#Almeno un termine");
  SetHint(allWords_, "Alle Wörter#Tutti i termini");
  SetHint(exact_, "Genauer Ausdruck#Esatto");
  SetHint(german_, "Deutsch#Tedesco");
  SetHint(italian_, "Italienisch#Italiano");
  auto* mode = new QGroupBox(this);
  auto* modeLayout = new QHBoxLayout(mode);
  for (QRadioButton* button : {anyWord_, allWords_, exact_}) modeLayout->addWidget(button);
  auto* language = new QGroupBox(this);
  auto* languageLayout = new QHBoxLayout(language);
  languageLayout->addWidget(german_);
  languageLayout->addWidget(italian_);
  auto label = [this](const char* hint) {
    auto* l = new QLabel(this);
    SetHint(l, hint);
    return l;
  };
  auto* fields = new QGridLayout;
  fields->addWidget(label("Suche#Ricerca"), 0, 0);
  fields->addWidget(expression_, 0, 1, 1, 3);
  fields->addWidget(mode, 1, 0, 1, 3);
  fields->addWidget(language, 1, 3);
  fields->addWidget(label("Von Position#Da voce"), 2, 0);
  fields->addWidget(from_, 2, 1);
  fields->addWidget(label("Bis Position#Fino a voce"), 2, 2);
  fields->addWidget(to_, 2, 3);
  fields->addWidget(label("Max. Anzahl Risultate#No. massimo risultati"), 3, 0);
  fields->addWidget(maximum_, 3, 1);

  SetCatalogueColumns(*results_);
  MarkTextDisplay(results_);
  results_->SetMultiSelect(true);
  results_->SetDragSource(true, kWordSearchDragTag);
  // Hits are added without parents, so hiding the root decoration leaves a plain list.
  results_->View()->setRootIsDecorated(false);  // a flat list
  connect(results_, &TTreeList::NodeActivated, this, &TSucheTextMask::ShowText);
  // Switching tabs changes the searched archive, so the title is rebuilt to name it.
  connect(tabs_, &QTabBar::currentChanged, this, [this] { Retitle(); });

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menu);
  layout->addWidget(tabs_);
  layout->addLayout(fields);
  layout->addWidget(results_, 1);
  layout->addWidget(StatusPanels());
  resize(820, 600);
}

// Tab order as Reset creates it: 0 project texts, 1 standard texts, 2 special positions. The
// default also covers index -1 when no tab exists.
TextKind TSucheTextMask::Slot() const {
  switch (tabs_->currentIndex()) {
    case 1:
      return TextKind::kStandard;
    case 2:
      return TextKind::kSpecial;
    default:
      return TextKind::kProject;
  }
}

void TSucheTextMask::Retitle() {
  const TextKind slot = Slot();
  // Example: on the standard tab with names_.standard "ABC", the hint becomes "Suche in
  // Standardtexten ABC#Ricerca in testi standard ABC" and the window title takes the UI language's
  // half.
  const std::string name = slot == TextKind::kStandard  ? names_.standard
                           : slot == TextKind::kSpecial ? names_.special
                                                        : names_.project;
  const char* german = slot == TextKind::kStandard  ? "Suche in Standardtexten "
                       : slot == TextKind::kSpecial ? "Suche in Sonderpositionen "
                                                    : "Suche in Projekttexten ";
  const char* italian = slot == TextKind::kStandard  ? "Ricerca in testi standard "
                        : slot == TextKind::kSpecial ? "Ricerca in testi speciali "
                                                     : "Ricerca in testi progetto ";
  SetHint(this, Q(german + name + "#" + italian + name));
  setWindowTitle(Q(UiText(german + name, italian + name)));
}

void TSucheTextMask::Reset(const Names& names) {
  names_ = names;
  while (tabs_->count() > 0) tabs_->removeTab(0);
  tabs_->addTab(Q(UiText("Projekttexte", "Testi progetto")));
  tabs_->addTab(Q(UiText("Standardtexte", "Testi standard")));
  if (!names.special.empty()) tabs_->addTab(Q(UiText("Sonderpositionen", "Testi speciali")));
  tabs_->setCurrentIndex(0);
  // Retitle runs after TranslateForm, so the title naming the archive is the last one set.
  TranslateForm(this, Languages().uiLanguage);
  Retitle();
  (Languages().uiLanguage == Language::German ? german_ : italian_)->setChecked(true);
  anyWord_->setChecked(true);
  continue_->setEnabled(false);
  // Dropping the continue point and disabling "Weitersuchen" keeps a new opening from resuming an
  // old search.
  continuePoint_.clear();
  results_->Rows().Clear();
}

void TSucheTextMask::ShowWordSearch(const Names& names, QWidget* opener) {
  Reset(names);
  FollowOpener(opener);
  show();
  raise();
  activateWindow();
}

void TSucheTextMask::FollowOpener(QWidget* opener) {
  // Same opener again: the existing filter and connection stay, so they are never installed twice.
  if (opener_ == opener) return;
  // The previous opener's filter and destroyed connection are removed before the new opener is
  // followed.
  if (opener_) opener_->removeEventFilter(this);
  disconnect(openerGone_);
  opener_ = opener;
  // A window of the opener's stays usable while the opener runs modally.
  setParent(opener, windowFlags() | Qt::Window);
  if (opener == nullptr) return;
  opener->installEventFilter(this);
  // Not deleted with the opener: whoever made the window keeps it.
  openerGone_ = connect(opener, &QObject::destroyed, this, [this] {
    CloseWordSearch();
    setParent(nullptr, windowFlags() | Qt::Window);
    opener_ = nullptr;
  });
}

bool TSucheTextMask::eventFilter(QObject* watched, QEvent* event) {
  // The event is still passed on to the base filter, so the opener's own handling is unchanged.
  if (watched == opener_ && event->type() == QEvent::Hide) CloseWordSearch();
  return TMaskDialog::eventFilter(watched, event);
}

void TSucheTextMask::CloseWordSearch() { reject(); }

void TSucheTextMask::closeEvent(QCloseEvent* event) {
  // Only "Zurück" and the opener close the window (both hide it).
  event->ignore();
}

void TSucheTextMask::RunSearch(bool continuing) {
  // Without an expression, neither "Suche" nor "Weitersuchen" does anything.
  if (expression_->text().isEmpty()) return;
  if (continuing && continuePoint_.empty()) return;
  texts::WordSearchRequest request;
  request.expression = expression_->text().toStdString();
  // When several buttons read as checked, exact phrase wins over all words, and all words over any
  // word.
  request.mode = exact_->isChecked()      ? texts::SearchMode::kExactPhrase
                 : allWords_->isChecked() ? texts::SearchMode::kAllWords
                                          : texts::SearchMode::kAnyWord;
  request.language = german_->isChecked() ? Language::German : Language::Italian;
  request.fromCode = from_->text().toStdString();
  request.toCode = to_->text().toStdString();
  request.maxResults = maximum_->value();
  // A continued search repeats the current field values and only adds the stored resume point.
  if (continuing) request.continueFrom = continuePoint_;
  results_->Rows().Clear();
  // The slot is fixed at search time, so ShowText still reads from the searched archive after the
  // user switches tabs.
  resultsSlot_ = Slot();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const texts::WordSearchResult result = texts::RunWordSearch(texts_, resultsSlot_, request);
  {
    TTreeRowsUpdate update(results_->Rows());
    for (const texts::SearchHit& hit : result.hits) {
      TTreeNode* node = results_->Rows().Add();
      // Four visible columns (display code, short text, unit, price); the storage code goes into
      // hidden value 0, which the drag format and ShowText both read.
      node->SetValues({hit.displayCode, hit.shortText, hit.unit, hit.price});
      node->SetHidden(0, hit.code);
      node->SetKind(hit.kind);
    }
  }
  QApplication::restoreOverrideCursor();
  // The continue point is cleared after every run and set again only when the limit was exceeded.
  continuePoint_.clear();
  continue_->setEnabled(false);
  // A missing start code is checked before the empty-result case, so it gets only a beep and a
  // status text, not the information box.
  if (result.noStartCode) {
    QApplication::beep();
    StatusPanels()->SetPanelText(0, "Keine Position gefunden");
    return;
  }
  if (result.hits.empty()) {
    ShowInformation(this, Q(UiText("Keine Beschreibung gefunden", "Nessun testo trovato")));
    return;
  }
  // Example: with a maximum of 50 and more matches, 50 rows are listed and "Weitersuchen"
  // continues from result.continuePoint.
  if (result.exceeded) {
    ShowInformation(
        this, Q(UiText("Max. Anzahl Resultate üverschritten", "No. massimo risultati superato")));
    continuePoint_ = result.continuePoint;
    continue_->setEnabled(true);
  }
}

void TSucheTextMask::ShowText(TTreeNode* node) {
  if (node == nullptr) return;
  // The hidden storage code and the recorded results slot locate the entry; if nothing is read, no
  // viewer opens.
  const auto text = texts_.Read(node->Hidden(0), resultsSlot_);
  if (!text) return;
  // The viewer lives on the stack and runs modally, so it is destroyed when exec returns.
  TMaskDialog viewer(this);
  viewer.setObjectName("TViewText");
  viewer.SetAsksBeforeDiscarding(false);
  SetHint(&viewer, "Text zeigen#Mostra testo");
  auto* menu = new QMenuBar(&viewer);
  QAction* compare = menu->addAction(QString());
  SetHint(compare, "Texte vergleichen#Confrontare testi");
  compare->setEnabled(false);  // the text comparison comes with a later part
  auto* german = new QPlainTextEdit(Q(text->longGerman), &viewer);
  auto* italian = new QPlainTextEdit(Q(text->longItalian), &viewer);
  for (QPlainTextEdit* memo : {german, italian}) {
    memo->setReadOnly(true);
    MarkTextDisplay(memo);
  }
  auto* layout = new QVBoxLayout(&viewer);
  layout->setMenuBar(menu);
  layout->addWidget(german);
  layout->addWidget(italian);
  viewer.resize(600, 400);
  TranslateForm(&viewer, Languages().uiLanguage);
  viewer.exec();
}

void TSucheTextMask::reject() {
  // The base reject is not called: the window is only hidden with its results dropped, and it
  // stays for the next ShowWordSearch.
  results_->Rows().Clear();
  hide();
}

}  // namespace valmor
