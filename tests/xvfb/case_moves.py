"""A move of the main window or the chooser that is not the program's stands,
the first as every later one, each way met by a program just started: one by another client (a configure request, as
xdotool windowmove sends) and, where the window manager moves windows with
Alt and the first button, one by the user's Alt+drag. Each move is judged once
the window has settled where it was taken, and again after a later click on
the board has been handled and painted: the program handles its events in
order, so by then it has heard of the move and would have sent any request
that takes it back."""

import time

from case_chooser import show_chooser
from main_window import MainWindow
from xsession import Findings, check

# The managers whose default bindings move a window by Alt and a drag with
# the first button anywhere on it.
ALT_DRAG = {"openbox"}
# Where each window is taken, move after move: its outer corner for a drag,
# its client's corner for another client's request. The chooser's places
# leave the main window's board free for the clicks that judge the moves.
TARGETS = {"the main window": [(100, 80), (380, 260)], "the chooser": [(20, 560), (20, 100)]}


def another_client(session, window, target):
    session.run("xdotool", "windowmove", str(window), str(target[0]), str(target[1]))


def alt_drag(session, window, target):
    """Drags the window by its client's middle, which the main window's
    outline keeps, with Alt held until its outer corner is at target."""
    outer = session.outer_rectangle(window)
    client, _ = session.geometry(window)
    grab_x, grab_y = client[0] + client[2] // 2, client[1] + client[3] // 2
    session.run("xdotool", "mousemove", str(grab_x), str(grab_y), "keydown", "alt", "mousedown", "1")
    steps = 8
    try:
        for step in range(1, steps + 1):
            session.run("xdotool", "mousemove", str(grab_x + (target[0] - outer[0]) * step // steps),
                        str(grab_y + (target[1] - outer[1]) * step // steps))
            # Paces the pointer as a hand does: a manager that compresses
            # motions still sees a drag.
            time.sleep(0.02)
    finally:
        session.run("xdotool", "mouseup", "1", "keyup", "alt")


MOVES = {"another client's request": another_client, "the user's Alt+drag": alt_drag}


def reached(session, window, how, target):
    """Whether the window is where the move took it: a drag takes the outer
    corner to the target; a client's request is read by the manager as the
    client's corner or as the frame's, as the window's gravity and its own
    ways have it."""
    outer = session.outer_rectangle(window)
    client, _ = session.geometry(window)
    if how == "the user's Alt+drag":
        return outer[:2] == target
    return target in (outer[:2], client[:2])


def move_and_judge(found, session, window, moved, name, how, board):
    """Moves the window to each of its targets in turn and checks that it
    stays there; returns the board after the clicks that judged it."""
    for number, target in enumerate(TARGETS[name], 1):
        what = f"{name} moved by {how} to {target} (move {number})"
        MOVES[how](session, moved, target)
        outer = session.settled_outer_rectangle(moved, f"{what} to get there",
                                                lambda outer: reached(session, moved, how, target), timeout=5)
        found.expect(reached(session, moved, how, target),
                     f"{what}: its outer rectangle at {outer[:2]}, its client at {session.geometry(moved)[0][:2]}")
        # A later event, handled after the window system's reports of the
        # move: a tile slides into the gap at 16, and back.
        window.settled_geometry(f"the main window to settle after {what}", lambda geometry: True)
        for cell, gap in ((12, 16), (16, 12)):
            board, _ = window.board_after_move(board, cell, gap, f"a click after {what} to repaint")
        after = session.settled_outer_rectangle(moved, f"{what} to stay", lambda later: later == outer, timeout=3)
        found.expect(after == outer, f"{what}: after later clicks at {after[:2]}, where it was taken ({outer[:2]})")
        check(window.process.poll() is None, f"the program ended ({what})")
    return board


def run(session, bin_dir):
    found = Findings()
    ways = (["the user's Alt+drag"] if session.window_manager in ALT_DRAG else []) + ["another client's request"]
    # Each way meets a program of its own, whose first move it makes.
    for how in ways:
        window = MainWindow(session, bin_dir)
        board = window.start_classic_game()
        board = move_and_judge(found, session, window, window.window, "the main window", how, board)
        chooser = show_chooser(session, window)
        session.settled_geometry(chooser, "the chooser to settle")
        move_and_judge(found, session, window, chooser, "the chooser", how, board)
        session.ask_to_close(window.window)
        code = window.wait_exit()
        check(code == 0, f"the program ended with exit code {code} when asked to close")
    found.done()
