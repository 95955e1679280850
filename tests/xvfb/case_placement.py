"""The chooser comes back where it was last seen, however it was moved (a
title-bar drag, a configure request from another client, or not at all) and
however it was hidden (a pick, its close button, the window manager's close
keys or its close request), showing after showing."""

import time

from case_chooser import show_chooser
from main_window import MainWindow
from xsession import Findings, check, settle, wait_until


def settled_geometry(session, window):
    return session.settled_geometry(window, "the chooser to settle")


def drag_by_title_bar(session, chooser, target):
    """Drags the frame's top-left corner to target. fluxbox starts a move at
    the pointer's first motion, not at the press, and so lags the pointer by
    that motion: while the button is held, the pointer is moved on by what
    the frame still lacks, each time once the frame has settled, a few times
    at most."""
    frame = session.outer_rectangle(chooser)
    grab_x, grab_y = session.title_bar_point(chooser)
    session.run("xdotool", "mousemove", str(grab_x), str(grab_y), "mousedown", "1")
    steps = 8
    x, y = grab_x, grab_y
    for step in range(1, steps + 1):
        x = grab_x + (target[0] - frame[0]) * step // steps
        y = grab_y + (target[1] - frame[1]) * step // steps
        session.run("xdotool", "mousemove", str(x), str(y))
        time.sleep(0.02)
    for _ in range(3):
        session.settled_geometry(chooser, "the dragged chooser to settle")
        now = session.outer_rectangle(chooser)
        if now[:2] == tuple(target):
            break
        x, y = x + target[0] - now[0], y + target[1] - now[1]
        session.run("xdotool", "mousemove", str(x), str(y))
    session.run("xdotool", "mouseup", "1")


def configure_request(session, chooser, target):
    session.run("xdotool", "windowmove", str(chooser), str(target[0]), str(target[1]))


def pick(session, chooser):
    client, _ = session.geometry(chooser)
    session.click(client[0] + 70, client[1] + 70)  # the first thumbnail


def close_button(session, chooser):
    button = session.close_button(chooser)
    if button is None:
        session.ask_to_close(chooser)  # no frame, no button: what a button would send
    else:
        session.click(*button)


def close_keys(session, chooser):
    session.close_as_user(chooser)


def close_request(session, chooser):
    session.ask_manager_to_close(chooser)


MOVES = {"a title-bar drag": drag_by_title_bar, "a configure request": configure_request}
HIDES = {"a pick": pick, "its close button": close_button, "its close keys": close_keys,
         "the manager's close request": close_request}
# (how it is moved, where to, how it is hidden); None: it stays where it is,
# so that the showings in a row would add up any creep.
DESKTOP = [("a title-bar drag", (300, 200), "a pick"), (None, None, "a pick"), (None, None, "its close button"),
           ("a title-bar drag", (600, 400), "its close button"), (None, None, "the manager's close request"),
           ("a configure request", (240, 520), "a pick")]
CASES = {
    "openbox": [("a title-bar drag", (120, 90), "a pick"), ("a title-bar drag", (600, 400), "its close button"),
                ("a configure request", (240, 520), "its close button"),
                ("a configure request", (700, 130), "a pick"), (None, None, "a pick"),
                (None, None, "the manager's close request"), (None, None, "its close button")],
    "kwin": DESKTOP,
    "mutter": DESKTOP,
    # fluxbox snaps a dragged frame to edges near it, so it is dragged only
    # where none is near.
    "fluxbox": [("a title-bar drag", (300, 200), "a pick"), (None, None, "its close button"),
                ("a configure request", (600, 400), "its close keys"), (None, None, "the manager's close request"),
                ("a configure request", (240, 520), "a pick")],
    # i3's frames have no close button: a user closes with i3's key binding.
    "i3": [("a title-bar drag", (300, 200), "a pick"), (None, None, "a pick"), (None, None, "its close keys"),
           ("a configure request", (240, 520), "the manager's close request"), (None, None, "its close keys")],
    # Without a window manager there is no title bar to drag.
    "none": [("a configure request", (120, 90), "a pick"), ("a configure request", (600, 400), "its close button"),
             (None, None, "a pick")],
}


def run(session, bin_dir):
    found = Findings()
    window = MainWindow(session, bin_dir)
    window.start_classic_game()
    chooser = show_chooser(session, window)
    settled_geometry(session, chooser)
    for how_moved, target, how_hidden in CASES[session.window_manager]:
        what = f"{f'moved by {how_moved}' if how_moved else 'not moved'}, hidden by {how_hidden}"
        before = settled_geometry(session, chooser)
        if how_moved:
            MOVES[how_moved](session, chooser, target)
            if how_moved == "a title-bar drag":
                # A window manager under load can take the drag's motions one
                # by one, and rest between them.
                outer = session.settled_outer_rectangle(chooser, f"the drag to take the frame to {target}",
                                                        lambda outer: outer[:2] == target)
                check(outer[:2] == target, f"the drag took the frame to {outer[:2]}, not to {target}")
            seen = wait_until(f"the chooser to move ({what})",
                              lambda: (lambda g: g if g != before else None)(settled_geometry(session, chooser)),
                              timeout=5)
        else:
            seen = before
        print(f"{what}: seen at {seen}")
        HIDES[how_hidden](session, chooser)
        wait_until(f"the chooser to hide ({what})", lambda: not session.viewable(chooser), timeout=5)
        check(window.process.poll() is None, f"the program ended ({what})")
        shown = show_chooser(session, window)
        check(shown == chooser, "STANDART showed a second chooser window")
        again = settle(f"the chooser to be shown again where it was last seen ({what})",
                       lambda: settled_geometry(session, chooser), lambda again: again == seen)
        found.expect(again == seen, f"{what}: shown again at {again}, where it was last seen")
    found.done()
