/*
 * Dialog for a minute of new prices: it collects the date, number, cost increase, price range and
 * supplementary contract, then fills an RTF template and passes the result on. Reset reloads the
 * price rows and resets the fields, both at construction and on every show. Choice reads the
 * fields into a NewPricesMinuteChoice. Print checks that choice, merges it into the project data,
 * asks for the template and hands the filled working file over. Context supplies data and outside
 * actions as callbacks; handOver and chooseTemplate get built-in defaults when left empty.
 */
#include "reports/ui/new_prices_mask.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLocale>
#include <QMenuBar>
#include <QShowEvent>
#include <QVBoxLayout>

#include "foundation/bilingual.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/hinted_controls.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/status_panels.h"
#include "platform/widgets/translate_form.h"
#include "reports/template_files.h"
#include "reports/template_values.h"

namespace valmor {
namespace {

// Adds an action straight to the menu bar, not inside a drop-down menu, with empty text, the given
// object name and the hint.
QAction* MenuItem(QMenuBar* menu, const char* name, const char* hint) {
  QAction* action = menu->addAction(QString());
  action->setObjectName(name);
  SetHint(action, hint);
  return action;
}

}  // namespace

// The filter lists .rtf and .RTF files first, then every file; `preset` is passed as the dialog's
// starting directory and file.
QString ChooseTemplateFile(QWidget* parent, const QString& preset) {
  return QFileDialog::getOpenFileName(parent, QString(), preset,
                                      "Rich Text Format (*.rtf *.RTF);;* (*)");
}

TNeuePreiseMask::TNeuePreiseMask(Context context, QWidget* parent)
    : TMaskDialog(parent), context_(std::move(context)), interaction_(this, StatusPanels()) {
  setObjectName("TNeuePreiseMask");
  SetHint(this, "Neue Preise#Nuovi prezzi");
  SetAsksBeforeDiscarding(false);

  auto* menu = new QMenuBar(this);
  QAction* quit = MenuItem(menu, "Beenden", "&Beenden#&Chiudere");
  QAction* print = MenuItem(menu, "Drucken", "&Drucken#&Stampare");
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menu);

  contracts_ = new QTabBar(this);
  contracts_->setObjectName("TabZusatz");
  contracts_->setExpanding(false);
  layout->addWidget(contracts_);

  date_ = MakeHinted<QDateEdit>(this, "EdDatum", "Datum des Protokolls#Data del protocollo");
  date_->setCalendarPopup(true);
  number_ = MakeHinted<QSpinBox>(this, "EdNummer", "Nummer des Protokolls#Numero del protocollo");
  // Protocol numbers may run from 0 to 9999; QSpinBox would otherwise stop at its default maximum
  // of 99.
  number_->setRange(0, 9999);
  increase_ = MakeHinted<QDoubleSpinBox>(
      this, "EdBetrag", "Betrag der Kostenerhöhung#Importo di maggiore spesa");
  increase_->setDecimals(2);
  // Without an explicit range QDoubleSpinBox stops at its default of 0 to 99.99; this range also
  // allows negative amounts.
  increase_->setRange(-999999999999.0, 999999999999.0);
  increase_->setGroupSeparatorShown(true);
  // Amounts are written with a decimal comma and "." between thousands
  // whatever the system's language.
  increase_->setLocale(QLocale(QLocale::German, QLocale::Italy));
  from_ = MakeHinted<QSpinBox>(this, "EdVon", "Von NP#Da NP");
  to_ = MakeHinted<QSpinBox>(this, "EdBis", "bis NP#a NP");

  auto* grid = new QGridLayout;
  grid->addWidget(MakeHintLabel(this, "Datum des Protokolls#Data del protocollo"), 0, 0);
  grid->addWidget(date_, 0, 1);
  grid->addWidget(MakeHintLabel(this, "Nummer des Protokolls#Numero del protocollo"), 1, 0);
  grid->addWidget(number_, 1, 1);
  grid->addWidget(MakeHintLabel(this, "Betrag der Kostenerhöhung#Importo di maggiore spesa"), 2,
                  0);
  grid->addWidget(increase_, 2, 1);
  grid->addWidget(MakeHintLabel(this, "Von NP#Da NP"), 3, 0);
  grid->addWidget(from_, 3, 1);
  grid->addWidget(MakeHintLabel(this, "bis NP#a NP"), 4, 0);
  grid->addWidget(to_, 4, 1);
  layout->addLayout(grid);
  layout->addStretch(1);
  layout->addWidget(StatusPanels());

  connect(quit, &QAction::triggered, this, &TNeuePreiseMask::reject);
  connect(print, &QAction::triggered, this, [this] { Print(); });
  // A handOver given by the caller is kept. Otherwise the document goes to a TWordPrtMask that is
  // made on the first print and reused for later ones.
  if (!context_.handOver) {
    context_.handOver = [this](const std::filesystem::path& file, const std::string& name) {
      if (!printMask_) printMask_ = std::make_unique<TWordPrtMask>(context_.print, this);
      printMask_->PrintDocument(file, name);
    };
  }
  // Likewise, without a caller's chooser the template is confirmed through ChooseTemplateFile with
  // this dialog as parent.
  if (!context_.chooseTemplate) {
    context_.chooseTemplate = [this](const QString& preset) {
      return ChooseTemplateFile(this, preset);
    };
  }
  // Fills the fields once here; showEvent repeats the same reset on every show.
  Reset();
  TranslateForm(this, CurrentUiLanguage());
  resize(480, 280);  // room for the status text
}

TNeuePreiseMask::~TNeuePreiseMask() = default;

void TNeuePreiseMask::Reset() {
  // Without a rows callback the list is empty, and RangeOfNewPrices decides the bounds from that.
  rows_ = context_.rows ? context_.rows() : std::vector<NewPriceRow>{};
  const NewPriceRange range = RangeOfNewPrices(rows_);
  // Both boxes get the same bounds and start at the whole range: rows numbered 3 to 12 give from 3
  // and to 12.
  for (QSpinBox* box : {from_, to_}) box->setRange(range.first, range.last);
  from_->setValue(range.first);
  to_->setValue(range.last);
  date_->setDate(QDate::currentDate());
  // Italian shows the date as 24/05/2023-style day/month/year with slashes; any other language
  // uses dots.
  date_->setDisplayFormat(CurrentUiLanguage() == Language::Italian ? "dd/MM/yyyy" : "dd.MM.yyyy");
  while (contracts_->count() > 0) contracts_->removeTab(0);
  const bool german = CurrentUiLanguage() == Language::German;
  // There is always at least one tab, even when contracts is 0 or negative. With 3 contracts
  // German shows "Zusatzvertrag 1" to "Zusatzvertrag 3"; any other language gets the Italian
  // caption.
  for (int c = 1; c <= std::max(context_.contracts, 1); ++c) {
    contracts_->addTab(QString::fromUtf8((german ? "Zusatzvertrag " : "Contratto suppl. ") +
                                         std::to_string(c)));
  }
  contracts_->setCurrentIndex(0);
}

void TNeuePreiseMask::showEvent(QShowEvent* event) {
  // Resets before the base showEvent, so each showing starts from today's date and freshly read
  // rows; focus goes to the date afterwards.
  Reset();
  TMaskDialog::showEvent(event);
  date_->setFocus();
}

NewPricesMinuteChoice TNeuePreiseMask::Choice() const {
  NewPricesMinuteChoice choice;
  const QDate d = date_->date();
  choice.date = {d.year(), d.month(), d.day()};
  choice.number = number_->value();
  choice.increase = increase_->value();
  choice.from = from_->value();
  choice.to = to_->value();
  // Tab index 0 gives contract 1; with no current tab the index is -1, which also gives 1.
  choice.contract = std::max(contracts_->currentIndex(), 0) + 1;
  return choice;
}

bool TNeuePreiseMask::Print() {
  const NewPricesMinuteChoice choice = Choice();
  // A refused range leaves the fields as they are and only reports in the status bar with a beep.
  if (!NewPricesRangeValid(choice)) {
    interaction_.SetStatusText(UiText(NewPricesRangeMessage()));
    interaction_.Beep();
    return false;
  }
  // Without loadData the template is filled from an empty TemplateData plus the choice.
  TemplateData data = context_.loadData ? context_.loadData() : TemplateData{};
  ApplyNewPricesMinute(data, choice, rows_);
  const std::filesystem::path preset =
      FindTemplate(context_.programFilesFolder, context_.programFolder, kNewPricesTemplate);
  const QString chosen = context_.chooseTemplate(QString::fromStdString(preset.string()));
  // An empty string from the chooser means cancelled; nothing is filled or handed over.
  if (chosen.isEmpty()) return false;
  const ProjectTemplateValues values(data);
  // Writes the filled template into workingFile. Only the result 1 counts as success; any other
  // result stops before the hand-over.
  if (FillTemplateTelling(chosen.toStdString(), context_.workingFile, values, interaction_,
                          CurrentUiLanguage()) != 1) {
    return false;
  }
  // The document name passed along depends on the current UI language.
  context_.handOver(context_.workingFile, NewPricesDocumentName(CurrentUiLanguage()));
  return true;
}

void TNeuePreiseMask::reject() { TMaskDialog::reject(); }

}  // namespace valmor
