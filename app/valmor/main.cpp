// The desktop program: creates the main window, shows it and runs the
// message loop. The main window runs the start-up steps when first shown.
// A request of the system to end the program (SIGTERM, SIGINT, SIGHUP)
// arrives through the event loop and ends it as the menu's "Beenden" does.
#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>

#include "platform/widgets/dialog_screen_adaptation.h"
#include "shell/termination.h"
#include "shell/ui/valmor_mask.h"

int main(int argc, char* argv[]) {
  const int signalPipe = valmor::shell::TerminationSignalPipe();
  QApplication app(argc, argv);
  QApplication::setApplicationName("valmor32");
  QApplication::setApplicationDisplayName("Win-Valmor 32");
  QApplication::setApplicationVersion(VALMOR_VERSION);
  // Every dialog follows the screen as the main window does.
  valmor::AdaptEveryDialogToScreen(app);

  int endedBy = 0;
  int status = 0;
  {
    const std::filesystem::path programFolder =
        QCoreApplication::applicationDirPath().toStdString();
    valmor::TValmorMask mainWindow(valmor::TValmorMask::DefaultEnvironment(programFolder));
    if (signalPipe >= 0) {
      auto* notifier = new QSocketNotifier(signalPipe, QSocketNotifier::Read, &app);
      QObject::connect(notifier, &QSocketNotifier::activated, &mainWindow,
                       [&mainWindow, &endedBy, notifier, signalPipe] {
                         endedBy = valmor::shell::TakeTerminationSignal(signalPipe);
                         notifier->setEnabled(false);
                         mainWindow.EndOnRequest();
                       });
    }
    mainWindow.show();
    // "valmor PROJECTDIR" opens that project once the window has started up.
    if (argc > 1) {
      const std::string project = argv[1];
      QTimer::singleShot(0, &mainWindow, [&mainWindow, project] {
        if (mainWindow.StartedUp()) mainWindow.OpenProjectFolder(project);
      });
    }
    status = app.exec();
  }
  // The window and its stores are gone: whatever they did not give back.
  valmor::shell::ReleaseWhatThisProcessHolds();
  return endedBy != 0 ? 128 + endedBy : status;
}
