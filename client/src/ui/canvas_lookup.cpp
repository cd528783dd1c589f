/*
 * Looks the canvas up afresh by object name, testing the root first because findChild() searches
 * only descendants.
 */
#include "ui/canvas_lookup.h"

#include "controls/node.h"

CanvasLookup::CanvasLookup(Node *sceneRoot)
    : sceneRoot_(sceneRoot)
{ }

Node *CanvasLookup::find() const
{
    if (!sceneRoot_)
        return nullptr;
    if (sceneRoot_->objectName() == canvasName)
        return sceneRoot_;
    return sceneRoot_->findChild<Node>(canvasName);
}
