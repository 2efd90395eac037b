/*
 * Adapts a TTreeRows to Qt's item model: each index carries its TTreeNode as internal pointer, and
 * a null node stands for the invisible root in calls into the rows. The model registers itself as
 * the rows' observer, turning their insert, remove, change and reset notices into the matching
 * begin/end calls and signals. Columns come from SetColumns, which decides display text, alignment
 * and editability per column; captions are kept apart so setHeaderData can relabel them.
 */
#include "platform/widgets/tree_list_model.h"

#include <QColor>

#include "foundation/bilingual.h"

namespace valmor {

namespace {

// kNoColor maps to an invalid QColor, which data turns into an empty variant so the view keeps its
// default colour.
QColor ToQColor(TColor color) { return color == kNoColor ? QColor() : QColor::fromRgba(color); }

// An explicit alignment wins; Default puts Number columns to the right and every other kind to the
// left.
Qt::Alignment AlignmentOf(const TTreeColumn& column) {
  switch (column.align) {
    case TColumnAlign::Left:
      return Qt::AlignLeft | Qt::AlignVCenter;
    case TColumnAlign::Right:
      return Qt::AlignRight | Qt::AlignVCenter;
    case TColumnAlign::Center:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    case TColumnAlign::Default:
      break;
  }
  return column.kind == TColumnKind::Number ? Qt::AlignRight | Qt::AlignVCenter
                                            : Qt::AlignLeft | Qt::AlignVCenter;
}

// Stored texts may carry CR LF line breaks from the tables.
QString ShownText(const std::string& value, TColumnKind kind) {
  QString text = QString::fromStdString(value);
  text.remove(QLatin1Char('\r'));
  // Non-memo cells show only their first line: "a\r\nb" gives "a" in a Text column and "a\nb" in a
  // Memo column.
  if (kind != TColumnKind::Memo) {
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
    if (lineEnd >= 0) text.truncate(lineEnd);
  }
  return text;
}

}  // namespace

TTreeListModel::TTreeListModel(QObject* parent) : QAbstractItemModel(parent) {
  rows_.SetObserver(this);
}

// Clears the registration so rows_, destroyed after this body, keeps no pointer to the model being
// torn down.
TTreeListModel::~TTreeListModel() { rows_.SetObserver(nullptr); }

void TTreeListModel::SetColumns(std::vector<TTreeColumn> columns) {
  beginResetModel();
  columns_ = std::move(columns);
  captions_.clear();
  for (const TTreeColumn& column : columns_) {
    // Captions are built once here, so a later language change must go through setHeaderData.
    captions_ << QString::fromStdString(HintText(column.caption, Language::German));
  }
  endResetModel();
}

TTreeNode* TTreeListModel::NodeOf(const QModelIndex& index) const {
  return index.isValid() ? static_cast<TTreeNode*>(index.internalPointer()) : nullptr;
}

QModelIndex TTreeListModel::IndexOf(const TTreeNode* node, int column) const {
  if (node == nullptr) return {};
  // The row comes from the node's own Index, so the index stays right after siblings are inserted
  // or removed before it.
  return createIndex(node->Index(), column, const_cast<TTreeNode*>(node));
}

QModelIndex TTreeListModel::index(int row, int column, const QModelIndex& parent) const {
  // The column is checked here, so data and flags can index columns_ with any index this model
  // made.
  if (column < 0 || column >= columnCount()) return {};
  TTreeNode* child = rows_.ChildAt(NodeOf(parent), row);
  return child != nullptr ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex TTreeListModel::parent(const QModelIndex& child) const {
  const TTreeNode* node = NodeOf(child);
  return node != nullptr ? IndexOf(node->Parent()) : QModelIndex();
}

int TTreeListModel::rowCount(const QModelIndex& parent) const {
  // Only column 0 has children, as the view expects of a tree.
  if (parent.column() > 0) return 0;
  return rows_.ChildCount(NodeOf(parent));
}

int TTreeListModel::columnCount(const QModelIndex&) const {
  return static_cast<int>(columns_.size());
}

bool TTreeListModel::hasChildren(const QModelIndex& parent) const {
  if (parent.column() > 0) return false;
  const TTreeNode* node = NodeOf(parent);
  if (node == nullptr) return !rows_.IsEmpty();
  // A lazy node reports children before they are loaded, so the view shows an expander and then
  // asks fetchMore.
  return node->HasChildren() || node->IsLazy();
}

QVariant TTreeListModel::data(const QModelIndex& index, int role) const {
  const TTreeNode* node = NodeOf(index);
  if (node == nullptr) return {};
  const int column = index.column();
  switch (role) {
    case Qt::DisplayRole:
      return ShownText(node->Value(column), columns_[static_cast<size_t>(column)].kind);
    case Qt::EditRole:
      // Editing starts from the raw stored value, with carriage returns and all lines, unlike the
      // shown text.
      return QString::fromStdString(node->Value(column));
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(AlignmentOf(columns_[static_cast<size_t>(column)]));
    case Qt::ForegroundRole: {
      const QColor color = ToQColor(node->Colors(column).text);
      return color.isValid() ? QVariant(color) : QVariant();
    }
    case Qt::BackgroundRole: {
      const QColor color = ToQColor(node->Colors(column).background);
      return color.isValid() ? QVariant(color) : QVariant();
    }
    case SelectedTextColorRole: {
      const QColor color = ToQColor(node->Colors(column).selectedText);
      return color.isValid() ? QVariant(color) : QVariant();
    }
    case KindRole:
      return node->Kind() != 0 ? QString(QLatin1Char(node->Kind())) : QString();
    default:
      return {};
  }
}

QVariant TTreeListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= captions_.size()) return {};
  if (role == Qt::DisplayRole) return captions_[section];
  if (role == Qt::TextAlignmentRole) {
    return QVariant::fromValue(AlignmentOf(columns_[static_cast<size_t>(section)]));
  }
  return {};
}

bool TTreeListModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                                   int role) {
  if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole) ||
      section < 0 || section >= captions_.size()) {
    return false;
  }
  captions_[section] = value.toString();
  emit headerDataChanged(orientation, section, section);
  return true;
}

Qt::ItemFlags TTreeListModel::flags(const QModelIndex& index) const {
  // The area outside any row accepts drops too, so rows can be dropped below the last one.
  if (!index.isValid()) return Qt::ItemIsDropEnabled;
  Qt::ItemFlags flags =
      Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
  if (columns_[static_cast<size_t>(index.column())].editable) flags |= Qt::ItemIsEditable;
  return flags;
}

bool TTreeListModel::canFetchMore(const QModelIndex& parent) const {
  const TTreeNode* node = NodeOf(parent);
  return node != nullptr && node->IsLazy();
}

void TTreeListModel::fetchMore(const QModelIndex& parent) {
  if (TTreeNode* node = NodeOf(parent)) rows_.LoadBranch(node);
}

void TTreeListModel::RowsAboutToBeInserted(TTreeNode* parent, int first, int last) {
  beginInsertRows(IndexOf(parent), first, last);
}

// Takes no arguments, so it relies on the rows calling it right after the matching
// RowsAboutToBeInserted.
void TTreeListModel::RowsInserted() { endInsertRows(); }

void TTreeListModel::RowsAboutToBeRemoved(TTreeNode* parent, int first, int last) {
  beginRemoveRows(IndexOf(parent), first, last);
}

void TTreeListModel::RowsRemoved() { endRemoveRows(); }

void TTreeListModel::NodeChanged(TTreeNode* node, int column) {
  if (columns_.empty()) return;
  const int last = static_cast<int>(columns_.size()) - 1;
  // With four columns, -1 updates columns 0 to 3, 2 updates only column 2, and 5 updates nothing.
  if (column > last) return;  // a column the list does not show
  const int first = column < 0 ? 0 : column;
  emit dataChanged(IndexOf(node, first), IndexOf(node, column < 0 ? last : column));
}

void TTreeListModel::ResetStarting() { beginResetModel(); }

void TTreeListModel::ResetDone() { endResetModel(); }

}  // namespace valmor
