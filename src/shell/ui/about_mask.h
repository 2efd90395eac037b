#pragma once
// The about box: the product version with its build, the legal notice and
// the address of the version page, which "Check update" opens in the
// user's web browser (the desktop's browser takes the place of a browser
// inside the box).
#include <QLabel>
#include <QTimer>
#include <QUrl>

#include "platform/widgets/mask_dialog.h"

namespace valmor {

class TAboutMask : public TMaskDialog {
  Q_OBJECT
 public:
  static constexpr const char* kVersionPage = "https://valmor32.example.org/version.html";

  explicit TAboutMask(QWidget* parent = nullptr);

  // "0.1.0 (Build 0.1.0)": the product version, a blank, "(Build ", the file
  // version and ")".
  static QString VersionText(const QString& productVersion, const QString& fileVersion);

  // Opens the version page once the box is on the screen ("Check upgrade").
  void StartVersionCheck();
  // Opens the version page in the web browser.
  void CheckUpdate();

 private:
  QTimer* checkTimer_;
};

}  // namespace valmor
