#include "ui/panel_stack.h"

#include "controls/node.h"

PanelStack::PanelStack(QObject *parent)
    : QObject(parent)
{ }

void PanelStack::add(Node *panel, std::function<void()> close)
{
    add(
        panel, &Node::effectiveShownChanged, [panel] { return panel->effectiveShown(); }, std::move(close));
}

void PanelStack::follow(std::size_t index)
{
    Entry &entry = entries_[index];
    const bool open = entry.isOpen();
    // Only the step from closed to open counts: a panel opened again comes to the top.
    if (open && !entry.wasOpen)
        entry.openedAt = ++opened_;
    entry.wasOpen = open;
}

bool PanelStack::closeTopmost()
{
    Entry *top = nullptr;
    for (Entry &entry : entries_) {
        if (entry.isOpen() && (!top || entry.openedAt > top->openedAt))
            top = &entry;
    }
    if (!top)
        return false;
    top->close();
    return true;
}
