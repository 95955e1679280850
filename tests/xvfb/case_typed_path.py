"""A path typed into the dialog of "LOAD" as fast as the keys can come, and
confirmed with Return, opens that picture: the dialog closes and a game
starts on it, whether the keys come once the dialog has the focus or the
moment after the click, before it has shown. On the way the name field's
completion pop-up opens and closes at many keys (every folder of the path,
and a picture among others whose names begin alike), which must neither lose
a key nor take the Return."""

import os
import struct

from classic_picture import squares
from main_window import MainWindow, open_by_button
from xsession import Failure, wait_until

SIDE = 300
# Pictures beside the one typed whose names it begins, so that the pop-up
# lists them until the last keys.
NEIGHBOURS = ("puzzle a.bmp", "puzzle ab.bmp", "puzzle abc.bmp", "puzzle b.bmp", "puzzles.bmp")
TYPED = "puzzle.bmp"
TRIES = 3


def square_colour(x, y):
    """Every square of the picture different from every other and from the
    classic picture's."""
    n = y // 75 * 4 + x // 75
    return (40 + n * 13) & 0xFF, (x * 3 + n * 7) & 0xFF, (y * 2 + 200 - n * 11) & 0xFF


def write_picture(path):
    """A 24-bit 300 x 300 bitmap, stored bottom-up."""
    stride = SIDE * 3
    header = b"BM" + struct.pack("<IHHI", 54 + stride * SIDE, 0, 0, 54)
    header += struct.pack("<IiiHHIIiiII", 40, SIDE, SIDE, 1, 24, 0, stride * SIDE, 2835, 2835, 0, 0)
    rows = bytearray()
    for y in range(SIDE - 1, -1, -1):
        for x in range(SIDE):
            red, green, blue = square_colour(x, y)
            rows += bytes((blue, green, red))
    with open(path, "wb") as out:
        out.write(header + rows)


def plays_on(board, picture, gap):
    """Whether the board is a game on the picture: its fifteen squares in
    cells 1 to 15, in any order, and the gap in cell 16."""
    shown = sorted(s for n in range(1, 16) for s in range(1, 16) if board[n] == picture[s])
    return shown == list(range(1, 16)) and board[16] == gap


def state(session, window):
    """What the screen showed, for a failure's message."""
    shown = session.visible_windows(window.process.pid)
    names = [session.window_name(w) for w in shown if w != window.window]
    return f"the program's windows besides the main one: {names or 'none'}, focus {session.focus():#x}"


def run(session, bin_dir):
    folder = os.path.join(session.workdir, "pictures")
    os.mkdir(folder)
    for name in NEIGHBOURS + (TYPED,):
        write_picture(os.path.join(folder, name))
    path = os.path.join(folder, TYPED)
    picture = squares(path)
    gap = squares(os.path.join(bin_dir, "classik.bmp"))[16]
    window = MainWindow(session, bin_dir)
    window.start_classic_game()
    # Typed once the dialog has the focus, and typed the moment after the
    # click, before the dialog has even shown.
    tries = [(n, False) for n in range(1, TRIES + 1)] + [(n, True) for n in range(TRIES + 1, 2 * TRIES + 1)]
    for attempt, at_once in tries:
        print(f"-- try {attempt}: typing {path}" + (" the moment after the click" if at_once else ""))
        if at_once:
            window.click_button("LOAD")
        else:
            dialog = open_by_button(session, window, "LOAD", "the file dialog", timeout=10)
            wait_until("the dialog to take the focus", lambda: session.focus() == dialog, timeout=5)
        session.run("xdotool", "type", "--delay", "0", path)
        session.key("Return")
        try:
            wait_until("the dialog to close",
                       lambda: session.visible_windows(window.process.pid) == [window.window], timeout=10)
            wait_until("a game on the typed picture", lambda: plays_on(window.board(), picture, gap), timeout=5)
        except Failure as failure:
            raise Failure(f"try {attempt}: {failure}; last seen: {state(session, window)}") from None
        print("ok:     the dialog closed and the game is on the typed picture")
        # Back to a game on the classic picture, so that the next try sees
        # the typed picture's game begin.
        before = window.board()
        window.click_button("CLASSIK")
        wait_until("CLASSIK to start a game", lambda: window.board() != before, timeout=5)
    window.click_button("EXIT")
    window.wait_exit()
