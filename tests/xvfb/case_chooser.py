"""The picture chooser on a real X server: centred on its first showing, shown
where it was afterwards, and closing it without a choice running the move of
cell 16, which moves a tile when the gap is at 12 or 15."""

import os

from classic_picture import squares
from main_window import MainWindow, show_board
from xsession import SCREEN_HEIGHT, SCREEN_WIDTH, Findings, check, wait_until

TITLE = "Standart picture"
OUTER_WIDTH = 410
OUTER_HEIGHT = 425


def show_chooser(session, window):
    window.click_button("STANDART")

    def chooser():
        others = [w for w in session.visible_windows(window.process.pid) if w != window.window]
        return others if others else None

    others = wait_until("the chooser to be shown", chooser, timeout=5)
    check(len(others) == 1, f"STANDART showed {len(others)} windows")
    return others[0]


def close_chooser(session, chooser):
    """Closes the chooser as its user would: Alt+F4 through the window
    manager, or the window manager's close request where there is none."""
    if session.window_manager == "openbox":
        wait_until("the chooser to take the focus", lambda: session.focus() == chooser, timeout=5)
        session.key("alt+F4")
    else:
        session.ask_to_close(chooser)
    wait_until("the chooser to hide", lambda: "IsViewable" not in session.run("xwininfo", "-id", str(chooser)),
               timeout=5)


def run(session, bin_dir):
    found = Findings()
    classic = squares(os.path.join(bin_dir, "classik.bmp"))
    gap = classic[16]
    window = MainWindow(session, bin_dir)

    board = window.start_classic_game()
    window.click_cell(12)
    board = window.board_after_change(board, "the click on cell 12 to repaint")
    check(board[12] == gap, f"the gap did not move to cell 12 ({show_board(board, classic)})")

    chooser = show_chooser(session, window)
    name = session.window_name(chooser)
    found.expect(name == TITLE, f"the chooser is captioned {name!r}")
    # The window manager may still be placing its frame.
    wait_until("the chooser to settle", lambda: session.geometry(chooser) == session.geometry(chooser), timeout=2)
    client, frame = session.geometry(chooser)
    print(f"chooser first shown: window {client}, with its frame {frame}")
    if session.window_manager == "none":
        # No frame: the window is all there is of it, centred on its own size.
        width, height = frame[2:]
        found.expect(width >= 390 and height >= 391, f"the chooser shows its whole grid ({width}x{height})")
    else:
        width, height = OUTER_WIDTH, OUTER_HEIGHT
        found.expect(frame[2:] == (width, height),
                     f"the chooser's outer size, frame included, is {frame[2]}x{frame[3]}, expected {width}x{height}")
    left = max(0, (SCREEN_WIDTH - width) // 2)
    top = max(0, (SCREEN_HEIGHT - height) // 2)
    found.expect(frame[:2] == (left, top),
                 f"the chooser's first showing is centred: its outer rectangle at {frame[:2]}, expected {left},{top}")

    # (gap before closing, whether closing moves the tile of cell 16 into it)
    for gap_cell, moves in ((12, True), (15, True), (16, False)):
        if gap_cell == 15:
            window.click_cell(15)
            board = window.board_after_change(board, "the click on cell 15 to repaint")
            check(board[15] == gap, "the gap did not move to cell 15")
        if gap_cell != 12:
            shown = show_chooser(session, window)
            check(shown == chooser, "STANDART showed a second chooser window")
            _, again = session.geometry(chooser)
            found.expect(again[:2] == frame[:2], f"shown again at {again[:2]}, where it was first ({frame[:2]})")
        close_chooser(session, chooser)
        after = window.board_after_quiet()
        if moves:
            held = found.expect(after[16] == gap and after[gap_cell] == board[16],
                                f"closing the chooser with the gap at {gap_cell} moved the tile of cell 16 into it")
        else:
            held = found.expect(after == board, "closing the chooser with the gap at 16 changed nothing")
        held = found.expect(window.process.poll() is None, "closing the chooser did not end the program") and held
        if not held:
            break
        board = after
    found.done()
