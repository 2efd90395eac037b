/*
 * Builds the shared deletion window. The constructor lays out the menu, the tab bar, the advice
 * label and a single-shot timer, and a subclass adds the status panel and progress bar through
 * AddPanels. Each showEvent sets the caption and the advice in the current UI language, clears the
 * deleted flag and the old tabs, then starts the timer. The timer's timeout runs FillTabs, which
 * asks the subclass for the captions and translates the form, so the tabs are rebuilt on every
 * show, after the window has appeared.
 */
#include "tools/ui/deletion_mask.h"

#include <QMenuBar>
#include <QVBoxLayout>

#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/translate_form.h"

namespace valmor {

TDeletionMask::TDeletionMask(const char* name, const char* adviceHint, QWidget* parent)
    : TMaskDialog(parent) {
  setObjectName(name);
  SetAsksBeforeDiscarding(false);
  layout_ = new QVBoxLayout(this);
  auto* menu = new QMenuBar(this);
  layout_->setMenuBar(menu);
  QAction* quit = menu->addAction(QString());
  quit->setObjectName("Beenden1");
  SetHint(quit, "&Beenden#&Fine");
  connect(quit, &QAction::triggered, this, &TDeletionMask::reject);
  QAction* remove = menu->addAction(QString());
  remove->setObjectName("Loschen1");
  SetHint(remove, "Löschen#Cancellare");
  // Delete is pure virtual here, so the lambda reaches the subclass's Delete when the entry is
  // triggered.
  connect(remove, &QAction::triggered, this, [this] { Delete(); });

  tabs_ = new QTabBar(this);
  tabs_->setObjectName("TabControl1");
  tabs_->setExpanding(false);
  tabs_->setUsesScrollButtons(true);
  layout_->addWidget(tabs_);
  // Not a field label: its text is set without the colon labels get.
  advice_ = new QLabel(this);
  advice_->setObjectName("Label1");
  adviceHint_ = QString::fromUtf8(adviceHint);
  layout_->addWidget(advice_);
  layout_->addStretch();

  fillTimer_ = new QTimer(this);
  fillTimer_->setObjectName("Timer1");
  fillTimer_->setSingleShot(true);
  fillTimer_->setInterval(200);
  connect(fillTimer_, &QTimer::timeout, this, &TDeletionMask::FillTabs);
  resize(560, 170);
}

void TDeletionMask::AddPanels() {
  // Must run before Ui() or Panels() is used, because both accessors dereference these pointers.
  panels_ = std::make_unique<TToolPanels>(this, layout_);
  ui_ = std::make_unique<TToolInteraction>(this, *panels_);
}

QAction* TDeletionMask::Item(const char* name) const {
  return findChild<QAction*>(QString::fromUtf8(name));
}

void TDeletionMask::showEvent(QShowEvent* event) {
  SetHint(this, CaptionHint());
  TMaskDialog::showEvent(event);
  // The advice is resolved on each show rather than in the constructor, so a language change since
  // the last show takes effect.
  advice_->setText(HintPart(adviceHint_, CurrentUiLanguage()));
  deleted_ = false;
  while (tabs_->count() > 0) tabs_->removeTab(0);
  fillTimer_->start();
}

void TDeletionMask::FillTabs() {
  fillTimer_->stop();
  for (const std::string& caption : TabCaptions()) {
    tabs_->addTab(QString::fromStdString(caption));
  }
  if (tabs_->count() > 0) tabs_->setCurrentIndex(0);
  // Runs after the tabs are added, so the translation pass covers the filled form.
  TranslateForm(this, CurrentUiLanguage());
}

}  // namespace valmor
