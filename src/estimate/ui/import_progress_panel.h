#pragma once
// The work panel of an import window: the item being processed (a caption
// such as "Laufende Messung", the code, the text), a question line with
// "Ja" and "Nein" that the run waits on while the window stays responsive,
// and "Unterbrechen". It answers the import's questions.
#include <QEventLoop>
#include <QGroupBox>
#include <optional>

#include "estimate/import_questions.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace valmor::estimate {

class TImportProgressPanel : public QGroupBox, public ImportQuestions {
  Q_OBJECT

 public:
  // `captionHint`: "Laufende Messung#Registrazione corrente" or the like;
  // `withQuestions`: the question line is there.
  TImportProgressPanel(const char* captionHint, bool withQuestions, QWidget* parent);

  // Enables the panel for a run (or disables and clears it).
  void SetRunning(bool running);

  ImportAnswer Ask(const std::string& question) override;
  ImportAnswer Notice(const std::string& line) override;
  void ShowItem(const std::string& code, const std::string& text) override;
  bool Interrupted() override { return interrupted_; }
  void Interrupt();

  QLabel* QuestionLine() const { return question_; }
  QPushButton* YesButton() const { return yes_; }
  QPushButton* NoButton() const { return no_; }
  QPushButton* InterruptButton() const { return interrupt_; }

 private:
  void Answer(ImportAnswer answer);

  QLabel* code_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
  QLabel* question_ = nullptr;
  QPushButton* yes_ = nullptr;
  QPushButton* no_ = nullptr;
  QPushButton* interrupt_ = nullptr;
  bool interrupted_ = false;
  std::optional<ImportAnswer> answer_;
  QEventLoop* waiting_ = nullptr;
};

}  // namespace valmor::estimate
