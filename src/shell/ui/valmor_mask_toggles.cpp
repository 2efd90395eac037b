// The main window's toggles of language, look, currency and printing, each
// stored under its key of the user-interface settings.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QMenu>
#include <QScreen>

#include "foundation/active_code_structure.h"
#include "foundation/formatting.h"
#include "platform/widgets/form_look.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/mask_dialog.h"
#include "platform/widgets/message_boxes.h"
#include "platform/widgets/translate_form.h"
#include "shell/ui/about_mask.h"
#include "shell/ui/valmor_mask.h"

namespace valmor {

namespace {

// The system-colour marker is resolved through the application palette for the given role. Any
// other value is converted to its RGB components.
QColor ToQColor(shell::Colour colour, QPalette::ColorRole systemRole) {
  if (shell::IsSystemColour(colour)) return QApplication::palette().color(systemRole);
  const shell::Rgb rgb = shell::ColourToRgb(colour);
  return QColor(rgb.red, rgb.green, rgb.blue);
}

shell::Colour FromQColor(const QColor& colour) {
  return shell::RgbToColour({colour.red(), colour.green(), colour.blue()});
}

}  // namespace

// Colours set to the system marker are left at FormLook's default rather than being resolved
// through the palette.
void TValmorMask::ApplyLook() {
  FormLook look;
  look.textFont = QFont(QString::fromStdString(ui_.listFont.name), ui_.listFont.size);
  look.textFont.setBold(ui_.listFont.bold);
  look.textFont.setItalic(ui_.listFont.italic);
  if (!shell::IsSystemColour(ui_.listFont.colour)) {
    look.textColor = ToQColor(ui_.listFont.colour, QPalette::WindowText);
  }
  if (!shell::IsSystemColour(ui_.background)) {
    look.textBackground = ToQColor(ui_.background, QPalette::Base);
  }
  SetCurrentFormLook(look);
}

// The menu title and the toggle's caption both follow the current showEuro value.
void TValmorMask::RecaptionCurrency() {
  const bool euro = Display().showEuro;
  wahrung_->setTitle(QString::fromStdString(shell::CurrencyMenuCaption(CurrentUiLanguage(), euro)));
  WahrungMenuOpens();
}

void TValmorMask::WahrungMenuOpens() {
  Item("valuta")->setText(QString::fromStdString(shell::CurrencyToggleCaption(Display().showEuro)));
}

// This switches to the other language and relabels the main window. In fixed-folders mode the
// choice is not stored.
void TValmorMask::Deutsch1Click() {
  Languages().uiLanguage = OtherLanguage(Languages().uiLanguage);
  Relabel();
  // Dialogs open at this moment follow at once.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    // Only visible TMaskDialog windows other than the main window are retranslated.
    if (window != this && window->isVisible() && qobject_cast<TMaskDialog*>(window)) {
      TranslateForm(window, CurrentUiLanguage());
    }
  }
  if (!state_.fixedFolders)
    shell::StoreDialogLanguage(userSettings_->Registry(), CurrentUiLanguage());
}

// The tick reflects whether the base font size is now 10.
void TValmorMask::GrosseSchriftClick() {
  Languages().uiFontSize = shell::ToggleLargeFont(ui_, userSettings_->Registry());
  Item("GrosseSchrift")->setChecked(ui_.baseFontSize == 10);
  ApplyLook();
  Relabel();
}

void TValmorMask::Schrifteinstellen1Click() {
  bool ok = false;
  const QFont font = QFontDialog::getFont(&ok, CurrentFormLook().textFont, this);
  if (!ok) return;
  ui_.listFont.name = font.family().toStdString();
  // QFont::pointSize returns -1 for a font sized in pixels, and in that case the base font size is
  // used instead.
  ui_.listFont.size = font.pointSize() > 0 ? font.pointSize() : ui_.baseFontSize;
  ui_.listFont.bold = font.bold();
  ui_.listFont.italic = font.italic();
  shell::StoreListFont(userSettings_->Registry(), ui_.listFont);
  ApplyLook();
  Relabel();
}

void TValmorMask::Hintergrundfarbeeinstellen1Click() {
  const QColor start = ToQColor(ui_.background, QPalette::Base);
  const QColor chosen = QColorDialog::getColor(start, this);
  // Cancelling the dialog returns an invalid colour, which leaves the setting unchanged.
  if (!chosen.isValid()) return;
  ui_.background = FromQColor(chosen);
  shell::StoreBackground(userSettings_->Registry(), ui_.background);
  ApplyLook();
  Relabel();
}

void TValmorMask::Noschermo1600Click() {
  // The action's tick has already flipped: ticked means "do not adapt".
  const bool noAdaptation = Item("noschermo1600")->isChecked();
  ui_.noWideScreenAdaptation = noAdaptation;
  shell::StoreNoWideScreenAdaptation(userSettings_->Registry(), noAdaptation);
  if (noAdaptation) {
    const QScreen* screen = this->screen();
    const QRect geometry = screen ? screen->geometry() : QRect();
    // Without a screen, the height, width and dpi are all reported as 0.
    const int dpi = screen ? qRound(screen->logicalDotsPerInch()) : 0;
    ShowInformation(this, QString::fromStdString(
                              shell::ScreenInfoText(geometry.height(), geometry.width(), dpi)));
  }
}

void TValmorMask::ValutaClick() {
  // This toggle runs both from the Currency menu and from OpenAndEditArchive, which presets the
  // opposite value before calling it.
  Display().showEuro = !Display().showEuro;
  RecaptionCurrency();
}

void TValmorMask::SetTitleLanguage(TitleLanguage title) {
  Languages().titleLanguage = title;
  shell::StoreTitleLanguage(userSettings_->Registry(), title);
}

void TValmorMask::Soprimi00finaliClick() {
  ui_.suppressTrailingZeros = !ui_.suppressTrailingZeros;
  // The formatter, the menu tick and the stored setting are updated together, so they all hold the
  // new value.
  SetSuppressTrailingZeros(ui_.suppressTrailingZeros);
  Item("Soprimi00finali")->setChecked(ui_.suppressTrailingZeros);
  shell::StoreSuppressTrailingZeros(userSettings_->Registry(), ui_.suppressTrailingZeros);
}

void TValmorMask::DruckenMenuOpens() {
  // names and titles are parallel arrays: the action at index i is ticked exactly when the title
  // language equals titles[i].
  const char* names[] = {"titbilingue", "titsolotedesco", "titsoloitaliano"};
  const TitleLanguage titles[] = {TitleLanguage::Bilingual, TitleLanguage::GermanOnly,
                                  TitleLanguage::ItalianOnly};
  for (int i = 0; i < 3; ++i) Item(names[i])->setChecked(Languages().titleLanguage == titles[i]);
  Item("Soprimi00finali")->setChecked(ui_.suppressTrailingZeros);
}

void TValmorMask::AboutClick(bool checkUpgrade) {
  TAboutMask about(this);
  // The version check starts only when the caller asks for it. Otherwise the dialog just opens.
  if (checkUpgrade) about.StartVersionCheck();
  about.exec();
}

}  // namespace valmor
