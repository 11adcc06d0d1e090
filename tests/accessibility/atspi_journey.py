"""Journeys through the editor's and the loader's windows as a screen reader
user makes them: everything read from the accessibility tree, everything done
with the keyboard.

    atspi_journey.py editor|loader BUILD_DIR

Run by atspi-journey, which gives each journey a virtual X server, a private
D-Bus session and a home folder of its own.
"""

import os
import re
import sys

import pyatspi

from atspi_session import (Failure, Session, check_window, controls, descendants,
                           focus_window, focused, has, move_focus, press, run, showing,
                           type_text, wait_for_focus, wait_until, window)

KEY_NAME = re.compile(r"^Key (\d+): ")


def key_number(node):
    """The number of a keypad key, or None for any other object."""
    match = KEY_NAME.match(node.name) if node is not None else None
    return int(match.group(1)) if match else None


def walk_keys(frame, arrow, far_enough):
    """Presses arrow while the focus moves over the keypad keys and
    far_enough(the key's number) does not hold."""
    last = None
    for _ in range(48):
        number = key_number(focused(frame))
        if number is None or number == last or far_enough(number):
            return
        last = number
        press(arrow)


def in_grid(node):
    if node.getRole() == pyatspi.ROLE_TABLE:
        return node.name.startswith("Macro for Key")
    return node.getRole() == pyatspi.ROLE_TABLE_CELL and in_grid(node.parent)


def the_grid(frame):
    grids = [c for c in controls(frame) if c.getRole() == pyatspi.ROLE_TABLE]
    if len(grids) != 1:
        raise Failure(f"{len(grids)} tables showing in the editor, not the macro grid alone")
    return grids[0]


def editor(build):
    macros = os.path.join(os.environ["HOME"], "Documents", "Halvern", "KeywrightTarvo",
                          "Macro_Files")
    saved = os.path.join(macros, "journey.ckd")
    with Session() as session:
        app = session.start([os.path.join(build, "bin", "KeywrightTarvo")])
        title = "KeywrightTarvo - untitled.ckd"
        frame = window(app, title)
        print(f"editor: the window '{title}'")
        check_window(frame)

        # The 24-key layout: only its 24 keys are there to meet (whether each
        # takes Tab or the arrows move among them).
        numbers = sorted(n for n in map(key_number, showing(frame)) if n is not None)
        if numbers != list(range(1, 25)):
            raise Failure(f"the keys showing are {numbers}, not keys 1 to 24")
        grid = the_grid(frame)
        if grid.name != "Macro for Key 1, Level 1":
            raise Failure(f"the grid is named '{grid.name}' with key 1 selected")
        print("editor: every control named; keys 1 to 24 showing; the grid names key 1")

        # Key 2 chosen from the keypad with Shift+Tab, the arrows and Space.
        focus_window(title)
        wait_for_focus(frame, "the macro grid when the window opens", in_grid)
        move_focus(frame, "shift+Tab", "a keypad key", lambda o: key_number(o) is not None)
        walk_keys(frame, "Up", lambda n: n <= 4)
        walk_keys(frame, "Left", lambda n: n <= 2)
        walk_keys(frame, "Right", lambda n: n >= 2)
        if key_number(focused(frame)) != 2:
            raise Failure("the arrows do not reach key 2")
        press("space")
        wait_until("the grid naming key 2 once it is selected",
                   lambda: the_grid(frame).name == "Macro for Key 2, Level 1")
        key2 = [c for c in showing(frame) if key_number(c) == 2]
        if len(key2) != 1 or not has(key2[0], pyatspi.STATE_CHECKED):
            raise Failure("key 2 is not checked once it is selected")

        # Its macro typed into the grid, reached with Tab.
        move_focus(frame, "Tab", "the macro grid", in_grid)
        type_text("abc")
        wait_until("key 2 holding three codes", lambda: any(
            key_number(c) == 2 and c.name.startswith("Key 2: 3 codes") for c in showing(frame)))
        print("editor: key 2 selected and 'abc' typed into its macro")

        # Saved with Ctrl+S through the save dialog, named from the keyboard.
        press("ctrl+s")
        dialog = window(app, "Save Redefinition File")
        check_window(dialog)
        wait_for_focus(dialog, "the dialog's file name field",
                       lambda o: o.getRole() == pyatspi.ROLE_TEXT)
        press("ctrl+a")
        type_text("journey.ckd")
        press("Return")
        window(app, "KeywrightTarvo - journey.ckd")
        wait_until(f"{saved} written", lambda: os.path.isfile(saved))
    # The definition holds key 2's macro, and nothing else.
    listing = run([os.path.join(build, "bin", "KeywrightTarvo"), "--list", saved])
    macros = [line for line in listing.splitlines() if re.match(r"Key \d+, level \d+:", line)]
    if len(macros) != 1 or not macros[0].startswith("Key 2, level 1:") or \
            not macros[0].endswith('macro "a" "b" "c"'):
        raise Failure(f"journey.ckd holds {macros}, not 'abc' on key 2")
    print("editor: saved with Ctrl+S to journey.ckd; it holds 'abc' on key 2")


def shortcut(node):
    """The Alt shortcut a control announces (as "<Alt>p" or "Alt+P"), or None."""
    try:
        action = node.queryAction()
    except NotImplementedError:
        return None
    for index in range(action.nActions):
        for binding in action.getKeyBinding(index).split(";"):
            match = re.fullmatch(r"(?:<Alt>|Alt\+)(\w)", binding.strip())
            if match:
                return "alt+" + match.group(1).lower()
    return None


def loader(build):
    with Session() as session:
        app = session.start([os.path.join(build, "bin", "TarvoLoad")])
        title = "TarvoLoad  -  Serial/Virtual Serial Downloader -  v1.00"
        frame = window(app, title)
        print(f"loader: the window '{title}'")
        check_window(frame)

        # The keypad's fields told apart by their own labels.
        names = [c.name for c in controls(frame) if c.getRole() == pyatspi.ROLE_TEXT]
        for label in ("Version", "Bootloader", "User Memory"):
            if not any(name.startswith(label) for name in names):
                raise Failure(f"no field is named '{label}'; the fields: {names}")
        shared = sorted({name for name in names if names.count(name) > 1})
        if shared:
            raise Failure(f"fields share the names {shared}")
        print("loader: every control named; Version, Bootloader and User Memory told apart")

        # Port Setup's menu opened from the keyboard, by its shortcut or with Tab.
        focus_window(title)
        wait_for_focus(frame, "a control when the window opens", lambda _: True)
        port = [c for c in descendants(frame)
                if c.name.replace("&", "") == "Port Setup" and has(c, pyatspi.STATE_SHOWING)]
        if len(port) != 1:
            raise Failure("no Port Setup button is showing")
        keys = shortcut(port[0])
        if keys:
            press(keys)
        elif has(port[0], pyatspi.STATE_FOCUSABLE):
            move_focus(frame, "Tab", "Port Setup", lambda o: o.name == "Port Setup")
            press("space")
        else:
            raise Failure("Port Setup has no Alt shortcut and takes no focus")

        menu = wait_until("Port Setup's menu shown", lambda: session.menu)
        items = [menu.getChildAtIndex(i) for i in range(menu.childCount)]
        names = [item.name.replace("&", "") for item in items]
        if "Port Settings" not in names or not all(names):
            raise Failure(f"Port Setup's menu holds {names}, not a named Port Settings item")
        move_focus(menu, "Down", "Port Settings",
                   lambda o: o.name.replace("&", "") == "Port Settings", presses=len(items) + 1)
        press("Return")
        dialog = window(app, "Wirefeed Port Parameters")
        check_window(dialog)
        wait_for_focus(dialog, "a control of the port dialog", lambda _: True)
        print("loader: Port Setup's menu and the port dialog reached from the keyboard")
        press("Escape")
        wait_until("the port dialog closed by Escape", lambda: all(
            app.getChildAtIndex(i).name != "Wirefeed Port Parameters" or
            not has(app.getChildAtIndex(i), pyatspi.STATE_SHOWING)
            for i in range(app.childCount)))


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("editor", "loader"):
        sys.exit("usage: atspi_journey.py editor|loader BUILD_DIR")
    journey, build = sys.argv[1], os.path.abspath(sys.argv[2])
    try:
        (editor if journey == "editor" else loader)(build)
    except Failure as failure:
        sys.exit(f"{journey}: {failure}")
    print(f"{journey}: the journey passed")


if __name__ == "__main__":
    main()
