"""What the journeys through the accessibility bus share: the programs under
test started and stopped, waits with limits, the tree walked and the focus
followed as a screen reader does, and keys pressed on the virtual X server.

Runs inside a private D-Bus session on a virtual X server (see atspi-journey).
"""

import os
import re
import signal
import subprocess
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402

# Every wait has a limit, generous for a loaded machine: this is a check, not
# a benchmark.
LIMIT = 60

# The roles a control that takes the focus may sensibly have.
CONTROL_ROLES = {
    pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_ENTRY,
    pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_MENU, pyatspi.ROLE_MENU_ITEM,
    pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_PAGE_TAB_LIST, pyatspi.ROLE_PASSWORD_TEXT,
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_SLIDER,
    pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_TABLE, pyatspi.ROLE_TABLE_CELL,
    pyatspi.ROLE_TEXT, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_TREE,
    pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TREE_ITEM, pyatspi.ROLE_SCROLL_BAR,
    pyatspi.ROLE_PROGRESS_BAR, pyatspi.ROLE_RADIO_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM,
}
# The roles a window may have.
WINDOW_ROLES = {pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW, pyatspi.ROLE_DIALOG}


class Failure(Exception):
    """A step of a journey that did not do what a user expects."""


def wait_until(what, probe, limit=LIMIT):
    """The first true value probe() returns, or a Failure naming what did
    not happen within limit seconds."""
    deadline = time.monotonic() + limit
    while True:
        try:
            value = probe()
        except Failure:
            raise
        except Exception:  # a window or control that went away meanwhile
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"{what}: not within {limit} s")
        pause(0.2)


def pause(seconds):
    """Waits seconds, hearing the events the programs send meanwhile."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def _stop(process):
    """Ends a process group this session started, and waits for it."""
    if process.poll() is None:
        os.killpg(process.pid, signal.SIGTERM)
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait(10)


def _stopped(*_):
    raise Failure("stopped from outside")


class Session:
    """The programs started on the accessibility bus; each is stopped when the
    session ends, on failure too. The private session bus starts the
    accessibility bus (at-spi-bus-launcher) and its registry
    (at-spi2-registryd) when they are first asked for, as on a desktop; they
    end with the session bus."""

    def __init__(self):
        self._processes = []
        self.focus = None  # the object the last focus event named
        self.menu = None  # the popup menu shown last

    def _heard(self, event):
        if not event.detail1:
            return
        if event.type.endswith(":focused"):
            self.focus = event.source
        elif event.source.getRole() == pyatspi.ROLE_POPUP_MENU:
            self.menu = event.source

    def __enter__(self):
        # A signal (the runner's time limit) ends the session as a failure
        # does: the programs are stopped on the way out.
        signal.signal(signal.SIGTERM, _stopped)
        # Focus moves and menus as a screen reader hears of them: popup
        # menus are no windows of the application's tree, only events tell
        # of them.
        pyatspi.Registry.registerEventListener(self._heard, "object:state-changed:focused",
                                               "object:state-changed:showing")
        return self

    def __exit__(self, *_):
        for process in reversed(self._processes):
            _stop(process)

    def start(self, command):
        """Starts a program on the X server with its accessibility bridge on;
        returns its application object once it appears on the bus."""
        environment = dict(os.environ, QT_QPA_PLATFORM="xcb",
                           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        # In a process group of its own: its children end with it.
        process = subprocess.Popen(command, env=environment, start_new_session=True,
                                   stdin=subprocess.DEVNULL)
        self._processes.append(process)
        name = os.path.basename(command[0])

        def application():
            if process.poll() is not None:
                raise Failure(f"{name} ended with status {process.returncode}")
            desktop = pyatspi.Registry.getDesktop(0)
            for index in range(desktop.childCount):
                app = desktop.getChildAtIndex(index)
                if app is not None and app.name == name and app.childCount > 0:
                    # Every question goes to the program: nothing stale
                    # from a cache.
                    app.set_cache_mask(Atspi.Cache.NONE)
                    return app
            return None

        return wait_until(f"{name} on the accessibility bus", application)


def window(app, title, limit=LIMIT):
    """The application's top-level window titled title."""
    def find():
        for index in range(app.childCount):
            child = app.getChildAtIndex(index)
            if child is not None and child.name == title:
                return child
        return None
    return wait_until(f"a window titled '{title}'", find, limit)


def has(node, state):
    return node.getState().contains(state)


def descendants(node):
    """Every object below node, in the tree's order."""
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def showing(node):
    """The objects below node that are on the screen."""
    return [child for child in descendants(node) if has(child, pyatspi.STATE_SHOWING)]


def controls(node):
    """The showing objects that take the focus: what a keyboard user meets."""
    return [child for child in showing(node) if has(child, pyatspi.STATE_FOCUSABLE)]


def unnamed_or_odd(node):
    """The showing focusable controls with no name or a role a screen reader
    cannot announce as a control; table cells are read by their contents."""
    problems = []
    for control in controls(node):
        role = control.getRole()
        if role == pyatspi.ROLE_TABLE_CELL:
            continue
        if not control.name.strip():
            problems.append(f"a {control.getRoleName()} has no name")
        elif role not in CONTROL_ROLES:
            problems.append(f"'{control.name}' is a {control.getRoleName()}")
    return problems


def check_window(frame):
    """The window's role, and every control in it named and with a control's role."""
    if frame.getRole() not in WINDOW_ROLES:
        raise Failure(f"the window '{frame.name}' is a {frame.getRoleName()}, not a frame")
    problems = unnamed_or_odd(frame)
    if problems:
        raise Failure(f"in '{frame.name}': " + "; ".join(problems))


def focused(node):
    """The object below node that has the keyboard focus, or None."""
    for child in descendants(node):
        if has(child, pyatspi.STATE_FOCUSED):
            return child
    return None


def wait_for_focus(node, what, accept, limit=LIMIT):
    """The focused object once accept(it) holds."""
    def probe():
        current = focused(node)
        return current if current is not None and accept(current) else None
    return wait_until(f"the focus on {what}", probe, limit)


def focus_window(title):
    """Gives the X window titled title the input focus, as a click on its
    title bar would (the virtual X server has no window manager)."""
    pattern = "^" + re.escape(title) + "$"
    found = run(["xdotool", "search", "--sync", "--onlyvisible", "--name", pattern])
    run(["xdotool", "windowfocus", "--sync", found.split()[0]])


def press(*keys):
    """Presses keys (xdotool's names: Tab, ctrl+s, space) on the focused window."""
    run(["xdotool", "key", "--delay", "80", *keys])
    pause(0.3)


def type_text(text):
    run(["xdotool", "type", "--delay", "80", text])
    pause(0.3)


def run(command, limit=LIMIT):
    """The output of a command that must succeed within limit seconds."""
    try:
        done = subprocess.run(command, capture_output=True, text=True, timeout=limit,
                              stdin=subprocess.DEVNULL)
    except subprocess.TimeoutExpired:
        raise Failure(f"{' '.join(command)}: no answer within {limit} s") from None
    if done.returncode != 0:
        raise Failure(f"{' '.join(command)} failed ({done.returncode}): {done.stderr.strip()}")
    return done.stdout


def move_focus(node, key, what, accept, presses=80):
    """Presses key until the focus is on an object accept() takes; fails when
    the focus goes round without reaching one."""
    for _ in range(presses):
        current = focused(node)
        if current is not None and accept(current):
            return current
        press(key)
    raise Failure(f"{key} never reaches {what}")
