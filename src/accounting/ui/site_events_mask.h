#pragma once
// TconsegnaMask ("Bauabschnitte#S.A.L."): the site events of the open
// project. The list on the left holds the handover, the interruptions and
// resumptions, a row for the next event to record and the completion; the
// page on the right shows the chosen row read-only. Enter or a double-click
// makes the page editable (the list is then locked): "&Speichern" (F12)
// checks the dates and stores the page in "beschr.ini", "&Abbrechen" (Esc)
// goes back to the list, asking first when something was changed.
// "&Beenden" (Esc in the list) closes the window; "&Drucken" (in the list)
// prints the minute of the page shown.
#include <QDateEdit>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTreeWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "accounting/site_events.h"
#include "accounting/ui/template_printing.h"
#include "platform/widgets/mask_dialog.h"

namespace valmor {
class TEntryField;
}

namespace valmor::accounting {

class TconsegnaMask : public TMaskDialog {
  Q_OBJECT
 public:
  struct Context {
    std::filesystem::path description;  // the project's "beschr.ini"
    std::string projectName;
    int supplementaryDays = 0;  // SupplementaryDays of the project description
    TemplatePrinting printing;
  };
  // The page shown: 0 none, 1 handover, 2 interruption, 3 resumption, 4 completion.
  enum PageKind { kNoPage = 0, kHandoverPage, kInterruptionPage, kResumptionPage, kCompletionPage };

  explicit TconsegnaMask(Context context, QWidget* parent = nullptr);

  // Reads every event again and rebuilds the list (done on every show).
  void Load();
  // Shows the list's row `index` read-only.
  void ShowRow(int index);
  // The shown row's page becomes editable.
  void EditPage();
  // "&Speichern": false when the page was refused or could not be written.
  bool SavePage();
  // "&Abbrechen": back to the list; asks first when the page was changed.
  void CancelPage();
  // "&Drucken": the minute of the shown page filled with the events as
  // loaded or saved last; true when it was handed over.
  bool Print();

  void Save() override;    // F12: SavePage in page mode
  void reject() override;  // Esc: CancelPage in page mode, else close

  const SiteEvents& Events() const { return events_; }
  std::vector<std::string> RowCodes() const;
  bool InPageMode() const { return editing_; }
  int ShownPage() const { return pageKind_; }
  int CurrentInterruption() const { return interruption_; }
  int CurrentResumption() const { return resumption_; }

  QTreeWidget* List() const { return list_; }
  QDateEdit* HandoverDate() const { return handoverDate_; }
  TEntryField* Duration() const { return duration_; }
  QDateEdit* HandoverEnd() const { return handoverEnd_; }
  TEntryField* PlaceGe() const { return placeGe_; }
  QDateEdit* InterruptionMinute() const { return interruptionMinute_; }
  QDateEdit* SuspendedFrom() const { return suspendedFrom_; }
  TEntryField* ReasonGe() const { return reasonGe_; }
  QLineEdit* InterruptionRemaining() const { return interruptionRemaining_; }
  QDateEdit* ResumptionMinute() const { return resumptionMinute_; }
  QDateEdit* ResumedOn() const { return resumedOn_; }
  QDateEdit* NewEndDate() const { return newEndDate_; }
  QLineEdit* ResumptionRemaining() const { return resumptionRemaining_; }
  QDateEdit* Completion() const { return completion_; }

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildList();
  void SetPageMode(bool editing);
  void ShowPage(PageKind kind);
  std::vector<QString> PageValues() const;
  SiteHandover HandoverOfPage() const;
  SiteInterruption InterruptionOfPage() const;
  SiteResumption ResumptionOfPage() const;
  void HandoverChanged();
  void SuspensionChanged();
  void ResumptionChanged();
  void ShowRemaining(QLineEdit* field, int days);

  Context context_;
  SiteEvents events_;
  std::vector<SiteEventRow> rows_;  // in the list's order
  int shownRow_ = -1;
  bool editing_ = false;
  bool filling_ = false;
  PageKind pageKind_ = kNoPage;
  int interruption_ = 0;
  int resumption_ = 0;
  std::vector<QString> before_;  // the page's values when editing began

  QAction* quit_;
  QAction* cancel_;
  QAction* save_;
  QAction* print_;
  QTreeWidget* list_;
  QStackedWidget* pages_;
  QDateEdit* handoverDate_;
  TEntryField* duration_;
  QDateEdit* handoverEnd_;
  TEntryField* placeGe_;
  TEntryField* placeIt_;
  TEntryField* worksGe_;
  TEntryField* worksIt_;
  TEntryField* authorisationGe_;
  TEntryField* authorisationIt_;
  QDateEdit* interruptionMinute_;
  QDateEdit* suspendedFrom_;
  TEntryField* reasonGe_;
  TEntryField* reasonIt_;
  QLineEdit* interruptionRemaining_;
  QDateEdit* resumptionMinute_;
  QDateEdit* resumedOn_;
  QDateEdit* newEndDate_;
  QLineEdit* resumptionRemaining_;
  QDateEdit* completion_;
};

// Shows the window modally (EditSiteEvents).
void EditSiteEvents(QWidget* parent, TconsegnaMask::Context context);

}  // namespace valmor::accounting
