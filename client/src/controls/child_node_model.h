#pragma once

#include <QAbstractListModel>
#include <QList>

class Node;

/// @brief A node's children in sibling order, as a list model with one role, "node".
///
/// A view that repeats over a plain list property rebuilds every delegate whenever the list
/// changes, so a layer that gains thirty coins one by one would build its views thirty
/// times over. This model follows the node's children with row insertions, removals and
/// moves instead, so the views of the children that stay are kept.
class ChildNodeModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { NodeRole = Qt::UserRole + 1 };

    /// Follows the children of @p node, which owns the model.
    explicit ChildNodeModel(Node *node);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    /// Brings the rows in line with the node's children, one row change at a time.
    void follow();

    Node *node_;
    QList<Node *> rows_;
};
