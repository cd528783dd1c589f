pragma Singleton
import QtQuick

// The keyboard's Tab chain, kept inside the modal window or panel opened last: what lies
// beneath an open window is out of reach of Tab as it is of touch. A window that opens while
// the keyboard is in use takes the focus onto its first control.
QtObject {
    // The open modal windows and panels, the last opened last.
    property var open: []

    function inside(item: Item, scope: Item): bool {
        for (let above = item; above; above = above.parent)
            if (above === scope)
                return true;
        return false;
    }

    // The modal scope opened last that still shows, or null.
    function top(): Item {
        for (let i = open.length - 1; i >= 0; --i)
            if (open[i] && open[i].visible)
                return open[i];
        return null;
    }

    // Marks @p scope open or closed; opening it while the keyboard is in use (a control
    // beneath holds the focus) moves the focus onto its first control. A press by touch
    // gives no control the focus, so a window opened by touch shows no focus ring.
    function setOpen(scope: Item, isOpen: bool) {
        const rest = open.filter(s => s && s !== scope);
        open = isOpen ? rest.concat([scope]) : rest;
        if (!isOpen)
            return;
        const window = scope.Window.window;
        const focused = window ? window.activeFocusItem : null;
        if (focused && focused.activeFocusOnTab && !inside(focused, scope))
            step(focused, true);
    }

    // Moves the focus from @p from to the next (or previous) control of the top modal
    // scope; false when none is open, so the whole window's chain applies.
    function step(from: Item, forward: bool): bool {
        const scope = top();
        if (!scope)
            return false;
        let next = inside(from, scope) ? from : scope;
        for (let i = 0; i < 1000; ++i) {
            next = next.nextItemInFocusChain(forward);
            if (!next || next === from)
                return true;
            if (inside(next, scope) && next !== scope) {
                next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason);
                return true;
            }
        }
        return true;
    }
}
