#pragma once
// The word search window: searches the full texts of the project texts, the
// standard texts or the special positions for words or a phrase within a
// code range and lists the entries found; a double-click shows an entry's
// German and Italian texts.
//
// The window is made once and opened without waiting by the estimate editor
// (ShowWordSearch with the editor as opener). It stays usable beside the
// editor and goes with it: it closes when the opener is hidden or destroyed,
// or through "Zurück" (Esc); the window's own close button does nothing.
//
// The result list is a drag source: rows in the tree lists' drag format
// (kTreeRowsMimeType, tree_list_drag.h) with the drag tag
// kWordSearchDragTag, one row per selected entry with the kind "P" or "T",
// the display code in value 0 and the storage code in hidden value 0. The
// tag names no archive: the receiver finds the archive of each code itself.
#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <string>

#include "platform/widgets/mask_dialog.h"
#include "platform/widgets/tree_list.h"
#include "store/text_db.h"
#include "texts/word_search.h"

namespace valmor {

// The drag tag of the result list; the estimate editor's own lists use the
// other tags from 1 to 7 (its DragTag enumeration takes this one over).
inline constexpr int kWordSearchDragTag = 2;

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

  // Shows the window without waiting, reset to its opening state, beside
  // `opener` (which may be null).
  void ShowWordSearch(const Names& names, QWidget* opener = nullptr);
  // Closes the window (as its opener does when it closes itself).
  void CloseWordSearch();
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
  // The archive the listed results come from.
  store::TextKind ResultsSlot() const { return resultsSlot_; }
  // The text viewer "Text zeigen" for a result row.
  void ShowText(TTreeNode* node);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Retitle();
  void FollowOpener(QWidget* opener);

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
  store::TextKind resultsSlot_ = store::TextKind::kProject;
  QPointer<QWidget> opener_;
  QMetaObject::Connection openerGone_;
};

}  // namespace valmor
