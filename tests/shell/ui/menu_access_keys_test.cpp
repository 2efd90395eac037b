// Every menu bar of the program, in German and in Italian: no two entries of
// one bar answer the same Alt+letter, so that an access key never closes a
// window where it should open a menu.
#include <QMenu>
#include <QMenuBar>
#include <map>
#include <set>

#include "estimate/ui/beschr_perc_mask.h"
#include "estimate/ui/kode_mask.h"
#include "estimate/ui/work_mask.h"
#include "platform/interaction/scripted_interaction.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"
#include "reports/ui/preview_mask.h"
#include "shell/ui/beschr_mask.h"
#include "shell/ui/sel_proj_mask.h"
#include "shell/ui/vorb_mask.h"
#include "shell_ui_fixture.h"
#include "store/main_db.h"
#include "store/massen_db.h"
#include "store/msbu_db.h"
#include "store/text_db.h"
#include "texts/ui/suche_t_mask.h"
#include "texts/ui/suche_text_mask.h"
#include "texts/ui/worktxt_mask.h"

namespace valmor::testing {
namespace {

// The letter after a single "&" ("&&" is a literal ampersand), lower case;
// 0 for a caption without one.
QChar AccessKey(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != u'&') continue;
    if (caption[i + 1] == u'&') {
      ++i;
      continue;
    }
    return caption[i + 1].toLower();
  }
  return QChar();
}

// An entry's caption in `language`: from its hint (or its menu's), else the
// caption it carries in both languages.
QString Caption(const QAction* action, Language language) {
  QString hint = HintOf(action);
  if (hint.isEmpty() && action->menu() != nullptr) hint = HintOf(action->menu());
  return hint.isEmpty() ? action->text() : HintPart(hint, language);
}

// "window/menu: key 'f' in A and B" for every clash among `actions`.
void Clashes(const QList<QAction*>& actions, const QString& where,
             std::vector<std::string>& found) {
  for (Language language : {Language::German, Language::Italian}) {
    std::map<QChar, QString> taken;
    for (const QAction* action : actions) {
      if (action->isSeparator()) continue;
      const QString caption = Caption(action, language);
      const QChar key = AccessKey(caption);
      if (key.isNull()) continue;
      const auto [at, fresh] = taken.emplace(key, caption);
      if (!fresh) {
        found.push_back(
            QString("%1 (%2): '%3' in \"%4\" and \"%5\"")
                .arg(where, language == Language::German ? "de" : "it", key, at->second, caption)
                .toStdString());
      }
    }
  }
}

// The bars of a window and the menus it puts into its bar one at a time
// (objects named "Menu...", as the estimate editor's pages).
std::vector<std::string> ClashesOf(const QWidget& window) {
  std::vector<std::string> found;
  const QString name =
      window.objectName().isEmpty() ? window.metaObject()->className() : window.objectName();
  for (const QMenuBar* bar : window.findChildren<QMenuBar*>()) {
    Clashes(bar->actions(), name + " bar", found);
  }
  for (const QMenu* menu : window.findChildren<QMenu*>()) {
    if (!menu->objectName().startsWith("Menu")) continue;
    Clashes(menu->actions(), name + "/" + menu->objectName(), found);
  }
  return found;
}

class MenuAccessKeysTest : public ShellUiFixture {
 protected:
  ~MenuAccessKeysTest() override {
    massen_.Close(0);
    texts_.CloseAll();
  }

  void Check(const QWidget& window) {
    const auto found = ClashesOf(window);
    for (const std::string& clash : found) ADD_FAILURE() << clash;
    EXPECT_FALSE(window.findChildren<QMenuBar*>().isEmpty())
        << "no menu bar in " << window.metaObject()->className();
  }

  store::TMainDB mainDb_;
  ScriptedInteraction ui_;
  store::TTextDB texts_{mainDb_, ui_};
  store::TMassenDB massen_{mainDb_, texts_, ui_};
  store::TMsbuDB msbu_{mainDb_.Engine()};
};

TEST_F(MenuAccessKeysTest, MainWindow) {
  WriteConfiguredFolders();
  ScriptedInteraction projectUi;
  const auto window = ShowMainWindow(projectUi);
  Check(*window);
}

TEST_F(MenuAccessKeysTest, EstimateEditorAndItsDialogs) {
  estimate::TWorkMask work(estimate::TWorkContext{
      .massen = massen_, .texts = texts_, .projectCode = "P", .msbu = &msbu_});
  Check(work);
  for (const char* page : {"MenuWork", "MenuMassen", "MenuTesto", "MenuSotto"}) {
    EXPECT_NE(work.findChild<QMenu*>(page), nullptr) << page;
  }
  estimate::TListSource source{massen_, texts_, ui_};
  TSucheTMask picker(texts_);
  Check(picker);
  Check(estimate::TKodeMask(source, &picker, true));
  Check(estimate::TBeschrPercMask());
}

TEST_F(MenuAccessKeysTest, TextWindows) {
  Check(TSucheTextMask(texts_));
  TextEditorContext context;
  context.texts = &texts_;
  Check(TWorktxtMask(context));
}

TEST_F(MenuAccessKeysTest, ProjectDialogs) {
  Check(TBeschrMask());
  Check(TSelProjMask(TProjectBrowser::Places{root.string() + "/", root.string() + "/",
                                             root.string() + "/", root.string() + "/"}));
  Check(TVorbMask(root.string(), root.string(), shell::RemarkGroup::Preliminary));
  Check(TWprevMask());
}

}  // namespace
}  // namespace valmor::testing
