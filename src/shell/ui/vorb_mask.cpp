/*
 * Drives a dialog that edits German and Italian remark texts, one tab per document, over a
 * shell::RemarkEditing that holds the texts and their files. Each tab change, save,
 * save-as-standard and cancel first pushes both boxes back into the editing object through
 * StoreBoxes, then asks it to act. ShowCurrent refills the boxes from the editing object's current
 * pair. The edited_ flag is set by any typing and cleared after each store or show, so it tells
 * the editing object whether the boxes changed since the tab was shown.
 */
#include "shell/ui/vorb_mask.h"

#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/message_boxes.h"

namespace valmor {

namespace {
QString Q(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

// The editing object takes interaction_, which is declared before it in the class, so interaction_
// is already constructed when editing_ is initialised.
TVorbMask::TVorbMask(const std::string& projectFolder, const std::string& projectsFolder,
                     shell::RemarkGroup group, QWidget* parent)
    : TMaskDialog(parent),
      interaction_(this),
      editing_(projectFolder, projectsFolder, group, interaction_),
      tabs_(new QTabBar(this)),
      german_(new QPlainTextEdit(this)),
      italian_(new QPlainTextEdit(this)) {
  setObjectName("TVorbMask");
  SetHint(this, group == shell::RemarkGroup::Preliminary ? "Vorbemerkungen#Preamboli"
                                                         : "Nachbemerkungen#Note conclusive");
  tabs_->setObjectName("Dokumente");
  for (int document = 0; document < shell::kRemarkGroupSize; ++document) tabs_->addTab(QString());
  for (QPlainTextEdit* box : {german_, italian_}) {
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(box, &QPlainTextEdit::textChanged, this, [this] { edited_ = true; });
  }
  german_->setObjectName("MemoDeutsch");
  italian_->setObjectName("MemoItalienisch");
  // Connected only after the tabs are added, so adding them does not call TabChanged before the
  // texts are loaded.
  connect(tabs_, &QTabBar::currentChanged, this, &TVorbMask::TabChanged);

  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(BuildMenu());
  layout->addWidget(tabs_);
  layout->addWidget(german_, 1);
  layout->addWidget(italian_, 1);
  resize(720, 560);

  // Loading comes last because ShowCurrent writes into both boxes at once and they must exist.
  editing_.Load();
  ShowCurrent();
}

QMenuBar* TVorbMask::BuildMenu() {
  auto* bar = new QMenuBar(this);
  auto add = [&](const char* name, const char* hint, auto slot) {
    QAction* action = bar->addAction(QString());
    action->setObjectName(name);
    SetHint(action, hint);
    connect(action, &QAction::triggered, this, slot);
  };
  add("Beenden", "&Beenden#&Chiudere", [this] { reject(); });
  add("Speichern", "&Speichern#&Salvare", [this] { Save(); });
  add("StandardLaden", "Standard laden#Caricare testi standard", [this] { LoadStandard(); });
  add("AlsStandard", "Als Standard speichern#Salvare come testi standard",
      [this] { SaveAsStandard(); });
  return bar;
}

void TVorbMask::showEvent(QShowEvent* event) {
  TMaskDialog::showEvent(event);
  // Captions are set on every show, from the document captions via UiPair, not when the tabs are
  // created.
  for (int document = 0; document < shell::kRemarkGroupSize; ++document) {
    tabs_->setTabText(document, UiPair(shell::RemarkDocumentCaption(document)));
  }
}

void TVorbMask::ShowCurrent() {
  // Blocking the signals keeps the programmatic fill from firing textChanged and marking the tab
  // as edited.
  const QSignalBlocker blockGerman(german_);
  const QSignalBlocker blockItalian(italian_);
  // Stored texts use CR LF; the box gets plain LF, and StoreBoxes converts back.
  german_->setPlainText(Q(editing_.Current().german).replace("\r\n", "\n"));
  italian_->setPlainText(Q(editing_.Current().italian).replace("\r\n", "\n"));
  edited_ = false;
}

// The boxes hold LF line ends; the files keep CR LF.
void TVorbMask::StoreBoxes() {
  auto text = [](QPlainTextEdit* box) {
    return box->toPlainText().replace("\n", "\r\n").toStdString();
  };
  // Passing edited_ lets the editing object tell an untouched tab from one whose text was typed
  // into.
  editing_.StoreCurrent({text(german_), text(italian_)}, edited_);
  edited_ = false;
}

void TVorbMask::TabChanged(int tab) {
  // The leaving tab's text is stored before ChangeTab switches the current pair; in the other
  // order it would be stored under the newly chosen document.
  StoreBoxes();
  editing_.ChangeTab(tab);
  ShowCurrent();
}

void TVorbMask::LoadStandard() {
  editing_.LoadStandard();
  ShowCurrent();
}

void TVorbMask::SaveAsStandard() {
  StoreBoxes();
  editing_.SaveAsStandard();
}

void TVorbMask::Save() {
  StoreBoxes();
  editing_.Save();
  accept();
}

void TVorbMask::reject() {
  // The boxes are stored first so that Modified also sees edits on the current tab; answering no
  // keeps the dialog open. The Beenden menu item comes here too.
  StoreBoxes();
  if (editing_.Modified() &&
      !Confirm(this, UiPair("Änderungen ignorieren?", "Ignorare le modifiche?"), true)) {
    return;
  }
  QDialog::reject();
}

}  // namespace valmor
