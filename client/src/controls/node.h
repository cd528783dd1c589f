#pragma once

#include "controls/animator.h"
#include "platform/routine.h"
#include "platform/tweens.h"

#include <QAbstractItemModel>
#include <QAnyStringView>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QTransform>

/// @brief What setParentNode() keeps of a node's placement.
enum class Placement {
    KeepWorld, ///< the node stays where it is in the world; its local values change
    KeepLocal, ///< the local values stay; the node moves with its new parent
};

/// @brief One object of the retained scene that QML draws: shown or hidden, placed, named,
/// with children in sibling order.
///
/// Two trees meet here. Ownership is the QObject tree: a control is owned by the panel that
/// created it and dies with it. The scene tree (parentNode / childNodes) decides visibility,
/// placement and drawing order, and may be rearranged freely (a dialog moves under
/// "Canvas") without changing who owns what. make() creates a control in both trees at once.
///
/// Placement: `localPosition`, `scale` and `rotation` (degrees; positive turns +x towards +y)
/// are relative to the parent node; `position` is the world position, in the layout's world
/// units, through every ancestor's transform. Every property signals only when its value
/// really changes, including world positions moved by an ancestor.
///
/// Routines: the node owns the timed routines started for it (start them with routines() as
/// owner). They stop whenever the node is hidden or stops being effectively shown because
/// an ancestor was hidden, and when the node is destroyed.
///
/// Destroying: delete works at any time; destroy() is the deferred form for a node that is
/// running code on the stack (a row removed from its own button's press handler). The
/// node's tweens end with it, without completing.
class Node : public QObject, public Tweenable
{
    Q_OBJECT
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    Q_PROPERTY(bool effectiveShown READ effectiveShown NOTIFY effectiveShownChanged)
    Q_PROPERTY(Node *parentNode READ parentNode NOTIFY parentNodeChanged)
    Q_PROPERTY(QList<Node *> childNodes READ childNodes NOTIFY childNodesChanged)
    Q_PROPERTY(QAbstractItemModel *childModel READ childModel CONSTANT)
    Q_PROPERTY(int siblingIndex READ siblingIndex WRITE setSiblingIndex NOTIFY siblingIndexChanged)
    Q_PROPERTY(QPointF position READ position WRITE setPosition NOTIFY positionChanged)
    Q_PROPERTY(QPointF localPosition READ localPosition WRITE setLocalPosition NOTIFY localPositionChanged)
    Q_PROPERTY(QPointF scale READ scale WRITE setScale NOTIFY scaleChanged)
    Q_PROPERTY(double rotation READ rotation WRITE setRotation NOTIFY rotationChanged)
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity NOTIFY opacityChanged)
    Q_PROPERTY(Animator *animator READ animator CONSTANT)
    Q_PROPERTY(View view READ view CONSTANT)
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY accessibleNameChanged)

public:
    /// @brief Which of the layout's views draws the node.
    ///
    /// A container that lists children of several kinds (the overlay layer under "Canvas",
    /// the coin layer) picks each child's view by this value instead of testing its type.
    /// Each class names its own view; a class without one of its own is drawn as its base.
    enum View {
        PlainView,
        LabelView,
        PictureView,
        ButtonView,
        TextInputView,
        SliderView,
        ToggleView,
        DialogView,
        ToastView,
        NoInternetView,
        CoinLayerView,
        BalanceCopyView,
    };
    Q_ENUM(View)

    /// Owned by @p owner; a scene root until it is given a parent node (make() does both).
    explicit Node(QObject *owner = nullptr);
    ~Node() override;

    /// Creates a @p T owned by this node, named @p name, as its last child.
    template<class T> T *make(QAnyStringView name);

    [[nodiscard]] bool shown() const { return shown_; }
    void setShown(bool shown);
    /// Shown, and so is every ancestor: what the player can see.
    [[nodiscard]] bool effectiveShown() const { return effectiveShown_; }

    [[nodiscard]] Node *parentNode() const { return parent_; }
    /// Moves the node under @p parent (nullptr: a scene root) as its last child. Refused,
    /// returning false, when @p parent is the node itself or one of its descendants.
    bool setParentNode(Node *parent, Placement placement = Placement::KeepWorld);
    [[nodiscard]] QList<Node *> childNodes() const { return children_; }
    [[nodiscard]] int childCount() const { return int(children_.size()); }
    [[nodiscard]] Node *childAt(int index) const { return children_.value(index); }
    /// The children as a list model that changes a row at a time (role "node"), for a view
    /// that repeats over them; made on first use.
    [[nodiscard]] QAbstractItemModel *childModel() const;

    /// The place among the parent's children: 0 is drawn first, the last is drawn on top.
    /// A scene root is at 0.
    [[nodiscard]] int siblingIndex() const { return siblingIndex_; }
    /// Moves the node to @p index among its siblings (clamped); nothing for a scene root.
    void setSiblingIndex(int index);
    void setAsLastSibling();

    /// The first node under this one that is a @p T named @p name (any name when empty):
    /// direct children first, in sibling order, then each child's subtree in turn. With
    /// Qt::FindDirectChildrenOnly only the direct children are searched.
    template<class T = Node>
    [[nodiscard]] T *findChild(
        QAnyStringView name = {}, Qt::FindChildOptions options = Qt::FindChildrenRecursively) const;

    [[nodiscard]] QPointF position() const override { return { world_.dx(), world_.dy() }; }
    void setPosition(QPointF position) override;
    [[nodiscard]] QPointF localPosition() const { return localPosition_; }
    void setLocalPosition(QPointF position);
    [[nodiscard]] QPointF scale() const override { return scale_; }
    void setScale(QPointF scale) override;
    [[nodiscard]] double rotation() const override { return rotation_; }
    void setRotation(double degrees) override;
    /// The rotation summed over the node and its ancestors.
    [[nodiscard]] double worldRotation() const { return worldRotation_; }
    /// The scale multiplied over the node and its ancestors, axis by axis (exact for
    /// uniform scales).
    [[nodiscard]] QPointF worldScale() const { return worldScale_; }

    /// 0 (transparent) to 1 (opaque); other values are clamped.
    [[nodiscard]] double opacity() const { return opacity_; }
    void setOpacity(double opacity);

    /// The node's animation flags; created on first use.
    [[nodiscard]] Animator *animator() const;

    [[nodiscard]] virtual View view() const { return PlainView; }

    /// What assistive technology calls the control: its readable name (see readableName()).
    [[nodiscard]] virtual QString accessibleName() const;
    /// A control name as words: "muteAllToggle" is "Mute all toggle", "AcceptBtn" is
    /// "Accept button". Words split at case changes, digits, '_' and '-'; the common
    /// abbreviations of control names are spelled out; acronyms keep their capitals.
    [[nodiscard]] static QString readableName(QStringView name);

    /// The owner to start this node's timed routines with.
    [[nodiscard]] RoutineOwner *routines() { return &routines_; }

    /// Takes the node out of the scene at once (its routines and those of its subtree stop)
    /// and deletes it when control returns to the event loop.
    void destroy();

Q_SIGNALS:
    void shownChanged();
    void effectiveShownChanged();
    void parentNodeChanged();
    void childNodesChanged();
    void siblingIndexChanged();
    void positionChanged();
    void localPositionChanged();
    void scaleChanged();
    void rotationChanged();
    void opacityChanged();
    void accessibleNameChanged();

private:
    class Batch;

    [[nodiscard]] Node *findChildNode(const QMetaObject &type, const QString &name, bool recursive) const;
    void attach(Node *parent, Placement placement, Batch &batch);
    void detach(Placement placement, Batch &batch);
    void reindexChildren(Batch &batch);
    void refreshShown(Batch &batch);
    void refreshWorld(Batch &batch);
    void stopRoutinesInTree();

    Node *parent_ = nullptr;
    QList<Node *> children_;
    int siblingIndex_ = 0;
    bool shown_ = true;
    bool effectiveShown_ = true;
    QPointF localPosition_;
    QPointF scale_ { 1, 1 };
    double rotation_ = 0;
    double opacity_ = 1;
    QTransform world_;
    double worldRotation_ = 0;
    QPointF worldScale_ { 1, 1 };
    mutable Animator *animator_ = nullptr;
    mutable QAbstractItemModel *childModel_ = nullptr;
    RoutineOwner routines_;
};

/// Creates a control of type @p T owned by @p owner and named @p name. When @p owner is a
/// Node the control also becomes its last child in the scene.
template<class T> T *makeControl(QObject *owner, QAnyStringView name)
{
    auto *control = new T(owner);
    control->setObjectName(name.toString());
    if (auto *parent = qobject_cast<Node *>(owner))
        control->setParentNode(parent, Placement::KeepLocal);
    return control;
}

template<class T> T *Node::make(QAnyStringView name)
{
    return makeControl<T>(this, name);
}

template<class T> T *Node::findChild(QAnyStringView name, Qt::FindChildOptions options) const
{
    return static_cast<T *>(
        findChildNode(T::staticMetaObject, name.toString(), options.testFlag(Qt::FindChildrenRecursively)));
}
