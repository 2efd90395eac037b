#pragma once
// The position import of the estimate editor: a tab per variant of the
// source (another variant of the open project, or the source project), the
// code range with its position searches, the label and title lines, the
// five choices, and a progress panel whose question line is answered with
// "Ja", "Nein" or "Weiter" while the window stays responsive.
#include <QDialog>
#include <QEventLoop>
#include <functional>
#include <optional>

#include "estimate/import_questions.h"
#include "estimate/position_import.h"
#include "estimate/position_search.h"
#include "estimate/source_project_checks.h"
#include "platform/widgets/mask_dialog.h"
#include "platform/widgets/qt_interaction.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabBar;

namespace valmor {
class TEntryField;
}
namespace valmor::store {
class TMassenDB;
class TTextDB;
}  // namespace valmor::store

namespace valmor::estimate {

class TImpMassenMask : public TMaskDialog, private ImportQuestions {
  Q_OBJECT

 public:
  TImpMassenMask(store::TMassenDB& massen, store::TTextDB& texts, QWidget* parent = nullptr);

  using PositionPicker = std::function<TPickedPosition(const TSearchRequest&)>;
  void SetPositionSearch(PositionPicker pick) { pickPosition_ = std::move(pick); }

  // "Importieren aus anderer Variante": the window on the open project's
  // variants; true when something was written.
  bool ImportFromVariant(int currentVariant);
  // "Importieren aus Projekt": the source project, opened and checked by
  // the caller (empty when the user cancelled: the window is not shown),
  // closed by `closeSource` when the window closes.
  bool ImportFromProject(int currentVariant, const std::optional<ProjectArchives>& source,
                         const std::function<void()>& closeSource);

  // Prepares the window without showing it (tests, and the two above).
  void Prepare(int currentVariant, int sourceSlot);
  // "&Importieren" (F12): runs the import of the shown options.
  PositionImportResult Import();
  // "Unterbrechen".
  void Interrupt();
  void Save() override { Import(); }
  void reject() override;

  QTabBar* Tabs() const { return tabs_; }
  TEntryField* FromField() const { return from_; }
  TEntryField* ToField() const { return to_; }
  TEntryField* SourceLabelsField() const { return sourceLabels_; }
  TEntryField* TargetLabelField() const { return targetLabel_; }
  TEntryField* TitleField() const { return title_; }
  QCheckBox* AskCopyBox() const { return askCopy_; }
  QCheckBox* AskAddBox() const { return askAdd_; }
  QCheckBox* AskNewProjBox() const { return askNewProj_; }
  QCheckBox* WithLabelsBox() const { return withLabels_; }
  QCheckBox* NoFormulasBox() const { return noFormulas_; }
  QLabel* QuestionLine() const { return question_; }
  QPushButton* YesButton() const { return yes_; }
  QPushButton* NoButton() const { return no_; }
  QPushButton* ContinueButton() const { return continue_; }
  QPushButton* InterruptButton() const { return interrupt_; }
  QGroupBox* ProgressPanel() const { return progress_; }
  bool Wrote() const { return wrote_; }

 private:
  // ImportQuestions: the question line and its buttons.
  ImportAnswer Ask(const std::string& question) override;
  ImportAnswer Notice(const std::string& line) override;
  void ShowItem(const std::string& code, const std::string& text) override;
  bool Interrupted() override { return interrupted_; }
  ImportAnswer Await(const std::string& line, bool yesNo);
  void Answer(ImportAnswer answer);

  void BuildFields();
  void BuildProgressPanel();
  void FillTabs();
  void ChooseTab(int index);
  void PickCode(TEntryField* field, TEntryField* other);
  void SetRunning(bool running);

  store::TMassenDB& massen_;
  store::TTextDB& texts_;
  QtInteraction interaction_;
  PositionPicker pickPosition_;
  int currentVariant_ = 0;
  int sourceSlot_ = 0;
  int shownTab_ = 0;
  bool running_ = false;
  bool interrupted_ = false;
  bool wrote_ = false;
  std::optional<ImportAnswer> answer_;
  QEventLoop* waiting_ = nullptr;

  QTabBar* tabs_ = nullptr;
  TEntryField* from_ = nullptr;
  TEntryField* to_ = nullptr;
  TEntryField* sourceLabels_ = nullptr;
  TEntryField* targetLabel_ = nullptr;
  TEntryField* title_ = nullptr;
  QPushButton* fromSearch_ = nullptr;
  QPushButton* toSearch_ = nullptr;
  QCheckBox* askCopy_ = nullptr;
  QCheckBox* askAdd_ = nullptr;
  QCheckBox* askNewProj_ = nullptr;
  QCheckBox* withLabels_ = nullptr;
  QCheckBox* noFormulas_ = nullptr;
  QGroupBox* fields_ = nullptr;
  QGroupBox* progress_ = nullptr;
  QLabel* code_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
  QLabel* question_ = nullptr;
  QPushButton* yes_ = nullptr;
  QPushButton* no_ = nullptr;
  QPushButton* continue_ = nullptr;
  QPushButton* interrupt_ = nullptr;
  QPushButton* import_ = nullptr;
};

}  // namespace valmor::estimate
