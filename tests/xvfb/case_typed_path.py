"""A path typed into the dialog of "LOAD" as fast as the keys can come, and
confirmed with Return, opens that picture: the dialog closes and a game
starts on it, whether the keys come once the dialog has the focus, the
moment after the click, before it has shown, or while the focus is taken
away and the keys still reach the dialog. On the way the name field's
completion pop-up opens and closes at many keys (every folder of the path,
and a picture among others whose names begin alike), which must neither lose
a key nor take the Return.

With the focus on the root window, X sends the keys to the window under the
pointer: the dialog gets them while Qt counts its name field unfocused (a
screen reader sees it so), and follows the typed path with a
selection in its list that Return would open. Only on a bare server does the
focus stay there: openbox gives it back to the dialog at once."""

import os
import struct

from accessibility_bus import AccessibilityBus
from classic_picture import squares
from main_window import MainWindow, open_by_button
from xsession import Failure, check, wait_until

SIDE = 300
# Pictures beside the ones typed whose names they begin, so that the pop-up
# lists them until the last keys.
NEIGHBOURS = ("puzzle a.bmp", "puzzle ab.bmp", "puzzle abc.bmp", "puzzle b.bmp")
# The pictures typed, one try the one, the next the other, so that the
# picture that the dialog offers again (the last one opened) is never the
# one typed: the one name begins the other.
TYPED = ("puzzle.bmp", "puzzles.bmp")
TRIES = 3


def square_colour(x, y, salt):
    """Every square of the picture different from every other, from those
    of the pictures of another salt and from the classic picture's."""
    n = y // 75 * 4 + x // 75
    return (40 + n * 13) & 0xFF, (x * 3 + n * 7) & 0xFF, (y * 2 + 200 - n * 11 + salt * 128) & 0xFF


def write_picture(path, salt):
    """A 24-bit 300 x 300 bitmap, stored bottom-up."""
    stride = SIDE * 3
    header = b"BM" + struct.pack("<IHHI", 54 + stride * SIDE, 0, 0, 54)
    header += struct.pack("<IiiHHIIiiII", 40, SIDE, SIDE, 1, 24, 0, stride * SIDE, 2835, 2835, 0, 0)
    rows = bytearray()
    for y in range(SIDE - 1, -1, -1):
        for x in range(SIDE):
            red, green, blue = square_colour(x, y, salt)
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


def nodes(node):
    yield node
    for child in node["children"]:
        yield from nodes(child)


def focused_text(bus, pid, text):
    """The names of the text fields of the program that a screen reader sees
    focused (the combo boxes' current items may be seen focused too)."""
    tree = bus.tree(pid)
    return [node["name"] for node in nodes(tree) if node["focused"] and node["role"] == text] if tree else []


def root_window(session):
    info = session.run("xwininfo", "-root")
    return int(info.split("Window id:")[1].split()[0], 16)


def take_focus_away(session, dialog, bus, pid):
    """Leaves the pointer on the dialog and the focus on the root window,
    until the program counts the name field unfocused."""
    (x, y, width, height), _ = session.geometry(dialog)
    session.run("xdotool", "mousemove", str(x + width // 2), str(y + height // 2))
    text = bus.role_name("TEXT")
    seen = wait_until("a screen reader to see the dialog's name field focused", lambda: focused_text(bus, pid, text),
                      timeout=10)
    print(f"focused before: {seen}")
    root = root_window(session)
    session.run("xdotool", "windowfocus", str(root))
    wait_until("the focus to be on the root window", lambda: session.focus() == root, timeout=5)
    wait_until("a screen reader to see the name field lose the focus", lambda: not focused_text(bus, pid, text),
               timeout=10)


def run(session, bin_dir):
    if session.manager is None:
        with AccessibilityBus(session) as bus:
            play(session, bin_dir, bus)
    else:
        play(session, bin_dir, None)


def play(session, bin_dir, bus):
    folder = os.path.join(session.workdir, "pictures")
    os.mkdir(folder)
    for name in NEIGHBOURS:
        write_picture(os.path.join(folder, name), 0)
    paths = [os.path.join(folder, name) for name in TYPED]
    for salt, path in enumerate(paths, 1):
        write_picture(path, salt)
    pictures = [squares(path) for path in paths]
    gap = squares(os.path.join(bin_dir, "classik.bmp"))[16]
    window = MainWindow(session, bin_dir, env=bus.env if bus else None)
    window.start_classic_game()
    # Typed once the dialog has the focus, typed the moment after the
    # click, before the dialog has even shown, and typed once the focus has
    # been taken away.
    ways = ["focused", "at once"] + (["unfocused"] if bus else [])
    tries = [(n + 1, way) for n, way in enumerate(way for way in ways for _ in range(TRIES))]
    for attempt, way in tries:
        path, picture = paths[attempt % 2], pictures[attempt % 2]
        print(f"-- try {attempt}: typing {path}" + {"focused": "", "at once": " the moment after the click",
                                                    "unfocused": " with the focus taken away"}[way])
        if way == "at once":
            window.click_button("LOAD")
        else:
            dialog = open_by_button(session, window, "LOAD", "the file dialog", timeout=10)
            wait_until("the dialog to take the focus", lambda: session.focus() == dialog, timeout=5)
            if way == "unfocused":
                take_focus_away(session, dialog, bus, window.process.pid)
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
    check(window.wait_exit() == 0, "EXIT did not end the program with exit code 0")
