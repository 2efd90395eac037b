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
#include "reports/ui/footer_boxes.h"
#include "reports/ui/current_position_row.h"
#include "reports/ui/page_layout_mask.h"
#include "reports/ui/qt_font_metrics.h"

namespace valmor {
namespace {

// The form's makers of named, hinted controls.
constexpr auto Button = &MakeHinted<QPushButton>;
constexpr auto Field = &MakeHintedField;
constexpr auto Label = &MakeHintLabel;

TRadioGroup* Group(QWidget* parent, const char* name, const char* hint, int items) {
  auto* group = MakeHinted<TRadioGroup>(parent, name, hint);
  QStringList placeholders;
  for (int i = 0; i < items; ++i) placeholders << QString::number(i);
  group->SetItems(placeholders);
  group->SetItemIndex(0);
  return group;
}

// The boxes of the window, by object name, with their option.
struct BoxOption {
  const char* name;
  const char* hint;
  bool TCostEstimateOptions::*member;
};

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

QString VariantCaption(int variant) {
  return variant == 0 ? UiPair("Ursprünglich", "Originale")
                      : UiPair("Variante %1", "Variante %1").arg(variant);
}

}  // namespace

TStKstMask::TStKstMask(Context context, QWidget* parent)
    : TMaskDialog(parent), context_(std::move(context)), interaction_(this, StatusPanels()) {
  setObjectName("TStKstMask");
  SetHint(this, "Kostenberechnung#Stima dei lavori");
  SetAsksBeforeDiscarding(false);

  auto* layout = new QVBoxLayout(this);
  variants_ = new QTabBar(this);
  variants_->setObjectName("TabVarianten");
  for (int v = 0; v <= std::min(context_.highestVariant, 24); ++v) variants_->addTab(QString());
  layout->addWidget(variants_);

  auto* codes = new QGridLayout;
  from_ = Field(this, "EdVon", "Von#Da", 20);
  to_ = Field(this, "EdBis", "bis#a", 20);
  // The position search of the variant is not part of the program yet.
  searchFrom_ = Button(this, "BtSuchenVon", "Suchen#Ricerca");
  searchTo_ = Button(this, "BtSuchenBis", "Suchen#Ricerca");
  searchFrom_->setEnabled(false);
  searchTo_->setEnabled(false);
  annex_ = Field(this, "EdAnlage", "AnlageNr.#Allegato no.", 7);
  labels_ = Field(this, "EdKuerzel", "Kürzel#Sigla", 100);
  codes->addWidget(Label(this, "Von#Da"), 0, 0);
  codes->addWidget(from_, 0, 1);
  codes->addWidget(searchFrom_, 0, 2);
  codes->addWidget(Label(this, "bis#a"), 0, 3);
  codes->addWidget(to_, 0, 4);
  codes->addWidget(searchTo_, 0, 5);
  codes->addWidget(Label(this, "AnlageNr.#Allegato no."), 1, 0);
  codes->addWidget(annex_, 1, 1);
  codes->addWidget(Label(this, "Kürzel#Sigla"), 1, 3);
  codes->addWidget(labels_, 1, 4, 1, 2);
  layout->addLayout(codes);

  for (const BoxOption& box : kBoxes) AddBox(box.name, box.hint);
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

  const TFooterBoxes footer{box("CbDruckdatum"), box("CbDateiname"), box("CbPfad"),
                            box("CbNurTitel"), box("CbKleineSchrift")};
  layout->addLayout(footer.Layout());

  current_ = AddCurrentPositionRow(this, layout);

  auto* buttons = new QHBoxLayout;
  auto* save = Button(this, "BtSpeichern", "Einstellungen speichern#Salvare impostazioni");
  auto* pageLayout = Button(this, "BtLayout", "Seiten &Layout#&Disposizione pagina");
  auto* print = Button(this, "BtDrucken", "&Drucken#&Stampare");
  auto* quit = Button(this, "BtBeenden", "&Beenden#&Chiudere");
  for (QPushButton* b : {save, pageLayout, print, quit}) buttons->addWidget(b);
  layout->addLayout(buttons);
  layout->addWidget(StatusPanels());

  layoutMask_ = new TRtfStPrzMask(EstimateLayoutFamily(), this);

  connect(save, &QPushButton::clicked, this, [this] { SaveSettings(); });
  connect(pageLayout, &QPushButton::clicked, this, &TStKstMask::LayoutClick);
  connect(print, &QPushButton::clicked, this, [this] { Print(); });
  connect(quit, &QPushButton::clicked, this, &TStKstMask::Quit);
  connect(box("CbBilingue"), &QCheckBox::toggled, this, &TStKstMask::BilingualChanged);
  connect(layout_, &TRadioGroup::ItemChosen, this, &TStKstMask::LayoutChanged);
  connect(box("CbLangerText"), &QCheckBox::toggled, this, [this](bool on) {
    if (on) Box("CbLangerTextPos")->setChecked(false);
  });
  connect(box("CbLangerTextPos"), &QCheckBox::toggled, this, [this](bool on) {
    if (on) Box("CbLangerText")->setChecked(false);
  });
  footer.LinkFileNameDetails();
  connect(box("CbNummerierung"), &QCheckBox::toggled, firstNumber_, &QSpinBox::setEnabled);

  if (!context_.handOver) {
    context_.handOver = [this](const std::filesystem::path& file, const std::string& name) {
      if (!printMask_) printMask_ = std::make_unique<TWordPrtMask>(context_.print, this);
      printMask_->PrintDocument(file, name);
    };
  }
  ShowOptions(TCostEstimateOptions{});
  LoadOptions();
  TranslateForm(this, CurrentUiLanguage());
}

TStKstMask::~TStKstMask() = default;

QCheckBox* TStKstMask::AddBox(const char* name, const char* hint) {
  auto* box = new QCheckBox(this);
  box->setObjectName(name);
  SetHint(box, hint);
  boxes_.push_back(box);
  return box;
}

QCheckBox* TStKstMask::Box(const char* name) const {
  for (QCheckBox* box : boxes_) {
    if (box->objectName() == QLatin1String(name)) return box;
  }
  return nullptr;
}

TCostEstimateOptions TStKstMask::Options() const {
  TCostEstimateOptions o;
  o.fromCode = from_->text().trimmed().toStdString();
  o.toCode = to_->text().trimmed().toStdString();
  o.annexNumber = annex_->text().trimmed().toStdString();
  o.labelFilter = labels_->text().trimmed().toStdString();
  o.variant = std::max(variants_->currentIndex(), 0);
  o.language = language_->ItemIndex() == 1 ? Language::Italian : Language::German;
  for (const BoxOption& box : kBoxes) o.*box.member = Box(box.name)->isChecked();
  o.firstNumber = firstNumber_->value();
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
  if (o.variant < variants_->count()) variants_->setCurrentIndex(o.variant);
  language_->SetItemIndex(o.language == Language::Italian ? 1 : 0);
  for (const BoxOption& box : kBoxes) Box(box.name)->setChecked(o.*box.member);
  firstNumber_->setValue(o.firstNumber);
  currency_->SetItemIndex(static_cast<int>(o.currency));
  sumLevel_->SetItemIndex(static_cast<int>(o.sumLevel));
  layout_->SetItemIndex(static_cast<int>(o.layout));
  headings_->SetItemIndex(static_cast<int>(o.headings));
  firstNumber_->setEnabled(o.numbering);
  for (const char* name : {"CbPfad", "CbNurTitel", "CbKleineSchrift"})
    Box(name)->setEnabled(o.fileName);
  BilingualChanged();
}

void TStKstMask::LoadOptions() {
  // What the stored set does not hold stays as the user left it; the
  // document language starts from the title-page language.
  TCostEstimateOptions shown = Options();
  if (!languageSet_) {
    shown.language =
        context_.titleLanguage == TitleLanguage::ItalianOnly ? Language::Italian : Language::German;
    languageSet_ = true;
  }
  if (context_.options != nullptr) ReadStoredOptions(*context_.options, shown);
  if (shown.longText) shown.longTextPositionsOnly = false;
  ShowOptions(shown);
  layoutMask_->LoadProjectLayout(context_.projectFolder, context_.programSettings,
                                 kCostEstimateLayoutSection);
}

void TStKstMask::RefreshProject() {
  const TitleLanguage before = context_.titleLanguage;
  if (context_.refresh) context_.refresh(context_);
  const int tabs = std::min(std::max(context_.highestVariant, 0), 24) + 1;
  while (variants_->count() < tabs) variants_->addTab(QString());
  while (variants_->count() > tabs) variants_->removeTab(variants_->count() - 1);
  // The document language starts again from a changed title-page language.
  if (context_.titleLanguage != before) languageSet_ = false;
}

void TStKstMask::showEvent(QShowEvent* event) {
  RefreshProject();
  LoadOptions();
  for (int v = 0; v < variants_->count(); ++v) variants_->setTabText(v, VariantCaption(v));
  TMaskDialog::showEvent(event);
}

void TStKstMask::BilingualChanged() {
  const bool bilingual = Box("CbBilingue")->isChecked();
  layout_->setEnabled(bilingual);
  if (!bilingual) {
    layout_->SetItemIndex(static_cast<int>(BilingualLayout::kNoTable));
    Box("CbNummerierung")->setEnabled(true);
  }
  LayoutChanged();
}

void TStKstMask::LayoutChanged() {
  const bool vertical = layout_->ItemIndex() == static_cast<int>(BilingualLayout::kVertical);
  if (vertical) currency_->SetItemIndex(static_cast<int>(CurrencyMode::kEuro));
  currency_->setEnabled(!vertical);
  Box("CbNummerierung")->setEnabled(!vertical);
  firstNumber_->setEnabled(!vertical && Box("CbNummerierung")->isChecked());
}

bool TStKstMask::SaveSettings() {
  if (context_.options == nullptr) return false;
  if (SaveCostEstimateOptions(Options(), *context_.options)) return true;
  interaction_.ShowError(UiText("Die Einstellungen konnten nicht gespeichert werden",
                                "Non è stato possibile salvare le impostazioni"));
  return false;
}

void TStKstMask::LayoutClick() { layoutMask_->exec(); }

bool TStKstMask::Print() {
  if (context_.source == nullptr) return false;
  const TCostEstimateOptions options = Options();
  TCostEstimateFiles files =
      LoadCostEstimateFiles(context_.projectFolder, context_.programSettings, interaction_);
  QtFontMetrics metrics;
  const std::string name = CostEstimateFileName(options.variant, CurrentUiLanguage());
  TCostEstimateSource source{*context_.source,
                             files.description,
                             files.heading,
                             layoutMask_->Settings(),
                             metrics,
                             context_.projectEuro,
                             context_.titleLanguage,
                             files.preamble,
                             files.closingNotes,
                             [this](const std::string& code) {
                               current_->setText(QString::fromStdString(code));
                               current_->repaint();
                             },
                             PrintingDay(),
                             (std::filesystem::path(context_.projectFolder) / name).string()};
  StatusPanels()->SetPanelText(1, QString());
  TCostEstimateResult result = BuildCostEstimate(options, source);
  current_->clear();
  switch (result.status) {
    case TCostEstimateStatus::kLabelFilterError:
      interaction_.ShowError(CostEstimateStatusMessage(result.status, CurrentUiLanguage()));
      return false;
    case TCostEstimateStatus::kUnreadableText:
      interaction_.ShowError(CostEstimateStatusMessage(result.status, CurrentUiLanguage()) +
                             "\n" + result.unreadable);
      return false;
    case TCostEstimateStatus::kNoPosition:
      interaction_.Beep();
      StatusPanels()->SetPanelText(
          1, QString::fromStdString(CostEstimateStatusMessage(result.status, CurrentUiLanguage())));
      return false;
    case TCostEstimateStatus::kOk:
      break;
  }
  TextPair error;
  if (!SaveRtfDocument(result.document, context_.workingFile, &error)) {
    interaction_.ShowError(PickText(error, options.language));
    return false;
  }
  context_.handOver(context_.workingFile, name);
  return true;
}

void TStKstMask::Quit() { done(QDialog::Rejected); }

void TStKstMask::reject() {}

}  // namespace valmor
