#pragma once
// TWordPrtMask ("Drucken#Stampa"): what happens to a finished document.
// Every report ends by calling PrintDocument with the document it wrote and
// a suggested name. The window offers printing on a chosen printer with
// copies and collation, a preview, opening in the word processor, and saving
// as Rich Text, PDF, OpenDocument text or Word document. Without the word
// processor only saving as Rich Text is enabled, and the window says what is
// missing. The window closes only through "Beenden".
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/office/printing.h"
#include "platform/widgets/mask_dialog.h"
#include "platform/widgets/qt_interaction.h"
#include "reports/word_bridge.h"

namespace valmor {

class TWprevMask;

class TWordPrtMask : public TMaskDialog {
  Q_OBJECT
 public:
  struct Context {
    ProfileFile* userSettings = nullptr;  // holds the printer used last
    std::filesystem::path projectFolder;  // where the save dialogs open
    office::OfficeSettings office;
    // Asks for a file to save to (title, proposed path, filter); "" cancels.
    // Defaults to the file dialog; tests give their own.
    std::function<QString(const QString&, const QString&, const QString&)> chooseSaveFile;
    // Lists the printers; defaults to the system's CUPS printers.
    std::function<office::PrinterList()> listPrinters;
    // Shows the preview of a PDF; true when the user asked to print. Defaults
    // to TWprevMask.
    std::function<bool(const std::filesystem::path&)> showPreview;
  };

  explicit TWordPrtMask(Context context, QWidget* parent = nullptr);
  ~TWordPrtMask() override;

  // Takes the document and the suggested name and shows the window modally.
  void PrintDocument(const std::filesystem::path& workingFile, const std::string& suggestedName);
  // Takes the document and prepares the window without showing it.
  void Prepare(const std::filesystem::path& workingFile, const std::string& suggestedName);

  // The actions of the buttons (public so the command line and tests reach them).
  bool Print();
  bool Preview();
  bool SaveRtf();
  bool SaveConverted(office::DocumentFormat format);
  bool OpenInWordProcessor();

  WordBridge& Bridge() { return bridge_; }
  QComboBox* PrinterBox() const { return printers_; }
  QSpinBox* CopiesBox() const { return copies_; }
  QCheckBox* CollateBox() const { return collate_; }
  QPushButton* PrintButton() const { return print_; }
  QPushButton* PreviewButton() const { return preview_; }
  QPushButton* SavePdfButton() const { return savePdf_; }
  QPushButton* SaveRtfButton() const { return saveRtf_; }
  QLabel* MissingLabel() const { return missing_; }
  QPushButton* QuitButton() const { return quit_; }

  void reject() override;  // only "Beenden" closes the window

 private:
  void FillPrinters();
  QString AskSaveFile(const char* titleHint, office::DocumentFormat format, const char* filter);

  Context context_;
  QtInteraction interaction_;
  WordBridge bridge_;
  QComboBox* printers_;
  QSpinBox* copies_;
  QCheckBox* collate_;
  QLabel* missing_;
  QPushButton* print_;
  QPushButton* preview_;
  QPushButton* saveRtf_;
  QPushButton* savePdf_;
  QPushButton* saveOdt_;
  QPushButton* saveDocx_;
  QPushButton* open_;
  QPushButton* quit_;
  TWprevMask* previewMask_ = nullptr;
};

}  // namespace valmor
