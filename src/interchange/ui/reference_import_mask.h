#pragma once
// TExcelPrzMask: reads a reference price list (a workbook in the catalogue
// layout) into the standard texts: "Import der Richtpreise" (every row as
// an entry) or "Import der neuen Preise aus Richtpreisen" (only the prices
// of entries there). "Importieren" asks for the workbook (a file that does
// not open leaves the window open for another choice), shows the code
// being read under "Laufende Position:" and the row on the progress bar,
// offers "Unterbrechen", and closes when done. The window closes only
// through "Beenden" (Esc), not while reading.
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <filesystem>
#include <functional>

#include "interchange/reference_import.h"
#include "platform/widgets/mask_dialog.h"
#include "platform/widgets/qt_interaction.h"

namespace valmor::interchange {

class TExcelPrzMask : public TMaskDialog {
  Q_OBJECT
 public:
  // The workbook the user picks in `folder`; empty when cancelled. Tests
  // replace the open dialog with their own.
  using ChooseFile = std::function<std::filesystem::path(QWidget*, const std::filesystem::path&)>;

  TExcelPrzMask(ReferenceMode mode, store::TTextDB& texts, std::filesystem::path folder,
                QWidget* parent = nullptr);

  void SetChooseFile(ChooseFile choose) { choose_ = std::move(choose); }
  // "Importieren": true when the import ran (the window then closes).
  bool Import();
  // Entries written by the last import.
  int Written() const { return written_; }

  QLineEdit* CurrentPositionField() const { return current_; }
  QProgressBar* ProgressBar() const { return bar_; }
  QPushButton* AbortButton() const { return abort_; }

  void reject() override;  // not while reading

 private:
  class Progress : public QtInteraction {
   public:
    explicit Progress(TExcelPrzMask* mask) : QtInteraction(mask), mask_(mask) {}
    void SetStatusText(const std::string& text) override;
    void ProgressStart(const std::string& caption, int total) override;
    void ProgressStep(int done) override;
    void ProgressEnd() override {}
    void LetPendingMessagesRun() override;

   private:
    TExcelPrzMask* mask_;
    qint64 lastRun_ = 0;
  };

  ReferenceMode mode_;
  store::TTextDB& texts_;
  std::filesystem::path folder_;
  ChooseFile choose_;
  Progress progress_;
  QLineEdit* current_;
  QProgressBar* bar_;
  QPushButton* abort_;
  bool running_ = false;
  bool abortPressed_ = false;
  int written_ = 0;
};

// Shows the window modally; true when at least one entry was written (the
// editor then reloads its lists). The caller has checked that the standard
// texts may be edited.
bool ImportReferencePricesDialog(QWidget* parent, ReferenceMode mode, store::TTextDB& texts,
                                 const std::filesystem::path& folder);

}  // namespace valmor::interchange
