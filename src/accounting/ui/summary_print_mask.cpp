/*
 * Builds and runs the dialog that prints a register summary for one statement of the open project.
 * The constructor lays out the controls and wires the menu and tab bar. It supplies a default
 * hand-over that creates the word print dialog on first use, then runs RefreshTabs, LoadSettings
 * and the translation. showEvent repeats RefreshTabs and LoadSettings, so the tabs, the title
 * language and the stored options follow the project each time the dialog opens. Print reads the
 * controls through Options, computes the summary, streams it into the working file and hands the
 * file on.
 */
#include "accounting/ui/summary_print_mask.h"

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
#include "store/msbu_db.h"

namespace valmor::accounting {
namespace {

constexpr auto Label = &MakeHintLabel;
constexpr const char* kCaption =
    "Buchhaltunsregister: Zusammenfassung#Sommario del registro di contabilità";

}  // namespace

TStSomMask::TStSomMask(Context context, QWidget* parent)
    : TMaskDialog(parent), context_(std::move(context)), interaction_(this, StatusPanels()) {
  setObjectName("TStSomMask");
  SetHint(this, kCaption);
  SetAsksBeforeDiscarding(false);

  auto* layout = new QVBoxLayout(this);
  const PrintDialogMenu menu = AddPrintDialogMenu(this, layout);
  statements_ = MakeChoiceTabs(this, "TabSal");
  layout->addWidget(statements_);

  annex_ = MakeHintedField(this, "EdAnlage", "AnlageNr.#Allegato no.", 7);
  current_ = MakeProgressField(this);
  date_ = MakeDocumentDateField(this);
  newPriceCodes_ = MakeHinted<QCheckBox>(
      this, "CbKodeNP",
      "Bei \"Neuen Preisen\" auch Kodenummer drucken#Stampare anche il codice per "
      "\"Nuovi Prezzi\"");
  lists_ = MakeHinted<QCheckBox>(this, "CbRegie",
                                 "Positionen aus Regielisten einschließen#Includere voci dalle "
                                 "liste dei lavori in economia e dei noli");
  dates_ = MakeHinted<QCheckBox>(
      this, "CbDatum", " Auch Datum der Messungen drucken# Stampare la data delle registrazioni");
  language_ = MakeHinted<TRadioGroup>(this, "RgSprache",
                                      "Sprache#Lingua£Deutsch#Tedesco£Italienisch#Italiano");
  // Item 0 is German and item 1 Italian, as Options maps them; RefreshTabs later sets this index
  // from the project's title language.
  language_->SetItems({"0", "1"});
  language_->SetItemIndex(0);
  currency_ = MakeHinted<TRadioGroup>(this, "RgWahrung", " Währungen # Valute £Lire£Euro");
  currency_->SetItems({"0", "1"});
  // Currency starts at item 1, which Options reads as euro because any index other than 0 sets
  // euro.
  currency_->SetItemIndex(1);
  footer_ = TFooterBoxes::Make(this);

  auto* grid = new QGridLayout;
  grid->addWidget(Label(this, "AnlageNr.#Allegato no."), 0, 0);
  grid->addWidget(annex_, 0, 1);
  grid->addWidget(Label(this, "Laufende Nr.#No. corrente"), 0, 2);
  grid->addWidget(current_, 0, 3);
  grid->addWidget(Label(this, "Datum des Dokuments#Data del documento"), 1, 0);
  grid->addWidget(date_, 1, 1);
  layout->addLayout(grid);
  layout->addWidget(newPriceCodes_);
  layout->addWidget(lists_);
  layout->addWidget(dates_);
  auto* choices = new QHBoxLayout;
  choices->addWidget(language_);
  choices->addWidget(currency_);
  layout->addLayout(choices);
  layout->addLayout(footer_.Layout());
  layout->addStretch(1);
  layout->addWidget(StatusPanels());

  layoutMask_ = new TRtfStPrzMask(SummaryLayoutFamily(), this);

  connect(menu.quit, &QAction::triggered, this, &TStSomMask::Quit);
  connect(menu.print, &QAction::triggered, this, [this] { Print(); });
  connect(menu.pageLayout, &QAction::triggered, this, &TStSomMask::LayoutClick);
  connect(menu.save, &QAction::triggered, this, [this] { SaveSettings(); });
  // addTab, removeTab and setCurrentIndex in RefreshTabs also fire currentChanged, so selecting_
  // mutes them and RefreshTabs sets the date once itself; an empty bar gives index -1, and tab 0
  // stands for statement 1.
  connect(statements_, &QTabBar::currentChanged, this, [this](int index) {
    if (!selecting_ && index >= 0) SelectStatement(index + 1);
  });
  footer_.LinkFileNameDetails();

  // A hand-over from the caller is kept; otherwise the word print dialog is made on the first
  // print and reused for later ones.
  if (!context_.handOver) {
    context_.handOver = [this](const std::filesystem::path& file, const std::string& name) {
      if (!printMask_) printMask_ = std::make_unique<TWordPrtMask>(context_.print, this);
      printMask_->PrintDocument(file, name);
    };
  }
  RefreshTabs();
  // Loaded here as well as on every show, so the boxes hold the stored choices from construction
  // on.
  LoadSettings();
  TranslateForm(this, CurrentUiLanguage());
}

TStSomMask::~TStSomMask() = default;

void TStSomMask::RefreshTabs() {
  // The refresh hook runs before the project is read, so a changed title language is seen below.
  if (context_.refresh) context_.refresh(context_);
  TStatementPrintProject& project = context_.project;
  const int count = project.books.IsOpen(0) ? project.books.BookCount(0) : 0;
  const int chosen = statements_->currentIndex();
  selecting_ = true;
  while (statements_->count() > count) statements_->removeTab(statements_->count() - 1);
  while (statements_->count() < count)
    statements_->addTab(QString::number(statements_->count() + 1));
  // The last statement at first; later the one chosen while it exists.
  if (count > 0) {
    // On the first fill with 4 books, tab "4" (index 3) is chosen; later a chosen index 1 stays,
    // while a chosen index 4 with only 4 books falls back to the last, index 3.
    statements_->setCurrentIndex(tabsMade_ && chosen >= 0 && chosen < count ? chosen : count - 1);
    tabsMade_ = true;
  }
  selecting_ = false;
  // Every refresh resets the language choice from the project's title language, replacing an
  // earlier pick by the user.
  language_->SetItemIndex(BookDocumentLanguage(project.titleLanguage) == Language::Italian ? 1 : 0);
  if (count > 0) SelectStatement(statements_->currentIndex() + 1);
}

void TStSomMask::showEvent(QShowEvent* event) {
  RefreshTabs();
  LoadSettings();
  date_->setDisplayFormat(CurrentUiLanguage() == Language::Italian ? "dd/MM/yyyy" : "dd.MM.yyyy");
  TMaskDialog::showEvent(event);
  annex_->setFocus();
}

void TStSomMask::SelectStatement(int statement) {
  TBookPrintOptions book;
  CalendarDate last;
  // When PresetBookRange fails, last stays a default CalendarDate, and that is what the date field
  // receives.
  if (PresetBookRange(context_.project.books, statement, book)) last = book.documentDate;
  date_->setDate(FieldDateOf(last));
}

TSummaryPrintOptions TStSomMask::Options() const {
  TSummaryPrintOptions o;
  // An empty bar gives index -1, which is clamped so the statement is 1.
  o.statement = std::max(statements_->currentIndex(), 0) + 1;
  o.language = language_->ItemIndex() == 1 ? Language::Italian : Language::German;
  o.euro = currency_->ItemIndex() != 0;
  o.withLists = lists_->isChecked();
  o.entryDates = dates_->isChecked();
  o.newPriceCodes = newPriceCodes_->isChecked();
  o.annexNumber = annex_->text().trimmed().toStdString();
  o.documentDate = CalendarDateOf(date_->date());
  footer_.Take(o.footer);
  return o;
}

void TStSomMask::LoadSettings() {
  // Without an option set the three boxes keep what they show; the page layout is loaded either
  // way.
  if (context_.options != nullptr) {
    const SummaryPrintSettings stored = ReadSummaryPrintSettings(*context_.options);
    dates_->setChecked(stored.entryDates);
    lists_->setChecked(stored.withLists);
    newPriceCodes_->setChecked(stored.newPriceCodes);
  }
  layoutMask_->LoadProjectLayout(context_.project.projectFolder,
                                 context_.project.programSettings, kSummaryLayoutSection);
}

bool TStSomMask::SaveSettings() {
  // No option set means false with no message; only a failed write is reported.
  if (context_.options == nullptr) return false;
  const SummaryPrintSettings values{dates_->isChecked(), lists_->isChecked(),
                                    newPriceCodes_->isChecked()};
  if (SaveSummaryPrintSettings(values, *context_.options)) return true;
  ReportSettingsNotSaved(interaction_);
  return false;
}

void TStSomMask::LayoutClick() { layoutMask_->exec(); }

bool TStSomMask::Print() {
  // A call while printing_ is set returns false at once.
  if (printing_) return false;
  TSummaryPrintOptions options = Options();
  const Language dialogue = CurrentUiLanguage();
  // Only the statement and withLists shape the computed summary. Status errors use the UI
  // language, while the write failure below uses the document's language.
  const SummaryResult result =
      ComputeProjectSummary(context_.project, {options.statement, options.withLists});
  if (result.status != StatementStatus::kOk) {
    interaction_.ShowError(PickText(StatementStatusMessage(result.status), dialogue));
    return false;
  }
  const std::string name = SummaryPrintoutFileName(options.statement);
  SetPrintFooter(context_.project.projectFolder, name, "", options.footer);
  QtFontMetrics realFonts;
  const FontMetrics& metrics = context_.metrics ? *context_.metrics : realFonts;
  TStatementPrintSource source =
      StatementPrintSource(context_.project, metrics, layoutMask_->Settings());
  // Each key reported while streaming is shown in the "Laufende Nr." field, which is cleared once
  // writing ends.
  source.showPosition = [this](const std::string& key) {
    progress_.Show(current_, QString::fromStdString(key));
  };
  printing_ = true;
  // The document goes to the working file as it is written; the file takes
  // the new document only when it is complete.
  RtfFileSink sink(context_.workingFile);
  // The && short-circuits, so Commit runs only after StreamSummaryPrintout returns true; a false
  // from either leads to the error below.
  const bool written = StreamSummaryPrintout(result, options, source, sink) && sink.Commit();
  printing_ = false;
  current_->clear();
  if (!written) {
    interaction_.ShowError(PickText(FileOpeningError(), options.language));
    return false;
  }
  context_.handOver(context_.workingFile, name);
  return true;
}

// Closing through Quit makes exec return QDialog::Rejected; reject routes Esc here too.
void TStSomMask::Quit() { done(QDialog::Rejected); }

void TStSomMask::reject() { Quit(); }

void PrintRegisterSummary(QWidget* parent, TStSomMask::Context context,
                          const std::filesystem::path& beschrIni) {
  // The project folder is replaced by the directory that holds beschrIni.
  context.project.projectFolder = beschrIni.parent_path().string();
  TStSomMask mask(std::move(context), parent);
  mask.exec();
}

void PrintRegisterSummary(TStSomMask& mask) { mask.exec(); }

}  // namespace valmor::accounting
