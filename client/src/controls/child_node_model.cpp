#include "controls/child_node_model.h"

#include "controls/node.h"

#include <algorithm>

ChildNodeModel::ChildNodeModel(Node *node)
    : QAbstractListModel(node)
    , node_(node)
    , rows_(node->childNodes())
{
    connect(node, &Node::childNodesChanged, this, &ChildNodeModel::follow);
}

void ChildNodeModel::follow()
{
    const QList<Node *> &children = node_->childNodes();
    // Rows whose node is no longer a child go first (the node may be half destroyed: only
    // its address is compared).
    for (qsizetype i = rows_.size() - 1; i >= 0; --i) {
        if (!children.contains(rows_[i])) {
            beginRemoveRows({}, int(i), int(i));
            rows_.removeAt(i);
            endRemoveRows();
        }
    }
    // Then each place in turn gets its child. A row that sits where the next one belongs went
    // further down (the node was sent back): it moves down once, instead of every row after it
    // moving up. Otherwise the child moves up from further down, or is new and inserted.
    for (qsizetype at = 0; at < children.size(); ++at) {
        Node *child = children[at];
        if (at < rows_.size() && rows_[at] == child)
            continue;
        if (at + 1 < rows_.size() && rows_[at + 1] == child) {
            const qsizetype to = std::min(children.indexOf(rows_[at]), rows_.size() - 1);
            beginMoveRows({}, int(at), int(at), {}, int(to + 1));
            rows_.move(at, to);
            endMoveRows();
            continue;
        }
        const qsizetype from = rows_.indexOf(child, at);
        if (from >= 0) {
            beginMoveRows({}, int(from), int(from), {}, int(at));
            rows_.move(from, at);
            endMoveRows();
        } else {
            beginInsertRows({}, int(at), int(at));
            rows_.insert(at, child);
            endInsertRows();
        }
    }
}

int ChildNodeModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

QVariant ChildNodeModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
        || role != NodeRole)
        return {};
    return QVariant::fromValue(rows_[index.row()]);
}

QHash<int, QByteArray> ChildNodeModel::roleNames() const
{
    return { { NodeRole, "node" } };
}
