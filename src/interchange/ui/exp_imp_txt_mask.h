#pragma once
// The dialog "Varianten als Textdatei exportieren/importieren": a variant of
// the open project exported to the exchange file, or such a file imported
// into a variant, with a range of codes, label filter and label and title
// lines, and the import's questions asked in the dialog's own question area.
// It closes only through "Beenden".
#include <QDialog>
#include <filesystem>
#include <functional>
#include <string>

#include "interchange/variant_exchange.h"
#include "platform/widgets/qt_interaction.h"

class QCheckBox;
class QEventLoop;
class QLabel;
class QPushButton;
class QTabBar;

namespace valmor {
class TEntryField;
}

namespace valmor::interchange {

struct TExpImpTxtContext {
  store::TMassenDB* massen = nullptr;
  std::filesystem::path projectFolder;  // where the file dialogs start
  // "Beenden": the main window's project view brought up to date.
  std::function<void()> refreshProject;
  // Picks a position code for the range fields ("Suchen"); empty: the
  // buttons stay disabled. Gives "" when nothing was picked.
  std::function<std::string(int variant, const std::string& initialCode)> pickCode;
};

// The file dialogs (tests replace them): the chosen path, or empty.
using ChooseTextFile =
    std::function<std::filesystem::path(QWidget* parent, const std::filesystem::path& folder)>;

class TExpImpTxtMask : public QDialog, private TVariantImportDialog {
  Q_OBJECT

 public:
  explicit TExpImpTxtMask(TExpImpTxtContext context, QWidget* parent = nullptr);
  ~TExpImpTxtMask() override;

  // Resets the fields and shows the dialog modally.
  void Open();
  // The steps of Open before the modal run.
  void Reset();

  void SetChooseExportFile(ChooseTextFile choose) { chooseExport_ = std::move(choose); }
  void SetChooseImportFile(ChooseTextFile choose) { chooseImport_ = std::move(choose); }
  // Messages go here (tests exchange it).
  void SetInteraction(Interaction& interaction) { ui_ = &interaction; }

  // "Exportieren" / "Importieren" (tests call them directly).
  TExportOutcome Export();
  TImportResult Import();
  // "Beenden".
  void Finish();

  int SelectedVariant() const;
  QTabBar* Tabs() const { return tabs_; }
  TEntryField* Field(const char* name) const;
  QCheckBox* Check(const char* name) const;
  QLabel* QuestionLabel() const { return question_; }
  // While a question is open: the button that answers it (tests press it).
  QPushButton* Button(const char* name) const;

  void reject() override;

 private:
  // TVariantImportDialog: the question area and the position field.
  TImportAnswer Ask(const std::string& question) override;
  void ShowCode(const std::string& displayCode) override;
  bool InterruptRequested() override;

  void SetWorking(bool working);
  void PickInto(TEntryField* field);
  TCodeRange Range() const;

  TExpImpTxtContext context_;
  QtInteraction interaction_;
  Interaction* ui_;
  ChooseTextFile chooseExport_;
  ChooseTextFile chooseImport_;
  QTabBar* tabs_ = nullptr;
  TEntryField* from_ = nullptr;
  TEntryField* to_ = nullptr;
  TEntryField* sourceLabel_ = nullptr;
  TEntryField* targetLabel_ = nullptr;
  TEntryField* title_ = nullptr;
  TEntryField* current_ = nullptr;
  QCheckBox* confirmNew_ = nullptr;
  QCheckBox* confirmExisting_ = nullptr;
  QCheckBox* replace_ = nullptr;
  QCheckBox* withLabels_ = nullptr;
  QLabel* question_ = nullptr;
  QPushButton* yes_ = nullptr;
  QPushButton* no_ = nullptr;
  QPushButton* next_ = nullptr;
  QPushButton* interrupt_ = nullptr;
  QWidget* work_ = nullptr;  // the work panel: enabled while a run goes on
  QEventLoop* waiting_ = nullptr;
  TImportAnswer answer_ = TImportAnswer::kNo;
  bool interruptPressed_ = false;
  bool finishing_ = false;
};

}  // namespace valmor::interchange
