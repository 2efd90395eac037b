/*
 * Sets up and runs the printout of daywork or rental lists. Statement tabs drive list tabs, and
 * the chosen list drives the period fields and document date, through RefreshTabs, SelectStatement
 * and SelectList. selecting_ mutes the tab signals while the code itself changes tabs, so each
 * selection runs exactly once. Options gathers the widgets into TRegiePrintOptions, and Print
 * builds the document into a file sink and hands the committed file on. showEvent rebuilds the
 * tabs and reloads stored settings on every show, and printing_ blocks a second print while one
 * runs.
 */
#include "accounting/ui/regie_print_mask.h"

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
#include "reports/book_print_setup.h"
#include "reports/print_footer.h"
#include "reports/rtf_output.h"
#include "reports/rtf_sinks.h"
#include "reports/ui/page_layout_mask.h"
#include "reports/ui/qt_font_metrics.h"
#include "store/msbu_db.h"
#include "store/regie_db.h"

namespace valmor::accounting {
namespace {

constexpr auto Label = &MakeHintLabel;

// Display fields are read-only and never take the focus, so Tab passes over them; SelectList and
// ShowEntry write into them.
QLineEdit* DisplayField(QWidget* parent, const char* name) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  field->setReadOnly(true);
  field->setFocusPolicy(Qt::NoFocus);
  return field;
}

// Any kind other than kRentalKind gets the daywork caption.
const char* Caption(int kind) {
  return kind == kRentalKind
             ? "  Listen der Lieferungen und Mieten#  Liste dei noli e delle provviste"
             : "  Listen der Regiearbeiten#  Liste dei lavori in economia";
}

}  // namespace

TStRegieMask::TStRegieMask(Context context, int kind, QWidget* parent)
    : TMaskDialog(parent),
      context_(std::move(context)),
      kind_(kind == kRentalKind ? kRentalKind : kDayworkKind),
      interaction_(this, StatusPanels()) {
  setObjectName("TStRegieMask");
  SetHint(this, Caption(kind_));
  SetAsksBeforeDiscarding(false);

  auto* layout = new QVBoxLayout(this);
  const PrintDialogMenu menu = AddPrintDialogMenu(this, layout);
  layout->addWidget(Label(this, Caption(kind_)));
  statements_ = MakeChoiceTabs(this, "TabSal");
  layout->addWidget(statements_);
  lists_ = MakeChoiceTabs(this, "TabListe");
  layout->addWidget(lists_);

  from_ = DisplayField(this, "EdVom");
  to_ = DisplayField(this, "EdBis");
  annex_ = MakeHintedField(this, "EdAnlage", "AnlageNr.#Allegato no.", 7);
  current_ = DisplayField(this, "EdLaufend");
  date_ = MakeDocumentDateField(this);
  newPriceCodes_ = MakeHinted<QCheckBox>(
      this, "CbKodeNP",
      "Bei \"Neuen Preisen\" auch Kodenummer drucken#Stampare anche il codice per "
      "\"Nuovi Prezzi\"");
  language_ = MakeHinted<TRadioGroup>(this, "RgSprache",
                                      "Sprache#Lingua£Deutsch#Tedesco£Italienisch#Italiano");
  language_->SetItems({"0", "1"});
  // German is only the starting choice; RefreshTabs sets it from the project's title language.
  language_->SetItemIndex(0);
  currency_ = MakeHinted<TRadioGroup>(this, "RgWahrung", " Währungen # Valute £Lire£Euro");
  currency_->SetItems({"0", "1"});
  // Index 1 is Euro, and Options maps every index other than 0 to euro.
  currency_->SetItemIndex(1);
  footer_ = TFooterBoxes::Make(this);

  auto* grid = new QGridLayout;
  grid->addWidget(Label(this, "Vom#Dal"), 0, 0);
  grid->addWidget(from_, 0, 1);
  grid->addWidget(Label(this, "bis zum#fino al"), 0, 2);
  grid->addWidget(to_, 0, 3);
  grid->addWidget(Label(this, "AnlageNr.#Allegato no."), 1, 0);
  grid->addWidget(annex_, 1, 1);
  grid->addWidget(Label(this, "Laufende Nr.#No. corrente"), 1, 2);
  grid->addWidget(current_, 1, 3);
  grid->addWidget(Label(this, "Datum des Dokuments#Data del documento"), 2, 0);
  grid->addWidget(date_, 2, 1);
  layout->addLayout(grid);
  layout->addWidget(newPriceCodes_);
  auto* choices = new QHBoxLayout;
  choices->addWidget(language_);
  choices->addWidget(currency_);
  layout->addLayout(choices);
  layout->addLayout(footer_.Layout());
  layout->addStretch(1);
  layout->addWidget(StatusPanels());

  layoutMask_ = new TRtfStPrzMask(RegieLayoutFamily(), this);

  connect(menu.quit, &QAction::triggered, this, &TStRegieMask::Quit);
  connect(menu.print, &QAction::triggered, this, [this] { Print(); });
  connect(menu.pageLayout, &QAction::triggered, this, &TStRegieMask::LayoutClick);
  connect(menu.save, &QAction::triggered, this, [this] { SaveSettings(); });
  connect(statements_, &QTabBar::currentChanged, this, [this](int index) {
    // Tab indices become one-based statement and list numbers; signals raised while selecting_ is
    // set are ignored.
    if (!selecting_ && index >= 0) SelectStatement(index + 1);
  });
  connect(lists_, &QTabBar::currentChanged, this, [this](int index) {
    if (!selecting_ && index >= 0) SelectList(index + 1);
  });
  footer_.LinkFileNameDetails();

  if (!context_.handOver) {
    // By default the word processor window is created on the first print and reused after that.
    context_.handOver = [this](const std::filesystem::path& file, const std::string& name) {
      if (!printMask_) printMask_ = std::make_unique<TWordPrtMask>(context_.print, this);
      printMask_->PrintDocument(file, name);
    };
  }
  // Runs once here with no preselection; Preselect and showEvent run it again.
  RefreshTabs();
  TranslateForm(this, CurrentUiLanguage());
}

TStRegieMask::~TStRegieMask() = default;

void TStRegieMask::RefreshTabs() {
  // When the books are not open there are no statements and no tabs.
  const int count = context_.project.books.IsOpen(0) ? context_.project.books.BookCount(0) : 0;
  selecting_ = true;
  while (statements_->count() > count) statements_->removeTab(statements_->count() - 1);
  while (statements_->count() < count)
    statements_->addTab(QString::number(statements_->count() + 1));
  selecting_ = false;
  language_->SetItemIndex(
      BookDocumentLanguage(context_.project.titleLanguage) == Language::Italian ? 1 : 0);
  // A preselection outside 1..count falls back to 1; preselecting 5 with 3 books chooses statement
  // 1.
  const int statement =
      preselectStatement_ >= 1 && preselectStatement_ <= count ? preselectStatement_ : 1;
  if (count > 0) {
    selecting_ = true;
    statements_->setCurrentIndex(statement - 1);
    selecting_ = false;
    SelectStatement(statement);
  } else {
    // Statement 0 clears the list tabs and the period fields.
    SelectStatement(0);
  }
  // The preselected list applies only if the chosen statement has that many lists; otherwise the
  // first list chosen by SelectStatement stays.
  if (preselectList_ >= 1 && preselectList_ <= lists_->count()) {
    selecting_ = true;
    lists_->setCurrentIndex(preselectList_ - 1);
    selecting_ = false;
    SelectList(preselectList_);
  }
}

void TStRegieMask::Preselect(int statement, int list) {
  preselectStatement_ = statement;
  preselectList_ = list;
  RefreshTabs();
}

void TStRegieMask::showEvent(QShowEvent* event) {
  // The tabs are rebuilt before the settings load, and the date format is set afterwards from the
  // current dialogue language: slashes in Italian, dots otherwise.
  RefreshTabs();
  LoadSettings();
  date_->setDisplayFormat(CurrentUiLanguage() == Language::Italian ? "dd/MM/yyyy" : "dd.MM.yyyy");
  TMaskDialog::showEvent(event);
  annex_->setFocus();
}

void TStRegieMask::SelectStatement(int statement) {
  // A statement below 1 has no lists.
  const int count =
      statement >= 1 ? static_cast<int>(RegieLists(context_.project.lists, kind_, statement).size())
                     : 0;
  selecting_ = true;
  while (lists_->count() > count) lists_->removeTab(lists_->count() - 1);
  while (lists_->count() < count) lists_->addTab(QString::number(lists_->count() + 1));
  // The first list tab is chosen silently; SelectList(1) runs explicitly after the period fields
  // are cleared.
  if (count > 0) lists_->setCurrentIndex(0);
  selecting_ = false;
  from_->clear();
  to_->clear();
  if (count > 0) SelectList(1);
}

void TStRegieMask::SelectList(int list) {
  CalendarDate first, last;
  // A current index of -1 is clamped, so statement 1 is used.
  const int statement = std::max(statements_->currentIndex(), 0) + 1;
  // When no period is found, the period fields and the document date stay as they were.
  if (!RegieListPeriod(context_.project.lists, kind_, statement, list, first, last)) return;
  from_->setText(QString::fromStdString(FormatUiDate(first)));
  to_->setText(QString::fromStdString(FormatUiDate(last)));
  // The document is dated at the last day of the list's period.
  date_->setDate(FieldDateOf(last));
}

TRegiePrintOptions TStRegieMask::Options() const {
  TRegiePrintOptions o;
  o.kind = kind_;
  o.statement = std::max(statements_->currentIndex(), 0) + 1;
  // The list is 0 when there are no list tabs, because -1 + 1 is 0; Print checks for that case.
  o.list = lists_->currentIndex() + 1;
  o.annexNumber = annex_->text().trimmed().toStdString();
  o.newPriceCodes = newPriceCodes_->isChecked();
  o.documentDate = CalendarDateOf(date_->date());
  o.language = language_->ItemIndex() == 1 ? Language::Italian : Language::German;
  o.euro = currency_->ItemIndex() != 0;
  footer_.Take(o.footer);
  return o;
}

void TStRegieMask::LoadSettings() {
  // Only the new-price box is taken from the stored options; the page layout loads whether or not
  // options exist.
  if (context_.options != nullptr) {
    TRegiePrintOptions stored;
    ReadRegiePrintSettings(*context_.options, stored);
    newPriceCodes_->setChecked(stored.newPriceCodes);
  }
  layoutMask_->LoadProjectLayout(context_.project.projectFolder,
                                 context_.project.programSettings, kRegieLayoutSection);
}

bool TStRegieMask::SaveSettings() {
  // Without an option store nothing is saved; a failed save is reported to the user.
  if (context_.options == nullptr) return false;
  if (SaveRegiePrintSettings(Options(), *context_.options)) return true;
  ReportSettingsNotSaved(interaction_);
  return false;
}

void TStRegieMask::LayoutClick() { layoutMask_->exec(); }

void TStRegieMask::ShowEntry(const std::string& key) {
  progress_.Show(current_, QString::fromStdString(key));
}

bool TStRegieMask::Print() {
  if (printing_) return false;
  TRegiePrintOptions options = Options();
  const Language dialogue = CurrentUiLanguage();
  if (options.list < 1) {
    interaction_.ShowError(RegiePrintoutStatusMessage(TRegiePrintStatus::kNoList, dialogue));
    return false;
  }
  const std::string name = RegiePrintoutFileName(kind_, options.statement, options.list, dialogue);
  SetPrintFooter(context_.project.projectFolder, name, "", options.footer);
  QtFontMetrics realFonts;
  // realFonts lives only for this call, which is as long as the metrics reference is used.
  const FontMetrics& metrics = context_.metrics ? *context_.metrics : realFonts;
  TRegiePrintSource source = RegiePrintSource(context_.project, metrics, layoutMask_->Settings());
  // Each entry key passed to showEntry appears in the current-entry field through progress_.
  source.showEntry = [this](const std::string& key) { ShowEntry(key); };
  printing_ = true;
  // The document goes to the working file as it is written; the file takes
  // the new document only when it is complete.
  RtfFileSink sink(context_.workingFile);
  // A status other than kOk shows its message in the dialogue language; an incomplete build or a
  // failed commit shows the file error in the document language.
  const TRegiePrintResult result = BuildRegiePrintouts({options}, source, sink);
  printing_ = false;
  current_->clear();
  if (result.status != TRegiePrintStatus::kOk) {
    interaction_.ShowError(RegiePrintoutStatusMessage(result.status, dialogue));
    return false;
  }
  if (!result.complete || !sink.Commit()) {
    interaction_.ShowError(PickText(FileOpeningError(), options.language));
    return false;
  }
  // The document is handed on only after the sink has committed it.
  context_.handOver(context_.workingFile, name);
  return true;
}

void TStRegieMask::Quit() { done(QDialog::Rejected); }

// Esc and the close button go through Quit, so they act exactly like "&Beenden".
void TStRegieMask::reject() { Quit(); }

void PrintDayworkList(QWidget* parent, TStRegieMask::Context context,
                      const std::filesystem::path& beschrIni, int kind, int statement, int list) {
  // The project folder becomes the folder that holds beschrIni.
  context.project.projectFolder = beschrIni.parent_path().string();
  TStRegieMask mask(std::move(context), kind, parent);
  // The preselected numbers are stored in the mask, so the RefreshTabs run by showEvent during
  // exec chooses the same tabs again.
  mask.Preselect(statement, list);
  mask.exec();
}

}  // namespace valmor::accounting
