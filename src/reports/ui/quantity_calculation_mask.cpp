/*
 * Builds the quantity calculation window from the shared report head and foot, a table of check
 * boxes tied to option members, three radio groups and the footer boxes. Options() reads every
 * widget into a TQuantityOptions, and ShowOptions writes one back and then reapplies the links
 * between widgets. On each show, RefreshProject runs first and then LoadOptions, which starts from
 * the widgets' current values, lays the stored set over them and forces "Ohne Tabelle". Print
 * reads the same options and passes a builder for the document to PrintEstimateReport.
 */
#include "reports/ui/quantity_calculation_mask.h"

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
#include "reports/quantity_calculation_report.h"
#include "reports/rtf_title_pages.h"
#include "reports/ui/footer_boxes.h"
#include "reports/ui/page_layout_mask.h"
#include "reports/ui/estimate_print_parts.h"

namespace valmor {
namespace {

// The boxes of the window, by object name, with their option: one the
// quantity calculation shares with the cost estimate, or one of its own.
struct BoxOption {
  const char* name;
  const char* hint;
  // Points into the shared options; it is null when the box sets one of the quantity calculation's
  // own options, and then own is set. Every entry of kBoxes sets exactly one of the two.
  bool TCostEstimateOptions::*common;
  bool TQuantityOptions::*own;
};

// The names are the ones the constructor and the change handlers look up through Box, so renaming
// an entry means renaming those lookups too.
constexpr BoxOption kBoxes[] = {
    {"CbLangerText", "langer Text#testo lungo", &TCostEstimateOptions::longText, nullptr},
    {"CbLangerTextPos", "langer Text nur für Positionen#testo lungo solo per voci",
     &TCostEstimateOptions::longTextPositionsOnly, nullptr},
    {"CbBilingue", "zweisprachig#bilingue", &TCostEstimateOptions::bilingual, nullptr},
    {"CbNummerierung", "fortlaufende Nummerierung beginnend mit Nr.#numerazione inziando da",
     &TCostEstimateOptions::numbering, nullptr},
    {"CbSeiteKategorie", "neue Seite pro Kategorie#nuova pagina per categoria",
     &TCostEstimateOptions::pageBreakPerCategory, nullptr},
    {"CbMenge0", "Positionen mit Menge 0 ausschließen#escludere posizioni con quantità 0",
     &TCostEstimateOptions::skipQuantityZero, nullptr},
    {"CbAnmerkung",
     "Kommentar zu Variante in Titelblatt drucken#Stampare il commento alla variante in "
     "frontespizio",
     &TCostEstimateOptions::variantComment, nullptr},
    {"CbAlleKuerzel", "alle Kürzel ausdrucken#stampare tutte le sigle", nullptr,
     &TQuantityOptions::allLabels},
    {"CbAuchSic", "Auch Sicherheitskosten einschießen#Includere le spese di sicurezza", nullptr,
     &TQuantityOptions::includeSafety},
    {"CbSicSeparat",
     "Sicherheitskosten gesondert drucken#Stampare le spese di sicurezza separatamente",
     &TCostEstimateOptions::separateSafety, nullptr},
    {"CbKodeSerie", "Kode fortlaufend berechnen#calcolare codice in serie",
     &TCostEstimateOptions::renumber, nullptr},
};

// Uses own when it is set, and otherwise the member of options.common. An entry must set one of
// the two.
bool& Member(TQuantityOptions& options, const BoxOption& box) {
  return box.own != nullptr ? options.*box.own : options.common.*box.common;
}

}  // namespace

TStMssMask::TStMssMask(Context context, QWidget* parent)
    : TMaskDialog(parent), context_(std::move(context)), interaction_(this, StatusPanels()) {
  setObjectName("TStMssMask");
  SetHint(this, "Massenberechnung#Computo metrico");
  SetAsksBeforeDiscarding(false);

  auto* layout = new QVBoxLayout(this);
  ReportMaskFrame frame;
  // AddReportHead fills the local frame, so its widgets are copied into members here.
  AddReportHead(this, layout, context_.highestVariant, frame);
  variants_ = frame.variants;
  from_ = frame.from;
  to_ = frame.to;
  searchFrom_ = frame.searchFrom;
  searchTo_ = frame.searchTo;
  annex_ = frame.annex;
  labels_ = frame.labels;
  // The lambda gives the current variant tab, or 0 when no tab is current and currentIndex()
  // returns -1.
  ConnectCodeSearch(this, frame, context_.pickPosition,
                    [this] { return std::max(variants_->currentIndex(), 0); }, true);

  // The boxes enter boxes_ in kBoxes order, and the footer boxes are appended after them.
  for (const BoxOption& option : kBoxes) AddNamedBox(this, boxes_, option.name, option.hint);
  firstNumber_ = new QSpinBox(this);
  firstNumber_->setObjectName("EdNummer");
  firstNumber_->setRange(1, 99999);

  // Each text holds the caption and then the items, separated by £ and each written
  // German#Italian. The language items take index 0 for German and 1 for Italian, as Options() and
  // ShowOptions expect.
  language_ =
      MakeReportGroup(this, "RgSprache", "Sprache#Lingua£Deutsch#Tedesco£Italienisch#Italiano", 2);
  layout_ =
      MakeReportGroup(this, "RgLayout",
                 "Layout#Layout£Ohne Tabelle#Senza Tabella£Tabelle vertikal#Tabella verticale", 2);
  headings_ = MakeReportGroup(this, "RgTitel",
                         "Oberpositionen drucken#Stampare i livelli superiori£alle#tutti i livelli£"
                         "nur Kategorien#solo categorie£nur Positionen#solo le voci",
                         3);

  const auto box = [this](const char* name) { return Box(name); };
  auto* options = new QGridLayout;
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  for (const char* name : {"CbLangerText", "CbLangerTextPos"}) left->addWidget(box(name));
  auto* numbering = new QHBoxLayout;
  numbering->addWidget(box("CbNummerierung"));
  numbering->addWidget(firstNumber_);
  numbering->addStretch();
  left->addLayout(numbering);
  // The left column takes the boxes in kBoxes order, except CbBilingue, which sits under the
  // language choice on the right.
  for (const char* name : {"CbSeiteKategorie", "CbMenge0", "CbAnmerkung", "CbAlleKuerzel",
                           "CbAuchSic", "CbSicSeparat", "CbKodeSerie"})
    left->addWidget(box(name));
  left->addStretch();
  right->addWidget(language_);
  right->addWidget(box("CbBilingue"));
  right->addWidget(layout_);
  right->addWidget(headings_);
  right->addStretch();
  options->addLayout(left, 0, 0);
  options->addLayout(right, 0, 1);
  layout->addLayout(options);

  footer_ = TFooterBoxes::Make(this);
  // The footer boxes are added to boxes_ so that Box also finds them by name. They are not in
  // kBoxes, so Options() reads them through footer_.Take.
  for (QCheckBox* b : {footer_.printDate, footer_.fileName, footer_.withPath, footer_.titleOnly,
                       footer_.smallFont})
    boxes_.push_back(b);
  layout->addLayout(footer_.Layout());

  AddReportFoot(this, layout, frame);
  current_ = frame.current;
  layout->addWidget(StatusPanels());

  // Uses the estimate's layout family; LoadOptions then loads the quantity calculation's own
  // section into it.
  layoutMask_ = new TRtfStPrzMask(EstimateLayoutFamily(), this);

  connect(frame.save, &QPushButton::clicked, this, [this] { SaveSettings(); });
  connect(frame.pageLayout, &QPushButton::clicked, this, &TStMssMask::LayoutClick);
  connect(frame.print, &QPushButton::clicked, this, [this] { Print(); });
  connect(frame.quit, &QPushButton::clicked, this, &TStMssMask::Quit);
  connect(box("CbBilingue"), &QCheckBox::toggled, this, &TStMssMask::BilingualChanged);
  connect(layout_, &TRadioGroup::ItemChosen, this, &TStMssMask::LayoutChanged);
  connect(box("CbAlleKuerzel"), &QCheckBox::toggled, this, &TStMssMask::AllLabelsChanged);
  // CbSicSeparat is enabled only while CbAuchSic is checked. ShowOptions sets the same state
  // directly, because toggled fires only when the check state changes.
  connect(box("CbAuchSic"), &QCheckBox::toggled, box("CbSicSeparat"), &QCheckBox::setEnabled);
  LinkExclusiveBoxes(box("CbLangerText"), box("CbLangerTextPos"));
  // The number field is enabled only while numbering is checked and its box is enabled; the
  // vertical layout disables that box.
  connect(box("CbNummerierung"), &QCheckBox::toggled, this,
          [this](bool on) { firstNumber_->setEnabled(on && Box("CbNummerierung")->isEnabled()); });
  footer_.LinkFileNameDetails();

  HandToWordProcessor(context_, this, printMask_);
  // The defaults are shown first so that every widget holds a value before LoadOptions reads them
  // back through Options().
  ShowOptions(TQuantityOptions{});
  LoadOptions();
  TranslateForm(this, CurrentUiLanguage());
}

TStMssMask::~TStMssMask() = default;

QCheckBox* TStMssMask::Box(const char* name) const { return FindBox(boxes_, name); }

TQuantityOptions TStMssMask::Options() const {
  TQuantityOptions o;
  TCostEstimateOptions& c = o.common;
  c.fromCode = from_->text().trimmed().toStdString();
  c.toCode = to_->text().trimmed().toStdString();
  c.annexNumber = annex_->text().trimmed().toStdString();
  c.labelFilter = labels_->text().trimmed().toStdString();
  c.variant = std::max(variants_->currentIndex(), 0);
  c.language = language_->ItemIndex() == 1 ? Language::Italian : Language::German;
  // Every entry of kBoxes writes its box's state into the member that Member resolves.
  for (const BoxOption& box : kBoxes) Member(o, box) = Box(box.name)->isChecked();
  c.firstNumber = firstNumber_->value();
  // Only index 1 gives kVertical, and any other index gives kNoTable. ShowOptions and
  // BilingualChanged use the enum's int value as the index, so the enum values must follow the
  // item order.
  o.layout = layout_->ItemIndex() == 1 ? QuantityLayout::kVertical : QuantityLayout::kNoTable;
  // No choice (-1) is taken as index 0, the first HeadingChoice.
  c.headings = static_cast<HeadingChoice>(std::max(headings_->ItemIndex(), 0));
  FooterOptions footer;
  footer_.Take(footer);
  c.printDate = footer.printDate;
  c.fileName = footer.fileName;
  c.withPath = footer.withPath;
  c.fileNameTitleOnly = footer.fileNameTitleOnly;
  c.smallFont = footer.smallFont;
  return o;
}

void TStMssMask::ShowOptions(const TQuantityOptions& shown) {
  // Copied because Member needs a non-const reference.
  TQuantityOptions o = shown;
  const TCostEstimateOptions& c = o.common;
  from_->setText(QString::fromStdString(c.fromCode));
  to_->setText(QString::fromStdString(c.toCode));
  annex_->setText(QString::fromStdString(c.annexNumber));
  labels_->setText(QString::fromStdString(c.labelFilter));
  // A variant beyond the tabs leaves the current tab as it is; for example, a stored variant 3
  // with two tabs keeps the current tab.
  if (c.variant < variants_->count()) variants_->setCurrentIndex(c.variant);
  language_->SetItemIndex(c.language == Language::Italian ? 1 : 0);
  for (const BoxOption& box : kBoxes) Box(box.name)->setChecked(Member(o, box));
  firstNumber_->setValue(c.firstNumber);
  layout_->SetItemIndex(static_cast<int>(o.layout));
  headings_->SetItemIndex(static_cast<int>(c.headings));
  footer_.Show({c.printDate, c.fileName, c.withPath, c.fileNameTitleOnly, c.smallFont, {}, {}});
  // These links are set directly because setChecked emits no toggled signal when the state does
  // not change. BilingualChanged also runs LayoutChanged.
  Box("CbSicSeparat")->setEnabled(o.includeSafety);
  AllLabelsChanged();
  BilingualChanged();
}

void TStMssMask::LoadOptions() {
  // What the stored set does not hold stays as the user left it; the
  // document language starts from the title-page language, the layout from
  // "Ohne Tabelle".
  TQuantityOptions shown = Options();
  // The title-page language is applied only on the first load, or after RefreshProject has cleared
  // languageSet_. Otherwise the language shown in the window is kept.
  if (!languageSet_) {
    shown.common.language =
        context_.titleLanguage == TitleLanguage::ItalianOnly ? Language::Italian : Language::German;
    languageSet_ = true;
  }
  // Without an option store, only what the window already shows is used.
  if (context_.options != nullptr) ReadStoredQuantityOptions(*context_.options, shown);
  // The two long-text boxes exclude each other, and the full long text wins.
  if (shown.common.longText) shown.common.longTextPositionsOnly = false;
  // The layout is reset to "Ohne Tabelle" on every load, whatever the stored set holds.
  // ShowOptions then reapplies what depends on it.
  shown.layout = QuantityLayout::kNoTable;
  ShowOptions(shown);
  layoutMask_->LoadProjectLayout(context_.projectFolder, context_.programSettings,
                                 kQuantityLayoutSection);
}

void TStMssMask::RefreshProject() {
  // The document language starts again from a changed title-page language.
  if (RefreshReportContext(context_, {variants_})) languageSet_ = false;
}

// RefreshProject runs before LoadOptions, so a cleared languageSet_ takes effect in the same show.
void TStMssMask::showEvent(QShowEvent* event) {
  RefreshProject();
  LoadOptions();
  CaptionVariantTabs(variants_);
  TMaskDialog::showEvent(event);
}

void TStMssMask::BilingualChanged() {
  const bool bilingual = Box("CbBilingue")->isChecked();
  layout_->setEnabled(bilingual);
  // Without the bilingual box, only "Ohne Tabelle" can be chosen. LayoutChanged then enables the
  // language choice again.
  if (!bilingual) layout_->SetItemIndex(static_cast<int>(QuantityLayout::kNoTable));
  LayoutChanged();
}

// "Tabelle vertikal" prints German first with the code column in the
// middle: no language choice and no running numbers.
void TStMssMask::LayoutChanged() {
  const bool vertical = layout_->ItemIndex() == static_cast<int>(QuantityLayout::kVertical);
  // The vertical table forces German (index 0) and locks both the language choice and numbering.
  if (vertical) language_->SetItemIndex(0);
  language_->setEnabled(!vertical);
  Box("CbNummerierung")->setEnabled(!vertical);
  firstNumber_->setEnabled(!vertical && Box("CbNummerierung")->isChecked());
}

// Every label line is printed: the label filter is emptied and locked.
void TStMssMask::AllLabelsChanged() {
  const bool all = Box("CbAlleKuerzel")->isChecked();
  // The filter is emptied before it is locked, and it stays empty after the box is unchecked.
  if (all) labels_->clear();
  labels_->setEnabled(!all);
}

bool TStMssMask::SaveSettings() {
  // Without an option store, this returns false and shows no message.
  if (context_.options == nullptr) return false;
  if (SaveQuantityOptions(Options(), *context_.options)) return true;
  interaction_.ShowError(UiText("Die Einstellungen konnten nicht gespeichert werden",
                                "Non è stato possibile salvare le impostazioni"));
  return false;
}

void TStMssMask::LayoutClick() { layoutMask_->exec(); }

bool TStMssMask::Print() {
  // Without a source, this returns false and shows no message.
  if (context_.source == nullptr) return false;
  const TQuantityOptions options = Options();
  // The project's files are read again on every print.
  TCostEstimateFiles files =
      LoadQuantityCalculationFiles(context_.projectFolder, context_.programSettings, interaction_);
  const std::string name = QuantityCalculationFileName(options.common.variant);
  // The builder captures the local options by reference, which holds only for the length of this
  // call.
  return PrintEstimateReport(
      context_, files, layoutMask_->Settings(), current_, interaction_, StatusPanels(),
      options.common.language, name,
      [&](TCostEstimateSource& source) { return BuildQuantityCalculation(options, source); },
      QuantityCalculationStatusMessage);
}

// This closes directly with Rejected and bypasses reject, which does nothing. So Escape and the
// title bar's close button leave the window open.
void TStMssMask::Quit() { done(QDialog::Rejected); }

void TStMssMask::reject() {}

}  // namespace valmor
