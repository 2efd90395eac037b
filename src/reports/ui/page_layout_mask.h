#pragma once
// TRtfStPrzMask ("Seiten Layout#Disposizione pagina"): the page layout of a
// report, one field per distance, one font per kind of text, the two border
// boxes. "Annehmen" takes the values for this run, "Speichern" also stores
// them in the project's "beschr.ini", "Als Standard speichern" in
// "valmor.ini" as the default of projects without a layout of their own,
// "Abbrechen" drops them. The window is built from the family's keys, so the
// other report families reuse it.
#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "platform/widgets/mask_dialog.h"
#include "reports/page_layout_settings.h"

namespace valmor {

class TRtfStPrzMask : public TMaskDialog {
  Q_OBJECT
 public:
  // Picks a font starting from the given one; nullopt when cancelled.
  // Defaults to the font dialog; tests give their own.
  using FontPicker = std::function<std::optional<FontChoice>(const FontChoice&)>;

  explicit TRtfStPrzMask(const LayoutFamily& family = EstimateLayoutFamily(),
                         QWidget* parent = nullptr, FontPicker pickFont = {});

  // Loads the layout of `section` (see LoadLayout) and fills the window. A
  // malformed stored value has taken its default; the status bar says which.
  void LoadLayout(const std::filesystem::path& projectDescription,
                  const std::filesystem::path& programSettings, const std::string& section);
  // The same from the "beschr.ini" of `projectFolder`; nothing without a project.
  void LoadProjectLayout(const std::string& projectFolder,
                         const std::filesystem::path& programSettings, const std::string& section);

  // The record the reports build from (what was loaded or last accepted).
  const LayoutSettings& Settings() const { return settings_; }

  // The menu actions.
  void Accept();       // "&Annehmen"
  bool SaveProject();  // "&Speichern"
  bool SaveDefault();  // "Als Standard speichern"
  void ChooseFont(const std::string& nameKey);

  QSpinBox* NumberField(const std::string& key) const { return numberFields_.at(key); }
  QLabel* FontPanel(const std::string& nameKey) const { return fontPanels_.at(nameKey); }
  QCheckBox* BorderTitleBox() const { return borderTitle_; }
  QCheckBox* BorderFollowingBox() const { return borderFollowing_; }
  QLabel* WidthLabel() const { return width_; }

 private:
  void Fill(const LayoutSettings& settings);
  LayoutSettings FromWindow() const;
  void ShowWidth();
  void ShowFont(const std::string& nameKey);
  // Takes the window's values and writes them into `path`.
  bool SaveTo(const std::filesystem::path& path);

  const LayoutFamily& family_;
  FontPicker pickFont_;
  LayoutSettings settings_;
  std::map<std::string, FontChoice> shownFonts_;
  std::filesystem::path project_;
  std::filesystem::path program_;
  std::string section_;
  std::map<std::string, QSpinBox*> numberFields_;
  std::map<std::string, QLabel*> fontPanels_;
  QCheckBox* borderTitle_ = nullptr;
  QCheckBox* borderFollowing_ = nullptr;
  QLabel* width_ = nullptr;
};

}  // namespace valmor
