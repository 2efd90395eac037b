/*
 * Builds the dialog that imports measurement-book entries into the variant being edited. Prepare
 * stores the variant, clears wrote_, builds one tab per book counted by BookCount(0) and fills in
 * the entry range for the first book. Import reads the tab, the range, the label and title lines
 * and the two boxes into an EntriesIntoVariant and passes it with a BookContext to
 * ImportEntriesIntoVariant, which reports to the progress panel. running_ keeps a second run from
 * starting and turns closing the window into an interrupt.
 */
#include "estimate/ui/imp_msbu_mass_mask.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "accounting/book_entries_import.h"
#include "estimate/ui/import_progress_panel.h"
#include "foundation/bilingual.h"
#include "platform/widgets/entry_field.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/hinted_controls.h"
#include "platform/widgets/status_panels.h"
#include "store/msbu_db.h"

namespace valmor::estimate {

TImpMsbuMassMask::TImpMsbuMassMask(store::TMsbuDB& books, store::TMassenDB& massen,
                                   store::TTextDB& texts, QWidget* parent)
    : TMaskDialog(parent), books_(books), massen_(massen), texts_(texts), interaction_(this) {
  setObjectName("ImpMsbuMassMask");
  SetHint(this, "Importieren aus einem Maßbuch#Importare da un libretto delle misure");
  SetAsksBeforeDiscarding(false);
  interaction_.SetStatusPanels(StatusPanels());
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabBar(this);
  tabs_->setObjectName("TabMassbuecher");
  layout->addWidget(tabs_);
  auto* grid = new QGridLayout;
  from_ = MakeHintedField(this, "EditVon", "Von Messung#Da registrazione", 4);
  to_ = MakeHintedField(this, "EditBis", "Bis Messung#A registrazione", 4);
  targetLabel_ = MakeHintedField(this, "EditKuerzelZiel", "Kürzel Zieldaten#Sigla destinazione", 10);
  title_ = MakeHintedField(this, "EditTitel", "Titel vor Berechnungen#Titolo prima dei calcoli", 65);
  const std::pair<const char*, TEntryField*> rows[] = {
      {"Von Messung#Da registrazione", from_},
      {"Bis Messung#A registrazione", to_},
      {"Kürzel Zieldaten#Sigla destinazione", targetLabel_},
      {"Titel vor Berechnungen#Titolo prima dei calcoli", title_},
  };
  int row = 0;
  for (const auto& [hint, field] : rows) {
    grid->addWidget(MakeHintLabel(this, hint), row, 0);
    grid->addWidget(field, row++, 1);
  }
  grid->setColumnStretch(1, 1);
  layout->addLayout(grid);
  confirm_ = MakeHinted<QCheckBox>(this, "CheckBestaetigung",
                                   "Nur nach Bestätigung kopieren#Copiare solo dopo conferma");
  number_ = MakeHinted<QCheckBox>(this, "CheckNummer",
                                  "Nr. der Messung einfügen#Inserire no. registrazione");
  layout->addWidget(confirm_);
  layout->addWidget(number_);
  progress_ = new TImportProgressPanel("Laufende Messung#Registrazione corrente", true, this);
  layout->addWidget(progress_);
  auto* buttons = new QHBoxLayout;
  import_ = MakeHinted<QPushButton>(this, "Importieren", "&Importieren#&Importare");
  import_->setAutoDefault(false);
  buttons->addWidget(import_);
  buttons->addStretch(1);
  buttons->addWidget(MakeQuitButton());
  layout->addLayout(buttons);
  layout->addWidget(StatusPanels());
  connect(import_, &QPushButton::clicked, this, [this] { Import(); });
  connect(tabs_, &QTabBar::currentChanged, this, &TImpMsbuMassMask::ChooseBook);
  resize(520, 480);
}

void TImpMsbuMassMask::Prepare(int variant) {
  variant_ = variant;
  wrote_ = false;
  {
    const QSignalBlocker block(tabs_);
    while (tabs_->count() > 0) tabs_->removeTab(0);
    const int books = books_.BookCount(0);
    // Books are numbered from 1, so tab index i is book i + 1, as ChooseBook and Import assume.
    for (int book = 1; book <= books; ++book) {
      tabs_->addTab(QString::fromStdString(
          UiText("Maßbuch " + std::to_string(book), "Libretto " + std::to_string(book))));
    }
    tabs_->setCurrentIndex(0);
  }
  // Called directly because the blocker held back the tab signal; it runs even when there are no
  // books.
  ChooseBook(0);
}

bool TImpMsbuMassMask::ImportFromMeasurementBook(int variant) {
  Prepare(variant);
  exec();
  return wrote_;
}

void TImpMsbuMassMask::ChooseBook(int index) {
  // Choosing a book replaces any typed range with 1 to that book's last entry number; if
  // SourceBookLastNumber gives 37 for tab index 1, the range becomes 1 to 37 for book 2.
  from_->setText("1");
  to_->setText(QString::number(accounting::SourceBookLastNumber(books_, index + 1, 0)));
}

accounting::EntriesIntoVariantResult TImpMsbuMassMask::Import() {
  // Without a book tab there is nothing to import, and an empty result is returned.
  if (running_ || tabs_->count() == 0) return {};
  accounting::EntriesIntoVariant import;
  import.book = tabs_->currentIndex() + 1;
  import.from = from_->text().trimmed().toInt();
  import.to = to_->text().trimmed().toInt();
  import.variant = variant_;
  import.targetLabel = targetLabel_->text().trimmed().toStdString();
  import.title = title_->text().trimmed().toStdString();
  import.confirmEach = confirm_->isChecked();
  import.entryNumber = number_->isChecked();
  running_ = true;
  import_->setEnabled(false);
  progress_->SetRunning(true);
  accounting::BookContext context{books_, massen_, texts_, interaction_, import.book};
  const auto result = accounting::ImportEntriesIntoVariant(context, import, *progress_);
  progress_->SetRunning(false);
  import_->setEnabled(true);
  running_ = false;
  // When the import rejects the options and "Bis" lies below "Von", focus goes to "Bis" for
  // correction.
  if (result.outcome == ImportOutcome::kInvalid && import.to < import.from) to_->setFocus();
  // wrote_ is set only by a completed run that copied or appended at least one entry.
  if (result.copied + result.appended > 0 && result.outcome == ImportOutcome::kCompleted) {
    wrote_ = true;
  }
  return result;
}

void TImpMsbuMassMask::reject() {
  // Closing during a run interrupts it and keeps the window open.
  if (running_) return progress_->Interrupt();
  TMaskDialog::reject();
}

}  // namespace valmor::estimate
