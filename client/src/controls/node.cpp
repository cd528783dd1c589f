/*
 * Keeps a tree of nodes in which each node caches its world transform, its effective visibility
 * and its index among its siblings. An operation that can affect other nodes writes the local
 * values first, then refreshes the caches from the node down through its subtree, since a child's
 * values derive from its parent's. What changed is marked in a Batch on the operation's stack, and
 * the signals go out when that batch is destroyed, after the last write. Reparenting either keeps
 * the local values or recomputes them so that the node stays where it was in the world.
 */
#include "controls/node.h"

#include "controls/child_node_model.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The value comparisons of QPointF are fuzzy; a property changes when its value differs.
bool samePoint(QPointF a, QPointF b)
{
    return a.x() == b.x() && a.y() == b.y();
}

// Bits, so that one node's changes combine into a single mask. StopRoutines has no signal: it asks
// the flush to stop the node's routines.
enum Change : unsigned {
    Shown = 1u << 0,
    EffectiveShown = 1u << 1,
    ParentNode = 1u << 2,
    ChildNodes = 1u << 3,
    SiblingIndex = 1u << 4,
    Position = 1u << 5,
    LocalPosition = 1u << 6,
    Scale = 1u << 7,
    Rotation = 1u << 8,
    StopRoutines = 1u << 9,
};

} // namespace

// Collects what one operation changed across the tree, and signals it only once the whole
// tree is consistent again: a listener that reads a neighbour, or rearranges the tree from
// its slot, never sees a half-done update.
class Node::Batch
{
public:
    Batch() = default;
    Batch(const Batch &) = delete;
    Batch &operator=(const Batch &) = delete;
    // Signalling happens at the end of the scope that holds the batch, so all tree writes of an
    // operation belong inside that scope.
    ~Batch() { flush(); }

    // Merges repeated marks, so a node marked Position twice in one operation signals it once.
    // Nodes keep the order in which they were first marked.
    void mark(Node *node, unsigned changes)
    {
        for (auto &[target, pending] : items_) {
            if (target == node) {
                pending |= changes;
                return;
            }
        }
        items_.emplace_back(node, changes);
    }

private:
    void flush()
    {
        // A slot may start another operation, whose batch flushes on its own.
        const auto items = std::exchange(items_, {});
        // Routines stop in a pass of their own before the first signal; a routine that a slot
        // starts in response is therefore not stopped by this batch.
        for (const auto &[target, changes] : items) {
            if (target && (changes & StopRoutines))
                target->routines_.stopRoutines();
        }
        // The order of signals for one node: structure first, then visibility, then the local
        // values, and the resulting world position last.
        static constexpr std::pair<Change, void (Node::*)()> signalsInOrder[] = {
            { ParentNode, &Node::parentNodeChanged },
            { ChildNodes, &Node::childNodesChanged },
            { SiblingIndex, &Node::siblingIndexChanged },
            { Shown, &Node::shownChanged },
            { EffectiveShown, &Node::effectiveShownChanged },
            { LocalPosition, &Node::localPositionChanged },
            { Scale, &Node::scaleChanged },
            { Rotation, &Node::rotationChanged },
            { Position, &Node::positionChanged },
        };
        for (const auto &[target, changes] : items) {
            for (const auto &[change, signal] : signalsInOrder) {
                // Checked before each signal: a slot may have deleted the node.
                if (target && (changes & change))
                    Q_EMIT(target.data()->*signal)();
            }
        }
    }

    std::vector<std::pair<QPointer<Node>, unsigned>> items_;
};

Node::Node(QObject *owner)
    : QObject(owner)
{
    connect(this, &QObject::objectNameChanged, this, &Node::accessibleNameChanged);
}

QString Node::accessibleName() const
{
    return readableName(objectName());
}

QString Node::readableName(QStringView name)
{
    // Split into words: at '_', '-' and spaces, before a capital that follows a lower-case
    // letter or a digit, before the last capital of a run followed by a lower-case letter
    // ("OKButton": "OK", "Button"), and around runs of digits.
    QStringList words;
    QString word;
    const auto flush = [&] {
        if (!word.isEmpty())
            words.append(std::exchange(word, {}));
    };
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (c == u'_' || c == u'-' || c.isSpace()) {
            flush();
            continue;
        }
        // "Seat2Name" breaks before "2" (letter to digit) and before "N" (capital after a digit),
        // giving "Seat", "2", "Name". In "OKButton" the "B" follows a capital but has a lower-case
        // letter after it, so it starts a new word.
        if (!word.isEmpty()) {
            const QChar last = word.back();
            const bool next = i + 1 < name.size() && name[i + 1].isLower();
            if ((c.isUpper() && (last.isLower() || last.isDigit() || (last.isUpper() && next)))
                || (c.isDigit() != last.isDigit()))
                flush();
        }
        word.append(c);
    }
    flush();

    static const QHash<QString, QString> spelledOut {
        { QStringLiteral("btn"), QStringLiteral("button") },
        { QStringLiteral("txt"), QStringLiteral("text") },
        { QStringLiteral("img"), QStringLiteral("image") },
        { QStringLiteral("bg"), QStringLiteral("background") },
    };
    for (QString &w : words) {
        // Words of two or more capitals stay as they are, so "OK" keeps its form and "BG" is not
        // spelled out. "AcceptBtn" becomes "accept" and "button", and finally "Accept button".
        const bool acronym = w.size() > 1 && w == w.toUpper() && !w.front().isDigit();
        if (acronym)
            continue;
        w = w.toLower();
        w = spelledOut.value(w, w);
    }
    QString readable = words.join(u' ');
    if (!readable.isEmpty())
        readable[0] = readable[0].toUpper();
    return readable;
}

Node::~Node()
{
    // Declared first so that it flushes at the end of the body, when both the children and the
    // parent have let go of this node.
    Batch batch;
    // Children that this node does not own outlive it as scene roots, where they are.
    for (Node *child : std::exchange(children_, {})) {
        // Cleared before detach(), which would otherwise edit and reindex the list that is being
        // emptied here.
        child->parent_ = nullptr;
        child->detach(Placement::KeepWorld, batch);
    }
    if (parent_) {
        parent_->children_.removeOne(this);
        parent_->reindexChildren(batch);
        batch.mark(parent_, ChildNodes);
        parent_ = nullptr;
    }
}

void Node::setShown(bool shown)
{
    if (shown == shown_)
        return;
    shown_ = shown;
    Batch batch;
    // Hiding stops the node's routines even when an ancestor already hid it.
    batch.mark(this, Shown | (shown ? 0u : StopRoutines));
    refreshShown(batch);
}

bool Node::setParentNode(Node *parent, Placement placement)
{
    // Asking for the current parent counts as success and leaves the sibling order alone.
    if (parent == parent_)
        return true;
    // Refuses this node itself or one of its descendants as the parent: the resulting cycle would
    // make the recursive refreshes endless.
    for (const Node *ancestor = parent; ancestor; ancestor = ancestor->parent_) {
        if (ancestor == this)
            return false;
    }
    Batch batch;
    if (parent)
        attach(parent, placement, batch);
    else
        detach(placement, batch);
    return true;
}

void Node::attach(Node *parent, Placement placement, Batch &batch)
{
    // The world pose from before the move, which KeepWorld converts into the new parent's space.
    const QPointF worldPosition = position();
    const double worldRotation = worldRotation_;
    const QPointF worldScale = worldScale_;

    if (parent_) {
        parent_->children_.removeOne(this);
        parent_->reindexChildren(batch);
        batch.mark(parent_, ChildNodes);
    }
    parent_ = parent;
    parent->children_.append(this);
    parent->reindexChildren(batch);
    batch.mark(parent, ChildNodes);
    batch.mark(this, ParentNode);

    // With an unrotated parent at (100, 0) and scale 2, a node at world (140, 0) with world scale
    // 1 gets local position (20, 0) and local scale 0.5.
    if (placement == Placement::KeepWorld) {
        bool invertible = false;
        const QTransform toLocal = parent->world_.inverted(&invertible);
        if (invertible) {
            const QPointF local = toLocal.map(worldPosition);
            const double rotation = worldRotation - parent->worldRotation_;
            const QPointF parentScale = parent->worldScale_;
            const QPointF scale(parentScale.x() != 0 ? worldScale.x() / parentScale.x() : scale_.x(),
                parentScale.y() != 0 ? worldScale.y() / parentScale.y() : scale_.y());
            if (!samePoint(local, localPosition_))
                batch.mark(this, LocalPosition);
            if (rotation != rotation_)
                batch.mark(this, Rotation);
            if (!samePoint(scale, scale_))
                batch.mark(this, Scale);
            localPosition_ = local;
            rotation_ = rotation;
            scale_ = scale;
        }
        // A parent squashed to nothing has no inverse: the node keeps its local values.
    }
    // Runs after the local values are final, because the world values of the whole subtree are
    // computed from them.
    refreshWorld(batch);
    refreshShown(batch);
}

void Node::detach(Placement placement, Batch &batch)
{
    if (parent_) {
        parent_->children_.removeOne(this);
        parent_->reindexChildren(batch);
        batch.mark(parent_, ChildNodes);
        parent_ = nullptr;
    }
    // Marked even when parent_ is already null, as the destructor leaves it for the children it
    // releases.
    batch.mark(this, ParentNode);
    // A root has sibling index 0.
    if (siblingIndex_ != 0) {
        siblingIndex_ = 0;
        batch.mark(this, SiblingIndex);
    }
    if (placement == Placement::KeepWorld) {
        // As a root, the local values are the world values.
        const QPointF worldPosition = position();
        if (!samePoint(worldPosition, localPosition_))
            batch.mark(this, LocalPosition);
        if (worldRotation_ != rotation_)
            batch.mark(this, Rotation);
        if (!samePoint(worldScale_, scale_))
            batch.mark(this, Scale);
        localPosition_ = worldPosition;
        rotation_ = worldRotation_;
        scale_ = worldScale_;
    }
    refreshWorld(batch);
    refreshShown(batch);
}

// Restores the rule that siblingIndex_ equals the place in children_, and must follow every edit
// of that list. Taking the second of four children out marks the last two, whose indices drop from
// 2 and 3 to 1 and 2.
void Node::reindexChildren(Batch &batch)
{
    for (int i = 0; i < children_.size(); ++i) {
        Node *child = children_[i];
        if (child->siblingIndex_ != i) {
            child->siblingIndex_ = i;
            batch.mark(child, SiblingIndex);
        }
    }
}

void Node::setSiblingIndex(int index)
{
    if (!parent_)
        return;
    QList<Node *> &siblings = parent_->children_;
    // The list holds at least this node, so the upper bound is never negative. With five siblings,
    // index 9 becomes 4.
    index = std::clamp(index, 0, int(siblings.size()) - 1);
    if (index == siblingIndex_)
        return;
    Batch batch;
    siblings.move(siblingIndex_, index);
    parent_->reindexChildren(batch);
    batch.mark(parent_, ChildNodes);
}

void Node::setAsLastSibling()
{
    if (parent_)
        setSiblingIndex(int(parent_->children_.size()) - 1);
}

// Tests the direct children before descending, then searches the subtrees one after another in
// sibling order. A match deep under the first child thus wins over a shallower one under the
// second. An empty name matches on type alone; null means nothing matched.
Node *Node::findChildNode(const QMetaObject &type, const QString &name, bool recursive) const
{
    const auto matches = [&](const Node *node) {
        return node->metaObject()->inherits(&type) && (name.isEmpty() || node->objectName() == name);
    };
    for (Node *child : children_) {
        if (matches(child))
            return child;
    }
    if (!recursive)
        return nullptr;
    for (const Node *child : children_) {
        if (Node *found = child->findChildNode(type, name, true))
            return found;
    }
    return nullptr;
}

void Node::setPosition(QPointF position)
{
    // For a root, world and local position are the same.
    if (!parent_) {
        setLocalPosition(position);
        return;
    }
    bool invertible = false;
    const QTransform toLocal = parent_->world_.inverted(&invertible);
    // Under a parent squashed to nothing every local position lands on the same point.
    if (invertible)
        setLocalPosition(toLocal.map(position));
}

void Node::setLocalPosition(QPointF position)
{
    if (samePoint(position, localPosition_))
        return;
    localPosition_ = position;
    Batch batch;
    batch.mark(this, LocalPosition);
    refreshWorld(batch);
}

void Node::setScale(QPointF scale)
{
    if (samePoint(scale, scale_))
        return;
    scale_ = scale;
    Batch batch;
    batch.mark(this, Scale);
    refreshWorld(batch);
}

void Node::setRotation(double degrees)
{
    // Degrees are stored as given, without wrapping: 360 counts as a change from 0.
    if (degrees == rotation_)
        return;
    rotation_ = degrees;
    Batch batch;
    batch.mark(this, Rotation);
    refreshWorld(batch);
}

void Node::setOpacity(double opacity)
{
    // Clamped before the comparison, so setting 1.5 on a fully opaque node signals nothing.
    opacity = std::clamp(opacity, 0.0, 1.0);
    if (opacity == opacity_)
        return;
    opacity_ = opacity;
    Q_EMIT opacityChanged();
}

Animator *Node::animator() const
{
    // Made on first request and owned by this node, so it is destroyed along with it.
    if (!animator_)
        animator_ = new Animator(const_cast<Node *>(this));
    return animator_;
}

QAbstractItemModel *Node::childModel() const
{
    // The model copies the current children when it is made and follows later changes, so creating
    // it late loses nothing.
    if (!childModel_)
        childModel_ = new ChildNodeModel(const_cast<Node *>(this));
    return childModel_;
}

void Node::refreshShown(Batch &batch)
{
    const bool effective = shown_ && (!parent_ || parent_->effectiveShown_);
    // The descent can stop here: children depend on this node only through its effective flag, so
    // an unchanged flag leaves the subtree as it was.
    if (effective == effectiveShown_)
        return;
    effectiveShown_ = effective;
    batch.mark(this, EffectiveShown | (effective ? 0u : StopRoutines));
    for (Node *child : std::as_const(children_))
        child->refreshShown(batch);
}

void Node::refreshWorld(Batch &batch)
{
    // QTransform applies these calls to a point in reverse: it is scaled first, then rotated, then
    // moved.
    QTransform local;
    local.translate(localPosition_.x(), localPosition_.y());
    local.rotate(rotation_);
    local.scale(scale_.x(), scale_.y());

    const QPointF before = position();
    if (parent_) {
        // The local transform applies first, then the parent's. Rotation and scale are tracked
        // beside the matrix as a plain sum and product: 30 degrees under a parent at 45 gives 75.
        world_ = local * parent_->world_;
        worldRotation_ = parent_->worldRotation_ + rotation_;
        worldScale_ = { parent_->worldScale_.x() * scale_.x(), parent_->worldScale_.y() * scale_.y() };
    } else {
        world_ = local;
        worldRotation_ = rotation_;
        worldScale_ = scale_;
    }
    if (!samePoint(before, position()))
        batch.mark(this, Position);
    // Goes on even when this node's position stayed the same, since a new scale or rotation still
    // moves the children.
    for (Node *child : std::as_const(children_))
        child->refreshWorld(batch);
}

void Node::stopRoutinesInTree()
{
    routines_.stopRoutines();
    for (Node *child : std::as_const(children_))
        child->stopRoutinesInTree();
}

void Node::destroy()
{
    // Leaves the tree at once, while deletion waits for the event loop, so the node's own handlers
    // can call this.
    setParentNode(nullptr, Placement::KeepLocal);
    // Comes after the detach, so routines started by slots during its signals are stopped too.
    stopRoutinesInTree();
    deleteLater();
}
