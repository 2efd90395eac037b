/*
 * Builds the options window for printing a progress statement and sends a printout to the word
 * processor. The constructor lays out one tab per measurement book and the option fields, wires
 * the menu, and supplies a default hand-over when the caller gives none. Every show rebuilds the
 * tabs, reloads the stored options and the page layout, and sets the date format. Print reads the
 * choices, computes the statement, writes an RTF document to the working file, stores the
 * statement's totals and then hands the document on. The `printing_` flag is held during the
 * computation and the building, and `selecting_` mutes the tab handler while the tabs are rebuilt.
 */
#include "accounting/ui/statement_print_mask.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

#include "foundation/bilingual.h"
#include "platform/widgets/entry_field.h"
#include "platform/widgets/print_dialog_parts.h"
#include "platform/widgets/print_progress.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/hinted_controls.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/status_panels.h"
#include "platform/widgets/translate_form.h"
#include "reports/print_footer.h"
#include "reports/rtf_output.h"
#include "reports/ui/page_layout_mask.h"
#include "reports/ui/qt_font_metrics.h"
#include "store/msbu_db.h"

namespace valmor::accounting {
namespace {

constexpr auto Label = &MakeHintLabel;
constexpr const char* kCaption = "Baufortschritt#S.A.L.";
// The format group's items, in the order of StatementFormat.
constexpr int kBilingualIndex = 1;

}  // namespace

PrintProgressStatement::PrintProgressStatement(Context context, QWidget* parent)
    : TMaskDialog(parent), context_(std::move(context)), interaction_(this, StatusPanels()) {
  setObjectName("PrintProgressStatement");
  SetHint(this, kCaption);
  SetAsksBeforeDiscarding(false);

  auto* layout = new QVBoxLayout(this);
  const PrintDialogMenu menu = AddPrintDialogMenu(this, layout);
  statements_ = MakeChoiceTabs(this, "TabSal");
  layout->addWidget(statements_);

  annex_ = MakeHintedField(this, "EdAnlage", "AnlageNr.#Allegato no.", 7);
  filter_ = MakeHintedField(this, "EdKurzel", "Kürzel#Sigla", 50);
  current_ = MakeProgressField(this);
  date_ = MakeDocumentDateField(this);
  summing_ = MakeHinted<QCheckBox>(this, "CbSummieren",
                                   "Mengen aller vorherigen Baufortschritte pro Position "
                                   "summieren#Sommare i SAL precedenti voce per voce");
  newPriceCodes_ = MakeHinted<QCheckBox>(
      this, "CbKodeNP",
      "Bei \"Neuen Preisen\" auch Kodenummer drucken#Stampare anche il codice per "
      "\"Nuovi Prezzi\"");
  final_ =
      MakeHinted<QCheckBox>(this, "CbEndstand", "Betrifft den Endstand#Riguarda lo stato finale");
  language_ = MakeHinted<TRadioGroup>(this, "RgSprache",
                                      "Sprache#Lingua£Deutsch#Tedesco£Italienisch#Italiano");
  language_->SetItems({"0", "1"});
  language_->SetItemIndex(0);
  currency_ = MakeHinted<TRadioGroup>(this, "RgWahrung", " Währungen # Valute £Lire£Euro");
  currency_->SetItems({"0", "1"});
  // Item 1 is "Euro" in the label list "£Lire£Euro", so euro is the default currency.
  currency_->SetItemIndex(1);
  format_ = MakeHinted<TRadioGroup>(
      this, "RgFormat",
      " Format # Formato £Ohne Tabelle#Senza tabella£Tab. quer zweisprachig#Tab. oriz. "
      "bilingue£Tab. hoch einsprachig#Tab. vert. monolingue");
  format_->SetItems({"0", "1", "2"});
  // The bilingual table is the default format, and the `FormatChosen` call at the end of the
  // constructor then locks the currency to euro.
  format_->SetItemIndex(kBilingualIndex);
  footer_ = TFooterBoxes::Make(this);

  auto* grid = new QGridLayout;
  grid->addWidget(Label(this, "AnlageNr.#Allegato no."), 0, 0);
  grid->addWidget(annex_, 0, 1);
  grid->addWidget(Label(this, "Laufende Pos.#Voce corrente"), 0, 2);
  grid->addWidget(current_, 0, 3);
  grid->addWidget(Label(this, "Datum des Dokuments#Data del documento"), 1, 0);
  grid->addWidget(date_, 1, 1);
  grid->addWidget(Label(this, "Kürzel#Sigla"), 1, 2);
  grid->addWidget(filter_, 1, 3);
  layout->addLayout(grid);
  layout->addWidget(summing_);
  layout->addWidget(newPriceCodes_);
  layout->addWidget(final_);
  auto* choices = new QHBoxLayout;
  choices->addWidget(language_);
  choices->addWidget(currency_);
  choices->addWidget(format_);
  layout->addLayout(choices);
  layout->addLayout(footer_.Layout());
  layout->addStretch(1);
  layout->addWidget(StatusPanels());

  layoutMask_ = new TRtfStPrzMask(StatementLayoutFamily(), this);

  connect(menu.quit, &QAction::triggered, this, &PrintProgressStatement::Quit);
  connect(menu.print, &QAction::triggered, this, [this] { Print(); });
  connect(menu.pageLayout, &QAction::triggered, this, &PrintProgressStatement::LayoutClick);
  connect(menu.save, &QAction::triggered, this, [this] { SaveSettings(); });
  // Tabs count from 0 and statements from 1, so tab 0 is statement 1. The index is -1 once every
  // tab has been removed. RefreshTabs sets `selecting_` so its own removals and additions do not
  // reset the date.
  connect(statements_, &QTabBar::currentChanged, this, [this](int index) {
    if (!selecting_ && index >= 0) SelectStatement(index + 1);
  });
  connect(format_, &TRadioGroup::ItemChosen, this, [this](int) { FormatChosen(); });
  footer_.LinkFileNameDetails();

  // The word processor window is created on the first hand-over only and then kept in `printMask_`
  // for later printouts.
  if (!context_.handOver) {
    context_.handOver = [this](const std::filesystem::path& file, const std::string& name) {
      if (!printMask_) printMask_ = std::make_unique<TWordPrtMask>(context_.print, this);
      printMask_->PrintDocument(file, name);
    };
  }
  RefreshTabs();
  FormatChosen();
  TranslateForm(this, CurrentUiLanguage());
}

PrintProgressStatement::~PrintProgressStatement() = default;

void PrintProgressStatement::RefreshTabs() {
  // Book store 0 gives the number of statements. When it is closed the count is 0, all tabs are
  // removed and Print refuses.
  const int count = context_.project.books.IsOpen(0) ? context_.project.books.BookCount(0) : 0;
  const int chosen = statements_->currentIndex();
  selecting_ = true;
  while (statements_->count() > count) statements_->removeTab(statements_->count() - 1);
  while (statements_->count() < count)
    statements_->addTab(QString::number(statements_->count() + 1));
  // The previous choice is kept when it is still in range, else the first tab is chosen. For
  // example, with chosen 4 and count 2, the result is tab 0.
  if (count > 0) statements_->setCurrentIndex(chosen >= 0 && chosen < count ? chosen : 0);
  selecting_ = false;
  // The tab signals were muted above, so the date is set here once. This happens even when the tab
  // did not change, so each show resets the document date to the statement's last measurement
  // date.
  if (count > 0) SelectStatement(statements_->currentIndex() + 1);
}

void PrintProgressStatement::FormatChosen() {
  const bool bilingual = format_->ItemIndex() == kBilingualIndex;
  // The bilingual format forces euro and disables the choice. The other formats re-enable it but
  // leave the currency as it was.
  if (bilingual) currency_->SetItemIndex(1);
  currency_->setEnabled(!bilingual);
}

void PrintProgressStatement::showEvent(QShowEvent* event) {
  RefreshTabs();
  LoadSettings();
  // RefreshTabs runs before LoadSettings, and focus goes to the annex field only after the base
  // class has shown the window.
  date_->setDisplayFormat(CurrentUiLanguage() == Language::Italian ? "dd/MM/yyyy" : "dd.MM.yyyy");
  TMaskDialog::showEvent(event);
  annex_->setFocus();
}

void PrintProgressStatement::SelectStatement(int statement) {
  date_->setDate(FieldDateOf(StatementLastDate(context_.project, statement)));
}

TStatementPrintOptions PrintProgressStatement::Options() const {
  TStatementPrintOptions o;
  // When no tab is current (-1), this falls back to statement 1.
  o.statement = std::max(statements_->currentIndex(), 0) + 1;
  o.final = final_->isChecked();
  o.format = static_cast<StatementFormat>(format_->ItemIndex());
  o.language = language_->ItemIndex() == 1 ? Language::Italian : Language::German;
  // Whether euro is shown depends on both the format and whether the currency choice is other than
  // Lire (item 0).
  o.euro = StatementShowsEuro(o.format, currency_->ItemIndex() != 0);
  o.annexNumber = annex_->text().trimmed().toStdString();
  o.newPriceCodes = newPriceCodes_->isChecked();
  o.documentDate = CalendarDateOf(date_->date());
  footer_.Take(o.footer);
  return o;
}

StatementOptions PrintProgressStatement::ComputeOptions() const {
  // The statement, the final flag and the euro choice come from Options, so the computation and
  // the printout use the same values.
  const TStatementPrintOptions print = Options();
  StatementOptions o;
  o.statement = print.statement;
  o.summing = summing_->isChecked();
  o.final = print.final;
  o.showEuro = print.euro;
  o.labelFilter = filter_->text().trimmed().toStdString();
  return o;
}

void PrintProgressStatement::LoadSettings() {
  // Without an option set, both boxes keep their current state. The page layout is loaded in
  // either case.
  if (context_.options != nullptr) {
    const StatementPrintSettings stored = ReadStatementPrintSettings(*context_.options);
    summing_->setChecked(stored.summing);
    newPriceCodes_->setChecked(stored.newPriceCodes);
  }
  layoutMask_->LoadProjectLayout(context_.project.projectFolder,
                                 context_.project.programSettings, kStatementLayoutSection);
}

bool PrintProgressStatement::SaveSettings() {
  // Without an option set this returns false and shows no message. Only a failed write is
  // reported.
  if (context_.options == nullptr) return false;
  const StatementPrintSettings values{summing_->isChecked(), newPriceCodes_->isChecked()};
  if (SaveStatementPrintSettings(values, *context_.options)) return true;
  ReportSettingsNotSaved(interaction_);
  return false;
}

void PrintProgressStatement::LayoutClick() { layoutMask_->exec(); }

void PrintProgressStatement::ShowPosition(const std::string& code) {
  progress_.Show(current_, QString::fromStdString(code));
}

bool PrintProgressStatement::Print() {
  // This refuses while a print is already running or when there are no statement tabs.
  if (printing_ || statements_->count() == 0) return false;
  TStatementPrintOptions options = Options();
  const Language dialogue = CurrentUiLanguage();
  printing_ = true;
  const StatementResult result = ComputeProjectStatement(context_.project, ComputeOptions());
  printing_ = false;
  if (result.status != StatementStatus::kOk) {
    interaction_.ShowError(PickText(StatementStatusMessage(result.status), dialogue));
    return false;
  }
  const std::string name = StatementPrintoutFileName(options.statement, dialogue);
  SetPrintFooter(context_.project.projectFolder, name, "", options.footer);
  QtFontMetrics realFonts;
  // Font metrics given by the caller (tests) are used, else the real Qt fonts held in `realFonts`.
  const FontMetrics& metrics = context_.metrics ? *context_.metrics : realFonts;
  TStatementPrintSource source =
      StatementPrintSource(context_.project, metrics, layoutMask_->Settings());
  // While the printout is built, each entry's code is shown in the "Laufende Pos." field. The
  // field is cleared once building ends.
  source.showPosition = [this](const std::string& code) { ShowPosition(code); };
  printing_ = true;
  const RtfOutput document = BuildStatementPrintout(result, options, source);
  printing_ = false;
  current_->clear();
  TextPair error;
  // This message follows the printout's language, while the other messages follow the dialogue
  // language.
  if (!SaveRtfDocument(document, context_.workingFile, &error)) {
    interaction_.ShowError(
        PickText({"Fehler beim Öffnen der Datei. (Vielleicht im Textbearbeitungsprogramm "
                  "geöffnet)",
                  "Errore nell'apertura del file. (Forse è già aperto nell'editore)"},
                 options.language));
    return false;
  }
  // Totals are stored only after the document has been written. No result means storing failed. A
  // non-empty list names later statements that need printing again. In both cases the document is
  // still handed over.
  const auto later = StoreProjectStatement(context_.project, options.statement, result);
  if (!later) {
    interaction_.ShowError(UiText("Die Summen des Baufortschritts konnten nicht gespeichert werden",
                                  "Non è stato possibile salvare i totali del S.A.L."));
  } else if (!later->empty()) {
    interaction_.ShowInformation(PickText(StaleStatementsMessage(*later), dialogue));
  }
  context_.handOver(context_.workingFile, name);
  return true;
}

// Esc reaches this through reject, and the window closes as rejected.
void PrintProgressStatement::Quit() { done(QDialog::Rejected); }

void PrintProgressStatement::reject() { Quit(); }

void PrintProgressStatements(QWidget* parent, PrintProgressStatement::Context context,
                             const std::filesystem::path& beschrIni) {
  // The project folder is always taken from the folder of `beschrIni`, replacing any folder set in
  // the context.
  context.project.projectFolder = beschrIni.parent_path().string();
  PrintProgressStatement mask(std::move(context), parent);
  mask.exec();
}

}  // namespace valmor::accounting
