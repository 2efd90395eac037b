/*
 * A deletion dialog with one tab per statement, 1 up to the book count of slot 0. Delete hands the
 * selected statement to tools::DeleteStatement and, while that runs, shows the table being worked
 * on in cosaPanel. The dialog closes unless the deletion was stopped, and marks itself deleted
 * only when the work is done.
 */
#include "tools/ui/del_msbu_mask.h"

#include <QVBoxLayout>

#include "foundation/bilingual.h"
#include "store/msbu_db.h"
#include "tools/statement_deletion.h"

namespace valmor {

TDelMsbuMask::TDelMsbuMask(Context context, QWidget* parent)
    : TDeletionMask("TDelMsbuMask",
                    "Es ist ratsam, eine Sicherungskopie zu machen.#Si consiglia di eseguire una "
                    "copia di sicurezza.",
                    parent),
      context_(std::move(context)) {
  cosaPanel_ = new QLabel(this);
  cosaPanel_->setObjectName("cosaPanel");
  cosaPanel_->setFrameShape(QFrame::Panel);
  cosaPanel_->setFrameShadow(QFrame::Sunken);
  cosaPanel_->setFixedHeight(24);
  Layout()->addWidget(cosaPanel_);
  AddPanels();
}

std::vector<std::string> TDelMsbuMask::TabCaptions() {
  std::vector<std::string> captions;
  const int books = context_.stores.msbu.BookCount(0);
  for (int s = 1; s <= books; ++s) {
    captions.push_back(UiText("Baufortschritt ", "S.A.L. ") + std::to_string(s));
  }
  return captions;
}

void TDelMsbuMask::Delete() {
  // Index -1 means there are no tabs, hence no statements.
  if (Tabs()->currentIndex() < 0) return;
  const tools::StatementDeletion done =
      tools::DeleteStatement(SelectedStatement(), context_.accountingFolder, context_.stores, Ui(),
                             [this](const std::string& table) {
                               cosaPanel_->setText(QString::fromStdString(table));
                               // Lets the label repaint while the deletion is still running.
                               Ui().LetPendingMessagesRun();
                             });
  if (done.outcome == tools::ToolOutcome::kStopped) return;
  if (done.outcome == tools::ToolOutcome::kDone) SetDeleted();
  // A failed deletion closes the dialog as well, without marking it deleted.
  accept();
}

}  // namespace valmor
