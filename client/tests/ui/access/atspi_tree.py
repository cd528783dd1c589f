#!/usr/bin/python3
"""Reads the accessibility tree that an application publishes over AT-SPI.

atspi_tree.py PID            prints each node of the application's tree as
                             "role<TAB>name<TAB>x y width height", its rectangle on the screen
atspi_tree.py PID NAME       also presses the push button called NAME through its action
                             interface, and fails when there is none
atspi_tree.py PID --click X Y
                             clicks the first mouse button at the screen's point (X, Y), as
                             assistive technology does, and prints nothing
"""
import sys

import pyatspi


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def walk(node, depth=0):
    if node is None or depth > 64:
        return
    yield node
    for i in range(node.childCount):
        yield from walk(node.getChildAtIndex(i), depth + 1)


def extents(node):
    try:
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    except NotImplementedError:
        return "0 0 0 0"
    return f"{box.x} {box.y} {box.width} {box.height}"


def main():
    pid = int(sys.argv[1])
    if len(sys.argv) == 5 and sys.argv[2] == "--click":
        pyatspi.Registry.generateMouseEvent(int(sys.argv[3]), int(sys.argv[4]), pyatspi.MOUSE_B1C)
        return 0
    press = sys.argv[2] if len(sys.argv) > 2 else None
    app = application(pid)
    if app is None:
        print(f"no application with process id {pid} on the accessibility bus", file=sys.stderr)
        return 2
    pressed = False
    for node in walk(app):
        role, name = node.getRoleName(), node.name or ""
        print(f"{role}\t{name}\t{extents(node)}")
        if press is not None and not pressed and role == "push button" and name == press:
            action = node.queryAction()
            for i in range(action.nActions):
                if action.getName(i) in ("press", "click", "Press"):
                    action.doAction(i)
                    pressed = True
                    break
    if press is not None and not pressed:
        print(f"no push button {press!r} to press", file=sys.stderr)
        return 3
    return 0


if __name__ == "__main__":
    sys.exit(main())
