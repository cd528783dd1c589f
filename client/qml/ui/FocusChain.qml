pragma Singleton
import QtQuick

// The keyboard's Tab chain, kept inside the modal window or panel opened last: what lies
// beneath an open window is out of reach of Tab as it is of touch. A window that opens while
// the keyboard is in use takes the focus onto its first control.
QtObject {
    // Where a modal scope is drawn: the stage's panels, the loading overlay above them, and
    // the dialogs and notices of the UI layer above everything.
    readonly property int stageLayer: 0
    readonly property int overlayLayer: 1
    readonly property int topLayer: 2

    // The open modal scopes as { scope, layer }, in drawing order: by layer, and within a
    // layer the one opened last last.
    property var open: []

    function inside(item: Item, scope: Item): bool {
        for (let above = item; above; above = above.parent)
            if (above === scope)
                return true;
        return false;
    }

    // The modal scope drawn on top that still shows, or null.
    function top(): Item {
        for (let i = open.length - 1; i >= 0; --i)
            if (open[i].scope && open[i].scope.visible)
                return open[i].scope;
        return null;
    }

    // Whether @p item is in reach: inside the top modal scope, or anywhere when none shows.
    // Assistive technology presses controls by name, so a press under a dialog or the loading
    // overlay is refused here as touch is by the veil.
    function reachable(item: Item): bool {
        const scope = top();
        return scope === null || inside(item, scope);
    }

    // Marks @p scope, drawn in @p layer, open or closed; opening it on top while the keyboard
    // is in use (a control beneath holds the focus) moves the focus onto its first control. A
    // press by touch gives no control the focus, so a window opened by touch shows no focus
    // ring.
    function setOpen(scope: Item, isOpen: bool, layer: int) {
        const rest = open.filter(e => e.scope && e.scope !== scope);
        if (!isOpen) {
            open = rest;
            return;
        }
        let at = rest.length;
        while (at > 0 && rest[at - 1].layer > layer)
            --at;
        rest.splice(at, 0, { scope: scope, layer: layer });
        open = rest;
        if (top() !== scope)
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
