"""The picture chooser on a real X server: 410 x 425 with its frame wherever
that frame leaves the whole grid, and grown by what is missing where it does
not; centred on its first showing, shown where it was afterwards, and closing
it without a choice running the move of cell 16, which moves a tile when the
gap is at 12 or 15."""

import os

from classic_picture import squares
from main_window import MainWindow, open_by_button, show_board, slid
from xsession import SCREEN_HEIGHT, SCREEN_WIDTH, Failure, Findings, check, settle, wait_until

TITLE = "Standart picture"
OUTER_WIDTH = 410
OUTER_HEIGHT = 425
# The client the grid needs: its last pixel column is 389, its last pixel row
# 390 (the bottom bevels).
GRID_WIDTH = 390
GRID_HEIGHT = 391
MAROON = (128, 0, 0)


def expected_outer_size(frame):
    """The chooser's outer size around a frame of (left, right, top, bottom)."""
    left, right, top, bottom = frame
    return max(OUTER_WIDTH, GRID_WIDTH + left + right), max(OUTER_HEIGHT, GRID_HEIGHT + top + bottom)


def show_chooser(session, window):
    return open_by_button(session, window, "STANDART", "the chooser to be shown")


def close_chooser(session, chooser):
    """Closes the chooser as its user would (Session.close_as_user), and as a
    user does, with the keys once more where it is still there a while later:
    a window manager under load can take the keys before it has taken in the
    focus that it reported, and then closes nothing."""
    def hidden():
        return "IsViewable" not in session.run("xwininfo", "-id", str(chooser))

    # A click sent again could land on what is under the chooser once it has
    # gone; keys go to the focused window, which close_as_user waits for.
    attempts = 3 if session.manager and session.manager.close_keys else 1
    for attempt in range(attempts):
        if attempt and hidden():
            return
        try:
            session.close_as_user(chooser)
        except Failure:
            # It hid meanwhile, and the focus that the keys wait for went on.
            if hidden():
                return
            raise
        if attempt < attempts - 1:
            try:
                wait_until("the chooser to hide", hidden, timeout=3)
                return
            except Failure:
                pass
    wait_until("the chooser to hide", hidden, timeout=5)


def run(session, bin_dir):
    found = Findings()
    classic = squares(os.path.join(bin_dir, "classik.bmp"))
    gap = classic[16]
    window = MainWindow(session, bin_dir)

    board = window.start_classic_game(classic)
    board, _ = window.board_after_move(board, 12, 16, "the click on cell 12 to repaint")
    check(board[12] == gap, f"the gap did not move to cell 12 ({show_board(board, classic)})")

    chooser = show_chooser(session, window)
    name = session.window_name(chooser)
    found.expect(name == TITLE, f"the chooser is captioned {name!r}")

    def centred(frame):
        width, height = expected_outer_size(session.frame_widths(chooser))
        return frame == (max(0, (SCREEN_WIDTH - width) // 2), max(0, (SCREEN_HEIGHT - height) // 2), width, height)

    # The window manager may still be placing its frame.
    frame = session.settled_outer_rectangle(chooser, "the chooser's first showing to be centred", centred)
    client, _ = session.geometry(chooser)
    widths = session.frame_widths(chooser)
    print(f"chooser first shown: window {client}, with its frame {frame} (frame widths {widths})")
    # Without a window manager there is no frame: the window is all of it.
    width, height = expected_outer_size(widths)
    found.expect(frame[2:] == (width, height),
                 f"the chooser's outer size, frame included, is {frame[2]}x{frame[3]}, expected {width}x{height}")
    found.expect(client[2] >= GRID_WIDTH and client[3] >= GRID_HEIGHT,
                 f"the chooser's client holds the whole grid ({client[2]}x{client[3]})")
    if client[2] >= GRID_WIDTH and client[3] >= GRID_HEIGHT:
        # The bottom bevels are drawn: the line below thumbnail 7 looks like
        # the one below thumbnail 1, not like the background. A compositing
        # manager (mutter) may show the window for a moment as it was before
        # its frame fitted it, the grid a few rows off, before its last frame.
        def lines():
            image = session.grab(client[0], client[1], GRID_WIDTH, GRID_HEIGHT)
            return image.pixel(60, 130), image.pixel(60, 390)

        top_line, bottom_line = settle("the chooser's bevels to be drawn", lines,
                                       lambda seen: seen[0] == seen[1] != MAROON, timeout=5)
        found.expect(bottom_line == top_line and bottom_line != MAROON,
                     f"the bevel below thumbnail 7 shows {bottom_line}, the one below thumbnail 1 {top_line}")
    left = max(0, (SCREEN_WIDTH - width) // 2)
    top = max(0, (SCREEN_HEIGHT - height) // 2)
    found.expect(frame[:2] == (left, top),
                 f"the chooser's first showing is centred: its outer rectangle at {frame[:2]}, expected {left},{top}")

    # (gap before closing, whether closing moves the tile of cell 16 into it)
    for gap_cell, moves in ((12, True), (15, True), (16, False)):
        if gap_cell == 15:
            # mutter can take the closed chooser's frame down after it has
            # given the focus back, and a click meanwhile lands on the frame.
            board, _ = window.board_after_move(board, 15, 16, "the click on cell 15 to repaint", once_shown=True)
            check(board[15] == gap, "the gap did not move to cell 15")
        if gap_cell != 12:
            shown = show_chooser(session, window)
            check(shown == chooser, "STANDART showed a second chooser window")
            again = session.settled_outer_rectangle(chooser, "the chooser shown again",
                                                    lambda again: again[:2] == frame[:2])
            found.expect(again[:2] == frame[:2], f"shown again at {again[:2]}, where it was first ({frame[:2]})")
        close_chooser(session, chooser)
        if moves:
            after = window.board_after_change(board, f"closing the chooser with the gap at {gap_cell} to repaint",
                                              holds=lambda after: after == slid(board, 16, gap_cell))
            held = found.expect(after[16] == gap and after[gap_cell] == board[16],
                                f"closing the chooser with the gap at {gap_cell} moved the tile of cell 16 into it")
        else:
            # Judged by the move of a click after it: the program handles
            # the close first.
            after, expected = window.board_after_move(board, 15, 16, "the click on cell 15 after the close to repaint",
                                                      once_shown=True)
            held = found.expect(after == expected, "closing the chooser with the gap at 16 changed nothing")
        held = found.expect(window.process.poll() is None, "closing the chooser did not end the program") and held
        if not held:
            break
        board = after
    found.done()
