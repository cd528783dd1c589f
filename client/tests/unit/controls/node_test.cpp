/*
 * Exercises the scene tree that the controls live in. A node has a scene parent, which decides
 * visibility, placement, order and lookup, and separately a QObject owner, which decides its
 * lifetime; several tests move a node in the first while the second stays put. Visibility also
 * governs coroutines: those attached to a node stop once it goes out of sight. The tests step a
 * frame loop by hand, so time passes only when they say so.
 */
#include "controls/animator.h"
#include "controls/label.h"
#include "controls/node.h"
#include "controls/picture.h"
#include "platform/frame_loop.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Rotation by 90 degrees goes through sine and cosine, so coordinates are compared with a small
// tolerance.
void expectNear(QPointF actual, QPointF expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}

// Never finishes by itself, so a count that stops rising shows the routine was stopped from
// outside. The first increment happens before the first wait. The counter is held by reference and
// must outlive the routine.
Routine countFrames(int &frames)
{
    for (;;) {
        ++frames;
        co_await nextFrame();
    }
}

TEST(NodeVisibility, EffectiveShownFollowsEveryAncestorAndSignalsOnlyWhereItChanged)
{
    Node root;
    auto *panel = root.make<Node>("panel");
    auto *row = panel->make<Node>("row");
    auto *text = row->make<Label>("text");
    QSignalSpy rootSpy(&root, &Node::effectiveShownChanged);
    QSignalSpy rowSpy(row, &Node::effectiveShownChanged);
    QSignalSpy textSpy(text, &Node::effectiveShownChanged);
    QSignalSpy textShownSpy(text, &Node::shownChanged);

    // Hiding the panel changes what is seen of row and text, but leaves their own flags alone; the
    // root above is not affected.
    panel->setShown(false);
    EXPECT_TRUE(root.effectiveShown());
    EXPECT_FALSE(row->effectiveShown());
    EXPECT_FALSE(text->effectiveShown());
    EXPECT_TRUE(text->shown());
    EXPECT_EQ(rootSpy.count(), 0);
    EXPECT_EQ(rowSpy.count(), 1);
    EXPECT_EQ(textSpy.count(), 1);

    // Already out of sight: its own flag changes, what the player sees does not.
    text->setShown(false);
    EXPECT_EQ(textShownSpy.count(), 1);
    EXPECT_EQ(textSpy.count(), 1);

    // The row comes back into view, while the text stays hidden because its own flag was cleared
    // meanwhile, so it gets no signal.
    panel->setShown(true);
    EXPECT_TRUE(row->effectiveShown());
    EXPECT_FALSE(text->effectiveShown());
    EXPECT_EQ(rowSpy.count(), 2);
    EXPECT_EQ(textSpy.count(), 1);
}

struct HideCase
{
    const char *name;
    // Hides timer in one particular way; unused nodes are left unnamed in the cases.
    std::function<void(Node &root, Node &panel, Node &timer)> hide;
};

TEST(NodeRoutines, HidingStopsTheRoutinesOfEveryNodeThatGoesOutOfSight)
{
    const HideCase cases[] = {
        { "the node itself", [](Node &, Node &, Node &timer) { timer.setShown(false); } },
        { "an ancestor", [](Node &, Node &panel, Node &) { panel.setShown(false); } },
        { "moved under a hidden node",
            [](Node &root, Node &, Node &timer) {
                // The timer's own flag stays set here; it goes out of sight purely through its new
                // parent.
                auto *hidden = root.make<Node>("hidden");
                hidden->setShown(false);
                timer.setParentNode(hidden);
            } },
    };
    for (const HideCase &c : cases) {
        SCOPED_TRACE(c.name);
        FrameLoop loop;
        Node root;
        auto *panel = root.make<Node>("panel");
        auto *timer = panel->make<Picture>("TimerImg");
        auto *other = root.make<Node>("other");
        int timerFrames = 0;
        int otherFrames = 0;
        loop.start(countFrames(timerFrames), timer->routines());
        loop.start(countFrames(otherFrames), other->routines());
        // Starting a routine already runs it to its first wait, so one step brings the count to 2.
        loop.step(0.1);
        ASSERT_EQ(timerFrames, 2);

        c.hide(root, *panel, *timer);
        // Two further steps would take timer to 4, as they do for other, had its routine not been
        // stopped.
        loop.step(0.1);
        loop.step(0.1);

        EXPECT_EQ(timerFrames, 2);
        EXPECT_EQ(timer->routines()->runningRoutines(), 0);
        EXPECT_EQ(otherFrames, 4);
    }
}

// Starting a routine on a hidden node is allowed, and it runs. Clearing the node's own flag then
// changes nothing visible, yet it must still stop the routine, so stopping cannot depend on
// effectiveShown changing.
TEST(NodeRoutines, HidingANodeAlreadyHiddenByAnAncestorStopsWhatWasStartedMeanwhile)
{
    FrameLoop loop;
    Node panel;
    auto *timer = panel.make<Picture>("TimerImg");
    panel.setShown(false);
    int frames = 0;
    loop.start(countFrames(frames), timer->routines());

    timer->setShown(false);
    loop.step(0.1);

    // The one frame counted is the run up to the first wait inside start().
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(timer->routines()->runningRoutines(), 0);
}

TEST(NodeOrder, SiblingIndexFollowsTheChildListAndSignalsEveryMovedSibling)
{
    Node parent;
    auto *a = parent.make<Node>("a");
    auto *b = parent.make<Node>("b");
    auto *c = parent.make<Node>("c");
    QSignalSpy childrenSpy(&parent, &Node::childNodesChanged);
    QSignalSpy aSpy(a, &Node::siblingIndexChanged);
    QSignalSpy bSpy(b, &Node::siblingIndexChanged);
    QSignalSpy cSpy(c, &Node::siblingIndexChanged);

    // Moves a from the front to the back: b and c each drop one place, so all three signal their
    // index, while the parent signals its list once.
    a->setAsLastSibling();
    EXPECT_EQ(parent.childNodes(), (QList<Node *> { b, c, a }));
    EXPECT_EQ(a->siblingIndex(), 2);
    EXPECT_EQ(b->siblingIndex(), 0);
    EXPECT_EQ(c->siblingIndex(), 1);
    EXPECT_EQ(childrenSpy.count(), 1);
    EXPECT_EQ(aSpy.count(), 1);
    EXPECT_EQ(bSpy.count(), 1);
    EXPECT_EQ(cSpy.count(), 1);

    // Already last, so neither the list nor its signal changes.
    a->setAsLastSibling();
    EXPECT_EQ(childrenSpy.count(), 1);

    // Out-of-range indexes are clamped: 99 becomes the last place and -5 the first.
    b->setSiblingIndex(99);
    EXPECT_EQ(parent.childNodes(), (QList<Node *> { c, a, b }));
    b->setSiblingIndex(-5);
    EXPECT_EQ(parent.childNodes(), (QList<Node *> { b, c, a }));

    // With no scene parent a node reports index 0, and the siblings left behind close the gap.
    a->setParentNode(nullptr);
    EXPECT_EQ(parent.childNodes(), (QList<Node *> { b, c }));
    EXPECT_EQ(a->siblingIndex(), 0);
    // A plain delete also removes the node from the parent's child list, so no dangling pointer
    // stays there.
    delete b;
    EXPECT_EQ(parent.childNodes(), (QList<Node *> { c }));
    EXPECT_EQ(c->siblingIndex(), 0);
    delete a;
}

TEST(NodePlacement, WorldPositionGoesThroughEveryAncestorsTransform)
{
    Node root;
    root.setLocalPosition({ 100, 50 });
    auto *holder = root.make<Node>("holder");
    holder->setLocalPosition({ 10, 0 });
    holder->setRotation(90);
    holder->setScale({ 2, 2 });
    auto *badge = holder->make<Node>("badge");
    badge->setLocalPosition({ 1, 0 });

    // Scale, rotation and offset apply in that order, innermost parent first: (1, 0) doubles to
    // (2, 0), turns to (0, 2), shifts to (10, 2) by holder and to (110, 52) by root.
    expectNear(badge->position(), { 110, 52 });
    EXPECT_DOUBLE_EQ(badge->worldRotation(), 90);
    EXPECT_EQ(badge->worldScale(), QPointF(2, 2));

    // Writing the world position runs the chain backwards: (110, 40) is (0, -10) from holder's
    // origin, turns back to (-10, 0) and halves to (-5, 0).
    badge->setPosition({ 110, 40 });
    expectNear(badge->localPosition(), { -5, 0 });
    expectNear(badge->position(), { 110, 40 });
}

TEST(NodePlacement, ReparentingKeepsTheWorldOrTheLocalPlacement)
{
    for (const Placement placement : { Placement::KeepWorld, Placement::KeepLocal }) {
        SCOPED_TRACE(placement == Placement::KeepWorld ? "KeepWorld" : "KeepLocal");
        Node root;
        auto *holder = root.make<Node>("holder");
        holder->setLocalPosition({ 10, 0 });
        holder->setRotation(90);
        holder->setScale({ 2, 2 });
        auto *canvas = root.make<Node>("Canvas");
        canvas->setLocalPosition({ 100, 50 });
        auto *first = canvas->make<Node>("first");
        auto *dialog = holder->make<Node>("dialog");
        dialog->setLocalPosition({ 1, 0 });
        dialog->setRotation(10);

        ASSERT_TRUE(dialog->setParentNode(canvas, placement));
        EXPECT_EQ(dialog->parentNode(), canvas);
        EXPECT_EQ(canvas->childNodes(), (QList<Node *> { first, dialog }));
        EXPECT_TRUE(holder->childNodes().isEmpty());
        if (placement == Placement::KeepWorld) {
            // Under holder the dialog stood at (10, 2) in the world; less the canvas offset (100,
            // 50) that is (-90, -48). Holder's rotation and scale are folded into the dialog's
            // own: 90 + 10 degrees and a factor of 2.
            expectNear(dialog->position(), { 10, 2 });
            expectNear(dialog->localPosition(), { -90, -48 });
            EXPECT_DOUBLE_EQ(dialog->rotation(), 100);
            EXPECT_EQ(dialog->scale(), QPointF(2, 2));
        } else {
            // The local values are kept as they are, so the dialog jumps to the canvas offset plus
            // (1, 0).
            expectNear(dialog->position(), { 101, 50 });
            EXPECT_EQ(dialog->localPosition(), QPointF(1, 0));
            EXPECT_DOUBLE_EQ(dialog->rotation(), 10);
            EXPECT_EQ(dialog->scale(), QPointF(1, 1));
        }
    }
}

// Such a move would close a loop in the tree, and every walk up to the root would then never end.
// It is refused with false and both parents stay as they were.
TEST(NodePlacement, ANodeCannotMoveUnderItselfOrItsDescendants)
{
    Node root;
    auto *panel = root.make<Node>("panel");
    auto *row = panel->make<Node>("row");

    EXPECT_FALSE(panel->setParentNode(row));
    EXPECT_FALSE(panel->setParentNode(panel));
    EXPECT_EQ(panel->parentNode(), &root);
    EXPECT_EQ(row->parentNode(), panel);
}

TEST(NodeOwnership, ASceneParentDestroyedBeforeAChildItDoesNotOwnLeavesItARootInPlace)
{
    Node owner;
    auto *dialog = owner.make<Node>("dialog");
    dialog->setLocalPosition({ 1, 0 });
    {
        Node canvas;
        canvas.setLocalPosition({ 5, 5 });
        canvas.setShown(false);
        // Only the scene parent changes; owner still owns the dialog, so it outlives canvas at the
        // end of this block.
        dialog->setParentNode(&canvas, Placement::KeepLocal);
        ASSERT_FALSE(dialog->effectiveShown());
    }
    EXPECT_EQ(dialog->parentNode(), nullptr);
    EXPECT_EQ(dialog->parent(), &owner);
    // Only the hidden canvas kept the dialog out of sight, so it shows again as a root.
    EXPECT_TRUE(dialog->effectiveShown());
    // The world position (5, 5) + (1, 0) is kept and becomes the local one, because a root has no
    // parent transform.
    expectNear(dialog->position(), { 6, 5 });
    expectNear(dialog->localPosition(), { 6, 5 });
}

TEST(NodeOwnership, DestroyLeavesTheSceneAtOnceAndDeletesLater)
{
    FrameLoop loop;
    Node panel;
    auto *card = panel.make<Node>("card");
    auto *face = card->make<Picture>("face");
    int frames = 0;
    loop.start(countFrames(frames), face->routines());
    const QPointer<Node> alive(card);

    // The card leaves the tree and the routines below it stop at once, but the objects live on, so
    // code still running in them, and the read of face below, keep valid memory.
    card->destroy();
    EXPECT_TRUE(panel.childNodes().isEmpty());
    EXPECT_EQ(panel.findChild("card"), nullptr);
    EXPECT_EQ(face->routines()->runningRoutines(), 0);
    EXPECT_TRUE(alive);

    // No event loop runs in the test, so the deferred deletion is delivered by hand; QPointer then
    // turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(alive);
}

TEST(NodeFind, FindChildSearchesTheSceneTreeDirectChildrenFirst)
{
    Node root;
    auto *panel = root.make<Node>("panel");
    auto *list = panel->make<Node>("list");
    auto *innerTitle = list->make<Label>("Title");
    auto *row = list->make<Node>("Row");
    auto *title = panel->make<Label>("Title");
    auto *canvas = root.make<Node>("Canvas");

    // list comes before title among the children, so a plain depth-first search would return the
    // inner one; direct children are checked first.
    EXPECT_EQ(panel->findChild<Label>("Title"), title);
    EXPECT_EQ(list->findChild<Label>("Title"), innerTitle);
    EXPECT_EQ(panel->findChild("Row", Qt::FindDirectChildrenOnly), nullptr);
    EXPECT_EQ(panel->findChild("Row"), row);
    EXPECT_EQ(panel->findChild<Picture>("Title"), nullptr);
    // Without a name the type alone decides, again with direct children first.
    EXPECT_EQ(panel->findChild<Label>(), title);

    // Moving a node changes where it is found, not who owns it.
    title->setParentNode(canvas);
    EXPECT_EQ(panel->findChild<Label>("Title"), innerTitle);
    EXPECT_EQ(panel->findChild<Label>("Title", Qt::FindDirectChildrenOnly), nullptr);
    EXPECT_EQ(canvas->findChild<Label>("Title"), title);
    // The QObject parent is unchanged, so panel still deletes the title although it now sits under
    // canvas.
    EXPECT_EQ(title->parent(), panel);
}

TEST(NodeTweens, MoveAndScaleTweensDriveTheNodeInWorldUnits)
{
    FrameLoop loop;
    Node board;
    board.setLocalPosition({ 10, 10 });
    auto *badge = board.make<Node>("BetChipsObj");

    // The target is a world position: from (10, 10) to (20, 10), halfway is (15, 10), which is (5,
    // 0) relative to the board.
    loop.tweens().move(badge, { 20, 10 }, 1.0);
    // Both tweens run on the same node together, since they drive different properties.
    loop.tweens().scaleTo(badge, { 0, 0.6 }, 1.0);
    loop.step(0.5);
    expectNear(badge->position(), { 15, 10 });
    expectNear(badge->localPosition(), { 5, 0 });
    loop.step(0.5);
    expectNear(badge->position(), { 20, 10 });
    EXPECT_EQ(badge->scale(), QPointF(0, 0.6));
}

TEST(NodeAnimator, FlagsSignalOnlyOnChangeAndTriggersEveryTime)
{
    Node panel;
    Animator *animator = panel.animator();
    // The animator is created once per node; asking again returns the same one.
    ASSERT_EQ(panel.animator(), animator);
    QSignalSpy flagSpy(animator, &Animator::flagChanged);
    QSignalSpy mapSpy(animator, &Animator::flagsChanged);
    QSignalSpy triggerSpy(animator, &Animator::triggered);

    // A flag that was never set reads as false, so clearing it is no change and signals nothing.
    animator->setFlag("WinHand", false);
    EXPECT_EQ(flagSpy.count(), 0);
    animator->setFlag("setting", true);
    animator->setFlag("setting", true);
    EXPECT_TRUE(animator->flag("setting"));
    EXPECT_EQ(animator->flags(), (QVariantMap { { "setting", true } }));
    ASSERT_EQ(flagSpy.count(), 1);
    EXPECT_EQ(flagSpy.at(0), (QVariantList { "setting", true }));

    animator->setFlag("setting", false);
    EXPECT_FALSE(animator->flag("setting"));
    // Flags that are off are removed rather than stored as false, so the map lists just those that
    // are on.
    EXPECT_TRUE(animator->flags().isEmpty());
    EXPECT_EQ(flagSpy.count(), 2);
    EXPECT_EQ(mapSpy.count(), 2);

    // A trigger is an event without a state, so a repeat is passed on and not dropped as a
    // duplicate.
    animator->setTrigger("Spin");
    animator->setTrigger("Spin");
    EXPECT_EQ(triggerSpy.count(), 2);
}

} // namespace
