/*
 * Builds and runs the cost estimate options window. The constructor takes the head and foot of the
 * window from the shared report helpers, creates one check box per kBoxes entry and places each by
 * name. It then gives the controls their first values with ShowOptions on defaults, followed by
 * LoadOptions. Options and ShowOptions copy between the controls and a TCostEstimateOptions, the
 * boxes through their member pointers. Each show refreshes the project context, reads the stored
 * options over the shown ones and reloads the page layout. Print loads the project's files and
 * hands the build to PrintEstimateReport.
 */
#include "reports/ui/cost_estimate_mask.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

#include "foundation/bilingual.h"
#include "platform/widgets/entry_field.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/hinted_controls.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/status_panels.h"
#include "platform/widgets/translate_form.h"
#include "reports/cost_estimate_project.h"
#include "reports/cost_estimate_report.h"
#include "reports/rtf_title_pages.h"
#include "reports/ui/estimate_print_parts.h"
#include "reports/ui/footer_boxes.h"
#include "reports/ui/page_layout_mask.h"
#include "reports/ui/qt_font_metrics.h"

namespace valmor {
namespace {

constexpr auto Group = &MakeReportGroup;

// The boxes of the window, by object name, with their option.
struct BoxOption {
  const char* name;
  const char* hint;
  // Ties a box's object name and hint to the option it stands for, so Options and ShowOptions copy
  // every box in one loop through this member pointer.
  bool TCostEstimateOptions::*member;
};

// The order here is only the order of creation; where each box sits is set by name further down,
// so a new entry must also be placed there.
constexpr BoxOption kBoxes[] = {
    {"CbZusammenfassung", "nur Zusammenfassung#solo riepilogo", &TCostEstimateOptions::summaryOnly},
    {"CbLangerText", "langer Text#testo lungo", &TCostEstimateOptions::longText},
    {"CbLangerTextPos", "langer Text nur für Positionen#testo lungo solo per voci",
     &TCostEstimateOptions::longTextPositionsOnly},
    {"CbFormeln", "auch Formeln#anche formule", &TCostEstimateOptions::formulas},
    {"CbNummerierung", "fortlaufende Nummerierung beginnend mit Nr.#numerazione inziando da",
     &TCostEstimateOptions::numbering},
    {"CbSeiteKategorie", "neue Seite pro Kategorie#nuova pagina per categoria",
     &TCostEstimateOptions::pageBreakPerCategory},
    {"CbSummeSub", "Summe der Unterkategorien in Zusammenfassung#somma per gruppo in riepilog",
     &TCostEstimateOptions::subCategorySums},
    {"CbBilingue", "zweisprachig#bilingue", &TCostEstimateOptions::bilingual},
    {"CbMenge0", "Positionen mit Menge 0 ausschließen#escludere posizioni con quantità 0",
     &TCostEstimateOptions::skipQuantityZero},
    {"CbAnmerkung",
     "Kommentar zu Variante in Titelblatt drucken#Stampare il commento alla variante in "
     "frontespizio",
     &TCostEstimateOptions::variantComment},
    {"CbAufschlag",
     "Auf-/Abgebot zu Vertragsarbeiten summieren#Sommare aumento/ribasso d'asta a lavori",
     &TCostEstimateOptions::surchargeToWorks},
    {"CbSicProzent",
     "Prozentuelle Sicherheitskosten abrechnen#Detrarre le spese di sicurezza in percentuale",
     &TCostEstimateOptions::deductSafetyPercent},
    {"CbSicSeparat",
     "Sicherheitskosten gesondert drucken#Stampare le spese di sicurezza separatamente",
     &TCostEstimateOptions::separateSafety},
    {"CbNormal9899",
     "Kategorie 98 und 99 wie andere Kategorien behandeln#Tratte le categorie 98 e 99 come le "
     "altre categorie",
     &TCostEstimateOptions::normal9899},
    {"CbKodeSerie", "Kode fortlaufend berechnen#calcolare codice in serie",
     &TCostEstimateOptions::renumber},
    {"CbDruckdatum", "Druckdatum drucken#stampare data di stampa",
     &TCostEstimateOptions::printDate},
    {"CbDateiname", "Dateinamen drucken#stampare il nome dell'archvio",
     &TCostEstimateOptions::fileName},
    {"CbPfad", "einschließlich Pfad#anche il path", &TCostEstimateOptions::withPath},
    {"CbNurTitel", "nur im Titelblatt#solo sul frontespizio",
     &TCostEstimateOptions::fileNameTitleOnly},
    {"CbKleineSchrift", "kleine Schrift#carattere piccolo", &TCostEstimateOptions::smallFont},
};

}  // namespace

TStKstMask::TStKstMask(Context context, QWidget* parent)
    : TMaskDialog(parent), context_(std::move(context)), interaction_(this, StatusPanels()) {
  setObjectName("TStKstMask");
  SetHint(this, "Kostenberechnung#Stima dei lavori");
  SetAsksBeforeDiscarding(false);

  auto* layout = new QVBoxLayout(this);
  ReportMaskFrame frame;
  AddReportHead(this, layout, context_.highestVariant, frame);
  variants_ = frame.variants;
  from_ = frame.from;
  to_ = frame.to;
  searchFrom_ = frame.searchFrom;
  searchTo_ = frame.searchTo;
  annex_ = frame.annex;
  labels_ = frame.labels;
  // The picker gets the selected variant tab, or 0 when no tab is selected and currentIndex is -1.
  ConnectCodeSearch(this, frame, context_.pickPosition,
                    [this] { return std::max(variants_->currentIndex(), 0); }, true);

  for (const BoxOption& box : kBoxes) AddBox(box.name, box.hint);
  // First number of the running numbering, from 1 to 99999; enabled only while the numbering box
  // is checked.
  firstNumber_ = new QSpinBox(this);
  firstNumber_->setObjectName("EdNummer");
  firstNumber_->setRange(1, 99999);

  language_ = Group(this, "RgSprache", "Sprache#Lingua£Deutsch#Tedesco£Italienisch#Italiano", 2);
  currency_ = Group(this, "RgWahrung", "Währungen#Valute£Lire£Euro£Lire + Euro", 3);
  sumLevel_ = Group(this, "RgSummePro",
                    "Summe pro#Somma per£Kategorie#Categoria£Unterkategorie#Gruppo£"
                    "Hauptposition#Sottogruppo",
                    3);
  layout_ = Group(this, "RgLayout",
                  "Layout#Layout£Ohne Tabelle#Senza Tabella£Tabelle horizontal#Tabella "
                  "orizontale£Tabelle vertikal#Tabella verticale",
                  3);
  headings_ = Group(this, "RgTitel",
                    "Oberpositionen drucken#Stampare i livelli superiori£alle#tutti i livelli£"
                    "nur Kategorien#solo categorie£nur Positionen#solo le voci",
                    3);

  auto* options = new QGridLayout;
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  const auto box = [this](const char* name) { return Box(name); };
  for (const char* name : {"CbZusammenfassung", "CbLangerText", "CbLangerTextPos", "CbFormeln"})
    left->addWidget(box(name));
  auto* numbering = new QHBoxLayout;
  numbering->addWidget(box("CbNummerierung"));
  numbering->addWidget(firstNumber_);
  numbering->addStretch();
  left->addLayout(numbering);
  for (const char* name :
       {"CbSeiteKategorie", "CbSummeSub", "CbMenge0", "CbAnmerkung", "CbAufschlag", "CbSicProzent",
        "CbSicSeparat", "CbNormal9899", "CbKodeSerie"})
    left->addWidget(box(name));
  left->addStretch();
  right->addWidget(language_);
  right->addWidget(currency_);
  right->addWidget(box("CbBilingue"));
  right->addWidget(layout_);
  right->addWidget(sumLevel_);
  right->addWidget(headings_);
  options->addLayout(left, 0, 0);
  options->addLayout(right, 0, 1);
  layout->addLayout(options);

  // The date, file name and font boxes are also kBoxes entries, so they are read, shown and stored
  // with the other options.
  const TFooterBoxes footer{box("CbDruckdatum"), box("CbDateiname"), box("CbPfad"),
                            box("CbNurTitel"), box("CbKleineSchrift")};
  layout->addLayout(footer.Layout());

  AddReportFoot(this, layout, frame);
  current_ = frame.current;
  layout->addWidget(StatusPanels());

  layoutMask_ = new TRtfStPrzMask(EstimateLayoutFamily(), this);

  connect(frame.save, &QPushButton::clicked, this, [this] { SaveSettings(); });
  connect(frame.pageLayout, &QPushButton::clicked, this, &TStKstMask::LayoutClick);
  connect(frame.print, &QPushButton::clicked, this, [this] { Print(); });
  connect(frame.quit, &QPushButton::clicked, this, &TStKstMask::Quit);
  // Bilingual and layout changes reset the dependent controls as they happen; ShowOptions runs the
  // same rules after filling in values.
  connect(box("CbBilingue"), &QCheckBox::toggled, this, &TStKstMask::BilingualChanged);
  connect(layout_, &TRadioGroup::ItemChosen, this, &TStKstMask::LayoutChanged);
  LinkExclusiveBoxes(box("CbLangerText"), box("CbLangerTextPos"));
  footer.LinkFileNameDetails();
  connect(box("CbNummerierung"), &QCheckBox::toggled, firstNumber_, &QSpinBox::setEnabled);

  HandToWordProcessor(context_, this, printMask_);
  // Defaults are shown first so that LoadOptions, which starts from what the window shows, has a
  // full set of values beneath the stored ones.
  ShowOptions(TCostEstimateOptions{});
  LoadOptions();
  TranslateForm(this, CurrentUiLanguage());
}

TStKstMask::~TStKstMask() = default;

QCheckBox* TStKstMask::AddBox(const char* name, const char* hint) {
  return AddNamedBox(this, boxes_, name, hint);
}

QCheckBox* TStKstMask::Box(const char* name) const { return FindBox(boxes_, name); }

TCostEstimateOptions TStKstMask::Options() const {
  TCostEstimateOptions o;
  o.fromCode = from_->text().trimmed().toStdString();
  o.toCode = to_->text().trimmed().toStdString();
  o.annexNumber = annex_->text().trimmed().toStdString();
  o.labelFilter = labels_->text().trimmed().toStdString();
  // currentIndex is -1 with no tab; clamping keeps the variant at least 0.
  o.variant = std::max(variants_->currentIndex(), 0);
  o.language = language_->ItemIndex() == 1 ? Language::Italian : Language::German;
  for (const BoxOption& box : kBoxes) o.*box.member = Box(box.name)->isChecked();
  o.firstNumber = firstNumber_->value();
  // Each radio group index maps to its enum by position; an index of -1, nothing chosen, becomes
  // the first value.
  o.currency = static_cast<CurrencyMode>(std::max(currency_->ItemIndex(), 0));
  o.sumLevel = static_cast<SumLevel>(std::max(sumLevel_->ItemIndex(), 0));
  o.layout = static_cast<BilingualLayout>(std::max(layout_->ItemIndex(), 0));
  o.headings = static_cast<HeadingChoice>(std::max(headings_->ItemIndex(), 0));
  return o;
}

void TStKstMask::ShowOptions(const TCostEstimateOptions& o) {
  from_->setText(QString::fromStdString(o.fromCode));
  to_->setText(QString::fromStdString(o.toCode));
  annex_->setText(QString::fromStdString(o.annexNumber));
  labels_->setText(QString::fromStdString(o.labelFilter));
  // A stored variant beyond the current tabs is ignored: with two tabs, variant 3 leaves the
  // selection where it is.
  if (o.variant < variants_->count()) variants_->setCurrentIndex(o.variant);
  language_->SetItemIndex(o.language == Language::Italian ? 1 : 0);
  for (const BoxOption& box : kBoxes) Box(box.name)->setChecked(o.*box.member);
  firstNumber_->setValue(o.firstNumber);
  currency_->SetItemIndex(static_cast<int>(o.currency));
  sumLevel_->SetItemIndex(static_cast<int>(o.sumLevel));
  layout_->SetItemIndex(static_cast<int>(o.layout));
  headings_->SetItemIndex(static_cast<int>(o.headings));
  // Enabled states are set from the values directly, because setChecked emits toggled only when
  // the state actually changes.
  firstNumber_->setEnabled(o.numbering);
  for (const char* name : {"CbPfad", "CbNurTitel", "CbKleineSchrift"})
    Box(name)->setEnabled(o.fileName);
  // Applies the bilingual and layout rules to the values just shown.
  BilingualChanged();
}

void TStKstMask::LoadOptions() {
  // What the stored set does not hold stays as the user left it; the
  // document language starts from the title-page language.
  TCostEstimateOptions shown = Options();
  // The title-page default for the language is applied once, and again only after RefreshProject
  // reports a change; otherwise the language the user picked stays.
  if (!languageSet_) {
    shown.language =
        context_.titleLanguage == TitleLanguage::ItalianOnly ? Language::Italian : Language::German;
    languageSet_ = true;
  }
  // Stored values override the shown ones; without an option store the window's values stay.
  if (context_.options != nullptr) ReadStoredOptions(*context_.options, shown);
  // Long text and long text for positions only are kept exclusive; with both set, the plain long
  // text wins.
  if (shown.longText) shown.longTextPositionsOnly = false;
  ShowOptions(shown);
  // Reloaded on every show, so a layout changed elsewhere is picked up.
  layoutMask_->LoadProjectLayout(context_.projectFolder, context_.programSettings,
                                 kCostEstimateLayoutSection);
}

void TStKstMask::RefreshProject() {
  // The document language starts again from a changed title-page language.
  if (RefreshReportContext(context_, {variants_})) languageSet_ = false;
}

void TStKstMask::showEvent(QShowEvent* event) {
  // The project comes first so the variant tabs are current before the stored options pick a
  // variant; the captions and the base show follow.
  RefreshProject();
  LoadOptions();
  CaptionVariantTabs(variants_);
  TMaskDialog::showEvent(event);
}

void TStKstMask::BilingualChanged() {
  const bool bilingual = Box("CbBilingue")->isChecked();
  // The layout choice applies only to bilingual documents; turning bilingual off forces the
  // no-table layout and re-enables the numbering box before LayoutChanged applies the layout's
  // rules.
  layout_->setEnabled(bilingual);
  if (!bilingual) {
    layout_->SetItemIndex(static_cast<int>(BilingualLayout::kNoTable));
    Box("CbNummerierung")->setEnabled(true);
  }
  LayoutChanged();
}

void TStKstMask::LayoutChanged() {
  const bool vertical = layout_->ItemIndex() == static_cast<int>(BilingualLayout::kVertical);
  // Only the vertical layout is told apart; the currency group, the numbering box and the
  // first-number field follow it.
  FollowLayoutChoice(vertical, currency_, Box("CbNummerierung"), firstNumber_);
}

bool TStKstMask::SaveSettings() {
  // Without an option store there is nothing to save, and false is returned without a message.
  if (context_.options == nullptr) return false;
  if (SaveCostEstimateOptions(Options(), *context_.options)) return true;
  interaction_.ShowError(UiText("Die Einstellungen konnten nicht gespeichert werden",
                                "Non è stato possibile salvare le impostazioni"));
  return false;
}

void TStKstMask::LayoutClick() { layoutMask_->exec(); }

bool TStKstMask::Print() {
  // Without the project's stores nothing is printed.
  if (context_.source == nullptr) return false;
  const TCostEstimateOptions options = Options();
  // The project's files are read anew on each print, so changes apply without reopening the
  // window.
  TCostEstimateFiles files =
      LoadCostEstimateFiles(context_.projectFolder, context_.programSettings, interaction_);
  // The suggested document name depends on the variant and the UI language.
  const std::string name = CostEstimateFileName(options.variant, CurrentUiLanguage());
  // The build step is passed in as a callback, and PrintEstimateReport supplies the source it runs
  // on.
  return PrintEstimateReport(
      context_, files, layoutMask_->Settings(), current_, interaction_, StatusPanels(),
      options.language, name,
      [&](TCostEstimateSource& source) { return BuildCostEstimate(options, source); });
}

void TStKstMask::Quit() { done(QDialog::Rejected); }

// Escape and the title-bar close end here and are ignored, so only Quit closes the window.
void TStKstMask::reject() {}

}  // namespace valmor
