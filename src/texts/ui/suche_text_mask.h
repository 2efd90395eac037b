#pragma once
// The word search window: searches the full texts of the project texts, the
// standard texts or the special positions for words or a phrase within a
// code range and lists the entries found (a drag source for the estimate
// editor); a double-click shows an entry's German and Italian texts.
#include <QAction>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <string>

#include "platform/widgets/mask_dialog.h"
#include "platform/widgets/tree_list.h"
#include "store/text_db.h"
#include "texts/word_search.h"

namespace valmor {

class TSucheTextMask : public TMaskDialog {
  Q_OBJECT
 public:
  // What the titles name: the archives of the open project.
  struct Names {
    std::string standard;  // standard-text archive
    std::string special;   // special-position archive; empty: no tab for them
    std::string project;   // project code
  };
  explicit TSucheTextMask(store::TTextDB& texts, QWidget* parent = nullptr);

  // Shows the window without waiting, reset to its opening state.
  void ShowWordSearch(const Names& names);
  // Prepares the opening state without showing (tests).
  void Reset(const Names& names);
  // "Suche" (continuing = false) and "Weitersuchen" (true), run at once.
  void RunSearch(bool continuing);
  void reject() override;  // "Zurück"

  QLineEdit* Expression() const { return expression_; }
  QRadioButton* AllWords() const { return allWords_; }
  QRadioButton* ExactPhrase() const { return exact_; }
  QRadioButton* Italian() const { return italian_; }
  QLineEdit* From() const { return from_; }
  QLineEdit* To() const { return to_; }
  QSpinBox* Maximum() const { return maximum_; }
  QTabBar* Tabs() const { return tabs_; }
  TTreeList* Results() const { return results_; }
  QAction* ContinueAction() const { return continue_; }
  store::TextKind Slot() const;

 private:
  void ShowText(TTreeNode* node);
  void Retitle();

  store::TTextDB& texts_;
  Names names_;
  QTabBar* tabs_;
  QLineEdit* expression_;
  QRadioButton* anyWord_;
  QRadioButton* allWords_;
  QRadioButton* exact_;
  QRadioButton* german_;
  QRadioButton* italian_;
  QLineEdit* from_;
  QLineEdit* to_;
  QSpinBox* maximum_;
  TTreeList* results_;
  QAction* continue_;
  std::string continuePoint_;
};

}  // namespace valmor
