/*
 * Checks how the main window starts up and how its menus behave when no project is open. Each test
 * writes the program and user settings files it needs, then shows the window, which runs start-up.
 * The window is built lazily on the first call to Window(), so settings written before that call
 * are the ones start-up reads. The folder-selection dialog is replaced by a recorder that notes
 * the interface language in use when it opens and returns a scripted answer. The tests check
 * enablement, captions and status texts, and what is stored in or left out of the settings files.
 */
#include "shell/ui/valmor_mask.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidget>

#include "shell/ui/shell_ui_fixture.h"

namespace valmor {
namespace {

using testing::ShellUiFixture;
namespace fs = std::filesystem;

class ValmorMaskTest : public ShellUiFixture {
 protected:
  // Built on the first use, so a test can write its settings before the constructor reads them;
  // reset `window` to start again.
  TValmorMask& Window() {
    if (!window) {
      window = std::make_unique<TValmorMask>(TValmorMask::Environment{
          root / "bin", root / "cfg" / "valmor32.ini", (root / "home").string() + "/",
          (root / "tmp").string() + "/", (root / "docs").string() + "/"});
      // Records the interface language in use each time the folder dialog would open, and returns
      // folderDialogAnswer as the user's choice.
      window->SetFolderDialogRunner([this](TValmorMask&) {
        folderDialogLanguages.push_back(Languages().uiLanguage);
        return folderDialogAnswer;
      });
    }
    return *window;
  }
  void StartUp() {
    Window().show();
    QApplication::processEvents();  // the start-up runs once the window is shown
  }
  // Items are looked up by object name.
  bool Enabled(const char* name) { return Window().Item(name)->isEnabled(); }
  QString Caption(const char* name) { return Window().Item(name)->text(); }
  std::string UserSettingsText() { return Read(root / "cfg" / "valmor32.ini"); }

  std::unique_ptr<TValmorMask> window;
  std::vector<Language> folderDialogLanguages;
  bool folderDialogAnswer = true;
};

TEST_F(ValmorMaskTest, StartsWithoutAProjectAndWithoutFolderComplaints) {
  WriteConfiguredFolders();
  StartUp();
  ASSERT_TRUE(Window().StartedUp());
  // Menus that need an open project start disabled.
  for (const char* off : {"Drucken", "Funktionen", "Schliessen", "Kostenberechung1", "Mabuch1"}) {
    EXPECT_FALSE(Enabled(off)) << off;
  }
  for (const char* on :
       {"Projekt1", "NeuProj", "Offnen", "allgemeineDaten", "Testi", "Standardtexte",
        "Sonderpositionen", "newstnd", "newPS", "Fine", "Laufwerke1", "Deutsch1", "valuta",
        "GrosseSchrift", "About", "Checkupgrade"}) {
    EXPECT_TRUE(Enabled(on)) << on;
  }
  // With correct folders the start-up sets no delayed folder check.
  EXPECT_FALSE(Window().FolderCheckTimer()->isActive());
  EXPECT_TRUE(shown.empty());
  for (QLineEdit* field : Window().findChildren<QLineEdit*>()) EXPECT_TRUE(field->text().isEmpty());
  EXPECT_FALSE(Window().findChild<QTreeWidget*>("ProjStruct")->isVisibleTo(&Window()));
  for (int panel = 0; panel < 3; ++panel) {
    EXPECT_TRUE(Window().StatusPanels()->PanelText(panel).isEmpty());
  }
  // Folder settings gain a trailing "/", and the output document lies in the working folder.
  EXPECT_EQ(Window().State().folders.projectsFolder, Folder("proj") + "/");
  EXPECT_EQ(Window().State().folders.outputDocument, Folder("work") + "/valmor.rtf");
}

// With fixed working folders the commands that create text archives are
// disabled, and the status bar names that reason while one is highlighted;
// commands still to come say they are not available yet.
TEST_F(ValmorMaskTest, DisabledItemsSayWhy) {
  WriteConfiguredFolders();
  // fix=1 switches to fixed working folders; dialog=D keeps the interface in German.
  Write(root / "cfg" / "valmor32.ini", "[interface]\r\nfix=1\r\ndialog=D\r\n");
  fs::create_directories(root / "docs" / "valmor32");
  StartUp();
  ASSERT_TRUE(Window().State().fixedFolders);
  // The mouse comes to rest on the item (a menu highlights no disabled item).
  auto hover = [this](const char* name, const char* item) {
    QMenu* menu = Window().findChild<QMenu*>(name);
    // A menu that has never been opened has no layout, so actionGeometry would give no usable
    // position without this resize.
    menu->resize(menu->sizeHint());  // laid out as when it opens
    const QPointF at = menu->actionGeometry(Window().Item(item)).center();
    // A hover over a disabled item is simulated with a mouse move sent straight to the menu;
    // status panel 0 then shows the reason.
    QMouseEvent move(QEvent::MouseMove, at, menu->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(menu, &move);
    return Window().StatusPanels()->PanelText(0);
  };
  for (const char* item : {"newstnd", "newPS"}) {
    EXPECT_FALSE(Enabled(item)) << item;
    EXPECT_EQ(hover("Testi", item),
              "Mit festen Arbeitsverzeichnissen können keine Textarchive angelegt werden.");
  }
  EXPECT_EQ(hover("Drucken", "PrtStandardtexte"), "Noch nicht verfügbar");
  // Hovering an enabled item clears the reason left by the earlier hover.
  emit Window().findChild<QMenu*>("Testi")->hovered(Window().Item("Standardtexte"));
  EXPECT_EQ(Window().StatusPanels()->PanelText(0), "") << "an enabled item names nothing";
  // After the switch to Italian, the reason appears in Italian.
  Window().Item("Deutsch1")->trigger();
  EXPECT_EQ(hover("Testi", "newPS"),
            "Con le cartelle di lavoro fisse non si possono creare archivi di testi.");
  EXPECT_FALSE(Enabled("newPS")) << "relabelling keeps it disabled";
}

TEST_F(ValmorMaskTest, OnlyBeendenClosesTheWindow) {
  WriteConfiguredFolders();
  StartUp();
  // The close request is ignored; only the "Fine" item hides the window.
  Window().close();
  EXPECT_TRUE(Window().isVisible()) << "the title bar's close button does nothing";
  Window().Item("Fine")->trigger();
  EXPECT_FALSE(Window().isVisible());
}

TEST_F(ValmorMaskTest, MissingFoldersReportAndOpenTheFolderDialog) {
  WriteConfiguredFolders();
  fs::remove_all(root / "ws" / "models");
  StartUp();
  ASSERT_TRUE(Window().FolderCheckTimer()->isActive());
  // The check is delayed by 200 ms and runs once.
  EXPECT_EQ(Window().FolderCheckTimer()->interval(), 200);
  EXPECT_TRUE(folderDialogLanguages.empty()) << "nothing happens before the timer fires";
  // Firing the timeout directly stands in for waiting; afterwards the timer no longer runs.
  emit Window().FolderCheckTimer()->timeout({});
  EXPECT_FALSE(Window().FolderCheckTimer()->isActive());
  EXPECT_EQ(Texts(MessageKind::kError),
            std::vector<QString>{"Arbeitsverzeichnisse sind nicht korrekt eingestellt"});
  EXPECT_EQ(folderDialogLanguages.size(), 1u);
  EXPECT_TRUE(Window().isVisible()) << "the program keeps running";
}

TEST_F(ValmorMaskTest, FirstRunShowsTheFolderDialogInGermanAndEndsWhenItIsLeft) {
  // No program settings file is written, so this is a first run, while the user settings ask for
  // Italian.
  Write(root / "cfg" / "valmor32.ini", "[interface]\r\ndialog=I\r\n");
  // Leaving the folder dialog makes the program end with a warning and hide its window.
  folderDialogAnswer = false;
  StartUp();
  ASSERT_EQ(folderDialogLanguages, std::vector<Language>{Language::German});
  EXPECT_EQ(Texts(MessageKind::kWarning), std::vector<QString>{"Das Programm wird beendet!"});
  EXPECT_TRUE(Window().State().mayClose);
  EXPECT_FALSE(Window().isVisible());
}

TEST_F(ValmorMaskTest, FirstRunContinuesInTheStoredLanguageAfterTheFolderDialog) {
  Write(root / "cfg" / "valmor32.ini", "[interface]\r\ndialog=I\r\n");
  StartUp();
  EXPECT_EQ(folderDialogLanguages, std::vector<Language>{Language::German});
  EXPECT_TRUE(Window().isVisible());
  // After the folder dialog, the stored Italian interface is applied.
  EXPECT_EQ(Caption("Projekt1"), "&Progetto");
  EXPECT_TRUE(Texts(MessageKind::kWarning).empty());
}

// A start writes nothing into the program folder: a first run keeps its
// settings with the user's, a configured program folder is only read.
TEST_F(ValmorMaskTest, AStartLeavesTheProgramFolderAlone) {
  const auto state = [this] {
    // Fingerprints the program folder: its own change time plus each file's name, contents and
    // change time, so any write changes the text.
    std::string text = std::to_string(fs::last_write_time(root / "bin").time_since_epoch().count());
    for (const auto& entry : fs::directory_iterator(root / "bin"))
      text += " " + entry.path().filename().string() + "=" + Read(entry.path()) + "@" +
              std::to_string(entry.last_write_time().time_since_epoch().count());
    return text;
  };
  for (const bool configured : {false, true}) {
    SCOPED_TRACE(configured ? "configured" : "first run");
    // Drops the window from the first pass so that Window() builds a new one reading the current
    // files.
    window.reset();
    if (configured) WriteConfiguredFolders();
    const std::string before = state();
    StartUp();
    EXPECT_EQ(state(), before);
    // A configured start reads the program folder's file, while a first run uses
    // valmor32/valmor.ini under the per-user settings folder.
    EXPECT_EQ(Window().State().folders.settingsFile,
              (configured ? root / "bin/valmor.ini" : root / "xdg/valmor32/valmor.ini").string());
  }
}

TEST_F(ValmorMaskTest, BrokenSettingsFilesNeverStopTheProgram) {
  WriteConfiguredFolders();
  // A damaged user settings file: a section without its closing bracket, a line without "=", a
  // font size that is not a number and an empty key.
  Write(root / "cfg" / "valmor32.ini",
        std::string("\xff\xfe[interface\r\nchar\r\nfontsize=zehn\r\n[lastopen32]\r\n=x\r\n", 47));
  StartUp();
  EXPECT_TRUE(Window().isVisible());
  // The damaged values fall back to German and font size 8.
  EXPECT_EQ(Languages().uiLanguage, Language::German);
  EXPECT_EQ(Languages().uiFontSize, 8);
}

// Every text the user can see: no raw "German#Italian" pair anywhere.
void ExpectNoRawHints(QWidget& window) {
  for (QAction* action : window.findChildren<QAction*>()) {
    EXPECT_FALSE(action->text().contains(u'#')) << action->text().toStdString();
    EXPECT_FALSE(action->toolTip().contains(u'#')) << action->toolTip().toStdString();
    EXPECT_FALSE(action->statusTip().contains(u'#'));
  }
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    EXPECT_FALSE(widget->toolTip().contains(u'#'));
    if (auto* label = qobject_cast<QLabel*>(widget)) EXPECT_FALSE(label->text().contains(u'#'));
    if (auto* menu = qobject_cast<QMenu*>(widget)) EXPECT_FALSE(menu->title().contains(u'#'));
  }
  EXPECT_FALSE(window.windowTitle().contains(u'#'));
}

TEST_F(ValmorMaskTest, LanguageSwitchRelabelsTheWindowAtOnceAndIsStored) {
  WriteConfiguredFolders();
  StartUp();
  struct Expected {
    const char *projekt, *drucken, *kosten, *deutsch, *wahrung, *about;
  };
  const Expected german{"&Projekt",     "&Drucken",        "&Kostenberechnung",
                        "&Italienisch", "&Währung [Lire]", "Über Win-Valmor 32 ..."};
  const Expected italian{"&Progetto", "&Stampare",      "&Stima dei lavori",
                         "&Tedesco",  "&Valuta [Lire]", "&Informazioni su Win-Valmor 32 ..."};
  // German, then Italian, then German: captions are checked before each switch.
  for (const Expected* e : {&german, &italian, &german}) {
    EXPECT_EQ(Caption("Projekt1"), QString::fromUtf8(e->projekt));
    EXPECT_EQ(Caption("Drucken"), QString::fromUtf8(e->drucken));
    EXPECT_EQ(Caption("Kostenberechung1"), QString::fromUtf8(e->kosten));
    EXPECT_EQ(Caption("Deutsch1"), QString::fromUtf8(e->deutsch));
    EXPECT_EQ(Caption("Wahrung"), QString::fromUtf8(e->wahrung));
    EXPECT_EQ(Caption("About"), QString::fromUtf8(e->about));
    ExpectNoRawHints(Window());
    // On a German pass the switch goes to Italian and must store dialog=I; on the Italian pass it
    // goes back and must store dialog=D.
    const bool toItalian = e == &german && Languages().uiLanguage == Language::German;
    Window().Item("Deutsch1")->trigger();
    EXPECT_NE(UserSettingsText().find(toItalian ? "dialog=I" : "dialog=D"), std::string::npos);
  }
  EXPECT_FALSE(Enabled("Drucken")) << "relabelling keeps the states";
}

TEST_F(ValmorMaskTest, TogglesStoreTheirKeys) {
  WriteConfiguredFolders();
  StartUp();
  struct Case {
    const char* item;
    const char* stored;
  };
  // The three title toggles exclude each other, so the last one, bilingual, stays in effect; each
  // toggle writes its key to the user settings at once.
  const Case cases[] = {
      {"titsoloitaliano", "soloitaliano=1"}, {"titsolotedesco", "soloitaliano=2"},
      {"titbilingue", "soloitaliano=0"},     {"Soprimi00finali", "prtcorti=1"},
      {"GrosseSchrift", "char=G"},           {"noschermo1600", "schermo1600=N"},
  };
  for (const Case& c : cases) {
    Window().Item(c.item)->trigger();
    EXPECT_NE(UserSettingsText().find(c.stored), std::string::npos) << c.item;
  }
  EXPECT_EQ(Languages().titleLanguage, TitleLanguage::Bilingual);
  EXPECT_EQ(Languages().uiFontSize, 10);
  EXPECT_TRUE(Window().Item("GrosseSchrift")->isChecked());
  // Exactly one information message is raised across all six toggles.
  EXPECT_EQ(Texts(MessageKind::kInformation).size(), 1u) << "the screen information";
  EXPECT_TRUE(Texts(MessageKind::kInformation).front().startsWith("H: "));

  // Triggering these three again reverses their stored values.
  Window().Item("Soprimi00finali")->trigger();
  Window().Item("GrosseSchrift")->trigger();
  Window().Item("noschermo1600")->trigger();
  const std::string text = UserSettingsText();
  for (const char* stored : {"prtcorti=0", "char=K", "schermo1600=S"}) {
    EXPECT_NE(text.find(stored), std::string::npos) << stored;
  }
}

TEST_F(ValmorMaskTest, CurrencyToggleRecaptionsTheCurrencyMenu) {
  WriteConfiguredFolders();
  StartUp();
  // The item is captioned with the currency it switches to, so it reads Lire once Euro is shown.
  EXPECT_EQ(Caption("valuta"), "&Euro");
  Window().Item("valuta")->trigger();
  EXPECT_TRUE(Display().showEuro);
  EXPECT_EQ(Caption("Wahrung"), QString::fromUtf8("&Währung [Euro]"));
  EXPECT_EQ(Caption("valuta"), "&Lire");
  Window().Item("Deutsch1")->trigger();
  // The Italian caption still names the current currency.
  EXPECT_EQ(Caption("Wahrung"), "&Valuta [Euro]");
}

TEST_F(ValmorMaskTest, ProjektMenuShowsTheStoredRecentProjects) {
  WriteConfiguredFolders();
  // Settings files are Windows-1252 on disk.
  Write(root / "cfg" / "valmor32.ini",
        "[lastopen32]\r\n1=/daten/schule\r\n2=\r\n3=br\xfc"
        "cke\r\n0=/alt\r\n");
  StartUp();
  // The recent entries are filled when the menu is about to show, so the signal is emitted without
  // opening the menu.
  emit Window().findChild<QMenu*>("Projekt1")->aboutToShow();
  EXPECT_EQ(Caption("proj1"), "&1 /daten/schule");
  EXPECT_EQ(Caption("proj3"), QString::fromUtf8("&3 brücke"));
  EXPECT_EQ(Caption("proj0"), "&0 /alt");
  for (const char* name : {"proj1", "proj3", "proj0"})
    EXPECT_TRUE(Window().Item(name)->isVisible());
  // An empty value, as for key 2, and a key that is not there both leave their entry hidden.
  for (const char* name : {"proj2", "proj4", "proj9"})
    EXPECT_FALSE(Window().Item(name)->isVisible());
}

}  // namespace
}  // namespace valmor
