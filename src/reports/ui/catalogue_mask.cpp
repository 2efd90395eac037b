/*
 * Builds and runs the catalogue options window. The constructor lays out the code range, the
 * language and currency groups, the option boxes, the footer boxes and the buttons, and Prepare
 * fills them for one archive before each run. Options reads the controls back into a
 * TCatalogueOptions. Print passes that, with the archive, the page layout settings and Qt font
 * metrics, to BuildCatalogue, saves the result as RTF to the working file and calls the hand-over
 * function. The page layout window and the word processor window are kept between runs.
 */
#include "reports/ui/catalogue_mask.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "foundation/bilingual.h"
#include "platform/widgets/entry_field.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/hinted_controls.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/status_panels.h"
#include "platform/widgets/translate_form.h"
#include "reports/catalogue_files.h"
#include "reports/rtf_title_pages.h"
#include "reports/ui/current_position_row.h"
#include "reports/ui/page_layout_mask.h"
#include "reports/ui/qt_font_metrics.h"

namespace valmor {
namespace {

// The form's makers of named, hinted controls.
constexpr auto Button = &MakeHinted<QPushButton>;
constexpr auto Box = &MakeHinted<QCheckBox>;
constexpr auto Field = &MakeHintedField;
constexpr auto Label = &MakeHintLabel;

// Every group made here gets the two items "0" and "1" and starts on the first; callers set their
// own starting index afterwards.
TRadioGroup* Group(QWidget* parent, const char* name, const char* hint) {
  auto* group = MakeHinted<TRadioGroup>(parent, name, hint);
  group->SetItems({"0", "1"});
  group->SetItemIndex(0);
  return group;
}

}  // namespace

TStTxtMask::TStTxtMask(Context context, QWidget* parent)
    : TMaskDialog(parent), context_(std::move(context)), interaction_(this, StatusPanels()) {
  setObjectName("TStTxtMask");
  SetHint(this, "Texte#Testi");
  SetAsksBeforeDiscarding(false);

  auto* layout = new QVBoxLayout(this);
  auto* codes = new QGridLayout;
  from_ = Field(this, "EdVon", "Von#Da", 20);
  to_ = Field(this, "EdBis", "bis#a", 20);
  searchFrom_ = Button(this, "BtSuchenVon", "Suchen#Ricerca");
  searchTo_ = Button(this, "BtSuchenBis", "Suchen#Ricerca");
  annex_ = Field(this, "EdAnlage", "AnlageNr.#Allegato no.", 7);
  codes->addWidget(Label(this, "Von#Da"), 0, 0);
  codes->addWidget(from_, 0, 1);
  codes->addWidget(searchFrom_, 0, 2);
  codes->addWidget(Label(this, "bis#a"), 1, 0);
  codes->addWidget(to_, 1, 1);
  codes->addWidget(searchTo_, 1, 2);
  codes->addWidget(Label(this, "AnlageNr.#Allegato no."), 2, 0);
  codes->addWidget(annex_, 2, 1);
  layout->addLayout(codes);

  language_ = Group(this, "RgSprache", "Sprache#Lingua£Deutsch#Tedesco£Italienisch#Italiano");
  currency_ = Group(this, "RgWahrung", " Währung # Valuta £Lire£Euro");
  // Starts on index 1, which Options reads as Euro; Prepare sets it again from the archive.
  currency_->SetItemIndex(1);
  longText_ = Box(this, "CbLangerText", "langer Text#testo lungo");
  bilingual_ = Box(this, "CbBilingue", "zweisprachig#bilingue");
  noTitle_ = Box(this, "CbOhneTitel", "Ohne Titelblatt#Senza frontespizio");
  auto* options = new QHBoxLayout;
  auto* boxes = new QVBoxLayout;
  for (QCheckBox* box : {longText_, bilingual_, noTitle_}) boxes->addWidget(box);
  boxes->addStretch();
  for (TRadioGroup* group : {language_, currency_}) {
    group->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    options->addWidget(group, 0, Qt::AlignTop);
  }
  options->addLayout(boxes);
  layout->addLayout(options);

  footer_ = TFooterBoxes::Make(this);
  layout->addLayout(footer_.Layout());
  footer_.LinkFileNameDetails();

  current_ = AddCurrentPositionRow(this, layout);

  auto* buttons = new QHBoxLayout;
  auto* pageLayout = Button(this, "BtLayout", "Seiten &Layout#&Disposizione pagina");
  auto* print = Button(this, "BtDrucken", "&Drucken#&Stampare");
  auto* quit = Button(this, "BtBeenden", "&Beenden#&Chiudere");
  for (QPushButton* b : {pageLayout, print, quit}) buttons->addWidget(b);
  layout->addLayout(buttons);
  layout->addWidget(StatusPanels());

  // The page layout window is made once and reused: Prepare loads the layout into it before each
  // run, and Print reads its settings.
  layoutMask_ = new TRtfStPrzMask(CatalogueLayoutFamily(), this);

  connect(searchFrom_, &QPushButton::clicked, this, [this] { Search(from_); });
  connect(searchTo_, &QPushButton::clicked, this, [this] { Search(to_); });
  connect(pageLayout, &QPushButton::clicked, this, &TStTxtMask::LayoutClick);
  connect(print, &QPushButton::clicked, this, [this] { Print(); });
  connect(quit, &QPushButton::clicked, this, &TStTxtMask::Quit);

  // Without a given hand-over, printing goes to a word processor window made on first use and kept
  // in printMask_; it reads context_.print at call time, so a context set later is used.
  if (!context_.handOver) {
    context_.handOver = [this](const std::filesystem::path& file, const std::string& name) {
      if (!printMask_) printMask_ = std::make_unique<TWordPrtMask>(context_.print, this);
      printMask_->PrintDocument(file, name);
    };
  }
  TranslateForm(this, CurrentUiLanguage());
}

TStTxtMask::~TStTxtMask() = default;

// The hand-over in use is kept unless the new context brings its own, so the default from the
// constructor survives every later context.
void TStTxtMask::SetContext(Context context) {
  auto handOver = std::move(context_.handOver);
  context_ = std::move(context);
  if (!context_.handOver) context_.handOver = std::move(handOver);
  // The word processor window is made anew for the new folders.
  printMask_.reset();
}

// An empty code clears both range fields, which asks for a range; the language starts on Italian
// only for an Italian-only title page, otherwise on German.
void TStTxtMask::Prepare(store::TextKind slot, const std::string& archiveName,
                         const std::string& code, CodePicker pick) {
  slot_ = slot;
  archiveName_ = archiveName;
  pick_ = std::move(pick);
  from_->setText(QString::fromStdString(code));
  to_->setText(QString::fromStdString(code));
  annex_->clear();
  language_->SetItemIndex(context_.titleLanguage == TitleLanguage::ItalianOnly ? 1 : 0);
  // Without a text store the currency falls back to Euro.
  const bool euro = context_.texts == nullptr || context_.texts->EuroOf(slot);
  currency_->SetItemIndex(euro ? 1 : 0);
  // The two search buttons work only when a picker was given.
  searchFrom_->setEnabled(static_cast<bool>(pick_));
  searchTo_->setEnabled(static_cast<bool>(pick_));
  current_->clear();
  StatusPanels()->SetPanelText(1, QString());
  // Without a project, only the program settings are passed for the layout; with one, the project
  // folder is passed as well.
  if (context_.projectFolder.empty()) {
    layoutMask_->LoadLayout({}, context_.programSettings, kCatalogueLayoutSection);
  } else {
    layoutMask_->LoadProjectLayout(context_.projectFolder, context_.programSettings,
                                   kCatalogueLayoutSection);
  }
  TranslateForm(this, CurrentUiLanguage());
}

void TStTxtMask::Open(store::TextKind slot, const std::string& archiveName,
                      const std::string& code, CodePicker pick) {
  Prepare(slot, archiveName, code, std::move(pick));
  // exec returns only through Quit, since reject does nothing.
  exec();
}

TCatalogueOptions TStTxtMask::Options() const {
  TCatalogueOptions o;
  o.fromCode = from_->text().trimmed().toStdString();
  o.toCode = to_->text().trimmed().toStdString();
  o.annexNumber = annex_->text().trimmed().toStdString();
  o.language = language_->ItemIndex() == 1 ? Language::Italian : Language::German;
  o.longText = longText_->isChecked();
  o.bilingual = bilingual_->isChecked();
  o.noTitlePage = noTitle_->isChecked();
  // Any index other than 0 counts as Euro.
  o.euro = currency_->ItemIndex() != 0;
  footer_.Take(o.footer);
  return o;
}

void TStTxtMask::Search(TEntryField* field) {
  if (!pick_) return;
  const std::string code = pick_(field->text().trimmed().toStdString());
  // An empty answer from the picker means cancel and leaves the field as typed.
  if (!code.empty()) field->setText(QString::fromStdString(code));
}

void TStTxtMask::LayoutClick() { layoutMask_->exec(); }

bool TStTxtMask::Print() {
  // Without a text store nothing is built and false is returned.
  if (context_.texts == nullptr) return false;
  TCatalogueOptions options = Options();
  // Set after Options, so these values win over whatever the footer boxes put there.
  options.footer.printedOn = PrintingDay();
  options.footer.documentPath = context_.workingFile.string();
  // The heading files are read on every print, so changes in the project folder apply without
  // reopening the window.
  const TCatalogueFiles files =
      LoadCatalogueFiles(context_.projectFolder, context_.programSettings);
  QtFontMetrics metrics;
  TCatalogueSource source{*context_.texts,
                          slot_,
                          CatalogueKindOf(slot_),
                          archiveName_,
                          files.heading,
                          layoutMask_->Settings(),
                          metrics,
                          context_.titleLanguage,
                          [this](const std::string& code) {
                            // Shows the code being processed; repaint paints at once, because the
                            // build runs inside Print without returning to the event loop.
                            current_->setText(QString::fromStdString(code));
                            current_->repaint();
                          }};
  StatusPanels()->SetPanelText(1, QString());
  const TCatalogueResult result = BuildCatalogue(options, source);
  current_->clear();
  // No position in the range: beep, show the status message and write no file.
  if (result.status == TCatalogueStatus::kNoPosition) {
    interaction_.Beep();
    StatusPanels()->SetPanelText(
        1, QString::fromStdString(CatalogueStatusMessage(result.status, CurrentUiLanguage())));
    return false;
  }
  // A walk error is only a warning; the document is still saved and handed over.
  if (!result.walkError.empty()) interaction_.ShowWarning(result.walkError);
  TextPair error;
  if (!SaveRtfDocument(result.document, context_.workingFile, &error)) {
    // The save error is shown in the document language chosen in the window.
    interaction_.ShowError(PickText(error, options.language));
    return false;
  }
  context_.handOver(context_.workingFile, "");
  return true;
}

void TStTxtMask::Quit() { done(QDialog::Rejected); }

// Escape and the title-bar close reach QDialog::reject and end here, so the window stays open.
void TStTxtMask::reject() {}

}  // namespace valmor
