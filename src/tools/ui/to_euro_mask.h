#pragma once
// "Projekt in Euro umrechnen" / "Texte in Euro umrechnen": the lire-to-euro
// conversion of a whole project or of one catalogue. The main window shows
// it in one of its two modes; "Umrechnen" (F12) converts a project chosen
// in the project picker, "Standardtexe umrechnen" and "Sonderpositionen
// umrechnen" a catalogue chosen in the archive picker; "&Beenden" (Esc)
// closes it. The status panel and the progress bar follow the work.
#include <QAction>
#include <functional>
#include <memory>
#include <string>

#include "platform/widgets/mask_dialog.h"
#include "store/text_record.h"
#include "tools/tool_stores.h"
#include "tools/ui/tool_panels.h"

namespace valmor {

class TToEuroMask : public TMaskDialog {
  Q_OBJECT
 public:
  enum class Mode { kProject, kCatalogues };
  struct Context {
    tools::ToolStores stores;
    std::string textsFolder;
    // The project folder the user chose, or "" (the project picker).
    std::function<std::string()> chooseProject;
    // The catalogue of the kind the user chose (name without extension), or
    // "" (the archive picker).
    std::function<std::string(store::TextKind kind)> chooseCatalogue;
  };

  TToEuroMask(Context context, QWidget* parent = nullptr);
  // Caption and menu entries of the mode; call before showing.
  void SetMode(Mode mode);
  Mode CurrentMode() const { return mode_; }

  void ConvertProject();                     // "Umrechnen"
  void ConvertCatalogue(store::TextKind kind);  // the two catalogue entries
  // F12: "Umrechnen" in the project mode.
  void Save() override;

  QAction* Item(const char* name) const;
  TToolInteraction& Ui() { return *ui_; }
  const TToolPanels& Panels() const { return *panels_; }

 private:
  Context context_;
  Mode mode_ = Mode::kProject;
  std::unique_ptr<TToolPanels> panels_;
  std::unique_ptr<TToolInteraction> ui_;
};

}  // namespace valmor
