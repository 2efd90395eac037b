/*
 * Builds the options dialog for the measurement-book printout and drives the print. Context
 * carries the project, the option store, the working file and three hooks. Missing hand-over and
 * pick hooks are filled with a word processor window and an entry picker, each created on first
 * use and owned by the dialog. Every showing refreshes the project (tab count, document language,
 * book 1 preset) and loads the stored boxes and page layout. Options() reads the widgets into
 * TBookPrintOptions, which SaveSettings stores and Print checks. Print then writes through
 * BuildBookPrintout into an RtfFileSink on the working file and hands the document over only once
 * it is complete and committed. selecting_ and printing_ keep tab changes made in code and
 * repeated prints from running twice.
 */
#include "accounting/ui/msbu_print_mask.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>
#include <cstdlib>

#include "foundation/bilingual.h"
#include "platform/widgets/entry_field.h"
#include "platform/widgets/print_dialog_parts.h"
#include "platform/widgets/print_progress.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/hinted_controls.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/status_panels.h"
#include "platform/widgets/translate_form.h"
#include "reports/rtf_output.h"
#include "reports/rtf_sinks.h"
#include "reports/ui/page_layout_mask.h"
#include "reports/ui/qt_font_metrics.h"
#include "store/msbu_db.h"

namespace valmor::accounting {
namespace {

// The form's makers of named, hinted controls.
constexpr auto Field = &MakeHintedField;
constexpr auto Label = &MakeHintLabel;
constexpr auto Button = &MakeHinted<QPushButton>;
constexpr auto Box = &MakeHinted<QCheckBox>;

// Four characters wide, and the validator admits only whole numbers from 0 to 9999.
TEntryField* NumberField(QWidget* parent, const char* name, const char* hint) {
  TEntryField* field = Field(parent, name, hint, 4);
  field->setValidator(new QIntValidator(0, 9999, field));
  field->SetRules({"0", false, 0, 0});
  return field;
}

}  // namespace

TStMsbuMask::TStMsbuMask(Context context, QWidget* parent)
    : TMaskDialog(parent), context_(std::move(context)), interaction_(this, StatusPanels()) {
  setObjectName("TStMsbuMask");
  SetHint(this, "Maßbuch#Libretto delle misure");
  SetAsksBeforeDiscarding(false);

  auto* layout = new QVBoxLayout(this);
  const PrintDialogMenu menu = AddPrintDialogMenu(this, layout);
  books_ = MakeChoiceTabs(this, "TabMsbu");
  layout->addWidget(books_);

  from_ = NumberField(this, "EdVon", "Von#Da");
  to_ = NumberField(this, "EdBis", "bis#a");
  auto* searchFrom = Button(this, "BtSuchenVon", "Suchen#Ricerca");
  auto* searchTo = Button(this, "BtSuchenBis", "Suchen#Ricerca");
  annex_ = Field(this, "EdAnlage", "AnlageNr.#Allegato no.", 7);
  current_ = MakeProgressField(this);
  date_ = MakeDocumentDateField(this);
  labels_ = Field(this, "EdKuerzel", "Kürzel#Sigla", 100);
  newPriceCodes_ = Box(this, "CbKodeNP",
                       "Bei \"Neuen Preisen\" auch Kodenummer drucken#Stampare anche il codice per "
                       "\"Nuovi Prezzi\"");
  continuous_ = Box(this, "CbFortlaufend",
                    "Fortlaufende Nummerierung aller Maßbücher#Numerazione continua su tutti i "
                    "libretti");
  language_ = MakeHinted<TRadioGroup>(this, "RgSprache",
                                      "Sprache#Lingua£Deutsch#Tedesco£Italienisch#Italiano");
  language_->SetItems({"0", "1"});
  language_->SetItemIndex(0);
  footer_ = TFooterBoxes::Make(this);

  auto* grid = new QGridLayout;
  grid->addWidget(Label(this, "Von#Da"), 0, 0);
  grid->addWidget(from_, 0, 1);
  grid->addWidget(searchFrom, 0, 2);
  grid->addWidget(Label(this, "bis#a"), 0, 3);
  grid->addWidget(to_, 0, 4);
  grid->addWidget(searchTo, 0, 5);
  grid->addWidget(Label(this, "AnlageNr.#Allegato no."), 1, 0);
  grid->addWidget(annex_, 1, 1);
  grid->addWidget(Label(this, "Laufende Nr.#No. corrente"), 1, 3);
  grid->addWidget(current_, 1, 4);
  grid->addWidget(Label(this, "Datum des Dokuments#Data del documento"), 2, 0);
  grid->addWidget(date_, 2, 1);
  grid->addWidget(Label(this, "Kürzel#Sigla"), 2, 3);
  grid->addWidget(labels_, 2, 4, 1, 2);
  layout->addLayout(grid);
  layout->addWidget(newPriceCodes_);
  layout->addWidget(continuous_);
  layout->addWidget(language_);
  layout->addLayout(footer_.Layout());
  layout->addStretch(1);
  layout->addWidget(StatusPanels());

  // Owned by the dialog through its Qt parent; it holds the page layout passed to the printout.
  layoutMask_ = new TRtfStPrzMask(BookLayoutFamily(), this);

  connect(menu.quit, &QAction::triggered, this, &TStMsbuMask::Quit);
  connect(menu.print, &QAction::triggered, this, [this] { Print(); });
  connect(menu.pageLayout, &QAction::triggered, this, &TStMsbuMask::LayoutClick);
  connect(menu.save, &QAction::triggered, this, [this] { SaveSettings(); });
  connect(searchFrom, &QPushButton::clicked, this, &TStMsbuMask::SearchFrom);
  connect(searchTo, &QPushButton::clicked, this, &TStMsbuMask::SearchTo);
  // Index -1 appears while the tabs are emptied; selecting_ silences the changes made by
  // RefreshProject.
  connect(books_, &QTabBar::currentChanged, this, [this](int index) {
    if (!selecting_ && index >= 0) SelectBook(index + 1);
  });
  footer_.LinkFileNameDetails();

  // Hooks are defaulted only when the caller left them empty, so given hooks are kept.
  if (!context_.handOver) {
    context_.handOver = [this](const std::filesystem::path& file, const std::string& name) {
      // The word processor window is created on the first hand-over and reused for later ones.
      if (!printMask_) printMask_ = std::make_unique<TWordPrtMask>(context_.print, this);
      printMask_->PrintDocument(file, name);
    };
  }
  if (!context_.pick) {
    context_.pick = [this](int book) -> std::optional<PickedMeasurement> {
      if (!picker_) {
        // Built on the first "Suchen" from the project's books, texts and code, and reused
        // afterwards.
        picker_ = std::make_unique<TPickMsbuMask>(
            TPickMsbuContext{context_.project.books, context_.project.massen,
                             context_.project.texts, context_.projectCode},
            this);
      }
      return PickMeasurement(*picker_, book);
    };
  }
  // Run here as well as on every show, so the tabs and the range exist even before the dialog is
  // shown.
  RefreshProject();
  TranslateForm(this, CurrentUiLanguage());
}

TStMsbuMask::~TStMsbuMask() = default;

void TStMsbuMask::RefreshProject() {
  // The hook runs first so the language choice below reads the updated title language.
  if (context_.refresh) context_.refresh(context_);
  const int count = context_.project.books.BookCount(0);
  selecting_ = true;
  while (books_->count() > count) books_->removeTab(books_->count() - 1);
  while (books_->count() < count) books_->addTab(QString::number(books_->count() + 1));
  selecting_ = false;
  language_->SetItemIndex(
      BookDocumentLanguage(context_.project.titleLanguage) == Language::Italian ? 1 : 0);
  // setCurrentIndex(0) emits nothing when tab 0 is already current, so book 1 is preset
  // explicitly, and only once.
  if (books_->count() > 0) {
    selecting_ = true;
    books_->setCurrentIndex(0);
    selecting_ = false;
    SelectBook(1);
  }
}

void TStMsbuMask::showEvent(QShowEvent* event) {
  RefreshProject();
  // Runs after RefreshProject so the stored boxes are applied to the refreshed window.
  LoadSettings();
  date_->setDisplayFormat(CurrentUiLanguage() == Language::Italian ? "dd/MM/yyyy" : "dd.MM.yyyy");
  TMaskDialog::showEvent(event);
  // Focus is set after the base showEvent so it lands on "Von" once the dialog is visible.
  from_->setFocus();
}

void TStMsbuMask::SelectBook(int book) {
  TBookPrintOptions preset;
  // When no preset is found for the book, the range and the date keep their previous values.
  if (!PresetBookRange(context_.project.books, book, preset)) return;
  from_->setText(QString::number(preset.from));
  to_->setText(QString::number(preset.to));
  date_->setDate(FieldDateOf(preset.documentDate));
}

TBookPrintOptions TStMsbuMask::Options() const {
  TBookPrintOptions o;
  // With no tab selected (-1) the book is taken as 1.
  o.book = std::max(books_->currentIndex(), 0) + 1;
  // atoi yields 0 for empty or non-numeric text, which Print then refuses because "from" must be
  // at least 1.
  o.from = std::atoi(from_->text().trimmed().toStdString().c_str());
  o.to = std::atoi(to_->text().trimmed().toStdString().c_str());
  o.annexNumber = annex_->text().trimmed().toStdString();
  o.newPriceCodes = newPriceCodes_->isChecked();
  o.continuous = continuous_->isChecked();
  o.documentDate = CalendarDateOf(date_->date());
  o.labelFilter = labels_->text().trimmed().toStdString();
  o.language = language_->ItemIndex() == 1 ? Language::Italian : Language::German;
  footer_.Take(o.footer);
  return o;
}

void TStMsbuMask::LoadSettings() {
  // Without an option store the boxes keep their state, but the page layout is still loaded.
  if (context_.options != nullptr) {
    TBookPrintOptions stored;
    ReadBookPrintSettings(*context_.options, stored);
    newPriceCodes_->setChecked(stored.newPriceCodes);
    continuous_->setChecked(stored.continuous);
  }
  layoutMask_->LoadProjectLayout(context_.project.projectFolder,
                                 context_.project.programSettings, kBookLayoutSection);
}

bool TStMsbuMask::SaveSettings() {
  // Without an option store nothing is saved and no message is shown.
  if (context_.options == nullptr) return false;
  if (SaveBookPrintSettings(Options(), *context_.options)) return true;
  ReportSettingsNotSaved(interaction_);
  return false;
}

void TStMsbuMask::LayoutClick() { layoutMask_->exec(); }

void TStMsbuMask::SearchFrom() { Search(from_); }
void TStMsbuMask::SearchTo() { Search(to_); }

void TStMsbuMask::Search(TEntryField* field) {
  // Picks from the book of the current tab; if nothing is picked the field keeps its text but
  // still gets the focus.
  const auto picked = context_.pick(Options().book);
  if (picked) field->setText(QString::number(picked->number));
  field->setFocus();
}

void TStMsbuMask::ShowEntry(int number) {
  progress_.Show(current_, QString::number(number));
}

bool TStMsbuMask::Print() {
  // A Print started while another is still writing returns false at once.
  if (printing_) return false;
  TBookPrintOptions options = Options();
  const Language dialogue = CurrentUiLanguage();
  // For example, from 5 to 3, or from 0, is refused with the wrong-range warning, and the focus
  // returns to "Von".
  if (options.from < 1 || options.to < options.from) {
    interaction_.ShowWarning(BookPrintoutStatusMessage(TBookPrintStatus::kWrongRange, dialogue));
    from_->setFocus();
    return false;
  }
  const std::string name = BookPrintoutFileName(options.book, dialogue);
  SetBookFooter(context_.project.projectFolder, name, "", options);
  QtFontMetrics realFonts;
  // A FontMetrics given in the context replaces the real Qt fonts.
  const FontMetrics& metrics = context_.metrics ? *context_.metrics : realFonts;
  TBookPrintSource source = BookPrintSource(context_.project, metrics, layoutMask_->Settings());
  // Each entry being written is shown in the "Laufende Nr." field through progress_.
  source.showEntry = [this](int number) { ShowEntry(number); };
  printing_ = true;
  // The document goes to the working file as it is written; the file takes
  // the new document only when it is complete.
  RtfFileSink sink(context_.workingFile);
  const TBookPrintResult result = BuildBookPrintout(options, source, sink);
  // The flag and the progress field are reset whatever the outcome.
  printing_ = false;
  current_->clear();
  if (result.status != TBookPrintStatus::kOk) {
    interaction_.ShowError(BookPrintoutStatusMessage(result.status, dialogue));
    return false;
  }
  // An incomplete document or a failed commit is reported in the printout's language rather than
  // the dialogue language.
  if (!result.complete || !sink.Commit()) {
    interaction_.ShowError(PickText(FileOpeningError(), options.language));
    return false;
  }
  // The hand-over receives the working file together with the suggested name built from the book
  // and the dialogue language.
  context_.handOver(context_.workingFile, name);
  return true;
}

// Esc goes through reject to this method, so every way out closes the dialog as rejected.
void TStMsbuMask::Quit() { done(QDialog::Rejected); }

void TStMsbuMask::reject() { Quit(); }

void PrintMeasurementBook(TStMsbuMask& mask) { mask.exec(); }

}  // namespace valmor::accounting
