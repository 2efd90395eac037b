// The list editor's frame and list page: the entries of one daywork or
// rental list in key order, coloured by the archive of their texts, with
// the list's total in the footer, and the commands on the list.
#include "accounting/ui/work_regm_mask.h"

#include "accounting/ui/regm_table_mask.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QLocale>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QStackedWidget>
#include <QStringList>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include "accounting/regm_keys.h"
#include "accounting/regm_list.h"
#include "estimate/ui/kode_mask.h"
#include "estimate/ui/source_mask.h"
#include "estimate/ui/work_mask_parts.h"
#include "foundation/bilingual.h"
#include "foundation/formatting.h"
#include "interchange/export_names.h"
#include "interchange/ui/list_export.h"
#include "platform/widgets/entry_field.h"
#include "platform/widgets/field_registry.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/status_panels.h"
#include "platform/widgets/translate_form.h"
#include "platform/widgets/tree_list.h"
#include "texts/ui/suche_t_mask.h"

namespace valmor::accounting {
namespace {

// The list page is built first, so it sits at index 0 of the page stack.
constexpr int kListPage = 0;

// Each label keeps its bilingual text in the "legend" property; Translate reads that property to
// set the text in the current language.
QWidget* BuildLegend(QWidget* parent) {
  auto* legend = new QWidget(parent);
  legend->setObjectName("PanelLegende");
  auto* layout = new QHBoxLayout(legend);
  layout->setContentsMargins(6, 2, 6, 2);
  const std::pair<const char*, const char*> items[] = {
      {"Standardtexte#Testi standard", "black"},
      {"Projekttexte#Testi progetto", "blue"},
      {"Sonderpositionen#Testi speciali", "green"}};
  for (const auto& [hint, colour] : items) {
    auto* label = new QLabel(legend);
    label->setProperty("legend", QString::fromUtf8(hint));
    label->setStyleSheet(QString("color: %1").arg(colour));
    layout->addWidget(label);
  }
  layout->addStretch(1);
  return legend;
}

// Captions come from RegmColumns split at "£" and take their widths in order. The first column is
// 180 wide for daywork and 110 for rental. The text column is a memo, and the quantity column and
// every column after it are numeric.
std::vector<TTreeColumn> ListColumns(RegmKind kind) {
  const int widths[] = {kind == RegmKind::kDaywork ? 180 : 110, 400, 60, 90, 90, 100};
  const QStringList captions = QString::fromUtf8(RegmColumns(kind)).split(QString::fromUtf8("£"));
  std::vector<TTreeColumn> columns;
  for (int i = 0; i < captions.size(); ++i) {
    TTreeColumn column{captions[i].toStdString(), widths[i]};
    if (i == kRegmColText) column.kind = TColumnKind::Memo;
    if (i >= kRegmColQuantity) column.kind = TColumnKind::Number;
    columns.push_back(column);
  }
  return columns;
}

}  // namespace

// The pages are built in the order list, entry, series, giving the stack indexes 0, 1 and 2 that
// ShowPage, OnEntryPage and OnSeriesPage rely on. Menus and drops are connected only after the
// pages exist.
TWorkRegmMask::TWorkRegmMask(TWorkRegmContext context, QWidget* parent)
    : QDialog(parent),
      context_(std::move(context)),
      interaction_(this),
      regm_{context_.lists, context_.books, context_.massen, context_.texts, interaction_} {
  setObjectName("WorkRegmMask");
  const estimate::EditorFrame frame = estimate::BuildEditorFrame(this);
  menuBar_ = frame.menuBar;
  pages_ = frame.pages;
  status_ = frame.status;
  interaction_.SetStatusPanels(status_);
  BuildListPage();
  BuildEntryPage();
  BuildSeriesPage();
  BuildMenus();
  ConnectSourceDrops();
}

TWorkRegmMask::~TWorkRegmMask() = default;

void TWorkRegmMask::BuildListPage() {
  auto* page = new QWidget(pages_);
  page->setObjectName("MainPageRegm");
  auto* layout = new QVBoxLayout(page);
  tab_ = new QTabBar(page);
  tab_->setObjectName("TabRegm");
  tab_->addTab(QString());
  layout->addWidget(tab_);
  list_ = new TTreeList(page);
  list_->setObjectName("ListRegm");
  list_->SetColumns(ListColumns(RegmKind::kDaywork));
  list_->SetRowLines(2);
  layout->addWidget(list_, 1);
  layout->addWidget(BuildLegend(page));
  connect(list_, &TTreeList::NodeActivated, this, [this](TTreeNode*) { OpenFocusedEntry(); });
  connect(list_, &TTreeList::InsertPressed, this, &TWorkRegmMask::NewEntry);
  connect(list_, &TTreeList::DeletePressed, this, &TWorkRegmMask::DeleteFocused);
  connect(list_, &TTreeList::ContextMenuRequested, this, &TWorkRegmMask::ListContextMenu);
  pages_->addWidget(page);
}

// Points regm_ at the new list and resets columns and footers for its kind. Old rows are cleared
// first so they never show under the new columns. The total starts at zero until the delayed
// FillList runs.
void TWorkRegmMask::EditDayworkList(int statement, int list, RegmKind kind) {
  regm_.statement = statement;
  regm_.list = list;
  regm_.kind = kind;
  list_->Rows().Clear();
  list_->SetColumns(ListColumns(kind));
  list_->SetFooter(kRegmColPrice,
                   TFooterCell{"", [](const TTreeRows&) { return RegmFooterCaption(); }});
  listTotal_ = 0;
  SetTotalFooter();
  ShowPage(kListPage);
  if (!isVisible()) show();
  Translate();
  // The list is loaded once the window shows.
  QTimer::singleShot(500, this, &TWorkRegmMask::FillList);
}

// Keeps the focused entry across the reload by its key. FillRegmRows returns the list total that
// the footer shows.
void TWorkRegmMask::FillList() {
  const std::string focused = FocusedKey();
  listTotal_ = FillRegmRows(regm_, list_->Rows());
  SetTotalFooter();
  FocusKey(focused);
}

// The footer reads listTotal_ whenever it is drawn, so each FillList is reflected without setting
// the footer again.
void TWorkRegmMask::SetTotalFooter() {
  list_->SetFooter(kRegmColTotal, TFooterCell{"", [this](const TTreeRows&) {
                                                const bool euro = Display().showEuro;
                                                return FormatAmount(euro, euro, listTotal_);
                                              }});
}

std::string TWorkRegmMask::FocusedKey() const {
  const TTreeNode* node = list_->FocusedNode();
  return node ? node->Hidden(kRegmHiddenKey) : std::string();
}

// Falls back to the first row when the key is empty or not found; does nothing on an empty list.
void TWorkRegmMask::FocusKey(const std::string& key) {
  TTreeRows& rows = list_->Rows();
  if (rows.TopCount() == 0) return;
  TTreeNode* node = key.empty() ? nullptr : rows.FindByHidden(kRegmHiddenKey, key);
  list_->SetFocusedNode(node ? node : rows.Top(0));
}

// Beeps with no row focused. The list is reloaded only when DeleteRegmEntry reports a deletion.
void TWorkRegmMask::DeleteFocused() {
  const std::string key = FocusedKey();
  if (key.empty()) {
    interaction_.Beep();
    return;
  }
  if (DeleteRegmEntry(regm_, key)) FillList();
}

// Daywork entries get a new name from askName_ or AskName; rental entries get a new code from
// askCode_ or a code dialogue, which offers position search when context_.pickPosition exists. An
// empty answer or a refused change leaves the list untouched; otherwise it reloads and focuses the
// new key.
void TWorkRegmMask::ChangeKeyClick() {
  const std::string key = FocusedKey();
  if (key.empty()) {
    interaction_.Beep();
    return;
  }
  std::string changedTo;
  if (regm_.Daywork()) {
    const std::string name = askName_ ? askName_() : AskName(this);
    if (name.empty() || !ChangeDayworkName(regm_, key, name)) return;
    changedTo = name;
  } else {
    std::string code;
    if (askCode_) {
      code = askCode_(key);
    } else {
      estimate::TListSource source{context_.massen, context_.texts, interaction_};
      if (!picker_) picker_ = std::make_unique<TSucheTMask>(context_.texts, this);
      estimate::TKodeMask mask(source, picker_.get(), context_.specialPositions, this);
      if (context_.pickPosition) mask.AddPositionSearch(context_.pickPosition);
      code = mask.AskCode(key, 0, false);
    }
    if (code.empty() || !ChangeRentalCode(regm_, key, code)) return;
    changedTo = code;
  }
  FillList();
  FocusKey(changedTo);
}

void TWorkRegmMask::DescriptionClick() { EditListDescription(regm_, this); }

// Example: daywork list 3 of statement 2 in German gives "Regieliste 3 (Bauabschnitt 2)".
std::string TWorkRegmMask::TabCaption() const {
  const bool german = CurrentUiLanguage() == Language::German;
  const std::string list = std::to_string(regm_.list);
  const std::string statement = std::to_string(regm_.statement);
  if (regm_.Daywork())
    return german ? "Regieliste " + list + " (Bauabschnitt " + statement + ")"
                  : "Lavori in economia " + list + " (S.A.L. " + statement + ")";
  return german ? "Liste Mieten " + list + " (Bauabschnitt " + statement + ")"
                : "Lista Noli " + list + " (S.A.L. " + statement + ")";
}

bool TWorkRegmMask::PrintListClick() {
  return estimate::PrintTreeList(*list_, context_.projectCode + ": " + TabCaption(), false,
                                 context_.printing, interaction_);
}

// The text and total columns are passed one past their zero-based constants.
void TWorkRegmMask::ExportListClick() {
  interchange::ExportList(
      this, *list_, kRegmColText + 1,
      interchange::ProjectWorkbookName(context_.projectCode, TabCaption(), ".xls"), false,
      kRegmColTotal + 1, "=D%d*E%d", context_.projectFolder);
}

// The list is reloaded only when the table dialogue returns true.
void TWorkRegmMask::TableInputClick() {
  if (ShowRegmTable(this, context_.lists, context_.texts, regm_.statement, regm_.list))
    FillList();
}

void TWorkRegmMask::ShowPage(int page) {
  pages_->setCurrentIndex(page);
  ShowMenusOf(page);
  if (page == kListPage) list_->setFocus();
}

bool TWorkRegmMask::OnEntryPage() const { return pages_->currentIndex() == 1; }
bool TWorkRegmMask::OnSeriesPage() const { return pages_->currentIndex() == 2; }

// Escape backs out one level at a time. On the entry page it first ends position-data editing,
// else leaves the page with the question to save. The series page is left the same way. Only on
// the list page does the dialogue close.
void TWorkRegmMask::reject() {
  if (OnEntryPage()) {
    if (positionData_) {
      IgnorePositionData();
    } else {
      LeaveEntryPage();
    }
    return;
  }
  if (OnSeriesPage()) {
    LeaveSeriesPage();
    return;
  }
  QDialog::reject();
}

// Form and entry fields are registered on every show; hideEvent unregisters the form.
void TWorkRegmMask::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FieldRegistry::Instance().RegisterForm(this, status_);
  for (TEntryField* field : findChildren<TEntryField*>()) {
    FieldRegistry::Instance().RegisterField(this, field);
  }
}

void TWorkRegmMask::hideEvent(QHideEvent* event) {
  // The source window opened from here closes with the editor.
  if (context_.sourceWindow != nullptr) context_.sourceWindow->CloseFor(this);
  // Rows are dropped on hide; the next EditDayworkList fills them again.
  list_->Rows().Clear();
  FieldRegistry::Instance().UnregisterForm(this);
  QDialog::hideEvent(event);
}

// Retranslates the window hint with the project code, the form, the legend labels, the tab caption
// and the calendars. The language_ action is labelled with the text language it switches to.
// ShowRows then rebuilds the dated rows and prices.
void TWorkRegmMask::Translate() {
  const Language language = CurrentUiLanguage();
  SetHint(this, QString::fromStdString("Bearbeiten Projekt " + context_.projectCode + "#" +
                                       "Editare progetto " + context_.projectCode));
  TranslateForm(this, language);
  for (QLabel* label : findChildren<QLabel*>()) {
    const QString legend = label->property("legend").toString();
    if (!legend.isEmpty()) label->setText(HintPart(legend, language));
  }
  tab_->setTabText(0, QString::fromStdString(TabCaption()));
  // The calendars name months and days in the dialogue language.
  const QLocale locale = language == Language::German ? QLocale(QLocale::German, QLocale::Germany)
                                                      : QLocale(QLocale::Italian, QLocale::Italy);
  for (QCalendarWidget* calendar : findChildren<QCalendarWidget*>()) {
    calendar->setLocale(locale);
    calendar->setFirstDayOfWeek(Qt::Monday);
  }
  if (language_ != nullptr) {
    language_->setText(Languages().textLanguage == Language::German
                           ? UiPair("&Italienisch", "&Italiano")
                           : UiPair("&Deutsch", "&Tedesco"));
  }
  ShowRows();
}

}  // namespace valmor::accounting
