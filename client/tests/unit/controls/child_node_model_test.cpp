/*
 * Compares a node's child list with the item model that childModel() offers over it. One test runs
 * a node through a series of rearrangements and matches the model's rows with childNodes() after
 * each; the other counts the row signals that single changes send. In the first test a
 * QAbstractItemModelTester watches the signals too, but it merely logs warnings, so its findings
 * count only because ModelWarnings gathers them and the test ends by expecting none.
 */
#include "controls/child_node_model.h"
#include "controls/node.h"
#include "model_warnings.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

QList<Node *> rows(const QAbstractItemModel &model)
{
    QList<Node *> result;
    for (int i = 0; i < model.rowCount(); ++i)
        result << model.data(model.index(i, 0), ChildNodeModel::NodeRole).value<Node *>();
    return result;
}

TEST(ChildNodeModel, FollowsTheChildrenThroughEveryRearrangement)
{
    ModelWarnings warnings;
    ModelWarnings::lines().clear();
    Node parent;
    Node elsewhere;
    Node *a = parent.make<Node>("a");
    QAbstractItemModel *model = parent.childModel();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Warning);
    Node *b = parent.make<Node>("b");
    Node *c = parent.make<Node>("c");
    Node *stranger = elsewhere.make<Node>("stranger");

    // The steps build on one another, so their order matters: a, b, c becomes b, c, a, then a, b,
    // c again, then a, c, b, and b stays out from the fourth step until the last one puts it back.
    const std::vector<std::pair<const char *, std::function<void()>>> steps {
        { "first to last", [&] { a->setAsLastSibling(); } },
        { "last to first", [&] { a->setSiblingIndex(0); } },
        { "into the middle", [&] { c->setSiblingIndex(1); } },
        { "taken out", [&] { b->setParentNode(nullptr); } },
        { "brought in from another parent", [&] { stranger->setParentNode(&parent); } },
        { "made in place", [&] { parent.make<Node>("d"); } },
        { "deleted", [&] { delete c; } },
        { "put back", [&] { b->setParentNode(&parent); } },
    };
    for (const auto &[name, step] : steps) {
        SCOPED_TRACE(name);
        step();
        EXPECT_EQ(rows(*model), parent.childNodes());
    }
    EXPECT_EQ(model->roleNames().value(ChildNodeModel::NodeRole), "node");
    EXPECT_EQ(parent.childModel(), model);
    EXPECT_TRUE(ModelWarnings::lines().isEmpty()) << ModelWarnings::lines().join('\n').toStdString();
}

// A view over the children keeps the delegates of the rows that stay, so each change must
// reach it as the one row it touches, never as a new list.
TEST(ChildNodeModel, EachChangeIsOneRowNeverAReset)
{
    Node parent;
    for (int i = 0; i < 5; ++i)
        parent.make<Node>("coin");
    QAbstractItemModel *model = parent.childModel();
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy moved(model, &QAbstractItemModel::rowsMoved);
    QSignalSpy reset(model, &QAbstractItemModel::modelReset);

    for (int i = 0; i < 30; ++i)
        parent.make<Node>("coin");
    EXPECT_EQ(inserted.count(), 30);
    // Argument 1 of rowsInserted is the first new row: five coins were there before the spy, so
    // the thirtieth new one lands at 5 + 29 = 34.
    EXPECT_EQ(inserted.last().at(1).toInt(), 34);
    parent.childAt(2)->setAsLastSibling();
    EXPECT_EQ(moved.count(), 1);
    delete parent.childAt(0);
    EXPECT_EQ(removed.count(), 1);
    // Still 30, so the move was not reported as a removal and an insertion.
    EXPECT_EQ(inserted.count(), 30);
    EXPECT_EQ(reset.count(), 0);
}

} // namespace
