/*
 * Collects the accounting register's print options, computes the register and writes it as a
 * document for the word processor. The constructor builds and wires the widgets, then fills the
 * statement and variant tabs from the open project, restores the stored options and applies the
 * format rule. Every show repeats the tab refresh and the restore. Options and ComputeOptions read
 * the widgets into the printout's and the computation's option sets. Print runs the computation,
 * streams the document into the working file and passes it on through context_.handOver.
 * selecting_ keeps tab rebuilding from redating the document, and printing_ makes a Print call
 * that arrives during a running one return false.
 */
#include "accounting/ui/register_print_mask.h"

#include <QGridLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

#include "foundation/bilingual.h"
#include "platform/widgets/entry_field.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/print_dialog_parts.h"
#include "platform/widgets/hinted_controls.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/status_panels.h"
#include "platform/widgets/translate_form.h"
#include "reports/book_print_setup.h"
#include "reports/print_footer.h"
#include "reports/register_layout_family.h"
#include "reports/rtf_sinks.h"
#include "reports/ui/page_layout_mask.h"
#include "reports/ui/qt_font_metrics.h"
#include "store/massen_db.h"
#include "store/msbu_db.h"

namespace valmor::accounting {
namespace {

// Shorthand for the grid's captions: Label(this, hint) makes a label from a hint.
constexpr auto Label = &MakeHintLabel;
// Hints hold the German and the Italian text split by '#'; in radio group hints '£' separates the
// caption from the items.
constexpr const char* kCaption = "Buchhaltungsregister#Registro di contabilità";
// The format group's items, in the order of RegisterFormat.
constexpr int kBilingualIndex = 1;

}  // namespace

TStRegMask::TStRegMask(Context context, QWidget* parent)
    : TMaskDialog(parent), context_(std::move(context)), interaction_(this, StatusPanels()) {
  setObjectName("TStRegMask");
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
  newPriceCodes_ = MakeHinted<QCheckBox>(
      this, "CbKodeNP",
      "Bei \"Neuen Preisen\" auch Kodenummer drucken#Stampare anche il codice per "
      "\"Nuovi Prezzi\"");
  full_ = MakeHinted<QCheckBox>(this, "CbTutto", "Vollständig ausdrucken#Stampare tutto");
  paid_ = MakeHinted<QCheckBox>(this, "CbBezahlt",
                                "Als \"Bezahlt\" berechnen#Calcolare come \"Pagato\"");
  language_ = MakeHinted<TRadioGroup>(this, "RgSprache",
                                      "Sprache#Lingua£Deutsch#Tedesco£Italienisch#Italiano");
  language_->SetItems({"0", "1"});
  language_->SetItemIndex(0);
  currency_ = MakeHinted<TRadioGroup>(this, "RgWahrung", " Währungen # Valute £Lire£Euro");
  currency_->SetItems({"0", "1"});
  // Item 1 is Euro, the default.
  currency_->SetItemIndex(1);
  format_ = MakeHinted<TRadioGroup>(this, "RgFormat",
                                    " Format # Formato £Ohne Tabelle#Senza tabella£Tab. "
                                    "zweisprachig#Tab. bilingue£Tab. einsprachig#Tab. monolingue");
  format_->SetItems({"0", "1", "2"});
  // The bilingual table is the default format; FormatChosen at the end of the constructor then
  // locks the currency to euro.
  format_->SetItemIndex(kBilingualIndex);
  footer_ = TFooterBoxes::Make(this);
  comparison_ = MakeHinted<QCheckBox>(this, "CbVergleich",
                                      "Vergleichaufstellung drucken#stampare quadro comparativo");
  newPricesInVariant_ = MakeHinted<QCheckBox>(
      this, "CbNPinVariante",
      "Neue Preise schon in Variante vohanden#Prezzi Nuovi già compresi nella variante");
  variants_ = MakeChoiceTabs(this, "TabVariante");

  auto* grid = new QGridLayout;
  grid->addWidget(Label(this, "AnlageNr.#Allegato no."), 0, 0);
  grid->addWidget(annex_, 0, 1);
  grid->addWidget(Label(this, "Laufende Nr.#No. corrente"), 0, 2);
  grid->addWidget(current_, 0, 3);
  grid->addWidget(Label(this, "Datum des Dokuments#Data del documento"), 1, 0);
  grid->addWidget(date_, 1, 1);
  grid->addWidget(Label(this, "Kürzel#Sigla"), 1, 2);
  grid->addWidget(filter_, 1, 3);
  layout->addLayout(grid);
  layout->addWidget(newPriceCodes_);
  layout->addWidget(full_);
  layout->addWidget(paid_);
  auto* choices = new QHBoxLayout;
  choices->addWidget(language_);
  choices->addWidget(currency_);
  choices->addWidget(format_);
  layout->addLayout(choices);
  layout->addLayout(footer_.Layout());
  layout->addWidget(comparison_);
  layout->addWidget(newPricesInVariant_);
  layout->addWidget(variants_);
  layout->addStretch(1);
  layout->addWidget(StatusPanels());

  // Made before LoadSettings runs below, which fills it with the project's stored page layout;
  // Print reads its settings.
  layoutMask_ = new TRtfStPrzMask(RegisterLayoutFamily(), this);

  connect(menu.quit, &QAction::triggered, this, &TStRegMask::Quit);
  connect(menu.print, &QAction::triggered, this, [this] { Print(); });
  connect(menu.pageLayout, &QAction::triggered, this, &TStRegMask::LayoutClick);
  connect(menu.save, &QAction::triggered, this, [this] { SaveSettings(); });
  // Tab indexes count from 0 and statements from 1, so tab "3" at index 2 selects statement 3.
  // While RefreshTabs removes and adds tabs, selecting_ is set and these changes are ignored;
  // index -1 comes when no tab is left.
  connect(statements_, &QTabBar::currentChanged, this, [this](int index) {
    if (!selecting_ && index >= 0) SelectStatement(index + 1);
  });
  connect(format_, &TRadioGroup::ItemChosen, this, [this](int) { FormatChosen(); });
  footer_.LinkFileNameDetails();

  // Without a caller's handOver the document goes to a word processor window, made at the first
  // print and kept in printMask_ for later ones.
  if (!context_.handOver) {
    context_.handOver = [this](const std::filesystem::path& file, const std::string& name) {
      if (!printMask_) printMask_ = std::make_unique<TWordPrtMask>(context_.print, this);
      printMask_->PrintDocument(file, name);
    };
  }
  // Tabs come first, so the document date and language are set from the project before the stored
  // boxes are read and the default format is applied.
  RefreshTabs();
  LoadSettings();
  FormatChosen();
  TranslateForm(this, CurrentUiLanguage());
}

TStRegMask::~TStRegMask() = default;

// Asks context_.refresh, when set, to bring the project up to date. It then matches the statement
// tabs to the book count of book store 0 (none when it is closed) and rebuilds the variant tabs.
// The previous choice is kept while it still exists: with index 3 chosen and the books down to 2,
// index 0 is chosen instead.
void TStRegMask::RefreshTabs() {
  if (context_.refresh) context_.refresh(context_);
  TStatementPrintProject& project = context_.project;
  const int count = project.books.IsOpen(0) ? project.books.BookCount(0) : 0;
  const int chosen = statements_->currentIndex();
  // Set while tabs change, so currentChanged doesn't call SelectStatement for each one; the date
  // is set once at the end.
  selecting_ = true;
  while (statements_->count() > count) statements_->removeTab(statements_->count() - 1);
  while (statements_->count() < count)
    statements_->addTab(QString::number(statements_->count() + 1));
  // With no books no tab is chosen and the date stays as it was.
  if (count > 0) statements_->setCurrentIndex(chosen >= 0 && chosen < count ? chosen : 0);

  // The original estimate, then its variants.
  const int variants = project.massen.IsOpen(0) ? project.massen.HighestVariant(0) : 0;
  // Variant tab index n stands for variant n and index 0 for the original; ComputeOptions passes
  // it on as comparisonVariant.
  const int variant = variants_->currentIndex();
  while (variants_->count() > 0) variants_->removeTab(variants_->count() - 1);
  variants_->addTab(
      QString::fromStdString(PickText("Ursprünglich", "Originale", CurrentUiLanguage())));
  for (int v = 1; v <= variants; ++v) variants_->addTab(QString("Variante %1").arg(v));
  // A previous choice above the new highest variant falls back to the original.
  variants_->setCurrentIndex(variant >= 0 && variant <= variants ? variant : 0);
  selecting_ = false;

  // Each refresh resets the language choice to the title page's: Italian chooses item 1, any other
  // language item 0.
  language_->SetItemIndex(BookDocumentLanguage(project.titleLanguage) == Language::Italian ? 1 : 0);
  // Redates the document from the chosen statement, so each show replaces a typed date.
  if (count > 0) SelectStatement(statements_->currentIndex() + 1);
}

// The bilingual format sets euro and disables the currency choice; other formats enable it again
// but keep the euro set earlier.
void TStRegMask::FormatChosen() {
  const bool bilingual = format_->ItemIndex() == kBilingualIndex;
  if (bilingual) currency_->SetItemIndex(1);
  currency_->setEnabled(!bilingual);
}

// Refreshes from the project on each show, as the books, variants or title language may have
// changed while the dialog was hidden; the date format follows the dialogue language.
void TStRegMask::showEvent(QShowEvent* event) {
  RefreshTabs();
  LoadSettings();
  date_->setDisplayFormat(CurrentUiLanguage() == Language::Italian ? "dd/MM/yyyy" : "dd.MM.yyyy");
  TMaskDialog::showEvent(event);
  // The focus goes to the annex field once the dialog is shown.
  annex_->setFocus();
}

void TStRegMask::SelectStatement(int statement) {
  date_->setDate(FieldDateOf(StatementLastDate(context_.project, statement)));
}

// A missing tab choice (index -1) becomes statement 1 through the max. The format is cast from the
// item index, so the radio items must stay in RegisterFormat's order. The footer boxes are copied
// into o.footer.
TRegisterPrintOptions TStRegMask::Options() const {
  TRegisterPrintOptions o;
  o.statement = std::max(statements_->currentIndex(), 0) + 1;
  o.format = static_cast<RegisterFormat>(format_->ItemIndex());
  o.language = language_->ItemIndex() == 1 ? Language::Italian : Language::German;
  o.euro = RegisterShowsEuro(o.format, currency_->ItemIndex() != 0);
  o.full = full_->isChecked();
  o.paid = paid_->isChecked();
  o.newPriceCodes = newPriceCodes_->isChecked();
  o.annexNumber = annex_->text().trimmed().toStdString();
  o.documentDate = CalendarDateOf(date_->date());
  footer_.Take(o.footer);
  return o;
}

// Starts from Options, so statement, paid and currency agree with the printout, then adds the
// label filter and the comparison choices; a missing variant choice becomes 0, the original.
RegisterOptions TStRegMask::ComputeOptions() const {
  const TRegisterPrintOptions print = Options();
  RegisterOptions o;
  o.statement = print.statement;
  o.paid = print.paid;
  o.showEuro = print.euro;
  o.labelFilter = filter_->text().trimmed().toStdString();
  o.comparison = comparison_->isChecked();
  o.comparisonVariant = std::max(variants_->currentIndex(), 0);
  o.newPricesInVariant = newPricesInVariant_->isChecked();
  return o;
}

// Without an option set only the page layout is loaded, and the three boxes keep their values.
void TStRegMask::LoadSettings() {
  if (context_.options != nullptr) {
    const RegisterPrintSettings stored = ReadRegisterPrintSettings(*context_.options);
    full_->setChecked(stored.full);
    paid_->setChecked(stored.paid);
    newPriceCodes_->setChecked(stored.newPriceCodes);
  }
  layoutMask_->LoadProjectLayout(context_.project.projectFolder,
                                 context_.project.programSettings, kRegisterLayoutSection);
}

// Returns false without a message when there is no option set, and with a message when writing
// fails.
bool TStRegMask::SaveSettings() {
  if (context_.options == nullptr) return false;
  const RegisterPrintSettings values{full_->isChecked(), paid_->isChecked(),
                                     newPriceCodes_->isChecked()};
  if (SaveRegisterPrintSettings(values, *context_.options)) return true;
  ReportSettingsNotSaved(interaction_);
  return false;
}

// Runs the page layout dialog modally; Print reads its settings at the next print.
void TStRegMask::LayoutClick() { layoutMask_->exec(); }

void TStRegMask::ShowProgress(const QString& text) { progress_.Show(current_, text); }

// Computes the register with progress in the "Laufende Nr." field, then writes the document and
// hands it over. Returns false on a computation error or a failed write, each shown as a message.
bool TStRegMask::Print() {
  if (printing_) return false;
  TRegisterPrintOptions options = Options();
  const Language dialogue = CurrentUiLanguage();
  printing_ = true;
  // The progress callback shows book and entry as "2 - 15".
  const RegisterResult result = ComputeProjectRegister(
      context_.project, ComputeOptions(),
      [this](int book, int entry) { ShowProgress(QString("%1 - %2").arg(book).arg(entry)); });
  printing_ = false;
  // Computation errors are shown in the dialogue language, and nothing is written.
  if (result.status != StatementStatus::kOk) {
    current_->clear();
    interaction_.ShowError(PickText(StatementStatusMessage(result.status), dialogue));
    return false;
  }
  const std::string name = RegisterPrintoutFileName(options.statement);
  SetPrintFooter(context_.project.projectFolder, name, "", options.footer);
  QtFontMetrics realFonts;
  // Metrics from the context are used when set, else the Qt fonts; realFonts lives until Print
  // returns, so the reference stays valid.
  const FontMetrics& metrics = context_.metrics ? *context_.metrics : realFonts;
  TStatementPrintSource source =
      StatementPrintSource(context_.project, metrics, layoutMask_->Settings());
  source.showPosition = [this](const std::string& place) {
    ShowProgress(QString::fromStdString(place));
  };
  printing_ = true;
  // The document goes to the working file as it is written; the file takes
  // the new document only when it is complete.
  RtfFileSink sink(context_.workingFile);
  // The && skips Commit when streaming fails.
  const bool written = StreamRegisterPrintout(result, options, source, sink) && sink.Commit();
  printing_ = false;
  current_->clear();
  if (!written) {
    // Write errors are worded in the document's language, not the dialogue's.
    interaction_.ShowError(PickText(FileOpeningError(), RegisterDocumentLanguage(options)));
    return false;
  }
  // The register is written; a comparison table that could not follow it is
  // named, as the document ends without it.
  if (result.comparison && result.comparison->status != StatementStatus::kOk) {
    interaction_.ShowError(PickText(StatementStatusMessage(result.comparison->status), dialogue));
  } else if (result.comparison && !result.comparison->walkError.empty()) {
    interaction_.ShowError(result.comparison->walkError);
  }
  // Stale statements are only information; the document is still handed over.
  if (!result.staleStatements.empty()) {
    interaction_.ShowInformation(PickText(RegisterStaleMessage(result.staleStatements), dialogue));
  }
  // Reached also when the comparison table failed, as the register itself was written.
  context_.handOver(context_.workingFile, name);
  return true;
}

// Closes as rejected through done, which reject also uses, so Esc and "&Beenden" end alike.
void TStRegMask::Quit() { done(QDialog::Rejected); }

void TStRegMask::reject() { Quit(); }

// The project folder is the directory of beschr.ini: ".../Bau/beschr.ini" gives ".../Bau".
void PrintAccountingRegister(QWidget* parent, TStRegMask::Context context,
                             const std::filesystem::path& beschrIni) {
  context.project.projectFolder = beschrIni.parent_path().string();
  TStRegMask mask(std::move(context), parent);
  mask.exec();
}

// The kept dialog refreshes its tabs and options in showEvent before it appears.
void PrintAccountingRegister(TStRegMask& mask) { mask.exec(); }

}  // namespace valmor::accounting
