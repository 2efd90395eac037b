/*
 * TStVarMask lets the user pick two variants on separate tab bars, set the cost estimate options,
 * and print a comparison of the two variants. The constructor builds the widgets through the
 * shared report helpers, fills them with a default option set, and then loads the stored set.
 * Options() reads every widget into a TVariantComparisonOptions, and ShowOptions writes one back.
 * LoadOptions starts from Options(), so values the stored set does not hold survive. Every show
 * refreshes the project, reloads the options and re-captions both tab bars. Print refuses
 * identical variants, builds the comparison, saves it as RTF to the working file and hands it
 * over.
 */
#include "reports/ui/variant_comparison_mask.h"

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
#include "reports/variant_comparison_report.h"
#include "reports/ui/estimate_print_parts.h"
#include "reports/ui/footer_boxes.h"
#include "reports/ui/option_boxes.h"
#include "reports/ui/page_layout_mask.h"
#include "reports/ui/qt_font_metrics.h"

namespace valmor {
namespace {

// This is only a shorter name for MakeHintLabel, used for the row captions.
constexpr auto Label = &MakeHintLabel;

// The comparison's own boxes with their options (the footer boxes follow).
constexpr BoxOption kBoxes[] = {
    {"CbZusammenfassung", "nur Zusammenfassung#solo riepilogo", &TCostEstimateOptions::summaryOnly},
    {"CbLangerText", "langer Text#testo lungo", &TCostEstimateOptions::longText},
    {"CbNummerierung", "fortlaufende Nummerierung beginnend mit Nr.#numerazione inziando da",
     &TCostEstimateOptions::numbering},
    {"CbSeiteKategorie", "neue Seite pro Kategorie#nuova pagina per categoria",
     &TCostEstimateOptions::pageBreakPerCategory},
    {"CbSummeSub", "Summe der Unterkategorien in Zusammenfassung#somma per gruppo in riepilog",
     &TCostEstimateOptions::subCategorySums},
    {"CbBilingue", "zweisprachig#bilingue", &TCostEstimateOptions::bilingual},
    {"CbAnmerkung",
     "Kommentar zu Variante in Titelblatt drucken#Stampare il commento alla variante in "
     "frontespizio",
     &TCostEstimateOptions::variantComment},
    {"CbAufschlag",
     "Auf-/Abgebot zu Vertragsarbeiten summieren#Sommare aumento/ribasso d'asta a lavori",
     &TCostEstimateOptions::surchargeToWorks},
    {"CbSicAbrechnen", "Sicherheitskosten abrechnen#Detrarre le spese di sicurezza",
     &TCostEstimateOptions::deductSafetyPercent},
    {"CbSicSeparat",
     "Sicherheitskosten gesondert drucken#Stampare le spese di sicurezza separatamente",
     &TCostEstimateOptions::separateSafety},
};

}  // namespace

TStVarMask::TStVarMask(Context context, QWidget* parent)
    : TMaskDialog(parent), context_(std::move(context)), interaction_(this, StatusPanels()) {
  setObjectName("TStVarMask");
  SetHint(this, "Vergleichende Kostenberechnung#Stima comparativa");
  SetAsksBeforeDiscarding(false);

  auto* layout = new QVBoxLayout(this);
  auto* variants = new QGridLayout;
  // AddTabs reads context_.highestVariant, which the initializer list has already moved in.
  first_ = AddTabs("TabVar1");
  second_ = AddTabs("TabVar2");
  variants->addWidget(Label(this, "1. Variante#1. Variante"), 0, 0);
  variants->addWidget(first_, 0, 1);
  variants->addWidget(Label(this, "2. Variante#2. Variante"), 1, 0);
  variants->addWidget(second_, 1, 1);
  variants->setColumnStretch(1, 1);
  layout->addLayout(variants);

  ReportMaskFrame frame;
  AddCodeRangeFields(this, layout, frame);
  from_ = frame.from;
  to_ = frame.to;
  annex_ = frame.annex;
  labels_ = frame.labels;
  // The code search works on the first variant. currentIndex() is -1 when a tab bar has no current
  // tab, so the lambda clamps it to 0.
  ConnectCodeSearch(this, frame, context_.pickPosition,
                    [this] { return std::max(first_->currentIndex(), 0); }, false);

  // Box() looks check boxes up by name in boxes_, so every name used below must be among the boxes
  // created here.
  boxes_ = MakeOptionBoxes(this, kBoxes);
  firstNumber_ = new QSpinBox(this);
  firstNumber_->setObjectName("EdNummer");
  firstNumber_->setRange(1, 99999);

  // The last argument is the number of items, and Options() relies on it. For language only index
  // 1 means Italian, and for currency only index 0 means Lire.
  language_ = MakeReportGroup(this, "RgSprache",
                              "Sprache#Lingua£Deutsch#Tedesco£Italienisch#Italiano", 2);
  currency_ = MakeReportGroup(this, "RgWahrung", "Währungen#Valute£Lire£Euro", 2);
  // Options() and ShowOptions cast the chosen index straight to and from SumLevel, so these items
  // must follow the enum's order. The same holds for HeadingChoice below.
  sumLevel_ = MakeReportGroup(this, "RgSummePro",
                              "Summe pro#Somma per£Kategorie#Categoria£Unterkategorie#Gruppo£"
                              "Hauptposition#Sottogruppo",
                              3);
  headings_ = MakeReportGroup(this, "RgTitel",
                              "Oberpositionen drucken#Stampare i livelli superiori£alle#tutti i "
                              "livelli£nur Kategorien#solo categorie£nur Positionen#solo le voci",
                              3);

  auto* options = new QGridLayout;
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  const auto box = [this](const char* name) { return Box(name); };
  for (const char* name : {"CbZusammenfassung", "CbLangerText"}) left->addWidget(box(name));
  auto* numbering = new QHBoxLayout;
  numbering->addWidget(box("CbNummerierung"));
  numbering->addWidget(firstNumber_);
  numbering->addStretch();
  left->addLayout(numbering);
  for (const char* name : {"CbSeiteKategorie", "CbSummeSub", "CbAnmerkung", "CbAufschlag",
                           "CbSicAbrechnen", "CbSicSeparat"})
    left->addWidget(box(name));
  left->addStretch();
  right->addWidget(language_);
  right->addWidget(currency_);
  right->addWidget(box("CbBilingue"));
  right->addWidget(sumLevel_);
  right->addWidget(headings_);
  right->addStretch();
  options->addLayout(left, 0, 0);
  options->addLayout(right, 0, 1);
  layout->addLayout(options);

  const TFooterBoxes footer{box("CbDruckdatum"), box("CbDateiname"), box("CbPfad"),
                            box("CbNurTitel"), box("CbKleineSchrift")};
  layout->addLayout(footer.Layout());

  // AddReportFoot fills frame.current and the four buttons, so they can be read only after this
  // call.
  AddReportFoot(this, layout, frame);
  current_ = frame.current;
  layout->addWidget(StatusPanels());

  // The page layout dialog is owned by this window. LoadOptions loads it, LayoutClick runs it, and
  // Print takes its settings.
  layoutMask_ = new TRtfStPrzMask(EstimateLayoutFamily(), this);

  connect(frame.save, &QPushButton::clicked, this, [this] { SaveSettings(); });
  connect(frame.pageLayout, &QPushButton::clicked, this, &TStVarMask::LayoutClick);
  connect(frame.print, &QPushButton::clicked, this, [this] { Print(); });
  connect(frame.quit, &QPushButton::clicked, this, &TStVarMask::Quit);
  footer.LinkFileNameDetails();
  // toggled fires only on a real change, so ShowOptions also sets the spin box's enabled state
  // directly.
  connect(box("CbNummerierung"), &QCheckBox::toggled, firstNumber_, &QSpinBox::setEnabled);

  HandToWordProcessor(context_, this, printMask_);
  // Showing a default-constructed set first gives every widget a defined value, because
  // LoadOptions begins by reading them back through Options().
  ShowOptions(TVariantComparisonOptions{});
  LoadOptions();
  TranslateForm(this, CurrentUiLanguage());
}

TStVarMask::~TStVarMask() = default;

QTabBar* TStVarMask::AddTabs(const char* name) {
  auto* tabs = new QTabBar(this);
  tabs->setObjectName(name);
  SetVariantTabCount(tabs, context_.highestVariant);
  return tabs;
}

QCheckBox* TStVarMask::Box(const char* name) const { return FindBox(boxes_, name); }

// Text fields are trimmed before storing. A tab bar or group with no selection (-1) is stored as
// index 0.
TVariantComparisonOptions TStVarMask::Options() const {
  TVariantComparisonOptions options;
  TCostEstimateOptions& o = options.estimate;
  o.fromCode = from_->text().trimmed().toStdString();
  o.toCode = to_->text().trimmed().toStdString();
  o.annexNumber = annex_->text().trimmed().toStdString();
  o.labelFilter = labels_->text().trimmed().toStdString();
  o.variant = std::max(first_->currentIndex(), 0);
  options.secondVariant = std::max(second_->currentIndex(), 0);
  // Any index other than 1, including -1, yields German.
  o.language = language_->ItemIndex() == 1 ? Language::Italian : Language::German;
  TakeOptionBoxes(boxes_, kBoxes, o);
  o.firstNumber = firstNumber_->value();
  o.currency = currency_->ItemIndex() == 0 ? CurrencyMode::kLire : CurrencyMode::kEuro;
  o.sumLevel = static_cast<SumLevel>(std::max(sumLevel_->ItemIndex(), 0));
  o.headings = static_cast<HeadingChoice>(std::max(headings_->ItemIndex(), 0));
  return options;
}

void TStVarMask::ShowOptions(const TVariantComparisonOptions& options) {
  const TCostEstimateOptions& o = options.estimate;
  from_->setText(QString::fromStdString(o.fromCode));
  to_->setText(QString::fromStdString(o.toCode));
  annex_->setText(QString::fromStdString(o.annexNumber));
  labels_->setText(QString::fromStdString(o.labelFilter));
  // A stored variant is applied only if that tab exists. For example, a stored variant 5 with only
  // 3 tabs leaves the current selection as it was.
  if (o.variant < first_->count()) first_->setCurrentIndex(o.variant);
  if (options.secondVariant < second_->count()) second_->setCurrentIndex(options.secondVariant);
  language_->SetItemIndex(o.language == Language::Italian ? 1 : 0);
  ShowOptionBoxes(boxes_, kBoxes, o);
  firstNumber_->setValue(o.firstNumber);
  // The numbering toggle signal may not fire when the check state is unchanged, so the enabled
  // state is set directly here.
  firstNumber_->setEnabled(o.numbering);
  currency_->SetItemIndex(o.currency == CurrencyMode::kLire ? 0 : 1);
  sumLevel_->SetItemIndex(static_cast<int>(o.sumLevel));
  headings_->SetItemIndex(static_cast<int>(o.headings));
  // The path, title-only and small-font footer boxes are enabled only while the file name option
  // is on.
  for (const char* name : {"CbPfad", "CbNurTitel", "CbKleineSchrift"})
    Box(name)->setEnabled(o.fileName);
}

void TStVarMask::LoadOptions() {
  // What the stored set does not hold stays as the user left it; the
  // document language starts from the title-page language.
  TVariantComparisonOptions shown = Options();
  // The title-page language is applied only once, until RefreshProject clears languageSet_. The
  // stored set is read afterwards and can still override it.
  if (!languageSet_) {
    shown.estimate.language =
        context_.titleLanguage == TitleLanguage::ItalianOnly ? Language::Italian : Language::German;
    languageSet_ = true;
  }
  if (context_.options != nullptr) {
    ReadComparisonOptions(*context_.options, shown);
  } else {
    // Without an option set, the sum level falls back to category.
    shown.estimate.sumLevel = SumLevel::kCategory;
  }
  ShowOptions(shown);
  // The page layout is read from the project folder and the program settings under the cost
  // estimate's section, so both reports share it.
  layoutMask_->LoadProjectLayout(context_.projectFolder, context_.programSettings,
                                 kCostEstimateLayoutSection);
}

void TStVarMask::RefreshProject() {
  // The document language starts again from a changed title-page language.
  if (RefreshReportContext(context_, {first_, second_})) languageSet_ = false;
}

// Refreshing comes first so that a cleared languageSet_ affects this same load. Captioning comes
// after, because the refresh can change the tab counts.
void TStVarMask::showEvent(QShowEvent* event) {
  RefreshProject();
  LoadOptions();
  CaptionVariantTabs(first_);
  CaptionVariantTabs(second_);
  TMaskDialog::showEvent(event);
}

bool TStVarMask::SaveSettings() {
  // Without an option set there is nothing to save into, and no message is shown.
  if (context_.options == nullptr) return false;
  if (SaveComparisonOptions(Options(), *context_.options)) return true;
  interaction_.ShowError(UiText("Die Einstellungen konnten nicht gespeichert werden",
                                "Non è stato possibile salvare le impostazioni"));
  return false;
}

void TStVarMask::LayoutClick() { layoutMask_->exec(); }

bool TStVarMask::Print() {
  if (context_.source == nullptr) return false;
  const TVariantComparisonOptions options = Options();
  const Language ui = CurrentUiLanguage();
  // Identical variants are rejected before any files are loaded or the document is built.
  if (options.estimate.variant == options.secondVariant) {
    interaction_.ShowError(
        VariantComparisonStatusMessage(TVariantComparisonStatus::kSameVariant, ui));
    return false;
  }
  TCostEstimateFiles files =
      LoadCostEstimateFiles(context_.projectFolder, context_.programSettings, interaction_);
  QtFontMetrics metrics;
  const std::string name =
      VariantComparisonFileName(options.estimate.variant, options.secondVariant, ui);
  // current_ is handed to the print source, and it is cleared again once building ends.
  TCostEstimateSource source =
      MaskPrintSource(context_, files, layoutMask_->Settings(), metrics, current_, name);
  // Status panel 1 is emptied so that a message from an earlier run does not remain.
  StatusPanels()->SetPanelText(1, QString());
  TVariantComparisonResult result = BuildVariantComparison(options, source);
  current_->clear();
  switch (result.status) {
    // A missing position is reported with a beep and a status panel message rather than an error
    // dialog.
    case TVariantComparisonStatus::kNoPosition:
      interaction_.Beep();
      StatusPanels()->SetPanelText(
          1, QString::fromStdString(VariantComparisonStatusMessage(result.status, ui)));
      return false;
    case TVariantComparisonStatus::kUnreadableText:
      // The unreadable text is appended on its own line after the status message.
      interaction_.ShowError(VariantComparisonStatusMessage(result.status, ui) + "\n" +
                             result.unreadable);
      return false;
    case TVariantComparisonStatus::kOk:
      break;
    default:
      interaction_.ShowError(VariantComparisonStatusMessage(result.status, ui));
      return false;
  }
  TextPair error;
  // The save error is shown in the document's language, not in the interface language used for the
  // messages above.
  if (!SaveRtfDocument(result.document, context_.workingFile, &error)) {
    interaction_.ShowError(PickText(error, options.estimate.language));
    return false;
  }
  // The working file and the comparison's file name go to the handOver callback only after a
  // successful save.
  context_.handOver(context_.workingFile, name);
  return true;
}

// Quit calls done() directly, because reject() is overridden to do nothing.
void TStVarMask::Quit() { done(QDialog::Rejected); }

// Esc and the title-bar close button do nothing, so the window closes only through Quit.
void TStVarMask::reject() {}

}  // namespace valmor
