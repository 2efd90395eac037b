/*
 * Checks that TranslateForm relabels a form's controls from hints set with SetHint. A hint holds
 * "German#Italian" pairs, and "£" separates further pieces for radio items and tree columns. A
 * sample form with one control of each kind is relabelled in both languages, one after the other.
 * Other tests check that the chosen radio item survives a relabel, and that a form grows to fit
 * its controls but never shrinks, whether the controls are hand-placed or in a layout.
 */
#include "platform/widgets/translate_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/widgets/hint.h"
#include "platform/widgets/radio_group.h"
#include "qt_test_app.h"

namespace valmor {
namespace {

// A window with one control of each kind, hand-placed, all with hints.
struct SampleForm {
  // Members are built in declaration order, so the form must come first: every control below takes
  // it as parent and is deleted with it.
  QWidget form;
  QLabel* label = new QLabel("design", &form);
  QPushButton* button = new QPushButton("design", &form);
  QGroupBox* box = new QGroupBox("design", &form);
  TRadioGroup* radios = new TRadioGroup(&form);
  QTreeWidget* tree = new QTreeWidget(&form);
  QTabWidget* tabs = new QTabWidget(&form);
  QMenuBar* bar = new QMenuBar(&form);
  QMenu* menu = bar->addMenu("design");
  QAction* action = menu->addAction("design");
  QLabel* plain = new QLabel("Ohne Hinweis", &form);

  SampleForm() {
    // The form's own hint becomes its window title.
    SetHint(&form, "Verzeichnis wählen#Selezionare la directory");
    // The expected texts show a colon appended to a label's caption.
    SetHint(label, "Name des Projekts#Nome del progetto");
    SetHint(button, "&Speichern#&Salvare");
    // The expected title has two spaces on each side of the word, where the hint piece has one.
    SetHint(box, " Währung # Valuta ");
    // The first piece is the group title, and each piece after a "£" is one item, giving two
    // items.
    SetHint(radios, "Sprache#Lingua£Deutsch#Tedesco£Italienisch#Italiano");
    tree->setColumnCount(3);
    tree->setHeaderLabels({"c1", "c2", "c3"});
    // Two pieces for three columns: the third column keeps its design caption "c3".
    SetHint(tree, "Name#Nome£Projektdaten (klicken)#Dati progetto (cliccare)");
    auto* page = new QWidget;
    // The tab's caption comes from the page's hint, not from the tab widget's.
    SetHint(page, "Allgemein#Generale");
    tabs->addTab(page, "design");
    SetHint(menu, "&Projekt#&Progetto");
    SetHint(action, "Ö&ffnen#&Aprire");
    form.resize(300, 200);
  }
};

TEST(TranslateForm, RelabelsEveryKindOfControlInBothLanguages) {
  testing::TestApp();
  SampleForm s;
  struct Expected {
    Language language;
    const char *title, *label, *button, *box, *radioTitle, *firstItem, *column0, *column1, *tab,
        *menu, *action;
  };
  // Running German and then Italian on the same form also checks that relabelling in place
  // replaces the earlier language.
  const Expected cases[] = {
      {Language::German, "Verzeichnis wählen", "Name des Projekts:", "&Speichern", "  Währung  ",
       "Sprache", "Deutsch", "Name", "Projektdaten (klicken)", "Allgemein", "&Projekt", "Ö&ffnen"},
      {Language::Italian, "Selezionare la directory", "Nome del progetto:", "&Salvare",
       "  Valuta  ", "Lingua", "Tedesco", "Nome", "Dati progetto (cliccare)", "Generale",
       "&Progetto", "&Aprire"},
  };
  for (const Expected& e : cases) {
    TranslateForm(&s.form, e.language);
    EXPECT_EQ(s.form.windowTitle(), QString::fromUtf8(e.title));
    EXPECT_EQ(s.label->text(), QString::fromUtf8(e.label));
    EXPECT_EQ(s.button->text(), QString::fromUtf8(e.button));
    EXPECT_EQ(s.box->title(), QString::fromUtf8(e.box));
    EXPECT_EQ(s.radios->title(), QString::fromUtf8(e.radioTitle));
    // Still two items after the second language, so the items are replaced, not appended.
    ASSERT_EQ(s.radios->Items().size(), 2);
    EXPECT_EQ(s.radios->Items().front(), QString::fromUtf8(e.firstItem));
    EXPECT_EQ(s.tree->headerItem()->text(0), QString::fromUtf8(e.column0));
    EXPECT_EQ(s.tree->headerItem()->text(1), QString::fromUtf8(e.column1));
    EXPECT_EQ(s.tree->headerItem()->text(2), "c3") << "a column without a piece keeps its caption";
    EXPECT_EQ(s.tabs->tabText(0), QString::fromUtf8(e.tab));
    EXPECT_EQ(s.menu->title(), QString::fromUtf8(e.menu));
    EXPECT_EQ(s.action->text(), QString::fromUtf8(e.action));
    // A control without a hint keeps its text.
    EXPECT_EQ(s.plain->text(), "Ohne Hinweis");
  }
}

TEST(TranslateForm, KeepsTheChosenRadioItemAcrossLanguages) {
  testing::TestApp();
  SampleForm s;
  TranslateForm(&s.form, Language::German);
  // Item 1 is chosen after the German labels; the Italian relabel must keep the index.
  s.radios->SetItemIndex(1);
  TranslateForm(&s.form, Language::Italian);
  EXPECT_EQ(s.radios->ItemIndex(), 1);
}

TEST(TranslateForm, GrowsAHandPlacedFormToItsControlsButNeverShrinksIt) {
  testing::TestApp();
  QWidget form;
  form.resize(200, 100);
  auto* label = new QLabel(&form);
  SetHint(label, "Weit rechts#Lontano a destra");
  label->setGeometry(250, 120, 100, 20);
  TranslateForm(&form, Language::German);
  // Worked numbers: the label's right edge is 250 + 100 = 350, plus 40 gives 390; its bottom is
  // 120 + 20 = 140, plus 20 gives 160.
  EXPECT_EQ(form.width(), 250 + 100 + 40);
  EXPECT_EQ(form.height(), 120 + 20 + 20);

  // The label now lies well inside the form, yet the size stays 390 by 160 because the form never
  // shrinks.
  label->setGeometry(10, 10, 50, 20);
  TranslateForm(&form, Language::Italian);
  EXPECT_EQ(form.width(), 390);
  EXPECT_EQ(form.height(), 160);
}

TEST(TranslateForm, LayoutFormsGrowToHoldLongerCaptionsWithoutCreeping) {
  testing::TestApp();
  QWidget form;
  auto* layout = new QVBoxLayout(&form);
  auto* label = new QLabel(&form);
  SetHint(label, "Kurz#Una didascalia italiana decisamente molto piu lunga della tedesca");
  layout->addWidget(label);
  TranslateForm(&form, Language::German);
  const QSize german = form.size();
  // A second German pass must leave the size unchanged, so repeated relabels do not creep.
  TranslateForm(&form, Language::German);
  EXPECT_EQ(form.size(), german) << "relabelling twice in one language does not grow";
  TranslateForm(&form, Language::Italian);
  // The Italian caption is much longer, so the form must at least fit the label's size hint.
  EXPECT_GE(form.width(), label->sizeHint().width());
}

}  // namespace
}  // namespace valmor
