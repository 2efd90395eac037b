/*
 * Runs the dialog that copies positions of a chosen variant into the current book as new entries.
 * The constructor builds the tabs, range and label fields, the date, four choice boxes and the
 * buttons; SetPositionSearch can later enable the two search buttons. ImportEntries fills the
 * tabs, presets the date and runs the dialog modally, adding up in made_ what every Import makes.
 * Import hands the choices to ImportFromVariant with a callback that keeps the window responsive
 * and returns interrupt_. running_ and interrupt_ are shared with reject, Interrupt and the button
 * states.
 */
#include "accounting/ui/variant_import_mask.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "accounting/variant_import.h"
#include "estimate/ui/work_mask_parts.h"
#include "platform/widgets/entry_field.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/hinted_controls.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/not_yet_hint.h"
#include "platform/widgets/status_panels.h"
#include "shell/node_dispatch.h"
#include "texts/ui/upper_case_field.h"

namespace valmor::accounting {
namespace {

// The form's makers of named, hinted controls.
constexpr auto Label = &MakeHintLabel;
constexpr auto Box = &MakeHinted<QCheckBox>;

TEntryField* CodeField(QWidget* parent, const char* name, const char* hint) {
  TEntryField* field = MakeHintedField(parent, name, hint, 20);
  UpperCaseWhileTyping(field);
  return field;
}

}  // namespace

// interaction_ is declared before context_ in the class, so it is constructed before it is passed
// into context_.
TVariantImportMask::TVariantImportMask(BookContext& context, QWidget* parent)
    : TMaskDialog(parent),
      interaction_(this),
      context_{context.books, context.massen, context.texts, interaction_, context.book} {
  setObjectName("VariantImportMask");
  SetHint(this, "Importieren aus einer Variante#Importare da una Variante");
  SetAsksBeforeDiscarding(false);
  interaction_.SetStatusPanels(StatusPanels());
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabBar(this);
  tabs_->setObjectName("TabVarianten");
  layout->addWidget(tabs_);

  auto* grid = new QGridLayout;
  from_ = CodeField(this, "EditVon", "Von Position#Da voce");
  to_ = CodeField(this, "EditBis", "Bis Position#Fino a voce");
  fromSearch_ = new QPushButton(this);
  toSearch_ = new QPushButton(this);
  // Without a position search the buttons say it is not there.
  auto* notYet = new TNotYetHint(StatusPanels(), shell::EditorNotAvailableMessage(), this);
  for (QPushButton* search : {fromSearch_, toSearch_}) {
    SetHint(search, "Suchen#Ricerca");
    MarkNotYet(search);
    search->setToolTip(UiPair(shell::EditorNotAvailableMessage()));
    search->installEventFilter(notYet);
  }
  fromSearch_->setObjectName("SucheVon");
  toSearch_->setObjectName("SucheBis");
  labels_ = new TEntryField(this);
  labels_->setObjectName("EditKuerzel");
  SetHint(labels_, "Kürzel Quelldaten#Sigla sorgente");
  date_ = new QDateEdit(this);
  date_->setObjectName("EditDatum");
  date_->setCalendarPopup(true);
  SetHint(date_, "Datum der Messungen#Data delle misurazioni");
  grid->addWidget(Label(this, "Von Position#Da voce"), 0, 0);
  grid->addWidget(from_, 0, 1);
  grid->addWidget(fromSearch_, 0, 2);
  grid->addWidget(Label(this, "Bis Position#Fino a voce"), 1, 0);
  grid->addWidget(to_, 1, 1);
  grid->addWidget(toSearch_, 1, 2);
  grid->addWidget(Label(this, "Kürzel Quelldaten#Sigla sorgente"), 2, 0);
  grid->addWidget(labels_, 2, 1);
  grid->addWidget(Label(this, "Datum der Messungen#Data delle misurazioni"), 3, 0);
  grid->addWidget(date_, 3, 1);
  grid->setColumnStretch(1, 1);
  layout->addLayout(grid);

  confirm_ =
      Box(this, "CheckBestaetigung", "Nur nach Bestätigung kopieren#Copiare solo dopo conferma");
  noQuantities_ = Box(this, "CheckOhneMengen", "Mengen nicht übernehmen#Non importare le quantità");
  keepLabels_ = Box(this, "CheckKuerzel", "Kürzel mit übernehmen#Copiare anche le sigle");
  ignoreZero_ =
      Box(this, "CheckMengeNull", "Positionen mit Menge 0 ignorieren#ignorare voci con quantità 0");
  // Zero-quantity positions are skipped unless the user unchecks this.
  ignoreZero_->setChecked(true);
  for (QCheckBox* box : {confirm_, noQuantities_, keepLabels_, ignoreZero_}) {
    layout->addWidget(box);
  }

  auto* buttons = new QHBoxLayout;
  importButton_ = new QPushButton(this);
  importButton_->setObjectName("Importieren");
  SetHint(importButton_, "&Importieren#&Importare");
  // Neither button is auto-default, so neither becomes the dialog's default button when it gets
  // focus.
  importButton_->setAutoDefault(false);
  interruptButton_ = new QPushButton(this);
  interruptButton_->setObjectName("Unterbrechen");
  SetHint(interruptButton_, "Unterbrechen#Interrompere");
  interruptButton_->setAutoDefault(false);
  // Interrupt stays disabled until the import starts walking positions.
  interruptButton_->setEnabled(false);
  buttons->addWidget(importButton_);
  buttons->addWidget(interruptButton_);
  buttons->addStretch(1);
  buttons->addWidget(MakeQuitButton());
  layout->addLayout(buttons);
  layout->addStretch(1);
  layout->addWidget(StatusPanels());
  connect(importButton_, &QPushButton::clicked, this, [this] { Import(); });
  connect(interruptButton_, &QPushButton::clicked, this, &TVariantImportMask::Interrupt);
  resize(560, 330);
}

void TVariantImportMask::SetPositionSearch(PositionPicker pick) {
  // An empty picker is ignored, and once one is set, later calls change nothing.
  if (!pick || pickPosition_) return;
  pickPosition_ = std::move(pick);
  for (auto [button, field] : {std::pair{fromSearch_, from_}, std::pair{toSearch_, to_}}) {
    button->setEnabled(true);
    button->setProperty(kNotYetProperty, false);
    button->setToolTip(QString());
    connect(button, &QPushButton::clicked, this, [this, field = field] {
      estimate::TSearchRequest request;
      // Both buttons open on the current variant and start at the text of "Bis Position"; only the
      // button's own field receives an accepted code.
      request.variant = std::max(0, tabs_->currentIndex());
      request.variantFixed = true;
      request.initialCode = to_->text().trimmed().toStdString();
      const estimate::TPickedPosition picked = pickPosition_(request);
      if (picked.accepted) field->setText(QString::fromStdString(picked.code));
    });
  }
}

void TVariantImportMask::FillTabs() {
  // Signals are blocked while the tabs are rebuilt, so removals and additions raise no
  // currentChanged.
  const QSignalBlocker block(tabs_);
  // With index 3 chosen and variants 0 to 1, two tabs are made and index 1 is chosen; an empty bar
  // gives index -1.
  const int current = std::max(0, tabs_->currentIndex());
  while (tabs_->count() > 0) tabs_->removeTab(0);
  const int last = context_.massen.HighestVariant(0);
  // One tab per variant, from 0 up to the highest inclusive.
  for (int variant = 0; variant <= last; ++variant) {
    tabs_->addTab(estimate::VariantCaption(variant));
  }
  tabs_->setCurrentIndex(std::min(current, tabs_->count() - 1));
}

void TVariantImportMask::showEvent(QShowEvent* event) {
  FillTabs();
  date_->setDisplayFormat(CurrentUiLanguage() == Language::German ? "dd.MM.yyyy" : "dd/MM/yyyy");
  TMaskDialog::showEvent(event);
  // Labelled now: no taller than its fields.
  resize(width(), sizeHint().height());
}

int TVariantImportMask::ImportEntries() {
  // The count starts at zero for each run of the dialog; every Import during it adds to it.
  made_ = 0;
  FillTabs();
  // The new entries follow the newest one: its date is the default.
  const auto newest = context_.books.LastEntry(context_.book, 0);
  // With no newest entry, or one without a date, the field falls back to today's date.
  const CalendarDate date = newest && !newest->date.IsNone() ? newest->date : CalendarDate{};
  date_->setDate(date.IsNone() ? QDate::currentDate() : QDate(date.year, date.month, date.day));
  exec();
  return made_;
}

void TVariantImportMask::reject() {
  // While an import runs, Esc only sets the interrupt flag and the dialog stays open.
  if (running_) {
    interrupt_ = true;
    return;
  }
  TMaskDialog::reject();
}

int TVariantImportMask::Import() {
  // A click that arrives through processEvents during an import returns 0 without starting
  // another.
  if (running_) return 0;
  VariantImport import;
  import.variant = std::max(0, tabs_->currentIndex());
  import.fromCode = from_->text().trimmed().toStdString();
  import.toCode = to_->text().trimmed().toStdString();
  import.labels = labels_->text().trimmed().toStdString();
  const QDate date = date_->date();
  import.date = {date.year(), date.month(), date.day()};
  import.confirmEach = confirm_->isChecked();
  import.noQuantities = noQuantities_->isChecked();
  import.keepLabels = keepLabels_->isChecked();
  import.ignoreZero = ignoreZero_->isChecked();

  running_ = true;
  interrupt_ = false;
  QElapsedTimer sinceMessages;
  bool walking = false;
  // "Unterbrechen" is a click: pending window messages run every 20 ms.
  // It is offered once the walk over the positions has begun, not while a
  // refused date or filter is reported.
  const int made = ImportFromVariant(context_, import, [this, &sinceMessages, &walking] {
    // The first call swaps the enabled buttons and starts the 20 ms clock.
    if (!walking) {
      walking = true;
      importButton_->setEnabled(false);
      interruptButton_->setEnabled(true);
      sinceMessages.start();
    }
    // Calls at 5, 12 and 21 ms after the last pump process events only at 21 ms, then the clock
    // restarts.
    if (sinceMessages.elapsed() >= 20) {
      QApplication::processEvents();
      sinceMessages.restart();
    }
    return interrupt_;
  });
  // The buttons are restored whether the import finished, was interrupted or made nothing.
  running_ = false;
  importButton_->setEnabled(true);
  interruptButton_->setEnabled(false);
  made_ += made;
  return made;
}

}  // namespace valmor::accounting
