/*
 * Price-list report dialog whose visible check boxes depend on a PriceListMode. kBoxes lists every
 * box with the modes that show it and the option it stands for, either in TPriceListOptions or in
 * its shared TCostEstimateOptions. Options reads the window into a record and ShowOptions writes
 * one back, both driven by that table. On construction and on every show, LoadOptions merges the
 * window, the stored settings and fixed start rules, after RefreshProject has re-read the project.
 * Handlers keep dependent controls in step, and Print builds the report with the page layout of
 * the owned TRtfStPrzMask.
 */
#include "reports/ui/price_list_mask.h"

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
#include "reports/price_list_report.h"
#include "reports/rtf_title_pages.h"
#include "reports/ui/estimate_print_parts.h"
#include "reports/ui/footer_boxes.h"
#include "reports/ui/page_layout_mask.h"
#include "reports/ui/qt_font_metrics.h"

namespace valmor {
namespace {

constexpr auto Group = &MakeReportGroup;

// Mode masks: bit n set means the box shows in the mode whose value is n, so 7 covers modes 0, 1
// and 2; kPlanned holds only bit 1 and kBill only bit 2.
constexpr int kAllModes = 7;
constexpr int kPlanned = 2;
constexpr int kBill = 4;

// The boxes of the window, by object name, with the modes that show them
// and their option (the report's own or one the estimate reports share).
struct BoxOption {
  const char* name;
  const char* hint;
  int modes;
  // Each entry sets exactly one of own and shared; Member uses own when it is set.
  bool TPriceListOptions::*own;
  bool TCostEstimateOptions::*shared;
};

constexpr BoxOption kBoxes[] = {
    {"CbVorspann", "auch Vorspann#Premessa", kAllModes, &TPriceListOptions::preliminary, nullptr},
    {"CbLangerText", "langer Text#testo lungo", kAllModes, nullptr,
     &TCostEstimateOptions::longText},
    {"CbLangerTextPos", "langer Text nur für Positionen#testo lungo solo per voci", kAllModes,
     nullptr, &TCostEstimateOptions::longTextPositionsOnly},
    {"CbFormeln", "auch Formeln#anche formule", kAllModes, nullptr,
     &TCostEstimateOptions::formulas},
    {"CbMenge0", "Positionen mit Menge 0#posizioni con quantità 0", kAllModes,
     &TPriceListOptions::withZeroQuantity, nullptr},
    {"CbMenge", "auch die Menge#anche la quantità", kPlanned, &TPriceListOptions::quantity,
     nullptr},
    {"CbPreis", "auch Preis und Betrag#anche prezzo e importo", kPlanned, &TPriceListOptions::price,
     nullptr},
    {"CbOhneEinheit", "Maßeinheit ausschließen#escludere l'unità di misura", kPlanned,
     &TPriceListOptions::noUnit, nullptr},
    {"CbZeileGesamt", "Zeile für Summe in Buchstaben#riga per somma in lettere", kBill,
     &TPriceListOptions::wordsLine, nullptr},
    {"CbNummerierung", "fortlaufende Nummerierung beginnend mit Nr.#numerazione inziando da",
     kAllModes, nullptr, &TCostEstimateOptions::numbering},
    {"CbSeiteKategorie", "neue Seite pro Kategorie#nuova pagina per categoria", kAllModes, nullptr,
     &TCostEstimateOptions::pageBreakPerCategory},
    {"CbGeaendert", "nur geänderte Positionen#solo posizioni modificate", kAllModes,
     &TPriceListOptions::onlyModified, nullptr},
    {"CbMaterial", "mit Grundpreisen ergänzen#aggiungere elenco prezzi", kAllModes,
     &TPriceListOptions::basePriceList, nullptr},
    {"CbAnmerkung",
     "Kommentar zu Variante in Titelblatt drucken#Stampare il commento alla variante in "
     "frontespizio",
     kAllModes, nullptr, &TCostEstimateOptions::variantComment},
    {"CbBilingue", "zweisprachig#bilingue", kAllModes, nullptr, &TCostEstimateOptions::bilingual},
    {"CbSicSeparat",
     "Sicherheitskosten gesondert drucken#Stampare le spese di sicurezza separatamente", kAllModes,
     nullptr, &TCostEstimateOptions::separateSafety},
    {"CbKodeSerie", "Kode fortlaufend berechnen#calcolare codice in serie", kAllModes, nullptr,
     &TCostEstimateOptions::renumber},
    {"Cb9899", "auch Kategorien 98 u. 99#categorie 98 e 99", kAllModes,
     &TPriceListOptions::categories9899, nullptr},
    {"CbDruckdatum", "Druckdatum drucken#stampare data di stampa", kAllModes, nullptr,
     &TCostEstimateOptions::printDate},
    {"CbDateiname", "Dateinamen drucken#stampare il nome dell'archvio", kAllModes, nullptr,
     &TCostEstimateOptions::fileName},
    {"CbPfad", "einschließlich Pfad#anche il path", kAllModes, nullptr,
     &TCostEstimateOptions::withPath},
    {"CbNurTitel", "nur im Titelblatt#solo sul frontespizio", kAllModes, nullptr,
     &TCostEstimateOptions::fileNameTitleOnly},
    {"CbKleineSchrift", "kleine Schrift#carattere piccolo", kAllModes, nullptr,
     &TCostEstimateOptions::smallFont},
};

// With mode value 1 the bit is 1 << 1 = 2: kPlanned & 2 is non-zero, so the box shows, while kBill
// & 2 is 0, so it is hidden.
bool InMode(const BoxOption& box, PriceListMode mode) {
  return (box.modes & (1 << static_cast<int>(mode))) != 0;
}

// Returns a reference so both reading and writing go through it; this is why callers need a
// non-const record.
bool& Member(TPriceListOptions& options, const BoxOption& box) {
  return box.own != nullptr ? options.*box.own : options.common.*box.shared;
}

// The layout choice: "Tabelle horizontal" (0) and "Tabelle vertikal" (1),
// none for a document without table.
int LayoutItem(BilingualLayout layout) {
  switch (layout) {
    case BilingualLayout::kHorizontal:
      return 0;
    case BilingualLayout::kVertical:
      return 1;
    case BilingualLayout::kNoTable:
      break;
  }
  return -1;
}

// Any index other than 0 or 1, including -1 for no choice, gives kNoTable.
BilingualLayout LayoutOfItem(int item) {
  return item == 0   ? BilingualLayout::kHorizontal
         : item == 1 ? BilingualLayout::kVertical
                     : BilingualLayout::kNoTable;
}

}  // namespace

TStPrzMask::TStPrzMask(PriceListMode mode, Context context, QWidget* parent)
    : TMaskDialog(parent),
      mode_(mode),
      context_(std::move(context)),
      interaction_(this, StatusPanels()) {
  setObjectName("TStPrzMask");
  const TextPair& caption = ModeInfo(mode_).caption;
  SetHint(this, QString::fromStdString(caption.german + "#" + caption.italian));
  SetAsksBeforeDiscarding(false);

  auto* layout = new QVBoxLayout(this);
  ReportMaskFrame frame;
  // AddReportHead builds the head widgets and fills `frame` with the pointers kept below.
  AddReportHead(this, layout, context_.highestVariant, frame);
  variants_ = frame.variants;
  from_ = frame.from;
  to_ = frame.to;
  annex_ = frame.annex;
  labels_ = frame.labels;
  // The code search uses the current variant tab, with no tab (index -1) counted as variant 0.
  ConnectCodeSearch(this, frame, context_.pickPosition,
                    [this] { return std::max(variants_->currentIndex(), 0); }, true);

  // Every box of the table is created whatever the mode; their visibility is set once the window
  // is built.
  for (const BoxOption& box : kBoxes) AddBox(box.name, box.hint);
  firstNumber_ = new QSpinBox(this);
  firstNumber_->setObjectName("EdNummer");
  // ShowOptions clamps stored numbers into this same 1 to 1000 range.
  firstNumber_->setRange(1, 1000);
  chapter_ = Group(this, "RgVorspann", "Vorspann#Premessa£00£50", 2);

  language_ = Group(this, "RgSprache", "Sprache#Lingua£Deutsch#Tedesco£Italienisch#Italiano", 2);
  currency_ = Group(this, "RgWahrung", "Währungen#Valute£Lire£Euro£Lire + Euro", 3);
  layout_ = MakeReportGroup(
      this, "RgLayout",
      "Layout#Layout£Tabelle horizontal#Tabella orizontale£Tabelle vertikal#Tabella "
      "verticale",
      2);
  headings_ = Group(this, "RgTitel",
                    "Oberpositionen drucken#Stampare i livelli superiori£alle#tutti i livelli£"
                    "nur Kategorien#solo categorie£nur Positionen#solo le voci",
                    3);

  const auto box = [this](const char* name) { return Box(name); };
  auto* options = new QGridLayout;
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  auto* preliminary = new QHBoxLayout;
  preliminary->addWidget(box("CbVorspann"));
  preliminary->addWidget(chapter_);
  preliminary->addStretch();
  left->addLayout(preliminary);
  for (const char* name : {"CbLangerText", "CbLangerTextPos", "CbFormeln", "CbMenge0", "CbMenge",
                           "CbPreis", "CbOhneEinheit", "CbZeileGesamt"})
    left->addWidget(box(name));
  auto* numbering = new QHBoxLayout;
  numbering->addWidget(box("CbNummerierung"));
  numbering->addWidget(firstNumber_);
  numbering->addStretch();
  left->addLayout(numbering);
  for (const char* name : {"CbSeiteKategorie", "CbGeaendert", "CbMaterial", "CbAnmerkung",
                           "CbSicSeparat", "CbKodeSerie", "Cb9899"})
    left->addWidget(box(name));
  left->addStretch();
  right->addWidget(language_);
  right->addWidget(currency_);
  right->addWidget(box("CbBilingue"));
  right->addWidget(layout_);
  right->addWidget(headings_);
  right->addStretch();
  options->addLayout(left, 0, 0);
  options->addLayout(right, 0, 1);
  layout->addLayout(options);

  // Groups boxes that already exist rather than calling Make. LinkFileNameDetails copies their
  // pointers, so this local struct may end with the constructor.
  const TFooterBoxes footer{box("CbDruckdatum"), box("CbDateiname"), box("CbPfad"),
                            box("CbNurTitel"), box("CbKleineSchrift")};
  layout->addLayout(footer.Layout());

  AddReportFoot(this, layout, frame);
  current_ = frame.current;
  layout->addWidget(StatusPanels());

  // The layout dialog is a child of this window and lives as long as it does.
  layoutMask_ = new TRtfStPrzMask(EstimateLayoutFamily(), this);

  connect(frame.save, &QPushButton::clicked, this, [this] { SaveSettings(); });
  connect(frame.pageLayout, &QPushButton::clicked, this, &TStPrzMask::LayoutClick);
  connect(frame.print, &QPushButton::clicked, this, [this] { Print(); });
  connect(frame.quit, &QPushButton::clicked, this, &TStPrzMask::Quit);
  connect(box("CbBilingue"), &QCheckBox::toggled, this, &TStPrzMask::BilingualChanged);
  connect(layout_, &TRadioGroup::ItemChosen, this, &TStPrzMask::LayoutChanged);
  connect(box("CbMenge"), &QCheckBox::toggled, this, &TStPrzMask::QuantityChanged);
  LinkExclusiveBoxes(box("CbLangerText"), box("CbLangerTextPos"));
  footer.LinkFileNameDetails();
  // The first number is enabled only while numbering is ticked and its box is itself enabled.
  connect(box("CbNummerierung"), &QCheckBox::toggled, this,
          [this](bool on) { firstNumber_->setEnabled(on && Box("CbNummerierung")->isEnabled()); });

  HandToWordProcessor(context_, this, printMask_);
  // Hidden boxes stay in boxes_ and ShowOptions still sets them, but Options reads only the mode's
  // boxes.
  for (const BoxOption& each : kBoxes) Box(each.name)->setVisible(InMode(each, mode_));
  // Defaults go in first, so the Options() call at the start of LoadOptions reads a complete
  // default record from the window.
  ShowOptions(DefaultPriceListOptions(mode_, context_.titleLanguage));
  LoadOptions();
  TranslateForm(this, CurrentUiLanguage());
}

TStPrzMask::~TStPrzMask() = default;

QCheckBox* TStPrzMask::AddBox(const char* name, const char* hint) {
  return AddNamedBox(this, boxes_, name, hint);
}

QCheckBox* TStPrzMask::Box(const char* name) const { return FindBox(boxes_, name); }

TPriceListOptions TStPrzMask::Options() const {
  TPriceListOptions o;
  o.mode = mode_;
  TCostEstimateOptions& c = o.common;
  c.fromCode = from_->text().trimmed().toStdString();
  c.toCode = to_->text().trimmed().toStdString();
  c.annexNumber = annex_->text().trimmed().toStdString();
  c.labelFilter = labels_->text().trimmed().toStdString();
  c.variant = std::max(variants_->currentIndex(), 0);
  // Item 1 gives Italian; any other index, including none, gives German.
  c.language = language_->ItemIndex() == 1 ? Language::Italian : Language::German;
  for (const BoxOption& box : kBoxes) {
    // Options of boxes outside the mode keep the value a default-built TPriceListOptions gives
    // them.
    if (InMode(box, mode_)) Member(o, box) = Box(box.name)->isChecked();
  }
  c.firstNumber = firstNumber_->value();
  // No chosen currency (-1) is read as item 0; the same floor applies to headings.
  c.currency = static_cast<CurrencyMode>(std::max(currency_->ItemIndex(), 0));
  c.layout = LayoutOfItem(layout_->ItemIndex());
  c.headings = static_cast<HeadingChoice>(std::max(headings_->ItemIndex(), 0));
  o.chapter = chapter_->ItemIndex() == 1 ? PreliminaryChapter::k50 : PreliminaryChapter::k00;
  return o;
}

void TStPrzMask::ShowOptions(const TPriceListOptions& o) {
  const TCostEstimateOptions& c = o.common;
  from_->setText(QString::fromStdString(c.fromCode));
  to_->setText(QString::fromStdString(c.toCode));
  annex_->setText(QString::fromStdString(c.annexNumber));
  labels_->setText(QString::fromStdString(c.labelFilter));
  // A stored variant beyond the present tabs is ignored, and the current tab stays.
  if (c.variant < variants_->count()) variants_->setCurrentIndex(c.variant);
  language_->SetItemIndex(c.language == Language::Italian ? 1 : 0);
  // Copies the record because Member needs a non-const one.
  TPriceListOptions shown = o;
  for (const BoxOption& box : kBoxes) Box(box.name)->setChecked(Member(shown, box));
  firstNumber_->setValue(std::clamp(c.firstNumber, 1, 1000));
  currency_->SetItemIndex(static_cast<int>(c.currency));
  headings_->SetItemIndex(static_cast<int>(c.headings));
  chapter_->SetItemIndex(static_cast<int>(o.chapter));
  // A document that is not bilingual shows no layout item chosen.
  layout_->SetItemIndex(c.bilingual ? LayoutItem(c.layout) : -1);
  // Sets the footer details' enabling directly, because setChecked emits toggled only on an actual
  // change.
  for (const char* name : {"CbPfad", "CbNurTitel", "CbKleineSchrift"})
    Box(name)->setEnabled(c.fileName);
  // Runs after every box is set. QuantityChanged may clear CbPreis even when the record had it
  // ticked, and BilingualChanged re-derives the layout and numbering controls.
  QuantityChanged();
  BilingualChanged();
}

void TStPrzMask::LoadOptions() {
  // Starts from what the window shows, so values the stored set does not hold, such as the code
  // range, survive a reload.
  TPriceListOptions shown = Options();
  // The mode's boxes start cleared; what the set does not hold stays so.
  for (const BoxOption& box : kBoxes) {
    // A box limited to some modes, such as CbMenge in mode value 1, starts false here and is
    // ticked only if the stored set says so.
    if (InMode(box, mode_) && box.modes != kAllModes) Member(shown, box) = false;
  }
  // The language follows the title language only on the first load or after a title-language
  // change; otherwise the user's choice survives later shows.
  if (!languageSet_) {
    shown.common.language =
        context_.titleLanguage == TitleLanguage::ItalianOnly ? Language::Italian : Language::German;
    languageSet_ = true;
  }
  if (context_.options != nullptr) ReadStoredOptions(*context_.options, shown);
  // Long text wins over positions-only text when both would be on.
  if (shown.common.longText) shown.common.longTextPositionsOnly = false;
  // A bilingual document starts in the vertical table on every show.
  shown.common.layout = BilingualLayout::kVertical;
  ShowOptions(shown);
  // Runs after ShowOptions, so chapter availability can override the chapter index just shown.
  ShowChapters();
  // Loads the page layout of the mode's section from the project's folder and the program
  // settings.
  layoutMask_->LoadProjectLayout(context_.projectFolder, context_.programSettings,
                                 ModeInfo(mode_).layoutSection);
}

void TStPrzMask::ShowChapters() {
  bool has00 = false, has50 = false;
  if (context_.source != nullptr) {
    store::TTextDB& texts = context_.source->texts;
    if (texts.IsOpen(store::TextKind::kStandard)) {
      // A non-empty code from NextCodeWith counts as the chapter being present.
      has00 = !texts.NextCodeWith("", "00", "", store::TextKind::kStandard).empty();
      has50 = !texts.NextCodeWith("", "50", "", store::TextKind::kStandard).empty();
    }
  }
  // The choice is open only when both chapters exist. With only 50 present the group is disabled
  // and set to item 1; with neither, the index is left as it was.
  chapter_->setEnabled(has00 && has50);
  if (has00 != has50) chapter_->SetItemIndex(has50 ? 1 : 0);
}

void TStPrzMask::RefreshProject() {
  // The document language starts again from a changed title-page language.
  if (RefreshReportContext(context_, {variants_})) languageSet_ = false;
}

void TStPrzMask::showEvent(QShowEvent* event) {
  // Re-reads the project before loading options, so a changed title language can reset the
  // document language on this show.
  RefreshProject();
  LoadOptions();
  CaptionVariantTabs(variants_);
  TMaskDialog::showEvent(event);
}

void TStPrzMask::QuantityChanged() {
  // The price of planned positions goes with their quantity.
  const bool quantity = Box("CbMenge")->isChecked();
  Box("CbPreis")->setEnabled(quantity);
  // Unticking quantity also clears the price, so Options never reports price without quantity.
  if (!quantity) Box("CbPreis")->setChecked(false);
}

void TStPrzMask::BilingualChanged() {
  const bool bilingual = Box("CbBilingue")->isChecked();
  layout_->setEnabled(bilingual);
  if (!bilingual) {
    // Clears the layout choice and gives numbering back its enabling; LayoutChanged below then
    // applies the no-table state.
    layout_->SetItemIndex(-1);
    Box("CbNummerierung")->setEnabled(true);
  }
  LayoutChanged();
}

void TStPrzMask::LayoutChanged() {
  // Passes only whether the vertical table is chosen; no choice (-1) counts as not vertical.
  FollowLayoutChoice(LayoutOfItem(layout_->ItemIndex()) == BilingualLayout::kVertical, currency_,
                     Box("CbNummerierung"), firstNumber_);
}

bool TStPrzMask::SaveSettings() {
  // Without an options store there is nothing to save, and no message is shown.
  if (context_.options == nullptr) return false;
  if (SavePriceListOptions(Options(), *context_.options)) return true;
  interaction_.ShowError(UiText("Die Einstellungen konnten nicht gespeichert werden",
                                "Non è stato possibile salvare le impostazioni"));
  return false;
}

// Modal; the layout's Settings() change only when the user accepts in that dialog.
void TStPrzMask::LayoutClick() { layoutMask_->exec(); }

bool TStPrzMask::Print() {
  // Without a source to read from nothing is printed.
  if (context_.source == nullptr) return false;
  const TPriceListOptions options = Options();
  const PriceListModeInfo& info = ModeInfo(mode_);
  TCostEstimateFiles files =
      LoadEstimateReportFiles(context_.projectFolder, context_.programSettings, interaction_,
                              {info.layoutSection, info.preambleIndex, info.closingNotesIndex});
  const std::string name = PriceListFileName(mode_, options.common.variant, CurrentUiLanguage());
  // The builder captures `options` by reference and runs during this call, while the record is
  // still alive.
  return PrintEstimateReport(
      context_, files, layoutMask_->Settings(), current_, interaction_, StatusPanels(),
      options.common.language, name,
      [&](TCostEstimateSource& source) { return BuildPriceList(options, source); });
}

// The quit button is the only way out, since reject below does nothing for Esc or the close
// button.
void TStPrzMask::Quit() { done(QDialog::Rejected); }

void TStPrzMask::reject() {}

}  // namespace valmor
