/*
 * Page-layout dialog built from a LayoutFamily: one spin box per numeric key, one button and panel
 * per font, and two border boxes when the family has borders. settings_ is the record the reports
 * read. Fill copies a record into the widgets, and FromWindow builds a fresh one from them;
 * Accept, SaveProject and SaveDefault all go through FromWindow. LoadLayout records the project
 * and program paths and the section that the two save buttons write to, so it must run before
 * saving. Fonts picked in the dialog are held in shownFonts_ until FromWindow takes them.
 */
#include "reports/ui/page_layout_mask.h"

#include <QFontDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/bilingual.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/status_panels.h"
#include "platform/widgets/translate_form.h"

namespace valmor {
namespace {

// Joins the German and Italian texts with "#" in the form SetHint takes.
std::string Hint(const TextPair& pair) { return pair.german + "#" + pair.italian; }

void ShowSaveError(QWidget* parent) {
  ShowError(parent, QString::fromStdString(UiText("Fehler beim Speichern der Datei",
                                                  "Errore nella scritura del file")));
}

}  // namespace

TRtfStPrzMask::TRtfStPrzMask(const LayoutFamily& family, QWidget* parent, FontPicker pickFont)
    : TMaskDialog(parent), family_(family), pickFont_(std::move(pickFont)), settings_(family) {
  setObjectName(QString::fromStdString(family.windowName));
  SetHint(this, "Seiten Layout#Disposizione pagina");
  if (!pickFont_) {
    // The default picker uses QFontDialog. pointSize() returns -1 for a font sized in pixels,
    // hence the floor of 1.
    pickFont_ = [this](const FontChoice& current) -> std::optional<FontChoice> {
      bool ok = false;
      const QFont font = QFontDialog::getFont(
          &ok, QFont(QString::fromStdString(current.name), current.points), this);
      if (!ok) return std::nullopt;
      return FontChoice{font.family().toStdString(), std::max(1, font.pointSize())};
    };
  }

  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  int row = 0;
  for (const auto& n : family.numbers) {
    auto* label = new QLabel(this);
    SetHint(label, Hint(n.label).c_str());
    auto* field = new QSpinBox(this);
    field->setRange(0, kMaxLayoutDistance);
    field->setObjectName(QString::fromStdString(n.key));
    numberFields_[n.key] = field;
    // Nine rows per column pair: the field with row 10 goes to grid row 1, with its label in
    // column 2 and its spin box in column 3.
    grid->addWidget(label, row % 9, (row / 9) * 2);
    grid->addWidget(field, row % 9, (row / 9) * 2 + 1);
    ++row;
    // Only the left and right margins change the print width, so only those two fields refresh the
    // width label.
    if (n.key == "pgleft" || n.key == "pgright") {
      connect(field, &QSpinBox::valueChanged, this, [this] { ShowWidth(); });
    }
  }
  layout->addLayout(grid);
  width_ = new QLabel(this);
  layout->addWidget(width_);

  auto* fonts = new QGridLayout;
  row = 0;
  for (const auto& f : family.fonts) {
    auto* button = new QPushButton(this);
    SetHint(button, Hint(f.label).c_str());
    auto* panel = new QLabel(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    fontPanels_[f.nameKey] = panel;
    fonts->addWidget(button, row, 0);
    fonts->addWidget(panel, row, 1);
    // The key is copied into the click handler so each button opens the picker for its own font.
    const std::string key = f.nameKey;
    connect(button, &QPushButton::clicked, this, [this, key] { ChooseFont(key); });
    ++row;
  }
  layout->addLayout(fonts);

  // Without borders both pointers stay null, and Fill and FromWindow skip them.
  if (family.hasBorders) {
    borderTitle_ = new QCheckBox(this);
    SetHint(borderTitle_, "Rahmen um das Titelblatt#Bordo intorno al frontespizio");
    borderFollowing_ = new QCheckBox(this);
    SetHint(borderFollowing_, "Rahmen um die folgenden Seiten#Bordo intorno alle pagine seguenti");
    layout->addWidget(borderTitle_);
    layout->addWidget(borderFollowing_);
  }

  auto* commands = new QHBoxLayout;
  auto* accept = new QPushButton(this);
  SetHint(accept, "&Annehmen#&Accettare");
  auto* save = new QPushButton(this);
  SetHint(save, "&Speichern#&Salvare");
  auto* saveDefault = new QPushButton(this);
  SetHint(saveDefault, "Als Standard speichern#Memorizzare come standard");
  // The cancel button gets no connection here; closing is left to MakeQuitButton.
  auto* cancel = MakeQuitButton("A&bbrechen#&Interrompere");
  for (auto* b : {accept, save, saveDefault, cancel}) commands->addWidget(b);
  layout->addLayout(commands);
  layout->addWidget(StatusPanels());
  connect(accept, &QPushButton::clicked, this, [this] { Accept(); });
  connect(save, &QPushButton::clicked, this, [this] { SaveProject(); });
  connect(saveDefault, &QPushButton::clicked, this, [this] { SaveDefault(); });
  // Shows the record built from the family until a layout is loaded.
  Fill(settings_);
}

void TRtfStPrzMask::LoadProjectLayout(const std::string& projectFolder,
                                      const std::filesystem::path& programSettings,
                                      const std::string& section) {
  // Without a project folder nothing is loaded, and the earlier paths and settings stay.
  if (projectFolder.empty()) return;
  LoadLayout(std::filesystem::path(projectFolder) / "beschr.ini", programSettings, section);
}

void TRtfStPrzMask::LoadLayout(const std::filesystem::path& projectDescription,
                               const std::filesystem::path& programSettings,
                               const std::string& section) {
  // Stores the paths and section first, so the save buttons write back to where the layout came
  // from.
  project_ = projectDescription;
  program_ = programSettings;
  section_ = section;
  const auto loaded =
      valmor::LoadLayout(family_, ProfileFile(project_), ProfileFile(program_), section);
  // The window and settings_ take the loaded values together, so Settings() matches what is shown.
  settings_ = loaded.settings;
  Fill(settings_);
  TranslateForm(this, Languages().uiLanguage);
  if (!loaded.replacedKeys.empty()) {
    std::string keys;
    // Joins the keys with ", ": "pgleft" and "pgtop" give "pgleft, pgtop".
    for (const auto& k : loaded.replacedKeys) keys += (keys.empty() ? "" : ", ") + k;
    StatusPanels()->SetPanelText(
        0, QString::fromStdString(UiText("Ungültige Werte durch Standard ersetzt: " + keys,
                                         "Valori non validi sostituiti dallo standard: " + keys)));
  }
}

void TRtfStPrzMask::Fill(const LayoutSettings& settings) {
  for (const auto& [key, field] : numberFields_) field->setValue(settings.Number(key));
  for (const auto& f : family_.fonts) {
    // Copies each font into shownFonts_, so the picker starts from the stored font.
    shownFonts_[f.nameKey] = settings.Font(f.nameKey);
    ShowFont(f.nameKey);
  }
  if (borderTitle_) borderTitle_->setChecked(settings.borderTitlePage);
  if (borderFollowing_) borderFollowing_->setChecked(settings.borderFollowingPages);
  // Refreshes the width explicitly, because valueChanged does not fire when a margin keeps its
  // value.
  ShowWidth();
}

LayoutSettings TRtfStPrzMask::FromWindow() const {
  // Starts from a record for the family, then overwrites every shown number and font and any
  // border value.
  LayoutSettings s(family_);
  for (const auto& [key, field] : numberFields_) s.SetNumber(key, field->value());
  for (const auto& [key, font] : shownFonts_) s.SetFont(key, font);
  if (borderTitle_) s.borderTitlePage = borderTitle_->isChecked();
  if (borderFollowing_) s.borderFollowingPages = borderFollowing_->isChecked();
  return s;
}

void TRtfStPrzMask::ShowWidth() {
  // Width is 210 minus the left and right margins: margins of 20 and 15 show 175 mm. The family
  // must hold both keys, since at() throws std::out_of_range for a missing one.
  const int width =
      210 - numberFields_.at("pgleft")->value() - numberFields_.at("pgright")->value();
  width_->setText(QString::fromStdString(UiText("Druckbreite: ", "Larghezza di stampa: ")) +
                  QString::number(width) + " mm");
}

void TRtfStPrzMask::ShowFont(const std::string& nameKey) {
  // operator[] inserts a default FontChoice for a key not yet shown.
  const FontChoice& font = shownFonts_[nameKey];
  fontPanels_.at(nameKey)->setText(QString::fromStdString(font.name) + "  " +
                                   QString::number(font.points));
}

void TRtfStPrzMask::ChooseFont(const std::string& nameKey) {
  const auto chosen = pickFont_(shownFonts_[nameKey]);
  if (!chosen) return;
  FontChoice font = *chosen;
  // Out-of-range sizes are pulled into kMinFontPoints..kMaxFontPoints before they are stored.
  font.points = std::clamp(font.points, kMinFontPoints, kMaxFontPoints);
  shownFonts_[nameKey] = font;
  ShowFont(nameKey);
}

void TRtfStPrzMask::Accept() {
  // settings_ is updated before the dialog closes, so Settings() returns the accepted values;
  // cancelling leaves it unchanged.
  settings_ = FromWindow();
  accept();
}

bool TRtfStPrzMask::SaveTo(const std::filesystem::path& path) {
  // settings_ takes the window's values even when the write below fails.
  settings_ = FromWindow();
  ProfileFile file(path);
  // An empty path, as before any LoadLayout, reports the save error without writing.
  if (path.empty() || !SaveLayout(settings_, file, section_)) {
    ShowSaveError(this);
    return false;
  }
  return true;
}

bool TRtfStPrzMask::SaveProject() { return SaveTo(project_); }

bool TRtfStPrzMask::SaveDefault() { return SaveTo(program_); }

}  // namespace valmor
