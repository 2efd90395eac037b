/*
 * Drives the main window through a whole project session on the generated sample project. It opens
 * the project, builds and reads the project tree, dispatches tree nodes, triggers print-menu
 * items, closes the project and checks what stays behind. Dialogs that run modally block inside
 * `trigger()` or `DispatchNode`, so each test first queues a zero-delay timer, or a retrying one,
 * that runs inside that modal loop: it reads the dialog's state and closes it. The main window
 * keeps some dialogs across uses and drops them when the project closes, and the tests check both.
 */
#include <gtest/gtest.h>

#include <QDialog>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <QTreeWidget>

#include "platform/interaction/scripted_interaction.h"
#include "platform/profile/profile_file.h"
#include "accounting/ui/msbu_print_mask.h"
#include "accounting/ui/regie_print_mask.h"
#include "estimate/position_list.h"
#include "estimate/ui/suche_mask.h"
#include "platform/widgets/tree_list.h"
#include "platform/widgets/entry_field.h"
#include "reports/ui/cost_estimate_mask.h"
#include "reports/ui/price_list_mask.h"
#include "shell/description_file.h"
#include "shell/sample_project.h"
#include "shell/ui/shell_ui_fixture.h"
#include "shell/ui/valmor_mask.h"

namespace valmor {
namespace {

using testing::ShellUiFixture;

// SetUp creates the sample project but leaves it closed, so each test opens it itself, with or
// without a trailing slash.
class ValmorMaskProjectTest : public ShellUiFixture {
 protected:
  void SetUp() override {
    WriteConfiguredFolders();
    ScriptedInteraction quiet;
    std::string error;
    ASSERT_TRUE(shell::CreateSampleProject(Folder("proj") + "/", Folder("txt") + "/", quiet, error))
        << error;
    project = Folder("proj") + "/beispiel";
    window = ShowMainWindow(ui);
  }
  // "caption|code" of the children of the top-level item with `caption`.
  std::vector<std::string> Children(const QString& caption) {
    std::vector<std::string> out;
    QTreeWidget* tree = window->ProjectTree();
    // Collects from every top-level item with that caption; an unknown caption yields an empty
    // list.
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
      QTreeWidgetItem* top = tree->topLevelItem(i);
      if (top->text(0) != caption) continue;
      for (int c = 0; c < top->childCount(); ++c) {
        // The code is the string stored under Qt::UserRole in column 0, the same value
        // DispatchNode takes.
        out.push_back(
            (top->child(c)->text(0) + "|" + top->child(c)->data(0, Qt::UserRole).toString())
                .toStdString());
      }
    }
    return out;
  }
  bool Has(const std::vector<std::string>& items, const std::string& item) {
    return std::find(items.begin(), items.end(), item) != items.end();
  }

  std::string project;
  ScriptedInteraction ui;
  std::unique_ptr<TValmorMask> window;
};

TEST_F(ValmorMaskProjectTest, OpenShowsTreeAndPanelAndCloseClearsThem) {
  // Opening also works with a trailing slash on the folder.
  ASSERT_TRUE(window->OpenProjectFolder(project + "/"));
  EXPECT_TRUE(shell::IsOpen(project));
  EXPECT_TRUE(window->Item("Drucken")->isEnabled());
  // "Testi" is enabled while no project is open and disabled once one is.
  EXPECT_FALSE(window->Item("Testi")->isEnabled());
  EXPECT_TRUE(window->Item("Reindizieren")->isEnabled());
  EXPECT_EQ(window->findChild<QLineEdit*>("EdProjekt")->text(), "FW-2024");
  EXPECT_EQ(window->findChild<QLineEdit*>("EdWahrung")->text(), "Euro");
  QTreeWidget* tree = window->ProjectTree();
  ASSERT_EQ(tree->topLevelItemCount(), 2);
  EXPECT_EQ(tree->topLevelItem(0)->text(0), "Abrechnung");
  EXPECT_TRUE(tree->topLevelItem(1)->isExpanded());
  EXPECT_TRUE(Has(Children("Ausschreibung"), "Neue Variante|NV 2"));
  // The opened project becomes the first entry in the recent-project list of the user settings
  // file.
  EXPECT_EQ(ProfileFile(root / "cfg" / "valmor32.ini").ReadString("lastopen32", "1"), project);

  // This click toggles the language, so the second click returns to German for the close checks
  // below; the tree's captions change with it, from "Ausschreibung" to "Computo".
  window->Deutsch1Click();  // the tree follows the dialogue language
  EXPECT_TRUE(Has(Children("Computo"), "Nuova variante|NV 2"));
  window->Deutsch1Click();

  // Closing clears the tree, empties the project fields and disables the project menus again.
  window->CloseProjectClick();
  EXPECT_FALSE(shell::IsOpen(project));
  EXPECT_EQ(tree->topLevelItemCount(), 0);
  EXPECT_FALSE(window->Item("Drucken")->isEnabled());
  EXPECT_TRUE(window->findChild<QLineEdit*>("EdProjekt")->text().isEmpty());
}

TEST_F(ValmorMaskProjectTest, PrintMenuOpensTheCostEstimateOfTheOpenProject) {
  EXPECT_FALSE(window->Item("Kostenberechung1")->isEnabled());
  ASSERT_TRUE(window->OpenProjectFolder(project));
  ASSERT_TRUE(window->Item("Kostenberechung1")->isEnabled());
  QString title;
  int variants = 0;
  // `trigger()` below blocks in the dialog's modal loop, and this zero-delay timer fires inside
  // that loop. Quitting the dialog lets `trigger()` return. An ASSERT failure here only leaves the
  // lambda, so the checks after `trigger()` then see empty values.
  QTimer::singleShot(0, [&] {
    auto* mask = window->findChild<TStKstMask*>();
    ASSERT_NE(mask, nullptr);
    title = mask->windowTitle();
    variants = mask->VariantTabs()->count();
    mask->Quit();
  });
  window->Item("Kostenberechung1")->trigger();
  EXPECT_EQ(title, "Kostenberechnung");
  // The dialog shows one tab per variant, as many as State().nextVariant counts.
  EXPECT_EQ(variants, window->State().nextVariant);
  window->CloseProjectClick();
  // Closing the project discards the cost-estimate dialog.
  EXPECT_EQ(window->CostEstimateMask(), nullptr);
  EXPECT_FALSE(window->Item("Kostenberechung1")->isEnabled());
}

// The position search shows the open project's positions and is made once;
// closing the project empties it and makes it forget what it showed, and a
// search without a project open returns nothing.
TEST_F(ValmorMaskProjectTest, PositionSearchServesTheOpenProjectAndForgetsItOnClose) {
  // With no project open, a pick is never accepted.
  EXPECT_FALSE(window->PickPosition(estimate::TSearchRequest{}).accepted);
  ASSERT_TRUE(window->OpenProjectFolder(project));
  estimate::TSucheMask* search = window->SearchMask();
  estimate::TSearchRequest request;
  request.variant = 1;
  request.initialCode = "01.01.01.02";
  // Prepare succeeds for the open project and focuses the row whose code matches initialCode.
  ASSERT_TRUE(search->Prepare(request));
  EXPECT_EQ(search->windowTitle(), "Suche in Projekt FW-2024");
  EXPECT_EQ(search->Variants()->count(), window->State().nextVariant);
  ASSERT_NE(search->List()->FocusedNode(), nullptr);
  EXPECT_EQ(search->List()->FocusedNode()->Value(estimate::kColCode), "01.01.01.02");
  // Slot 1 refers to a source project, and none is open, so Prepare refuses.
  request.slot = 1;  // no source project is open
  EXPECT_FALSE(search->Prepare(request));

  window->CloseProjectClick();
  // The same dialog object survives the close and is reused, but its rows and remembered variant
  // are cleared.
  EXPECT_EQ(window->SearchMask(), search);
  EXPECT_TRUE(search->List()->Rows().IsEmpty());
  EXPECT_FALSE(search->Memory().Variant().has_value());
  EXPECT_FALSE(window->PickPosition(estimate::TSearchRequest{}).accepted);
}

// Each entry opens the dialog in its own mode, made once per project.
TEST_F(ValmorMaskProjectTest, PrintMenuOpensThePriceListsOfTheOpenProject) {
  // Each menu entry's object name is paired with the title its dialog must show.
  const std::pair<const char*, const char*> entries[] = {
      {"Preisliste", "Preisliste"},
      {"Verzeichnis", "Verzeichnis der vorgesehenen Positionen"},
      {"Leistung", "Leistungsverzeichnis"},
  };
  for (const auto& [entry, caption] : entries) EXPECT_FALSE(window->Item(entry)->isEnabled());
  ASSERT_TRUE(window->OpenProjectFolder(project));
  for (const auto& [entry, caption] : entries) {
    ASSERT_TRUE(window->Item(entry)->isEnabled()) << entry;
    QString title;
    QTimer::singleShot(0, [&] {
      // Several per-mode dialogs can exist after earlier passes, so the dialog is taken as the
      // current modal widget rather than by a type search.
      auto* mask = qobject_cast<TStPrzMask*>(QApplication::activeModalWidget());
      ASSERT_NE(mask, nullptr);
      title = mask->windowTitle();
      mask->Quit();
    });
    window->Item(entry)->trigger();
    EXPECT_EQ(title, caption);
  }
  // The dialog made for the bill mode is kept after use until the project closes.
  EXPECT_NE(window->PriceListMask(PriceListMode::kBill), nullptr);
  window->CloseProjectClick();
  EXPECT_EQ(window->PriceListMask(PriceListMode::kBill), nullptr);
  EXPECT_FALSE(window->Item("Leistung")->isEnabled());
}

TEST_F(ValmorMaskProjectTest, PrintMenuOpensTheBookPrintoutOfTheOpenProject) {
  EXPECT_FALSE(window->Item("Mabuch1")->isEnabled());
  ASSERT_TRUE(window->OpenProjectFolder(project));
  ASSERT_TRUE(window->Item("Mabuch1")->isEnabled());
  QString title;
  QString to;
  QTimer::singleShot(0, [&] {
    auto* mask = window->findChild<accounting::TStMsbuMask*>();
    ASSERT_NE(mask, nullptr);
    title = mask->windowTitle();
    // The To field is read before the dialog quits; it is filled from the first book's range.
    to = mask->ToField()->text();
    mask->Quit();
  });
  window->Item("Mabuch1")->trigger();
  EXPECT_EQ(title, QString::fromUtf8("Maßbuch"));
  EXPECT_FALSE(to.isEmpty()) << "the first book's range";
  window->CloseProjectClick();
  EXPECT_EQ(window->BookPrintMask(), nullptr);
  EXPECT_FALSE(window->Item("Mabuch1")->isEnabled());
}

TEST_F(ValmorMaskProjectTest, PrintMenuOpensTheListPrintoutsOfTheOpenProject) {
  for (const char* item : {"Regie1", "Mieten1"}) EXPECT_FALSE(window->Item(item)->isEnabled());
  ASSERT_TRUE(window->OpenProjectFolder(project));
  struct Case {
    const char* item;
    const char* title;
  };
  // The expected titles include their two leading spaces, and the comparison is done on
  // std::string.
  for (const Case& c : {Case{"Regie1", "  Listen der Regiearbeiten"},
                        Case{"Mieten1", "  Listen der Lieferungen und Mieten"}}) {
    ASSERT_TRUE(window->Item(c.item)->isEnabled()) << c.item;
    QString title;
    QTimer::singleShot(0, [&] {
      auto* mask = window->findChild<accounting::TStRegieMask*>();
      ASSERT_NE(mask, nullptr);
      title = mask->windowTitle();
      mask->Quit();
    });
    window->Item(c.item)->trigger();
    EXPECT_EQ(title.toStdString(), c.title);
  }
  window->CloseProjectClick();
  for (const char* item : {"Regie1", "Mieten1"}) EXPECT_FALSE(window->Item(item)->isEnabled());
}

TEST_F(ValmorMaskProjectTest, PrintMenuOpensTheRegisterAndItsSummaryOfTheOpenProject) {
  for (const char* item : {"register1", "somma1"}) EXPECT_FALSE(window->Item(item)->isEnabled());
  ASSERT_TRUE(window->OpenProjectFolder(project));
  struct Case {
    const char* item;
    const char* dialog;
    const char* title;
  };
  // The dialogs are looked up by object name; the expected titles are matched exactly as written.
  for (const Case& c : {Case{"register1", "TStRegMask", "Buchhaltungsregister"},
                        Case{"somma1", "TStSomMask", "Buchhaltunsregister: Zusammenfassung"}}) {
    ASSERT_TRUE(window->Item(c.item)->isEnabled()) << c.item;
    // Opened twice: the annex number typed the first time is still there.
    std::vector<QString> titles, annexes;
    // On the first pass the lambda types "A1" and rejects the dialog. The second pass must find
    // "A1" still there, which shows that the dialog is kept and that rejecting it does not clear
    // the field.
    for (int time = 0; time < 2; ++time) {
      QTimer::singleShot(0, [&] {
        auto* mask = window->findChild<QDialog*>(c.dialog);
        ASSERT_NE(mask, nullptr) << c.dialog;
        auto* annex = mask->findChild<QLineEdit*>("EdAnlage");
        ASSERT_NE(annex, nullptr);
        titles.push_back(mask->windowTitle());
        annexes.push_back(annex->text());
        annex->setText("A1");
        mask->reject();
      });
      window->Item(c.item)->trigger();
    }
    EXPECT_EQ(titles,
              (std::vector<QString>{QString::fromUtf8(c.title), QString::fromUtf8(c.title)}));
    EXPECT_EQ(annexes, (std::vector<QString>{"", "A1"}));
  }
  EXPECT_NE(window->RegisterMask(), nullptr);
  EXPECT_NE(window->SummaryMask(), nullptr);
  window->CloseProjectClick();
  EXPECT_EQ(window->RegisterMask(), nullptr);
  EXPECT_EQ(window->SummaryMask(), nullptr);
  for (const char* item : {"register1", "somma1"}) EXPECT_FALSE(window->Item(item)->isEnabled());
}

TEST_F(ValmorMaskProjectTest, DispatchCreatesWhatNewNodesNameAndReportsPendingEditors) {
  ASSERT_TRUE(window->OpenProjectFolder(project));
  std::vector<int> percentages;
  // A recorder stands in for the percentages editor. Its false result does not stop the variant
  // from being created, as the children checked below show.
  window->SetPercentagesEditor([&](int variant) {
    percentages.push_back(variant);
    return false;
  });
  // Answers the confirmation that creating a new variant asks for.
  ui.AddAnswer(true);
  window->DispatchNode("NV 2");
  EXPECT_EQ(percentages, std::vector<int>{2}) << "a new variant first gets its percentages";
  EXPECT_TRUE(Has(Children("Ausschreibung"), "Variante 2|V 2"));
  // Once variant 2 exists, the new-variant node moves on to number 3.
  EXPECT_TRUE(Has(Children("Ausschreibung"), "Neue Variante|NV 3"));
  const auto* editor = window->findChild<QDialog*>("WorkMask");
  ASSERT_NE(editor, nullptr) << "a new variant opens in the estimate editor";
  EXPECT_TRUE(editor->isVisible());
  ui.AddAnswer(true);
  // A yes adds a second section to the accounting branch; the no before "NM 2" leaves the tree
  // unchanged.
  window->DispatchNode("NM 1");
  EXPECT_TRUE(Has(Children("Abrechnung"), "Bauabschnitt 2|X"));
  ui.AddAnswer(false);
  window->DispatchNode("NM 2");
  EXPECT_FALSE(Has(Children("Abrechnung"), "Bauabschnitt 3|X"));
  window->DispatchNode("M 1");
  const auto* book = window->findChild<QDialog*>("WorkMsbuMask");
  ASSERT_NE(book, nullptr) << "a book node opens the book editor";
  EXPECT_TRUE(book->isVisible());
  EXPECT_EQ(book->windowTitle(), "Bearbeiten Projekt " + QString::fromStdString(
                                     window->Record().projkode));
  // The certificate and site events nodes open their windows modally; Esc
  // on an unchanged window closes it.
  for (const auto& [node, name] : {std::pair{"A 1", "Tanwfix"}, {"U", "TconsegnaMask"}}) {
    QString opened;
    // The dialog may not be the active modal widget yet when the first timer fires, so the lambda
    // polls every 20 ms until it is. It holds itself by reference so that it can reschedule; the
    // local stays alive because the timers fire inside the modal loop of DispatchNode.
    std::function<void()> close = [&opened, &close] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) {
        QTimer::singleShot(20, close);
        return;
      }
      opened = dialog->objectName();
      QTest::keyClick(dialog, Qt::Key_Escape);
    };
    QTimer::singleShot(0, close);
    window->DispatchNode(node);
    EXPECT_EQ(opened, name) << node;
  }
  // Every question raised above had a scripted answer.
  EXPECT_EQ(ui.UnscriptedQuestions(), 0);

  // Re-indexing reopens the same project with fresh indexes.
  window->ReindizierenClick();
  EXPECT_TRUE(window->State().projectOpen);
  EXPECT_TRUE(Has(Children("Ausschreibung"), "Variante 2|V 2"));
  // Ending the program also closes the project.
  window->FineClick();
  EXPECT_FALSE(shell::IsOpen(project));
}

TEST_F(ValmorMaskProjectTest, FailedOpeningReportsAndLeavesNoProject) {
  // Changes one entry of the project's description file so that opening the project fails, as the
  // checks below show.
  ProfileFile(shell::DescriptionPath(project)).WriteString("fix", "stndtext", "fehlt");
  ui.AddAnswer(false);  // do not change the settings
  EXPECT_FALSE(window->OpenProjectFolder(project));
  const auto errors = ui.Texts(ScriptedInteraction::Kind::Error);
  // Two errors are reported, and the second is the general open failure.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[1], "Fehler beim Öffnen des Projekts");
  EXPECT_FALSE(window->State().projectOpen);
  EXPECT_FALSE(shell::IsOpen(project));
  EXPECT_EQ(window->ProjectTree()->topLevelItemCount(), 0);
}

}  // namespace
}  // namespace valmor
