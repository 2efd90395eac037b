/*
 * Edits one variant's percentage settings in a modal form. The constructor builds one labelled
 * field per key. Load fills the fields from the description file through LoadPercentages. Save
 * checks them, gathers them back into TPercentages and writes them with SavePercentages. The
 * fields_ map, shared by all methods, ties description-file keys to widgets, and kNumberFields
 * drives the numeric fields in the same order when building, loading and gathering.
 * EditPercentages reports success through saved_, which only Save sets.
 */
#include "estimate/ui/beschr_perc_mask.h"

#include <QApplication>
#include <QDate>
#include <QGridLayout>
#include <QMenuBar>
#include <QVBoxLayout>

#include "foundation/dates.h"
#include "foundation/formatting.h"
#include "platform/profile/profile_file.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/status_panels.h"
#include "shell/description_field_text.h"

namespace valmor::estimate {
namespace {

// The numeric fields: key, label hint, decimals, member.
struct NumberField {
  // The description-file key, which is also the field's object name and its key in fields_.
  const char* key;
  // German and Italian text joined by '#'. An empty hint leaves the label for the caller to
  // caption.
  const char* hint;
  int decimals;
  // The TPercentages member that the field loads from and gathers into.
  double TPercentages::*member;
};
constexpr NumberField kNumberFields[] = {
    {"iva", "MWSt. Vertragsarb.#IVA base d'asta", 3, &TPercentages::iva},
    {"iva_techspesen", "MWSt. tech. Spesen#IVA spese techniche", 3, &TPercentages::ivaTechSpesen},
    {"angleichung", "Preisangleichnung#Aggiornam. prezzi", 3, &TPercentages::angleichung},
    {"revision", "Preisrevision#Revisione prezzi", 3, &TPercentages::revision},
    {"techspesen", "Technische Spesen %#Spese tecniche %", 3, &TPercentages::techSpesen},
    {"techspesenbetr", "Tech. Spesen Betrag#Spese tec. importo", 2,
     &TPercentages::techSpesenBetrag},
    {"rundung", "Unvorherges./Rundung#Imprevisti/arrotondamento", 3, &TPercentages::rundung},
    {"aufschlag", "Vertragsaufschlag#Aumento d'asta", 3, &TPercentages::aufschlag},
    {"sicherheit", "Sicherheitskosten#Spese di sicurezza", 3, &TPercentages::sicherheit},
    {"inarcassa", "", 2, &TPercentages::inarcassa},
};

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

TBeschrPercMask::TBeschrPercMask(QWidget* parent) : TMaskDialog(parent) {
  setObjectName("BeschrPercMask");
  auto* menu = new QMenuBar(this);
  QAction* quit = menu->addAction(QString());
  quit->setObjectName("Beenden");
  SetHint(quit, "&Beenden#&Fine");
  connect(quit, &QAction::triggered, this, &TBeschrPercMask::reject);
  QAction* save = menu->addAction(QString());
  save->setObjectName("Speichern");
  SetHint(save, "&Speichern#&Salvare");
  connect(save, &QAction::triggered, this, [this] { Save(); });

  auto* body = new QWidget(this);
  grid_ = new QGridLayout(body);
  for (const NumberField& number : kNumberFields)
    AddField(number.key, number.hint, number.decimals);
  // Fields whose labels are captions of their own, the same in both languages.
  labels_["inarcassa"]->setText("% Inarcassa:");
  // Text fields pass decimals -1, so they get no numeric rules and take their maxLength as given.
  AddField("anmerkung", "", -1, 60)->setMinimumWidth(320);
  labels_["anmerkung"]->setText("Anmerkung:");
  AddField("commento", "", -1, 60)->setMinimumWidth(320);
  labels_["commento"]->setText("Commento:");
  AddField("angelegt", "Angelegt am#Creata in data", -1, 10);
  AddField("nullen",
           "Auf Nullen runden (bei Euro sind Dezimalstellen inbegriffen)#Arrotondare a zeri (per "
           "Euro comprende anche i decimali)",
           0, 2);
  grid_->setColumnStretch(1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menu);
  layout->addWidget(body, 1);
  layout->addWidget(StatusPanels());
  resize(620, 520);
}

// Each call takes the next grid row. A numeric field defaults to "0", aligns right and allows
// maxLength + decimals + 6 characters. For example, iva with the default 12 and 3 decimals allows
// 21, and "nullen" with 2 and 0 allows 8.
TEntryField* TBeschrPercMask::AddField(const char* key, const char* hint, int decimals,
                                       int maxLength) {
  auto* label = new QLabel(this);
  label->setWordWrap(true);
  if (*hint != '\0') SetHint(label, hint);
  auto* field = new TEntryField(this);
  field->setObjectName(key);
  if (*hint != '\0') SetHint(field, hint);
  EntryFieldRules rules;
  if (decimals >= 0) {
    rules.decimals = decimals;
    rules.defaultText = "0";
    field->setAlignment(Qt::AlignRight);
    field->setMaxLength(maxLength + decimals + 6);
    field->setMaximumWidth(140);
  } else {
    field->setMaxLength(maxLength);
  }
  field->SetRules(rules);
  grid_->addWidget(label, rows_, 0);
  grid_->addWidget(field, rows_, 1, Qt::AlignLeft);
  ++rows_;
  // A repeated key would replace the earlier widgets in both maps while both sets stay in the
  // grid.
  fields_[key] = field;
  labels_[key] = label;
  return field;
}

// An unknown key gives nullptr and does not insert an entry.
TEntryField* TBeschrPercMask::Field(const std::string& key) const {
  const auto found = fields_.find(key);
  return found == fields_.end() ? nullptr : found->second;
}

void TBeschrPercMask::Load(const std::filesystem::path& descriptionPath, int variant) {
  path_ = descriptionPath;
  variant_ = variant;
  // Reset so that a dialog reused for another load does not report an earlier save.
  saved_ = false;
  const TPercentages settings = LoadPercentages(ProfileFile(path_), variant);
  for (const NumberField& number : kNumberFields) {
    fields_[number.key]->setText(Q(FormatNumber(settings.*number.member, number.decimals)));
  }
  fields_["anmerkung"]->setText(Q(settings.anmerkung));
  fields_["commento"]->setText(Q(settings.commento));
  // A file without a creation date shows today's date, which Save then writes.
  CalendarDate created = settings.angelegt;
  if (created.IsNone()) {
    const QDate today = QDate::currentDate();
    created = {today.year(), today.month(), today.day()};
  }
  fields_["angelegt"]->setText(Q(FormatUiDate(created)));
  fields_["nullen"]->setText(QString::number(settings.nullen));
  // The rounding to zeros belongs to the initial estimate only.
  fields_["nullen"]->setVisible(variant == 0);
  labels_["nullen"]->setVisible(variant == 0);
  setWindowTitle(Q(PercentagesCaption(variant, CurrentUiLanguage())));
}

// Sets the title again on each showing, in the UI language current at that moment.
void TBeschrPercMask::showEvent(QShowEvent* event) {
  TMaskDialog::showEvent(event);
  setWindowTitle(Q(PercentagesCaption(variant_, CurrentUiLanguage())));
}

TPercentages TBeschrPercMask::Gathered() const {
  TPercentages settings;
  for (const NumberField& number : kNumberFields) {
    // Uses at() because the method is const; the constructor created every key looked up here.
    settings.*number.member = ParseAmount(fields_.at(number.key)->text().toStdString());
  }
  settings.anmerkung = fields_.at("anmerkung")->text().trimmed().toStdString();
  settings.commento = fields_.at("commento")->text().trimmed().toStdString();
  // An unreadable date keeps the default of TPercentages; Save rejects that case before gathering.
  if (auto date = ParseDate(fields_.at("angelegt")->text().toStdString())) {
    settings.angelegt = *date;
  }
  settings.nullen = fields_.at("nullen")->text().trimmed().toInt();
  return settings;
}

void TBeschrPercMask::Save() {
  // Runs each field's leave rules in map order, which is by key, and stops at the first field that
  // refuses.
  for (const auto& [key, field] : fields_) {
    if (!field->ApplyLeaveRules()) return;
  }
  if (!ParseDate(fields_["angelegt"]->text().toStdString())) {
    QApplication::beep();
    StatusPanels()->SetPanelText(0, UiPair(shell::InvalidDateMessage()));
    fields_["angelegt"]->setFocus();
    return;
  }
  const TPercentages settings = Gathered();
  const TPercentagesCheck check = CheckPercentages(settings);
  // kBothTechnicalExpenses is refused; kConfirmSafetyPercent continues only if the user confirms.
  if (check == TPercentagesCheck::kBothTechnicalExpenses) {
    ShowError(this, UiPair(PercentagesCheckMessage(check)));
    return;
  }
  if (check == TPercentagesCheck::kConfirmSafetyPercent &&
      !Confirm(this, UiPair(PercentagesCheckMessage(check)), true)) {
    return;
  }
  ProfileFile description(path_);
  // A failed write shows an error and leaves the dialog open with saved_ still false.
  if (!SavePercentages(description, variant_, settings)) {
    ShowError(this, UiPair("Fehler beim Speichern", "Errore durante il salvataggio"));
    return;
  }
  // Set before accept so that EditPercentages returns true.
  saved_ = true;
  accept();
}

// The result comes from saved_, not from exec's return value, so closing with Beenden gives false.
bool TBeschrPercMask::EditPercentages(const std::filesystem::path& descriptionPath, int variant) {
  Load(descriptionPath, variant);
  exec();
  return saved_;
}

}  // namespace valmor::estimate
