/*
 * Edits the eleven general-data keys of the projects folder in one dialog. Load reads them through
 * ReadGeneralData and remembers the folder. Save runs each field's leave rules, writes all eleven
 * values to that same folder and closes, so Load (or Edit, which calls it) must come first.
 * Fields, captions and keys share one index, i from 0 to 10.
 */
#include "shell/ui/beschr_fix_mask.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/widgets/hint.h"
#include "platform/widgets/status_panels.h"
#include "shell/general_data.h"

namespace valmor {
namespace {

// Captions in the order of the file's keys.
constexpr const char* kCaptions[11] = {
    "Provinz",      "Provincia di", "Gemeinde",          "Comune di", "Ort", "Luogo",
    "Büro#Ufficio", "Ing.",         "Adresse#Indirizzo", "#",         "#"};

}  // namespace

TBeschrFixMask::TBeschrFixMask(QWidget* parent) : TMaskDialog(parent) {
  setObjectName("TBeschrFixMask");
  SetHint(this, "Allgemeine Daten für die Beschreibung#Dati generali per la descrizione");
  auto* page = new QGroupBox(this);
  SetHint(page, "Büro#Ufficio");
  auto* grid = new QGridLayout(page);
  const auto& keys = shell::GeneralDataKeys();
  for (int i = 0; i < 11; ++i) {
    auto* label = new QLabel(page);
    if (std::string_view(kCaptions[i]) != "#") SetHint(label, kCaptions[i]);
    auto* field = new TEntryField(page);
    field->setObjectName(keys[i].key);
    field->setMaxLength(keys[i].maxLength);
    SetHint(field, kCaptions[i]);
    fields_[i] = field;
    // Province, commune and place side by side, German left, Italian right.
    const int row = i < 6 ? i / 2 : 3 + (i - 6);
    const int column = i < 6 ? (i % 2) * 2 : 0;
    grid->addWidget(label, row, column);
    grid->addWidget(field, row, column + 1, 1, i < 6 ? 1 : 3);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(MakeSaveButton("&Speichern#&Salvare"));
  buttons->addWidget(MakeQuitButton("&Beenden#&Fine"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(page);
  layout->addWidget(StatusPanels());
  layout->addLayout(buttons);
  resize(640, 320);
}

void TBeschrFixMask::Load(const std::string& projectsFolder) {
  // Kept for Save, which writes to the folder the values came from.
  projectsFolder_ = projectsFolder;
  const shell::GeneralData data = shell::ReadGeneralData(projectsFolder);
  const auto& keys = shell::GeneralDataKeys();
  for (int i = 0; i < 11; ++i) {
    fields_[i]->setText(QString::fromStdString(data.*keys[i].member));
    // So the loaded values do not count as typed changes.
    fields_[i]->ForgetTyping();
  }
}

bool TBeschrFixMask::Edit(const std::string& projectsFolder) {
  Load(projectsFolder);
  return exec() == QDialog::Accepted;
}

TEntryField* TBeschrFixMask::Field(const char* key) const {
  const auto& keys = shell::GeneralDataKeys();
  for (int i = 0; i < 11; ++i) {
    if (std::string_view(keys[i].key) == key) return fields_[i];
  }
  // Unknown keys give null.
  return nullptr;
}

void TBeschrFixMask::Save() {
  shell::GeneralData data;
  const auto& keys = shell::GeneralDataKeys();
  for (int i = 0; i < 11; ++i) {
    // The text is read after the rules ran, so whatever they changed is what gets written.
    fields_[i]->ApplyLeaveRules();
    data.*keys[i].member = fields_[i]->text().toStdString();
  }
  shell::WriteGeneralData(projectsFolder_, data);
  accept();
}

}  // namespace valmor
