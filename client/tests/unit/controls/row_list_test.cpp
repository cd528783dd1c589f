/*
 * Exercises RowList, a list model whose rows are nodes built from a template type and placed as
 * children of a content node. InvitationRow is the template here, and the tests follow its rows
 * through adding, moving, renaming and removal, with the model's order and the content's child
 * order expected to agree. Removal has two stages: a row leaves the list and the content at once,
 * but is destroyed only when the deferred deletions are delivered.
 */
#include "controls/button.h"
#include "controls/label.h"
#include "controls/row_list.h"
#include "model_warnings.h"
#include "platform/frame_loop.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QPointer>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// A row template as the panels write them: members under the names the rows' children go by.
class InvitationRow : public Node
{
    Q_OBJECT
    Q_PROPERTY(Label *NameTxt MEMBER NameTxt CONSTANT)
    Q_PROPERTY(Label *idvalue MEMBER idvalue CONSTANT)
    Q_PROPERTY(Button *AcceptBtn MEMBER AcceptBtn CONSTANT)

public:
    explicit InvitationRow(QObject *owner = nullptr)
        : Node(owner)
    { }

    Label *NameTxt = make<Label>("NameTxt");
    Label *idvalue = make<Label>("idvalue");
    Button *AcceptBtn = make<Button>("AcceptBtn");
};

// Has no end of its own: it counts once when started and once for each frame that resumes it, so a
// count that stands still shows that the routine was stopped.
Routine countFrames(int &frames)
{
    for (;;) {
        ++frames;
        co_await nextFrame();
    }
}

QStringList names(const RowList &list)
{
    QStringList result;
    for (int i = 0; i < list.rowCount(); ++i)
        result << list.data(list.index(i), RowList::NameRole).toString();
    return result;
}

TEST(RowList, KeepsTheModelContractThroughAddMoveRenameRemoveAndClear)
{
    ModelWarnings warnings;
    ModelWarnings::lines().clear();
    Node content;
    auto *list = new RowList(&content);
    QAbstractItemModelTester tester(list, QAbstractItemModelTester::FailureReportingMode::Warning);

    for (const char *name : { "a", "b", "c", "d" })
        list->add<InvitationRow>()->setObjectName(name);
    // The second argument is the row's final index: from a, b, c, d the first move gives b, c, d,
    // a, and the second takes d from row 2 to the front.
    list->move(0, 3);
    list->move(2, 0);
    EXPECT_EQ(names(*list), (QStringList { "d", "b", "c", "a" }));
    list->at(1)->setObjectName("B");
    // Row 2 is c, which leaves d, B, a; the next line then removes d by its pointer.
    list->removeAt(2);
    list->remove(list->at(0));
    EXPECT_EQ(names(*list), (QStringList { "B", "a" }));
    list->clear();
    list->add<InvitationRow>()->setObjectName("again");
    // Deleting the node directly, without asking the list, must also take its row out of the
    // model.
    delete list->at(0);

    EXPECT_EQ(list->count(), 0);
    EXPECT_TRUE(ModelWarnings::lines().isEmpty()) << ModelWarnings::lines().join('\n').toStdString();
}

TEST(RowList, RowsComeFromTheTemplateAsChildrenOfTheContentInModelOrder)
{
    Node content;
    // A child that the list did not make. It shifts the rows by one among the content's children,
    // so a move has to translate row indexes into child positions and leave the header in front.
    auto *header = content.make<Label>("header");
    RowList list(&content);
    auto *first = list.add<InvitationRow>();
    auto *second = list.add<InvitationRow>();
    auto *third = list.add<InvitationRow>();

    EXPECT_EQ(content.childNodes(), (QList<Node *> { header, first, second, third }));
    EXPECT_EQ(first->findChild<Label>("NameTxt"), first->NameTxt);
    EXPECT_EQ(third->findChild<Button>("AcceptBtn"), third->AcceptBtn);
    EXPECT_EQ(list.at<InvitationRow>(1), second);
    // The typed at() gives null for a row of another type, the plain one for an index past the
    // end.
    EXPECT_EQ(list.at<Label>(1), nullptr);
    EXPECT_EQ(list.at(3), nullptr);
    EXPECT_EQ(list.data(list.index(2), RowList::RowRole).value<QObject *>(), third);
    EXPECT_EQ(list.roleNames().value(RowList::RowRole), "row");
    EXPECT_EQ(list.roleNames().value(RowList::NameRole), "name");

    list.move(0, 2);
    EXPECT_EQ(list.rows(), (QList<Node *> { second, third, first }));
    EXPECT_EQ(content.childNodes(), (QList<Node *> { header, second, third, first }));
    list.move(2, 0);
    EXPECT_EQ(content.childNodes(), (QList<Node *> { header, first, second, third }));

    content.setShown(false);
    EXPECT_FALSE(second->NameTxt->effectiveShown());
}

TEST(RowList, ARowMayRemoveItselfFromItsOwnButtonsPressHandler)
{
    Node content;
    RowList list(&content);
    auto *row = list.add<InvitationRow>();
    const QPointer<InvitationRow> alive(row);
    QStringList calls;
    // The row goes while its own button is still calling its handlers. The second handler must run
    // all the same, which needs the button to outlive the removal.
    row->AcceptBtn->onPress([&list, row, &calls] {
        calls << row->idvalue->text();
        list.remove(row);
    });
    row->AcceptBtn->onPress([&calls] { calls << "after"; });
    row->idvalue->setText("42");

    row->AcceptBtn->press();
    EXPECT_EQ(calls, (QStringList { "42", "after" }));
    EXPECT_EQ(list.count(), 0);
    EXPECT_TRUE(content.childNodes().isEmpty());
    ASSERT_TRUE(alive);

    // No event loop runs in the test, so the deferred deletions are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
}

TEST(RowList, ClearTakesEveryRowOutOfTheSceneStopsItsRoutinesAndDestroysIt)
{
    FrameLoop loop;
    Node content;
    RowList list(&content);
    auto *first = list.add<InvitationRow>();
    auto *second = list.add<InvitationRow>();
    const QPointer<Node> firstAlive(first);
    const QPointer<Node> secondAlive(second);
    int frames = 0;
    // The routine belongs to a button inside the second row, not to the row itself, so clear() has
    // to stop routines further down the tree too. The one frame counted below is the one from the
    // start.
    loop.start(countFrames(frames), second->AcceptBtn->routines());

    list.clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_TRUE(content.childNodes().isEmpty());
    EXPECT_EQ(content.findChild("NameTxt"), nullptr);
    loop.step(0.1);
    EXPECT_EQ(frames, 1);

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(firstAlive);
    EXPECT_FALSE(secondAlive);
}

} // namespace

#include "row_list_test.moc"
