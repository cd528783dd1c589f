#include "controls/row_list.h"

#include <utility>

RowList::RowList(Node *content)
    : QAbstractListModel(content)
    , content_(content)
{
    Q_ASSERT(content);
}

void RowList::append(Node *row)
{
    // Into the scene first, so that no scene signal falls inside the model's insertion.
    row->setParentNode(content_, Placement::KeepLocal);
    const int index = count();
    beginInsertRows({}, index, index);
    rows_.append(row);
    endInsertRows();
    // A row deleted behind the list's back leaves the model too.
    connect(row, &QObject::destroyed, this, &RowList::forget);
    connect(row, &QObject::objectNameChanged, this, [this, row] {
        const QModelIndex at = this->index(indexOf(row));
        Q_EMIT dataChanged(at, at, { NameRole });
    });
    Q_EMIT countChanged();
}

int RowList::indexOf(const Node *row) const
{
    return int(rows_.indexOf(row));
}

void RowList::removeAt(int index)
{
    if (index < 0 || index >= count())
        return;
    beginRemoveRows({}, index, index);
    Node *row = rows_.takeAt(index);
    endRemoveRows();
    disconnect(row, nullptr, this, nullptr);
    row->destroy();
    Q_EMIT countChanged();
}

bool RowList::remove(Node *row)
{
    const int index = indexOf(row);
    if (index < 0)
        return false;
    removeAt(index);
    return true;
}

void RowList::move(int from, int to)
{
    if (from < 0 || from >= count() || to < 0 || to >= count() || from == to)
        return;
    // The rows keep their relative order among the content's children, so the moved row
    // takes the place of the row it lands on.
    Node *row = rows_[from];
    const int siblingIndex = rows_[to]->siblingIndex();
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    rows_.move(from, to);
    endMoveRows();
    if (row->parentNode() == content_)
        row->setSiblingIndex(siblingIndex);
}

void RowList::clear()
{
    if (rows_.isEmpty())
        return;
    beginResetModel();
    const QList<Node *> removed = std::exchange(rows_, {});
    endResetModel();
    for (Node *row : removed) {
        disconnect(row, nullptr, this, nullptr);
        row->destroy();
    }
    Q_EMIT countChanged();
}

void RowList::forget(QObject *row)
{
    // Called from QObject's destructor: the row is no longer a Node, so it is only
    // compared by address.
    for (int i = 0; i < count(); ++i) {
        if (static_cast<QObject *>(rows_[i]) == row) {
            beginRemoveRows({}, i, i);
            rows_.removeAt(i);
            endRemoveRows();
            Q_EMIT countChanged();
            return;
        }
    }
}

int RowList::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant RowList::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    Node *row = rows_[index.row()];
    switch (role) {
    case RowRole:
        return QVariant::fromValue<QObject *>(row);
    case NameRole:
    case Qt::DisplayRole:
        return row->objectName();
    default:
        return {};
    }
}

QHash<int, QByteArray> RowList::roleNames() const
{
    return { { RowRole, "row" }, { NameRole, "name" } };
}
