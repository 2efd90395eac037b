/*
 * Tests the project dialogs against files on disk: the description dialog, the general-data
 * dialog, the creation dialog, the project picker and the main window's "Neu" commands.
 * ProjectDialogsTest builds on ShellUiFixture: SetUp writes the configured folders and keeps the
 * projects and texts folders with a trailing "/", and Ini reads a project's beschr.ini back.
 * DescriptionDialogTest seeds a project "schule" and fake archive layouts before each Load.
 * NewProjectCommandTest creates the sample project, shows the main window, and Drive answers each
 * modal dialog from a timer while a command runs.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "platform/files/local_paths.h"
#include "platform/interaction/scripted_interaction.h"
#include "platform/profile/profile_file.h"
#include "shell/description_file.h"
#include "shell/fake_project_stores.h"
#include "shell/project_folders.h"
#include "shell/project_link.h"
#include "shell/sample_project.h"
#include "shell/ui/beschr_fix_mask.h"
#include "shell/ui/beschr_mask.h"
#include "shell/ui/beschr_mask_layout.h"
#include "shell/ui/cre_proj_mask.h"
#include "shell/ui/sel_proj_mask.h"
#include "shell/ui/shell_ui_fixture.h"
#include "shell/ui/valmor_mask.h"

namespace valmor {
namespace {

using testing::ShellUiFixture;
namespace fs = std::filesystem;

// Shared fixture; the projects and texts members are set only in SetUp, so derived fixtures must
// call ProjectDialogsTest::SetUp before using them.
class ProjectDialogsTest : public ShellUiFixture {
 protected:
  void SetUp() override {
    WriteConfiguredFolders();
    // The trailing "/" matters: expectations such as projects + "hallenbad/" and projects +
    // "Ordner/" are built by plain string concatenation.
    projects = Folder("proj") + "/";
    texts = Folder("txt") + "/";
  }
  // The four starting places handed to a browser, in this order: projects folder, Desktop,
  // Favorites, home, each ending in "/".
  TProjectBrowser::Places Places() const {
    return {projects, (root / "home/Desktop/").string(), (root / "home/Favorites/").string(),
            (root / "home").string() + "/"};
  }
  std::string Ini(const std::string& folder, const char* section, const char* key) const {
    return ProfileFile(fs::path(folder) / "beschr.ini").ReadString(section, key, "<none>");
  }

  std::string projects, texts;
};

// --- description dialog

class DescriptionDialogTest : public ProjectDialogsTest {
 protected:
  void SetUp() override {
    ProjectDialogsTest::SetUp();
    folder = projects + "schule";
    fs::create_directories(folder);
    // The stored form uses a point and three decimals (zsumme=10.000 is ten, salbetrag=1234.500),
    // CRLF line ends, and znum=1 for one supplementary contract; stndtext=STD is the archive the
    // choosers start from.
    Write(folder + "/beschr.ini",
          "[fix]\r\nstndtext=STD\r\ntit1ge=Schule\r\ntit1it=Scuola\r\nprojkode=S-1\r\n"
          "[buch]\r\nhaproj=1\r\nprojname=schule\r\nbuchname=schule\r\nkeyfmt=4M0SN2SN2SN2SN2\r\n"
          "znum=1\r\nzsumme=10.000\r\nsalbetrag=1234.500\r\n"
          "[var1]\r\nbez=Erste Variante\r\n[sal]\r\nsumme1=5.000\r\n");
    record = shell::ReadProjectRecord(folder, "/home/u/");
    // Layouts of two other archives: ArchiveChoosersCheckTheStructureAndLeavingForgetsThem expects
    // OTHER to be accepted and TN refused with "Struktur des Kodes ist verschieden".
    stores.archiveLayout["d/OTHER"] = "N4M0SN2SN2SN2SN2";
    stores.archiveLayout["d/TN"] = "N5  SA1sN2sN2sN4sN3";
  }
  // The dialog is shown after loading so that isVisible checks after Save or reject reflect
  // whether it closed; archivesFixed is passed straight through.
  void Load(bool archivesFixed = false) {
    dialog.Load(record, {&stores, texts, projects, folder, folder}, archivesFixed);
    dialog.show();
  }

  std::string folder;
  shell::Description record;
  shell::FakeStores stores;
  TBeschrMask dialog;
};

// Display and storage forms differ: 1234.500 shows as "1.234,50" and 10.000 as "10,00"; typed
// "2.000,5" is stored as "2000.500", "-12,34" as "-12.340", and the date "01.02.2004" as
// "01022004".
TEST_F(DescriptionDialogTest, ShowsValuesInTheirFormsAndSavesKeyByKey) {
  Load();
  EXPECT_EQ(dialog.Field("tit1ge")->text(), "Schule");
  EXPECT_EQ(dialog.Field("salbetrag")->text(), "1.234,50");
  EXPECT_EQ(dialog.Field("zsumme")->text(), "10,00");
  EXPECT_EQ(dialog.Field("tit1ge")->maxLength(), 75);
  EXPECT_EQ(dialog.Field("piva")->maxLength(), 11);
  EXPECT_TRUE(dialog.GeneralDataItem()->isVisible());

  dialog.Field("tit2ge")->setText("Neubau");
  dialog.Field("datum")->setText("01.02.2004");
  dialog.Field("salbetrag")->setText("2.000,5");
  dialog.Field("vaufab")->setText("-12,34");
  dialog.Flag("vaufabregp")->setChecked(true);
  // Large amounts keep every digit when the field adds its separators.
  dialog.Field("vgesamt")->setText("12345678901234,5");
  // A second supplementary contract through the new-contract tab.
  dialog.Pages()->setCurrentIndex(kSupplementaryPage);
  ASSERT_EQ(dialog.ContractTabs()->count(), 2);
  // Selecting the last tab, the new-contract one, adds contract 2: the count grows to 3 and its
  // amount starts at "0,00"; it is saved under the "_2" keys and znum becomes 2, while contract 1
  // keeps zsumme=10.000.
  dialog.ContractTabs()->setCurrentIndex(1);
  EXPECT_EQ(dialog.ContractTabs()->count(), 3);
  EXPECT_EQ(dialog.Field("zsumme")->text(), "0,00");
  dialog.Field("zsumme")->setText("500");
  dialog.Field("zdatum")->setText("");
  dialog.Save();

  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // Keys the dialog does not edit (stndtext, [var1] bez, [sal] summe1) are listed too: saving must
  // leave them in place.
  const std::vector<std::tuple<const char*, const char*, std::string>> expected = {
      {"fix", "tit1ge", "Schule"},       {"fix", "tit2ge", "Neubau"},
      {"fix", "datum", "01022004"},      {"fix", "stndtext", "STD"},
      {"buch", "salbetrag", "2000.500"}, {"buch", "vaufab", "-12.340"},
      {"buch", "vaufabregp", "1"},       {"buch", "znum", "2"},
      {"buch", "zsumme", "10.000"},      {"buch", "zsumme_2", "500.000"},
      {"buch", "zdatum_2", ""},          {"buch", "vgesamt", "12345678901234.500"},
      {"var1", "bez", "Erste Variante"}, {"sal", "summe1", "5.000"},
  };
  for (const auto& [section, key, value] : expected) {
    EXPECT_EQ(Ini(folder, section, key), value) << section << "/" << key;
  }
}

// Without any supplementary contract the strip holds only the new-contract
// tab; a click on it creates contract 1, and saving stores it.
TEST_F(DescriptionDialogTest, WithoutContractsTheNewContractTabCreatesTheFirst) {
  // With znum 0 and no contracts the amount field is disabled until a contract exists.
  record.znum = 0;
  record.contracts = {};
  Load();
  dialog.Pages()->setCurrentIndex(kSupplementaryPage);
  QTabBar* tabs = dialog.ContractTabs();
  ASSERT_EQ(tabs->count(), 1);
  EXPECT_EQ(tabs->tabText(0), "Neuer Zusatzvertrag");
  EXPECT_FALSE(dialog.Field("zsumme")->isEnabled());
  // A real mouse click on the only tab; processEvents lets the dialog's reaction finish before the
  // tab strip is checked.
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
  QApplication::processEvents();
  ASSERT_EQ(tabs->count(), 2);
  // After the click the new contract takes index 0 as "1" and the new-contract tab moves behind
  // it.
  EXPECT_EQ(tabs->tabText(0), "1");
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_EQ(dialog.Copy().znum, 1);
  ASSERT_TRUE(dialog.Field("zsumme")->isEnabled());
  dialog.Field("zsumme")->setText("250");
  dialog.Save();
  EXPECT_EQ(Ini(folder, "buch", "znum"), "1");
  EXPECT_EQ(Ini(folder, "buch", "zsumme"), "250.000");
}

// Invalid input must block leaving a page and block saving.
TEST_F(DescriptionDialogTest, RefusesWhatCannotBeStored) {
  Load();
  // A date that is no date keeps the page from being left.
  dialog.Field("datum")->setText("31.02.2004");
  dialog.Pages()->setCurrentIndex(kAccountingPage);
  EXPECT_EQ(dialog.Pages()->currentIndex(), kProjectPage);
  dialog.Field("datum")->setText("");
  dialog.Pages()->setCurrentIndex(kAccountingPage);
  EXPECT_EQ(dialog.Pages()->currentIndex(), kAccountingPage);
  // The accounting titles start from the project's titles.
  EXPECT_EQ(dialog.Field("tit1GE")->text(), "Schule");
  EXPECT_EQ(dialog.Field("tit1IT")->text(), "Scuola");
  EXPECT_FALSE(dialog.GeneralDataItem()->isVisible());

  // With no standard-text archive, Save shows one error, keeps the dialog open and leaves
  // beschr.ini byte for byte as before.
  record.stndtext.clear();
  Load();
  const std::string before = Read(folder + "/beschr.ini");
  dialog.Save();
  EXPECT_EQ(Texts(MessageKind::kError),
            std::vector<QString>{"Standardtext müssen gewählt werden!"});
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(Read(folder + "/beschr.ini"), before);
}

// Empty .cgp files in the texts folder's "d" are the archives the chooser offers; the current one,
// STD, is not among the offered names.
TEST_F(DescriptionDialogTest, ArchiveChoosersCheckTheStructureAndLeavingForgetsThem) {
  for (const char* name : {"STD", "OTHER", "TN"})
    Write(root / "ws/txt/d" / (std::string(name) + ".cgp"), "");
  std::vector<std::string> offered;
  std::string pick = "TN";
  // The picker is replaced by a lambda that records the names offered and returns `pick`, so no
  // dialog opens.
  dialog.SetArchivePicker([&](QWidget*, const std::vector<std::string>& names) {
    offered = names;
    return pick;
  });
  Load();
  dialog.ChooseArchive(shell::ArchiveChooser::StandardTexts);
  EXPECT_EQ(offered, (std::vector<std::string>{"OTHER", "TN"}));
  EXPECT_EQ(Texts(MessageKind::kError), std::vector<QString>{"Struktur des Kodes ist verschieden"});
  EXPECT_EQ(dialog.Copy().stndtext, "STD");

  // OTHER passes the structure check: the field shows it and the copy is marked as changed, though
  // nothing is written yet.
  pick = "OTHER";
  dialog.ChooseArchive(shell::ArchiveChooser::StandardTexts);
  EXPECT_EQ(dialog.findChild<QLineEdit*>("PnStandardtexte")->text(), "OTHER");
  EXPECT_TRUE(dialog.Copy().standardTextsChanged);

  // Leaving without saving asks, and on "no" stays.
  answer = false;
  dialog.reject();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(Texts(MessageKind::kQuestion), std::vector<QString>{"Änderungen ignorieren?"});
  answer = true;
  dialog.reject();
  EXPECT_FALSE(dialog.isVisible());
  // Leaving with the change discarded keeps STD on disk, so a chosen archive reaches the file only
  // through Save.
  EXPECT_EQ(Ini(folder, "fix", "stndtext"), "STD");
}

// The general-data dialog writes valmvar.ini in the projects folder, with empty fields such as
// addr3 stored as empty keys; InsertGeneralData then copies its fields into the description but
// leaves projkode as typed.
TEST_F(DescriptionDialogTest, GeneralDataDialogWritesTheFileAndTheDescriptionTakesIt) {
  TBeschrFixMask general;
  general.Load(projects);
  general.show();
  general.Field("provge")->setText("Bozen");
  general.Field("buro")->setText("Bauamt");
  general.Save();
  EXPECT_EQ(ProfileFile(projects + "valmvar.ini").ReadString("fix", "provge"), "Bozen");
  EXPECT_EQ(ProfileFile(projects + "valmvar.ini").ReadString("fix", "addr3", "<none>"), "");

  Load();
  dialog.Field("projkode")->setText("S-2");
  dialog.InsertGeneralData();
  EXPECT_EQ(dialog.Field("provge")->text(), "Bozen");
  EXPECT_EQ(dialog.Field("buro")->text(), "Bauamt");
  EXPECT_EQ(dialog.Field("projkode")->text(), "S-2");
}

// --- creation dialog and picker

TEST_F(ProjectDialogsTest, CreationDialogCreatesTheFolderWithItsTables) {
  shell::FakeStores stores;
  ScriptedInteraction ui;
  TCreProjMask dialog(Places(), stores, ui, false);
  dialog.Browser()->SetPath(projects);
  dialog.show();
  // Without a name Save stays open and makes no store call, which `calls` being empty shows.
  dialog.Save();  // no name: beeps and stays
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(stores.calls.empty());

  // Lire unlocks the layout box; the old layout is then possible.
  dialog.CurrencyChoice()->SetItemIndex(0);
  emit dialog.CurrencyChoice()->ItemChosen(0);
  EXPECT_TRUE(dialog.NewLayoutBox()->isEnabled());
  dialog.NewLayoutBox()->setChecked(false);
  // Structure index 1 is the layout passed to the second store call; the name is trimmed, so "
  // hallenbad " yields the folder "hallenbad/".
  dialog.StructureList()->setCurrentIndex(1);
  dialog.NameField()->setText("  hallenbad ");
  dialog.Save();
  EXPECT_EQ(dialog.Created(), projects + "hallenbad/");
  // Calls are recorded in order: the old-layout text table first, then the one with the chosen
  // structure.
  EXPECT_EQ(stores.calls.front(), "create text old");
  EXPECT_EQ(stores.calls[1], "create text 5  SA1sN2sN2sN4sN3");
  const shell::CreationChoice choice = dialog.Choice();
  EXPECT_FALSE(choice.euro);
  EXPECT_FALSE(choice.newLayout);

  // Euro always takes the new layout.
  emit dialog.CurrencyChoice()->ItemChosen(1);
  EXPECT_TRUE(dialog.NewLayoutBox()->isChecked());
  EXPECT_FALSE(dialog.NewLayoutBox()->isEnabled());
}

// With fixed working folders the locked controls say why they are locked.
TEST_F(ProjectDialogsTest, CreationDialogWithFixedFoldersSaysWhyControlsAreLocked) {
  shell::FakeStores stores;
  ScriptedInteraction ui;
  // The last argument fixes the working folders, which locks currency, structure and the browser's
  // place controls.
  TCreProjMask dialog(Places(), stores, ui, true);
  EXPECT_FALSE(dialog.CurrencyChoice()->isEnabled());
  EXPECT_FALSE(dialog.StructureList()->isEnabled());
  EXPECT_EQ(dialog.StructureList()->toolTip(),
            "Mit festen Arbeitsverzeichnissen sind Währung und Kode-Format vorgegeben.");
  EXPECT_EQ(dialog.CurrencyChoice()->toolTip(), dialog.StructureList()->toolTip());
  int placesExplained = 0;
  for (QWidget* control : dialog.Browser()->findChildren<QWidget*>()) {
    if (!control->isEnabled() && control->toolTip() ==
                                     "Mit festen Arbeitsverzeichnissen werden Projekte nur im "
                                     "Projektverzeichnis angelegt.") {
      ++placesExplained;
    }
  }
  // At least two locked browser controls must carry the explanation; the exact number depends on
  // the browser's widgets.
  EXPECT_GE(placesExplained, 2) << "place buttons, starting points and the typed folder";
}

// The picker lists the parent entry, then folders, then the link, then other files;
// FillProjectData adds a second column from each project's beschr.ini.
TEST_F(ProjectDialogsTest, PickerListsByTypeAndChoosesProjectsAndLinks) {
  for (const char* sub : {"proj/Ordner", "proj/zeta", "proj/alpha", "other/remote"}) {
    fs::create_directories(root / "ws" / sub);
  }
  Write(root / "ws/proj/zeta/beschr.ini", "[fix]\r\nprojkode=Z1\r\n");
  Write(root / "ws/proj/alpha/beschr.ini", "[fix]\r\nkommentar=Turnhalle\r\n");
  Write(root / "ws/other/remote/beschr.ini", "");
  Write(root / "ws/proj/liesmich.txt", "");
  ASSERT_TRUE(shell::WriteProjectLink(projects, "fern", Folder("other") + "/remote"));

  TSelProjMask picker(Places());
  picker.Browser()->SetPath(projects);
  picker.show();
  QStringList names;
  for (int i = 0; i < picker.Browser()->List()->topLevelItemCount(); ++i) {
    names << picker.Browser()->List()->topLevelItem(i)->text(0);
  }
  EXPECT_EQ(names, (QStringList{"..", "Ordner", "alpha", "zeta", "fern.lnk", "liesmich.txt"}));
  picker.Browser()->FillProjectData();
  // Row 2 is alpha, showing its kommentar; row 3 is zeta, showing its projkode followed by a
  // space.
  EXPECT_EQ(picker.Browser()->List()->topLevelItem(2)->text(1), "Turnhalle");
  EXPECT_EQ(picker.Browser()->List()->topLevelItem(3)->text(1), "Z1 ");

  // A folder is entered; the link chooses its target.
  ASSERT_TRUE(picker.Browser()->SelectEntry("Ordner"));
  // Save on a plain folder enters it instead of choosing it; on a .lnk entry it chooses the link's
  // target, with a trailing "/".
  picker.Save();
  EXPECT_EQ(picker.Browser()->Path(), projects + "Ordner/");
  picker.Browser()->SetPath(projects);
  ASSERT_TRUE(picker.Browser()->SelectEntry("fern.lnk"));
  picker.Save();
  EXPECT_EQ(picker.Chosen(), Folder("other") + "/remote/");

  // A link into the projects folder for a project elsewhere.
  picker.Browser()->SetPath(Folder("other") + "/");
  ASSERT_TRUE(picker.Browser()->SelectEntry("remote"));
  // LinkIntoProjects writes "remote.lnk" into the projects folder, pointing at the selected folder
  // and described "VALMOR32 Link".
  ASSERT_TRUE(picker.LinkIntoProjects());
  const auto link = shell::ReadProjectLink(root / "ws/proj/remote.lnk");
  ASSERT_TRUE(link);
  EXPECT_EQ(link->target, Folder("other") + "/remote");
  EXPECT_EQ(link->description, "VALMOR32 Link");
}

// --- the main window's "Neu" commands, driving each modal dialog in turn

class NewProjectCommandTest : public ProjectDialogsTest {
 protected:
  void SetUp() override {
    ProjectDialogsTest::SetUp();
    ScriptedInteraction quiet;
    std::string error;
    // The sample project must exist because the linked case selects it in the picker and uses its
    // catalogue.
    ASSERT_TRUE(shell::CreateSampleProject(projects, texts, quiet, error)) << error;
    window = ShowMainWindow(ui);
  }
  // Acts on each modal dialog as it comes up, until the command returns.
  void Drive(const std::function<void()>& command) {
    // The timer lives only while Drive runs; it fires inside the modal loops that `command`
    // enters, every 10 ms, and acts on whichever dialog is modal at that moment.
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* create = qobject_cast<TCreProjMask*>(modal)) {
        create->NameField()->setText("neu");
        create->Save();
      } else if (auto* picker = qobject_cast<TSelProjMask*>(modal)) {
        // Counts timer ticks that find the picker, so it can exceed 1; tests only check whether it
        // is above 0.
        ++pickerShown;
        if (picker->Browser()->SelectEntry(shell::kSampleProject)) picker->Save();
      } else if (auto* describe = qobject_cast<TBeschrMask*>(modal)) {
        describe->SetArchivePicker([](QWidget*, const std::vector<std::string>&) {
          return std::string(shell::kSampleCatalogue);
        });
        // The first push button's state tells whether the archive choosers are locked.
        archivesLocked = !describe->findChild<QPushButton*>()->isEnabled();
        // An archive is chosen only when the description has none yet, and the stubbed picker
        // always returns the sample catalogue.
        if (describe->Copy().stndtext.empty()) {
          describe->ChooseArchive(shell::ArchiveChooser::StandardTexts);
        }
        describe->Field("kommentar")->setText("neu angelegt");
        describe->Save();
      }
    });
    driver.start(10);
    command();
  }
  ScriptedInteraction ui;
  std::unique_ptr<TValmorMask> window;
  int pickerShown = 0;
  bool archivesLocked = false;
};

// Each command must leave a project "neu" open with the expected haproj and projname; only the
// command for an existing project shows the picker and locks the archives.
TEST_F(NewProjectCommandTest, EachKindOfFolderIsCreatedDescribedAndOpened) {
  struct Case {
    const char* command;
    std::string haproj, projname;
    bool linked;
  };
  const Case cases[] = {
      {"NeuProj", "1", "neu", false},
      {"AbrechnungohneProjekt1", "0", "neu", false},
      {"NeueAbrechnungfrbestehendesProjekt1", "1", shell::kSampleProject, true},
  };
  for (const Case& c : cases) {
    pickerShown = 0;
    // The window's item with this object name is triggered; Drive answers every dialog the command
    // opens.
    Drive([&] { window->Item(c.command)->trigger(); });
    const std::string created = projects + "neu";
    ASSERT_TRUE(window->State().projectOpen) << c.command;
    EXPECT_EQ(window->State().accountingFolder, created) << c.command;
    EXPECT_EQ(Ini(created, "buch", "haproj"), c.haproj) << c.command;
    EXPECT_TRUE(files::EqualsIgnoreCase(Ini(created, "buch", "projname"), c.projname))
        << c.command << " " << Ini(created, "buch", "projname");
    EXPECT_EQ(Ini(created, "fix", "kommentar"), "neu angelegt") << c.command;
    EXPECT_EQ(Ini(created, "fix", "stndtext"), shell::kSampleCatalogue) << c.command;
    EXPECT_EQ(pickerShown > 0, c.linked) << c.command;
    EXPECT_EQ(archivesLocked, c.linked) << c.command;
    // The project is closed and its folder removed so the next case can create "neu" again.
    window->CloseProjectClick();
    fs::remove_all(created);
  }
}

}  // namespace
}  // namespace valmor
