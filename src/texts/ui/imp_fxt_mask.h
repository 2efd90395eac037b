#pragma once
// The tagged text file import dialog "Importieren": "Importieren" (F12)
// asks for the file and imports it into the standard texts being edited,
// showing the current code and the progress in its status bar;
// "Unterbrechen" asks at the next entry whether to stop there.
#include <QPushButton>
#include <functional>
#include <string>

#include "platform/widgets/mask_dialog.h"
#include "platform/widgets/qt_interaction.h"
#include "texts/tagged_text_import.h"

namespace valmor {

class TImpFxtMask : public TMaskDialog {
  Q_OBJECT
 public:
  TImpFxtMask(texts::CatalogueEditing& editing, store::TTextDB& texts, QWidget* parent = nullptr);

  // Runs the dialog; true when anything was written.
  bool Run();
  // The file to import; by default a file dialog (tests replace it).
  using FileChooser = std::function<std::string()>;
  void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
  // Where the messages and the interrupt question go (tests replace it).
  void SetInteraction(Interaction* ui) { interaction_ = ui; }

  void Save() override;  // "Importieren"
  void reject() override;
  // "Unterbrechen": asked at the next entry.
  void RequestInterrupt();
  QPushButton* InterruptButton() const { return interrupt_; }

 private:
  texts::CatalogueEditing& editing_;
  store::TTextDB& texts_;
  QtInteraction ui_;
  Interaction* interaction_ = &ui_;
  FileChooser chooseFile_;
  QPushButton* interrupt_;
  bool running_ = false;
  bool interruptRequested_ = false;
  bool wrote_ = false;
};

}  // namespace valmor
