// The desktop program: creates the main window, shows it and runs the
// message loop. The main window runs the start-up steps when first shown.
#include <QApplication>
#include <QTimer>

#include "platform/widgets/dialog_screen_adaptation.h"
#include "shell/ui/valmor_mask.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("valmor32");
  QApplication::setApplicationDisplayName("Win-Valmor 32");
  QApplication::setApplicationVersion(VALMOR_VERSION);
  // Every dialog follows the screen as the main window does.
  valmor::AdaptEveryDialogToScreen(app);

  const std::filesystem::path programFolder = QCoreApplication::applicationDirPath().toStdString();
  valmor::TValmorMask mainWindow(valmor::TValmorMask::DefaultEnvironment(programFolder));
  mainWindow.show();
  // "valmor PROJECTDIR" opens that project once the window has started up.
  if (argc > 1) {
    const std::string project = argv[1];
    QTimer::singleShot(0, &mainWindow, [&mainWindow, project] {
      if (mainWindow.StartedUp()) mainWindow.OpenProjectFolder(project);
    });
  }
  return app.exec();
}
