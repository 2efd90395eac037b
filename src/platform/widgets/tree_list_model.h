#pragma once
// The item model of a tree list: shows a TTreeRows to a QTreeView. Every
// change made through the rows (one row, or a bulk update as one reset)
// reaches the view at once; lazy branches are filled through fetchMore when
// the view expands them.
#include <QAbstractItemModel>
#include <QStringList>
#include <vector>

#include "platform/rows/tree_rows.h"
#include "platform/widgets/tree_list_columns.h"

namespace valmor {

class TTreeListModel : public QAbstractItemModel, private TTreeRowsObserver {
  Q_OBJECT

 public:
  enum Role {
    // QColor of the text of a selected cell (invalid when not set).
    SelectedTextColorRole = Qt::UserRole + 1,
    // The row's kind letter as a QString.
    KindRole,
  };

  explicit TTreeListModel(QObject* parent = nullptr);
  ~TTreeListModel() override;

  TTreeRows& Rows() { return rows_; }
  const TTreeRows& Rows() const { return rows_; }

  // The columns shown; resets the model. Captions start as the German text
  // of each column's hint until Relabel.
  void SetColumns(std::vector<TTreeColumn> columns);
  const std::vector<TTreeColumn>& Columns() const { return columns_; }

  TTreeNode* NodeOf(const QModelIndex& index) const;
  QModelIndex IndexOf(const TTreeNode* node, int column = 0) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  bool hasChildren(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                     int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

 private:
  void RowsAboutToBeInserted(TTreeNode* parent, int first, int last) override;
  void RowsInserted() override;
  void RowsAboutToBeRemoved(TTreeNode* parent, int first, int last) override;
  void RowsRemoved() override;
  void NodeChanged(TTreeNode* node, int column) override;
  void ResetStarting() override;
  void ResetDone() override;

  TTreeRows rows_;
  std::vector<TTreeColumn> columns_;
  QStringList captions_;
};

}  // namespace valmor
