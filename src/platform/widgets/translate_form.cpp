/*
 * A window is relabelled from the hints of the window itself, its widgets and its actions. Each
 * widget is matched to the first kind that fits and gets its caption, column headers, font size or
 * text-display look. Widgets placed by hand are collected as rectangles in window coordinates.
 * After relabelling, the window is resized to the larger of what those rectangles need and the
 * layout's minimum size hint.
 */
#include "platform/widgets/translate_form.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <algorithm>
#include <vector>

#include "foundation/form_geometry.h"
#include "platform/widgets/form_look.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/radio_group.h"
#include "platform/widgets/tree_list.h"

namespace valmor {

namespace {

// The controls that count for the window's growth.
using Edges = std::vector<Rect>;

QStringList Pieces(const QString& hint, Language language) {
  QStringList pieces;
  // The hint is split into its per-language "£" pieces; the order of the pieces is kept.
  for (const std::string& piece : PieceTexts(hint.toStdString(), language)) {
    pieces << QString::fromStdString(piece);
  }
  return pieces;
}

void SetFontSize(QWidget* widget, int pointSize) {
  QFont font = widget->font();
  // A widget whose size already matches is left alone, so its font is not set explicitly for
  // nothing.
  if (font.pointSize() == pointSize) return;
  font.setPointSize(pointSize);
  widget->setFont(font);
}

void SetTextDisplayLook(QWidget* widget) {
  const FormLook& look = CurrentFormLook();
  widget->setFont(look.textFont);
  QPalette palette = widget->palette();
  // An invalid colour in the look leaves that palette role as it was.
  if (look.textColor.isValid()) palette.setColor(QPalette::Text, look.textColor);
  if (look.textBackground.isValid()) palette.setColor(QPalette::Base, look.textBackground);
  widget->setPalette(palette);
}

// A control placed by hand counts for the window's growth; controls in a
// layout are kept inside the window by the layout itself.
void Count(const QWidget* form, const QWidget* widget, Edges& edges) {
  const QWidget* parent = widget->parentWidget();
  // Widgets inside a layout, top-level windows and widgets without a parent are skipped. So are
  // widgets hidden relative to the form.
  if (parent == nullptr || parent->layout() != nullptr || widget->isWindow()) return;
  if (!widget->isVisibleTo(form)) return;
  const QPoint topLeft = widget->mapTo(form, QPoint(0, 0));
  edges.push_back({topLeft.x(), topLeft.y(), widget->width(), widget->height()});
}

void RelabelColumns(QAbstractItemView* view, const QString& hint, Language language) {
  QAbstractItemModel* model = view->model();
  if (model == nullptr) return;
  const QStringList pieces = Pieces(hint, language);
  // Only the columns that have a piece are relabelled. For example, 3 pieces on a 5-column model
  // set captions 0 to 2 and keep captions 3 and 4; extra pieces are ignored.
  const int columns = std::min<int>(pieces.size(), model->columnCount());
  for (int column = 0; column < columns; ++column) {
    model->setHeaderData(column, Qt::Horizontal, pieces[column]);
  }
}

void RelabelWidget(QWidget* form, QWidget* widget, Language language, Edges& edges) {
  const QString hint = HintOf(widget);
  const int fontSize = Languages().uiFontSize;
  // The order of the checks matters. TRadioGroup must come before QGroupBox, of which it is a
  // subclass, and the TTreeList checks must come before the generic item view.
  if (auto* group = qobject_cast<TRadioGroup*>(widget)) {
    if (!hint.isEmpty()) {
      QStringList pieces = Pieces(hint, language);
      group->setTitle(pieces.takeFirst());
      // A hint with only a caption keeps the current items.
      if (!pieces.isEmpty()) group->SetItems(pieces);
    }
    Count(form, widget, edges);
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    if (!hint.isEmpty()) {
      label->setText(QString::fromStdString(LabelCaption(hint.toStdString(), language)));
    }
    Count(form, widget, edges);
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    if (!hint.isEmpty()) button->setText(HintPart(hint, language));
    Count(form, widget, edges);
  } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
    if (!hint.isEmpty()) {
      box->setTitle(QString::fromStdString(GroupBoxCaption(hint.toStdString(), language)));
    }
    Count(form, widget, edges);
  } else if (auto* menu = qobject_cast<QMenu*>(widget)) {
    if (!hint.isEmpty()) menu->setTitle(HintPart(hint, language));
  } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
    // The tab texts come from the pages' hints. The tab widget's own hint is not used.
    for (int i = 0; i < tabs->count(); ++i) {
      const QString pageHint = HintOf(tabs->widget(i));
      if (!pageHint.isEmpty()) tabs->setTabText(i, HintPart(pageHint, language));
    }
  } else if (auto* tabBar = qobject_cast<QTabBar*>(widget)) {
    // A tab bar owned by a tab widget is skipped here, because the tab widget's branch above
    // labels it.
    if (!hint.isEmpty() && qobject_cast<QTabWidget*>(widget->parentWidget()) == nullptr) {
      while (tabBar->count() > 0) tabBar->removeTab(0);
      for (const QString& piece : Pieces(hint, language)) tabBar->addTab(piece);
    }
  } else if (auto* list = qobject_cast<TTreeList*>(widget)) {
    SetFontSize(list, fontSize);
    list->Translate(language);
    if (IsTextDisplay(list)) SetTextDisplayLook(list);
  } else if (qobject_cast<TTreeList*>(widget->parentWidget()) != nullptr) {
    // The parts of a tree list follow the list's own font and colours.
  } else if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
    // The font size applies even without a hint. The text-display look, though, is applied only
    // when the view has a hint.
    SetFontSize(view, fontSize);
    if (!hint.isEmpty()) {
      RelabelColumns(view, hint, language);
      if (IsTextDisplay(view)) SetTextDisplayLook(view);
    }
  } else if (qobject_cast<QLineEdit*>(widget) != nullptr) {
    SetFontSize(widget, fontSize);
    Count(form, widget, edges);
  } else if (qobject_cast<QPlainTextEdit*>(widget) != nullptr ||
             qobject_cast<QTextEdit*>(widget) != nullptr) {
    // A text display takes the list look in place of the base font size, not in addition to it.
    if (IsTextDisplay(widget)) {
      SetTextDisplayLook(widget);
    } else {
      SetFontSize(widget, fontSize);
    }
    Count(form, widget, edges);
  } else if (widget->metaObject() == &QFrame::staticMetaObject ||
             qobject_cast<QStatusBar*>(widget) != nullptr) {
    SetFontSize(widget, fontSize);
    Count(form, widget, edges);
  }
}

}  // namespace

void TranslateForm(QWidget* form, Language language) {
  const QString formHint = HintOf(form);
  if (!formHint.isEmpty()) form->setWindowTitle(HintPart(formHint, language));
  // Controls without a size of their own follow the window's base size.
  SetFontSize(form, Languages().uiFontSize);

  // Radio groups replace their buttons while being relabelled, so the list
  // of children is held as guarded pointers.
  std::vector<QPointer<QObject>> children;
  // Relabelling a radio group deletes buttons that are already on this list. Their guarded
  // pointers then read null and are skipped. The new buttons are not on the list, so they are not
  // visited.
  for (QObject* child : form->findChildren<QObject*>()) children.emplace_back(child);

  Edges edges;
  for (const QPointer<QObject>& guarded : children) {
    QObject* child = guarded.data();
    if (child == nullptr) continue;
    if (auto* widget = qobject_cast<QWidget*>(child)) {
      RelabelWidget(form, widget, language, edges);
    } else if (auto* action = qobject_cast<QAction*>(child)) {
      const QString hint = HintOf(action);
      if (!hint.isEmpty()) action->setText(HintPart(hint, language));
    }
  }

  // Activating the layout first makes minimumSizeHint reflect the new texts and fonts.
  if (form->layout() != nullptr) form->layout()->activate();
  const Size grown = GrowClientToFit({form->width(), form->height()}, edges);
  const QSize needed = form->minimumSizeHint();
  const int width = std::max(grown.width, needed.width());
  const int height = std::max(grown.height, needed.height());
  // The window is resized only when a dimension actually changed.
  if (width != form->width() || height != form->height()) form->resize(width, height);
}

}  // namespace valmor
