"""A normal run says nothing: the program started, each of its six commands
used (CLASSIK; STANDART and a game from the chooser; LOAD opened, typed into
and cancelled; ABOUT and UPDATE shown and closed; EXIT), and not a line on
its output or its error output but the environment's own."""

import os
import re
import subprocess

from case_chooser import show_chooser
from case_loading import open_dialog, shown
from main_window import MainWindow, open_by_button
from xsession import Failure, Findings, wait_until

# What the environment, not the program, has Qt say: a session without a
# runtime folder of its own.
ENVIRONMENT = (re.compile(r"QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to "),)
# Thumbnail 5's centre in the chooser's client area.
THUMBNAIL_5 = (200, 200)


def close_with(session, window, what, key, presses=1):
    """Closes one of the program's windows with a key, once it has the focus;
    as a user does, with the key once more where the window is still there
    a while later, up to presses times (Escape closes the file dialog's
    completion pop-up, where a key typed before it showed it, before the
    dialog)."""
    wait_until(f"{what} to take the focus", lambda: session.focus() == window, timeout=5)
    for press in range(1, presses + 1):
        session.key(key)
        try:
            wait_until(f"{what} to close", lambda: not shown(session, window), timeout=5 if press == presses else 1)
            return
        except Failure:
            if press == presses:
                raise


def said(path):
    with open(path, errors="replace") as stream:
        return [line.rstrip("\n") for line in stream]


def run(session, bin_dir):
    found = Findings()
    out_path = os.path.join(session.workdir, "stdout")
    err_path = os.path.join(session.workdir, "stderr")
    with open(out_path, "wb") as out, open(err_path, "wb") as err:
        window = MainWindow(session, bin_dir, stdout=out, stderr=err, stdin=subprocess.DEVNULL)

    window.start_classic_game()
    print("ok:     CLASSIK started a game")

    chooser = show_chooser(session, window)
    (x, y, _, _), _ = session.settled_geometry(chooser, "the chooser to settle")
    before = window.board()
    session.click(x + THUMBNAIL_5[0], y + THUMBNAIL_5[1])
    wait_until("the chooser to hide", lambda: not shown(session, chooser), timeout=5)
    window.board_after_change(before, "a game on picture 5 to paint the board")
    print("ok:     a thumbnail of the chooser started a game on its picture")

    dialog = open_dialog(session, window)
    wait_until("the dialog to take the focus", lambda: session.focus() == dialog, timeout=5)
    session.run("xdotool", "type", "--delay", "0", os.path.join(session.workdir, "no such"))
    close_with(session, dialog, "the file dialog", "Escape", presses=2)
    print("ok:     LOAD opened, was typed into and cancelled")

    for name in ("ABOUT", "UPDATE"):
        box = open_by_button(session, window, name, f"the {name} box", timeout=10)
        close_with(session, box, f"the {name} box", "Return")
        print(f"ok:     {name} showed its box, which closed")

    window.click_button("EXIT")
    code = window.wait_exit()
    found.expect(code == 0, f"EXIT ended the program with exit code {code}")
    for stream, path in (("output", out_path), ("error output", err_path)):
        lines = [line for line in said(path) if not any(known.match(line) for known in ENVIRONMENT)]
        found.expect(not lines, f"the program wrote nothing on its {stream} but the environment's own"
                                f"{': ' + repr(lines[:20]) if lines else ''}")
    found.done()
