/*
 * Shows calculation lines with their quantities in a two-column list and copies them to the
 * clipboard. SetLines replaces the rows, and SetQuantityFooter attaches a footer computed from the
 * rows. Select all and Copy are actions reached by shortcut or through the context menu.
 * ShowCalculationWindow wraps one view in a modal dialog.
 */
#include "estimate/ui/calculation_view.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "estimate/calculation_lines.h"
#include "estimate/clipboard_lines.h"
#include "foundation/formatting.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/language_bridge.h"
#include "platform/widgets/translate_form.h"
#include "platform/widgets/tree_list.h"

namespace valmor::estimate {

TCalculationView::TCalculationView(QWidget* parent, int lineWidth, int valueWidth)
    : QWidget(parent), list_(new TTreeList(this)) {
  setObjectName("CalculationView");
  list_->setObjectName("listformuleview");
  list_->SetColumns({TTreeColumn{"Berechnungen#Calcoli", lineWidth, TColumnKind::Text},
                     TTreeColumn{"Menge#Quantità", valueWidth, TColumnKind::Number}});
  list_->SetMultiSelect(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_);

  auto command = [this](const char* name, const char* hint, const QKeySequence& key) {
    auto* action = new QAction(HintPart(QString::fromUtf8(hint), CurrentUiLanguage()), this);
    action->setObjectName(name);
    SetHint(action, hint);
    action->setShortcut(key);
    // Limits the select-all and copy shortcuts to times when focus is inside this view.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(action);
    return action;
  };
  selectAll_ =
      command("AnsichtAlleWaehlen", "Alle wählen#Selezionare tutti", QKeySequence::SelectAll);
  copy_ = command("AnsichtKopieren", "Kopieren#Copia", QKeySequence::Copy);
  connect(selectAll_, &QAction::triggered, this, &TCalculationView::SelectAll);
  connect(copy_, &QAction::triggered, this, &TCalculationView::Copy);
  connect(list_, &TTreeList::ContextMenuRequested, this,
          [this](TTreeNode*, const QPoint& where) { ContextMenu(where); });
}

void TCalculationView::SetLines(const std::vector<TViewedLine>& lines) {
  TTreeRows& rows = list_->Rows();
  // Held for the whole rebuild. The rows are cleared first, so afterwards the view holds exactly
  // `lines`.
  TTreeRowsUpdate update(rows);
  rows.Clear();
  for (const TViewedLine& line : lines) {
    TTreeNode* row = rows.Add();
    row->SetValue(0, line.text);
    row->SetValue(1, line.value);
    row->SetKind(line.failed ? kKindFailedLine : kKindLine);
  }
}

// Removes the rows only; a footer set by SetQuantityFooter stays attached.
void TCalculationView::Clear() { list_->Rows().Clear(); }

void TCalculationView::SetQuantityFooter(bool shown) {
  if (!shown) {
    list_->ClearFooter();
    return;
  }
  // The footer of column 1 is a function of the rows, through ShownQuantity, rather than a fixed
  // text.
  list_->SetFooter(1, TFooterCell{"", [](const TTreeRows& rows) {
                                    return FormatQuantity(ShownQuantity(rows));
                                  }});
}

QString TCalculationView::Footer() const { return list_->FooterText(1); }

void TCalculationView::SelectAll() {
  list_->Rows().ForEach([this](TTreeNode& row) { list_->SetSelected(&row, true); });
}

void TCalculationView::Copy() {
  std::vector<TTreeNode*> chosen = list_->SelectedNodes();
  // With nothing selected, every row is copied.
  if (chosen.empty()) list_->Rows().ForEach([&](TTreeNode& row) { chosen.push_back(&row); });
  std::vector<std::string> lines;
  lines.reserve(chosen.size());
  // Only column 0, the line text, goes to the clipboard; the quantities are left out.
  for (const TTreeNode* row : chosen) lines.push_back(row->Value(0));
  QGuiApplication::clipboard()->setText(
      QString::fromStdString(CalculationClipboardText(lines, CurrentUiLanguage())));
}

void TCalculationView::ContextMenu(const QPoint& where) {
  QMenu menu(this);
  for (QAction* action : {selectAll_, copy_}) {
    // Before each showing, the texts are taken again from the hints in the current UI language,
    // because the language can change after construction.
    action->setText(HintPart(HintOf(action), CurrentUiLanguage()));
    menu.addAction(action);
  }
  menu.exec(where);
}

// The dialog lives on the stack and owns the view and the button, so all three are destroyed when
// exec returns. The footer is set before the lines, and the quit button only rejects.
void ShowCalculationWindow(QWidget* parent, const std::vector<TViewedLine>& lines) {
  QDialog window(parent);
  window.setObjectName("CalculationWindow");
  window.setWindowTitle(UiPair("Berechnungen", "Calcoli"));
  auto* layout = new QVBoxLayout(&window);
  auto* view = new TCalculationView(&window, 420, 100);
  view->SetQuantityFooter(true);
  view->SetLines(lines);
  layout->addWidget(view);
  auto* quit = new QPushButton(&window);
  SetHint(quit, "&Beenden#&Fine");
  QObject::connect(quit, &QPushButton::clicked, &window, &QDialog::reject);
  layout->addWidget(quit, 0, Qt::AlignRight);
  TranslateForm(&window, CurrentUiLanguage());
  window.resize(580, 360);
  window.exec();
}

}  // namespace valmor::estimate
