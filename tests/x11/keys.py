#!/usr/bin/python3
# What the program shows, read through the accessibility bus (AT-SPI) as a screen reader reads
# it: where a key stands on the screen and where the keyboard is.
#
#   keys.py where CAPTION [WINDOW]  centre "x y" of the key or label showing CAPTION, in the
#                                   newest window titled WINDOW when given
#   keys.py focus                   "WINDOW<TAB>ROLE<TAB>NAME<TAB>TEXT" of the focused widget
#   keys.py dump                    every widget of the program on the screen, for a look
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


# The program's windows only: a window manager written with GTK (xfwm4) shows up on the bus too.
PROGRAM = "telvorazelvak"


def windows():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None or app.get_name() != PROGRAM:
            continue
        for j in range(app.get_child_count()):
            w = app.get_child_at_index(j)
            if w is not None:
                yield w


def walk(o, depth=0):
    yield o, depth
    try:
        n = o.get_child_count()
    except Exception:
        return
    for i in range(n):
        c = o.get_child_at_index(i)
        if c is not None:
            yield from walk(c, depth + 1)


def showing(o):
    s = o.get_state_set()
    return s.contains(Atspi.StateType.SHOWING) and s.contains(Atspi.StateType.VISIBLE)


def text_of(o):
    try:
        return Atspi.Text.get_text(o, 0, Atspi.Text.get_character_count(o))
    except Exception:
        return ""


def where(caption, title=None):
    found = None
    for w in windows():
        if title is not None and w.get_name() != title:
            continue
        for o, _ in walk(w):
            if o.get_name() == caption and showing(o):
                e = o.get_extents(Atspi.CoordType.SCREEN)
                if e.width > 0 and e.height > 0:
                    found = (e.x + e.width // 2, e.y + e.height // 2)
    if found is None:
        return 1
    print(*found)
    return 0


def focus():
    # The keyboard is in the active window: a window that lost it may still name a focused widget.
    for w in windows():
        if not w.get_state_set().contains(Atspi.StateType.ACTIVE):
            continue
        for o, _ in walk(w):
            if o.get_state_set().contains(Atspi.StateType.FOCUSED):
                # A combo box's name is its text.
                print(w.get_name(), o.get_role_name(), o.get_name(), text_of(o) or o.get_name(), sep="\t")
                return 0
        print(w.get_name(), "", "", "", sep="\t")
        return 0
    return 1


def dump():
    for w in windows():
        for o, depth in walk(w):
            if not showing(o) and depth:
                continue
            e = o.get_extents(Atspi.CoordType.SCREEN)
            st = o.get_state_set()
            f = " ".join(n for n, t in (("FOCUSED", Atspi.StateType.FOCUSED), ("ACTIVE", Atspi.StateType.ACTIVE))
                         if st.contains(t))
            print("  " * depth, o.get_role_name(), repr(o.get_name()), repr(text_of(o)), e.x, e.y, e.width, e.height, f)
    return 0


if __name__ == "__main__":
    cmd = sys.argv[1] if len(sys.argv) > 1 else "dump"
    if cmd == "where":
        sys.exit(where(sys.argv[2], sys.argv[3] if len(sys.argv) > 3 else None))
    if cmd == "focus":
        sys.exit(focus())
    sys.exit(dump())
