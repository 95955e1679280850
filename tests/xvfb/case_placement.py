"""The chooser comes back where it was last seen, however it was moved (a
title-bar drag, a configure request from another client) and however it was
hidden (a pick, its close button or the window manager's close request)."""

import time

from case_chooser import show_chooser
from main_window import MainWindow
from xsession import Findings, check, wait_until

# Where the close button of openbox's default theme sits, from the frame's
# top-right corner.
CLOSE_BUTTON_FROM_RIGHT = 12
TITLE_BAR_MIDDLE = 10


def settled_geometry(session, window):
    """The window's geometry once two readings a moment apart agree."""
    previous = [None]

    def steady():
        now = session.geometry(window)
        same = now == previous[0]
        previous[0] = now
        return now if same else None

    return wait_until("the chooser to settle", steady, timeout=5, interval=0.2)


def drag_by_title_bar(session, chooser, target):
    _, frame = session.geometry(chooser)
    grab_x, grab_y = frame[0] + 100, frame[1] + TITLE_BAR_MIDDLE // 2
    session.run("xdotool", "mousemove", str(grab_x), str(grab_y), "mousedown", "1")
    steps = 8
    for step in range(1, steps + 1):
        x = grab_x + (target[0] - frame[0]) * step // steps
        y = grab_y + (target[1] - frame[1]) * step // steps
        session.run("xdotool", "mousemove", str(x), str(y))
        time.sleep(0.02)
    session.run("xdotool", "mouseup", "1")


def configure_request(session, chooser, target):
    session.run("xdotool", "windowmove", str(chooser), str(target[0]), str(target[1]))


def pick(session, chooser):
    client, _ = session.geometry(chooser)
    session.click(client[0] + 70, client[1] + 70)  # the first thumbnail


def close_button(session, chooser):
    if session.window_manager == "none":
        session.ask_to_close(chooser)  # no frame, no button: what a button would send
        return
    _, frame = session.geometry(chooser)
    session.click(frame[0] + frame[2] - CLOSE_BUTTON_FROM_RIGHT, frame[1] + TITLE_BAR_MIDDLE)


MOVES = {"a title-bar drag": drag_by_title_bar, "a configure request": configure_request}
HIDES = {"a pick": pick, "its close button": close_button}
CASES = {
    "openbox": [("a title-bar drag", "a pick"), ("a title-bar drag", "its close button"),
                ("a configure request", "its close button"), ("a configure request", "a pick")],
    # Without a window manager there is no title bar to drag.
    "none": [("a configure request", "a pick"), ("a configure request", "its close button")],
}
TARGETS = [(120, 90), (600, 400), (240, 520), (700, 130)]


def run(session, bin_dir):
    found = Findings()
    window = MainWindow(session, bin_dir)
    window.start_classic_game()
    chooser = show_chooser(session, window)
    settled_geometry(session, chooser)
    for (how_moved, how_hidden), target in zip(CASES[session.window_manager], TARGETS):
        what = f"moved by {how_moved}, hidden by {how_hidden}"
        before = settled_geometry(session, chooser)
        MOVES[how_moved](session, chooser, target)
        seen = wait_until(f"the chooser to move ({what})",
                          lambda: (lambda g: g if g != before else None)(settled_geometry(session, chooser)),
                          timeout=5)
        print(f"{what}: seen at {seen}")
        HIDES[how_hidden](session, chooser)
        wait_until(f"the chooser to hide ({what})", lambda: not session.viewable(chooser), timeout=5)
        check(window.process.poll() is None, f"the program ended ({what})")
        shown = show_chooser(session, window)
        check(shown == chooser, "STANDART showed a second chooser window")
        again = settled_geometry(session, chooser)
        found.expect(again == seen, f"{what}: shown again at {again}, where it was last seen")
    found.done()
