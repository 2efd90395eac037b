/*
 * Shows the about box as a fixed stack of labels above two buttons, and opens the version page in
 * the desktop's web browser when asked. "Check update" calls CheckUpdate at once.
 * StartVersionCheck instead starts a zero-delay single-shot timer whose timeout calls the same
 * method, so the page opens only once control returns to the event loop, for example after exec
 * has shown the box. When the desktop cannot open the address, a warning names it so the user can
 * open it by hand.
 */
#include "shell/ui/about_mask.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/message_boxes.h"

namespace valmor {

TAboutMask::TAboutMask(QWidget* parent) : TMaskDialog(parent), checkTimer_(new QTimer(this)) {
  setObjectName("TAboutMask");
  SetHint(this, "Über Win-Valmor 32#Informazioni su Win-Valmor 32");
  // The box edits nothing, so it is not set to ask before being closed.
  SetAsksBeforeDiscarding(false);

  auto* product = new QLabel("<b>Win-Valmor 32</b>", this);
  const QString version = QCoreApplication::applicationVersion();
  // Both parts come from the application version, so the text reads like "0.1.0 (Build 0.1.0)".
  auto* versionLabel = new QLabel(VersionText(version, version), this);
  versionLabel->setObjectName("Version");
  auto* legal = new QLabel(QString::fromUtf8("© Valmor32"), this);
  const QString page = QString::fromUtf8(kVersionPage);
  auto* link = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(page), this);
  link->setObjectName("VersionPage");
  // The address label opens the link on a click by itself, apart from the button.
  link->setOpenExternalLinks(true);
  link->setTextInteractionFlags(Qt::TextBrowserInteraction);

  auto* check = new QPushButton("Check update", this);
  check->setObjectName("CheckUpdate");
  // Not auto-default, so Enter presses OK rather than opening the browser.
  check->setAutoDefault(false);
  connect(check, &QPushButton::clicked, this, &TAboutMask::CheckUpdate);
  auto* ok = new QPushButton("OK", this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  checkTimer_->setSingleShot(true);
  connect(checkTimer_, &QTimer::timeout, this, [this] {
    checkTimer_->stop();
    CheckUpdate();
  });

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(check);
  buttons->addStretch();
  buttons->addWidget(ok);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(product);
  layout->addWidget(versionLabel);
  layout->addWidget(legal);
  layout->addWidget(link);
  layout->addLayout(buttons);
}

QString TAboutMask::VersionText(const QString& productVersion, const QString& fileVersion) {
  return productVersion + QStringLiteral(" (Build ") + fileVersion + u')';
}

void TAboutMask::StartVersionCheck() { checkTimer_->start(); }

void TAboutMask::CheckUpdate() {
  // Without a web browser the desktop opens nothing: the user is told where
  // to look instead of seeing nothing happen.
  if (QDesktopServices::openUrl(QUrl(QString::fromUtf8(kVersionPage)))) return;
  // Made a std::string so it can be joined to the two message literals passed to UiPair.
  const std::string page = kVersionPage;
  ShowWarning(this,
              UiPair("Die Versionsseite konnte nicht geöffnet werden (kein Webbrowser?):\n" + page,
                     "Impossibile aprire la pagina delle versioni (nessun browser?):\n" + page));
}

}  // namespace valmor
