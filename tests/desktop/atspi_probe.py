#!/usr/bin/python3
"""What a running legewort-check (or wertomatik) shows, read through AT-SPI, for the desktop tests.

usage: atspi_probe.py [--title TITLE] COMMAND ...
  wait [--within S] [--run SHELL] EXPR   until EXPR holds (S seconds, default 5); with --run the
                                         command runs first and the time is taken from just
                                         before it. Prints the milliseconds it took.
  hold [--run SHELL] S EXPR              EXPR must hold at every look for S seconds (after the
                                         command, with --run)
  press NAME                             the button's AT-SPI action (as a screen reader would)
  centre NAME                            "X Y", the middle of a control in screen coordinates
  width NAME                             a control's width in pixels
  select NAME ROW                        selects the row of a list or table (as a screen reader
                                         would)
  dump                                   the whole state, as printed on a failure

EXPR is a Python expression over the program's windows at one moment:
  text(NAME)      text of the entry with that accessible name ("Wort 1" ... "Wort 5", "Wort",
                  "Text aus Wertomatik", "Leeren mit Entf oder Esc")
  showing(NAME)   whether a control of that name is on the screen
  checked(NAME)   whether a menu item of that name carries its check mark
  caret(NAME)     cursor position in an entry
  label(PREFIX)   the name of the showing label that starts with PREFIX, else None
  verdict         the verdict line while it is seen, else None
  focus           the name of the control that has the keyboard focus, else None
  active          whether the main window is the active window
  windows         the titles of the program's windows on the screen
The program is found by the title of its main window (default Legewort-Check). Exit status 0 when
the command did what it says, 1 when a condition failed (with the state on stderr), 2 when the
program is not there.
"""
import argparse
import signal
import subprocess
import sys
import time

import pyatspi

POLL = 0.05


class Missing(Exception):
    pass


def app_with_title(title):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is None:
            continue
        for j in range(app.childCount):
            window = app.getChildAtIndex(j)
            if window is not None and window.name == title:
                return app
    raise Missing("no program with a window titled %r on the AT-SPI desktop" % title)


class Node:
    def __init__(self, acc, depth):
        self.role = acc.getRoleName()
        self.name = acc.name or ""
        self.description = acc.description or ""
        self.depth = depth
        states = acc.getState()
        self.showing = states.contains(pyatspi.STATE_SHOWING)
        self.focused = states.contains(pyatspi.STATE_FOCUSED)
        self.checked = states.contains(pyatspi.STATE_CHECKED)
        self.active = states.contains(pyatspi.STATE_ACTIVE)
        self.text = None
        self.caret = None
        if self.role in ("text", "entry", "password text"):
            t = acc.queryText()
            self.text = t.getText(0, -1)
            self.caret = t.caretOffset
        self.acc = acc

    def __str__(self):
        flags = [f for f in ("showing", "focused", "checked", "active") if getattr(self, f)]
        line = "%s[%s] %r {%s}" % ("  " * self.depth, self.role, self.name, ",".join(flags))
        if self.text is not None:
            line += " text=%r caret=%d" % (self.text, self.caret)
        return line


class State:
    """One look at every window of the program."""

    def __init__(self, app, title):
        self.nodes = []
        self.title = title
        self.windows = []
        self.active = False
        for i in range(app.childCount):
            window = app.getChildAtIndex(i)
            if window is None:
                continue
            top = Node(window, 0)
            if top.showing:
                self.windows.append(top.name)
            if top.name == title:
                self.active = top.active
            self._walk(window, 0)

    def _walk(self, acc, depth):
        self.nodes.append(Node(acc, depth))
        for i in range(acc.childCount):
            child = acc.getChildAtIndex(i)
            if child is not None:
                self._walk(child, depth + 1)

    def named(self, name, role_filter=None):
        found = [n for n in self.nodes if n.name == name and (role_filter is None or role_filter(n))]
        if not found:
            raise Missing("no control named %r" % name)
        # A name that two windows share: the one on the screen counts.
        return next((n for n in found if n.showing), found[0])

    def namespace(self):
        # The checker's verdict line, named by the verdict while one shows; the finder's result,
        # which goes out as a notification.
        notes = [n for n in self.nodes if n.role == "label" and n.showing and n.name
                 and n.description == "Ergebnis der Prüfung"]
        notes += [n for n in self.nodes if n.role == "notification" and n.showing and n.name]
        focused = [n for n in self.nodes if n.focused and n.depth > 0]
        return {
            "text": lambda name: self.named(name, lambda n: n.text is not None).text,
            "caret": lambda name: self.named(name, lambda n: n.text is not None).caret,
            "showing": lambda name: any(n.showing for n in self.nodes if n.name == name),
            "checked": lambda name: self.named(name).checked,
            "label": lambda prefix: next((n.name for n in self.nodes if n.showing and n.role == "label"
                                          and n.name.startswith(prefix)), None),
            "verdict": notes[0].name if notes else None,
            "focus": focused[-1].name if focused else None,
            "active": self.active,
            "windows": self.windows,
            "len": len, "all": all, "any": any, "range": range, "str": str,
        }

    def holds(self, expr):
        # in parentheses, so that a condition may run over several lines
        scope = dict(self.namespace(), __builtins__={})
        return bool(eval("(%s)" % expr, scope))  # noqa: S307

    def dump(self):
        ns = self.namespace()
        head = "verdict=%r focus=%r active=%r windows=%r" % (
            ns["verdict"], ns["focus"], ns["active"], ns["windows"])
        # The menus' inner items are of no interest unless checked.
        body = [str(n) for n in self.nodes if n.role not in ("menu item", "popup menu", "separator")
                or n.checked]
        return "\n".join([head] + body)


def look(title):
    """A state, taken again when the program changes its widgets under the walk."""
    last = None
    for _ in range(5):
        try:
            return State(app_with_title(title), title)
        except Missing:
            raise
        except Exception as e:  # noqa: BLE001  objects can go away between two calls
            last = e
            time.sleep(POLL)
    raise Missing("the program's accessibility tree could not be read: %s" % last)


def holds_now(title, expr):
    try:
        state = look(title)
    except Missing:
        return False, None  # not there yet, or gone
    try:
        return state.holds(expr), state
    except Missing:
        return False, state


def fail(message, state):
    sys.stderr.write("%s\n%s\n" % (message, state.dump() if state else "(no program found)"))
    sys.exit(1)


def run(command):
    subprocess.run(command, shell=True, check=True, timeout=10,
                   stdout=subprocess.DEVNULL, stdin=subprocess.DEVNULL)


def cmd_wait(args):
    if args.run:
        look(args.title)  # the program must be there before the clock starts
    start = time.monotonic()
    if args.run:
        run(args.run)
    deadline = start + args.within
    state = None
    while True:
        ok, state = holds_now(args.title, args.expr)
        if ok:
            print(int((time.monotonic() - start) * 1000))
            return
        if time.monotonic() > deadline:
            fail("not within %.1f s: %s" % (args.within, args.expr), state)
        time.sleep(POLL)


def cmd_hold(args):
    if args.run:
        look(args.title)
        run(args.run)
    end = time.monotonic() + args.seconds
    while True:
        ok, state = holds_now(args.title, args.expr)
        if not ok:
            fail("stopped holding: %s" % args.expr, state)
        if time.monotonic() > end:
            return
        time.sleep(POLL)


def control(args):
    state = look(args.title)
    try:
        return state.named(args.name), state
    except Missing as e:
        fail(str(e), state)


def cmd_press(args):
    node, state = control(args)
    action = node.acc.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    for wanted in ("press", "click"):
        if wanted in names:
            action.doAction(names.index(wanted))
            return
    fail("%r has no press action: %s" % (args.name, names), state)


def extents(args):
    node, _ = control(args)
    return node.acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


def cmd_centre(args):
    e = extents(args)
    print("%d %d" % (e.x + e.width // 2, e.y + e.height // 2))


def cmd_width(args):
    print(extents(args).width)


def cmd_select(args):
    node, state = control(args)
    if not node.acc.queryTable().addRowSelection(args.row):
        fail("row %d of %r could not be selected" % (args.row, args.name), state)


def cmd_dump(args):
    print(look(args.title).dump())


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--title", default="Legewort-Check")
    sub = parser.add_subparsers(dest="command", required=True)
    p = sub.add_parser("wait")
    p.add_argument("--within", type=float, default=5)
    p.add_argument("--run")
    p.add_argument("expr")
    p.set_defaults(func=cmd_wait)
    p = sub.add_parser("hold")
    p.add_argument("--run")
    p.add_argument("seconds", type=float)
    p.add_argument("expr")
    p.set_defaults(func=cmd_hold)
    for name, func in (("press", cmd_press), ("centre", cmd_centre), ("width", cmd_width)):
        p = sub.add_parser(name)
        p.add_argument("name")
        p.set_defaults(func=func)
    p = sub.add_parser("select")
    p.add_argument("name")
    p.add_argument("row", type=int)
    p.set_defaults(func=cmd_select)
    sub.add_parser("dump").set_defaults(func=cmd_dump)
    args = parser.parse_args()
    # A program that stops answering must not hold the test up: AT-SPI calls wait 25 s each.
    budget = 20 + getattr(args, "within", 0) + getattr(args, "seconds", 0)
    signal.signal(signal.SIGALRM, lambda *_: (sys.stderr.write("probe: no answer in time\n"),
                                              sys.exit(2)))
    signal.alarm(int(budget))
    try:
        args.func(args)
    except Missing as e:
        sys.stderr.write("%s\n" % e)
        sys.exit(2)


if __name__ == "__main__":
    main()
