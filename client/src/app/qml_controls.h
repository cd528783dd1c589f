#pragma once

// Registers the control classes into their own QML module, "Felt.Controls", so that their
// names never clash with Qt Quick Controls' Button or Slider. The classes live in felt_core,
// which knows nothing of QML; these foreign declarations make them known to QML as
// uncreatable types: QML binds to instances that C++ creates and owns. The rooms' extracted
// metatypes give qmllint and qmlcachegen every property, signal and enum of these classes.

#include "controls/animator.h"
#include "controls/button.h"
#include "controls/label.h"
#include "controls/node.h"
#include "controls/picture.h"
#include "controls/row_list.h"
#include "controls/slider.h"
#include "controls/tab_button.h"
#include "controls/text_input.h"
#include "controls/toggle.h"

#include <QQmlEngine>

struct NodeForeign
{
    Q_GADGET
    QML_FOREIGN(Node)
    QML_NAMED_ELEMENT(Node)
    QML_UNCREATABLE("controls are created by C++")
};

/// A node's children (`childNodes`) as a typed list of nodes.
struct NodeListForeign
{
    Q_GADGET
    QML_FOREIGN(QList<Node *>)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(Node *)
};

/// Lists of labels and buttons (the win labels, the lobby's tiles) as typed lists.
struct LabelListForeign
{
    Q_GADGET
    QML_FOREIGN(QList<Label *>)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(Label *)
};

struct ButtonListForeign
{
    Q_GADGET
    QML_FOREIGN(QList<Button *>)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(Button *)
};

/// Lists of pictures (the hand history's cards) as typed lists.
struct PictureListForeign
{
    Q_GADGET
    QML_FOREIGN(QList<Picture *>)
    QML_ANONYMOUS
    QML_SEQUENTIAL_CONTAINER(Picture *)
};

struct LabelForeign
{
    Q_GADGET
    QML_FOREIGN(Label)
    QML_NAMED_ELEMENT(Label)
    QML_UNCREATABLE("controls are created by C++")
};

struct PictureForeign
{
    Q_GADGET
    QML_FOREIGN(Picture)
    QML_NAMED_ELEMENT(Picture)
    QML_UNCREATABLE("controls are created by C++")
};

struct ButtonForeign
{
    Q_GADGET
    QML_FOREIGN(Button)
    QML_NAMED_ELEMENT(Button)
    QML_UNCREATABLE("controls are created by C++")
};

struct TextInputForeign
{
    Q_GADGET
    QML_FOREIGN(TextInput)
    QML_NAMED_ELEMENT(TextInput)
    QML_UNCREATABLE("controls are created by C++")
};

struct SliderForeign
{
    Q_GADGET
    QML_FOREIGN(Slider)
    QML_NAMED_ELEMENT(Slider)
    QML_UNCREATABLE("controls are created by C++")
};

struct TabButtonForeign
{
    Q_GADGET
    QML_FOREIGN(TabButton)
    QML_NAMED_ELEMENT(TabButton)
    QML_UNCREATABLE("controls are created by C++")
};

struct ToggleForeign
{
    Q_GADGET
    QML_FOREIGN(Toggle)
    QML_NAMED_ELEMENT(Toggle)
    QML_UNCREATABLE("controls are created by C++")
};

struct RowListForeign
{
    Q_GADGET
    QML_FOREIGN(RowList)
    QML_NAMED_ELEMENT(RowList)
    QML_UNCREATABLE("controls are created by C++")
};

struct AnimatorForeign
{
    Q_GADGET
    QML_FOREIGN(Animator)
    QML_NAMED_ELEMENT(Animator)
    QML_UNCREATABLE("controls are created by C++")
};
