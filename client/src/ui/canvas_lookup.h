#pragma once

#include <QPointer>
#include <QString>

class Node;

/// @brief Finds the UI root, the node named "Canvas", under a scene root.
///
/// The lookup is by name and happens on every call: the Canvas may be replaced, or not
/// exist yet, without anyone telling the services that place things under it.
class CanvasLookup
{
public:
    static inline const QString canvasName = QStringLiteral("Canvas");

    explicit CanvasLookup(Node *sceneRoot = nullptr);

    /// The scene root itself when it is named "Canvas", else the first node of that name
    /// under it; null when there is none.
    [[nodiscard]] Node *find() const;

private:
    QPointer<Node> sceneRoot_;
};
