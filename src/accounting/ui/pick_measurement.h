#pragma once
// The entry picker: a tab per book of the open project and the list of the
// chosen book's entries (the columns of the book editor). "&Annehmen" or a
// double click returns the focused entry's number and its book; a click on
// an entry's quantity shows its calculation lines read-only. The list is
// kept between openings until "Aktualisieren" or another book is chosen.
#include <QTabBar>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "accounting/book_context.h"
#include "estimate/calculation_view.h"
#include "platform/widgets/mask_dialog.h"
#include "platform/widgets/qt_interaction.h"

namespace valmor {
class TTreeList;
class TTreeNode;
}  // namespace valmor

namespace valmor::accounting {

struct PickedMeasurement {
  int book = 1;
  int number = 0;
  bool operator==(const PickedMeasurement&) const = default;
};

struct TPickMsbuContext {
  store::TMsbuDB& books;
  store::TMassenDB& massen;
  store::TTextDB& texts;
  std::string projectCode;  // shown in the title
};

class TPickMsbuMask : public TMaskDialog {
  Q_OBJECT

 public:
  explicit TPickMsbuMask(TPickMsbuContext context, QWidget* parent = nullptr);
  ~TPickMsbuMask() override;

  // Opens on book `book` (the first book when there is no such book) and
  // runs modally; the accepted entry, or nothing.
  std::optional<PickedMeasurement> Pick(int book);

  // The steps of Pick without the modal run (tests).
  void Prepare(int book);
  void Save() override;  // "&Annehmen"
  void Refresh();        // "Aktualisieren"
  const std::optional<PickedMeasurement>& Result() const { return result_; }

  // Shows an entry's calculation lines (the quantity cell's click).
  void ShowCalculation(const TTreeNode* row);
  // Replaces the small window of ShowCalculation (tests).
  void SetCalculationViewer(std::function<void(const std::vector<estimate::TViewedLine>&)> viewer);

  TTreeList* List() const { return list_; }
  QTabBar* Books() const { return tabs_; }
  int LoadedBook() const { return loaded_; }
  int FillCount() const { return fills_; }

 private:
  void Fill(int book);
  void TabChosen(int index);

  TPickMsbuContext context_;
  QtInteraction interaction_;
  BookContext book_;
  QTabBar* tabs_;
  TTreeList* list_;
  std::function<void(const std::vector<estimate::TViewedLine>&)> viewer_;
  std::optional<PickedMeasurement> result_;
  int loaded_ = 0;  // the book the list holds (0: none)
  int fills_ = 0;
  bool preparing_ = false;
};

// Runs `mask` on book `book`: the chosen book and entry number, or nothing.
std::optional<PickedMeasurement> PickMeasurement(TPickMsbuMask& mask, int book);

}  // namespace valmor::accounting
