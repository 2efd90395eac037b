#pragma once
// "Importieren aus anderem Maßbuch": a tab per measurement book of the
// source (the open project or the source project), the range of entry
// numbers, the date of the new entries, the confirmation choice, and a work
// panel whose question is answered with "Ja" or "Nein" while the window
// stays responsive; "Unterbrechen" calls the run off.
#include <QEventLoop>
#include <functional>
#include <optional>

#include "accounting/book_context.h"
#include "accounting/book_entries_import.h"
#include "estimate/import_questions.h"
#include "platform/widgets/mask_dialog.h"
#include "platform/widgets/qt_interaction.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabBar;

namespace valmor {
class TEntryField;
}

namespace valmor::accounting {

class TImpMsbuMsbuMask : public TMaskDialog, private estimate::ImportQuestions {
  Q_OBJECT

 public:
  TImpMsbuMsbuMask(BookContext& context, QWidget* parent = nullptr);

  // Within the project (sourceSlot 0) or from the source project (1, named
  // by `projectCode` in the caption). True when entries were appended.
  bool ImportBookEntries(int sourceSlot, const std::string& projectCode = {});
  // Prepares the window without showing it (tests, and the one above).
  void Prepare(int sourceSlot, const std::string& projectCode = {});
  // "&Importieren" (F12).
  BookImportResult Import();
  void Interrupt();
  void Save() override { Import(); }
  void reject() override;

  QTabBar* Tabs() const { return tabs_; }
  TEntryField* FromField() const { return from_; }
  TEntryField* ToField() const { return to_; }
  QDateEdit* DateField() const { return date_; }
  QCheckBox* ConfirmBox() const { return confirm_; }
  QLabel* QuestionLine() const { return question_; }
  QPushButton* YesButton() const { return yes_; }
  QPushButton* NoButton() const { return no_; }
  QPushButton* ImportButton() const { return import_; }
  QPushButton* InterruptButton() const { return interrupt_; }

 private:
  estimate::ImportAnswer Ask(const std::string& question) override;
  estimate::ImportAnswer Notice(const std::string& line) override;
  void ShowItem(const std::string& code, const std::string& text) override;
  bool Interrupted() override { return interrupted_; }
  void Answer(estimate::ImportAnswer answer);
  void ChooseBook(int index);
  void SetRunning(bool running);

  QtInteraction interaction_;
  BookContext context_;
  int sourceSlot_ = 0;
  bool running_ = false;
  bool interrupted_ = false;
  bool wrote_ = false;
  std::optional<estimate::ImportAnswer> answer_;
  QEventLoop* waiting_ = nullptr;

  QTabBar* tabs_ = nullptr;
  TEntryField* from_ = nullptr;
  TEntryField* to_ = nullptr;
  QDateEdit* date_ = nullptr;
  QCheckBox* confirm_ = nullptr;
  QGroupBox* work_ = nullptr;
  QLabel* current_ = nullptr;
  QLabel* question_ = nullptr;
  QPushButton* yes_ = nullptr;
  QPushButton* no_ = nullptr;
  QPushButton* interrupt_ = nullptr;
  QPushButton* import_ = nullptr;
};

}  // namespace valmor::accounting
