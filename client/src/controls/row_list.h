#pragma once

#include "controls/node.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <type_traits>

/// @brief The rows of a list container, made from a row template, as a list model.
///
/// A row template is a Node subclass whose members are its child controls under their
/// given names (`Label *NameTxt`, `Button *AcceptBtn`), constructed from an owner pointer.
/// add<Row>() makes one: the list owns it and it becomes the last child of the content
/// node, so it shows, hides and stops its routines with the container. Rows leave through
/// the list (removeAt, remove, clear): they go out of the model and the scene at once and
/// are deleted when control returns to the event loop, so a row may remove itself from its
/// own button's press handler.
///
/// QML roles: "row" (the row object) and "name" (its objectName).
class RowList : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(Node *content READ content CONSTANT)

public:
    enum Role { RowRole = Qt::UserRole + 1, NameRole };

    /// A list of the rows under @p content, owned by it.
    explicit RowList(Node *content);

    /// Makes a row from the template @p Row and appends it.
    template<class Row> Row *add();

    [[nodiscard]] Node *content() const { return content_; }
    [[nodiscard]] int count() const { return int(rows_.size()); }
    [[nodiscard]] QList<Node *> rows() const { return rows_; }
    /// The row at @p index as a @p Row; nullptr when out of range or of another type.
    template<class Row = Node> [[nodiscard]] Row *at(int index) const;
    [[nodiscard]] int indexOf(const Node *row) const;

    void removeAt(int index);
    /// Removes @p row when it is one of the list's rows.
    bool remove(Node *row);
    /// Moves the row at @p from to @p to, in the model and among the content's children.
    void move(int from, int to);
    /// Removes every row.
    void clear();

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    void append(Node *row);
    void forget(QObject *row);

    Node *content_;
    QList<Node *> rows_;
};

template<class Row> Row *RowList::add()
{
    static_assert(std::is_base_of_v<Node, Row>, "a row template is a Node");
    auto *row = new Row(this);
    append(row);
    return row;
}

template<class Row> Row *RowList::at(int index) const
{
    return qobject_cast<Row *>(rows_.value(index));
}
