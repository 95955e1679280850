"""Loading under a real X server: "LOAD" of a named pipe fails at once with the
error box and the program goes on; a pipe in place of a standard picture at
start-up gives one error box and leaves the thumbnails from it on empty;
"LOAD" of a 10000 x 10000 picture starts a game on its top-left corner and
adds little memory; a path typed the moment after "LOAD", with that picture
offered again, is the one loaded."""

import os
import shutil
import struct
import time

from case_chooser import show_chooser
from classic_picture import squares
from main_window import HEIGHT, MainWindow, WIDTH, open_by_button, shows_squares
from xsession import Failure, Findings, check, ended, settle, wait_until

MAROON = (128, 0, 0)
THUMBNAILS = [(10, 10), (140, 10), (270, 10), (10, 140), (140, 140), (270, 140), (10, 270), (140, 270), (270, 270)]
HUGE = 10000
HELD_ROWS = 300


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise AssertionError("no VmRSS")


def sanitized(pid):
    """True for a program built with AddressSanitizer, whose shadow memory and
    quarantine of freed blocks make resident memory say nothing of the game."""
    with open(f"/proc/{pid}/maps") as maps:
        return any("libasan" in line for line in maps)


def corner_colour(x, y):
    return ((x * 7) & 0xFF, (y * 5) & 0xFF, ((x ^ y) * 3) & 0xFF)


def write_huge_picture(path):
    """A 24-bit 10000 x 10000 bitmap: the header and the top 300 rows; the
    rows below are a hole in the file."""
    stride = (HUGE * 3 + 3) // 4 * 4
    header = b"BM" + struct.pack("<IHHI", 54 + stride * HUGE, 0, 0, 54)
    header += struct.pack("<IiiHHIIiiII", 40, HUGE, HUGE, 1, 24, 0, stride * HUGE, 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(header)
        out.seek(54 + stride * (HUGE - HELD_ROWS))
        for y in range(HELD_ROWS - 1, -1, -1):
            row = bytearray(stride)
            for x in range(HELD_ROWS):
                red, green, blue = corner_colour(x, y)
                row[x * 3:x * 3 + 3] = bytes((blue, green, red))
            out.write(row)


def open_dialog(session, window):
    return open_by_button(session, window, "LOAD", "the file dialog", timeout=10)


def others(session, window):
    """The windows of the program shown besides the main one."""
    return [w for w in session.visible_windows(window.process.pid) if w != window.window]


def load(session, window, path):
    """Types the path into the dialog of "LOAD" and confirms it, and waits
    for the dialog to close."""
    dialog = open_dialog(session, window)
    wait_until("the dialog to take the focus", lambda: session.focus() == dialog, timeout=5)
    session.run("xdotool", "type", "--delay", "5", path)
    session.key("Return")
    wait_until("the dialog to close", lambda: dialog not in session.visible_windows(window.process.pid), timeout=10)


def shown(session, window):
    try:
        return "IsViewable" in session.run("xwininfo", "-id", str(window))
    except Failure:
        return False  # destroyed


def close_box(session, box):
    wait_until("the error box to take the focus", lambda: session.focus() == box, timeout=5)
    session.key("Return")
    wait_until("the error box to close", lambda: not shown(session, box), timeout=5)


def pipe_at_load(session, bin_dir, found):
    classic = squares(os.path.join(bin_dir, "classik.bmp"))
    window = MainWindow(session, bin_dir)
    pipe = os.path.join(session.workdir, "pipe.bmp")
    os.mkfifo(pipe)
    before = window.start_classic_game(classic)
    started = time.monotonic()
    load(session, window, pipe)
    boxes = settle("the error box to show", lambda: others(session, window), lambda boxes: boxes)
    found.expect(len(boxes) == 1, f"LOAD of a named pipe showed {len(boxes)} error box(es)")
    if boxes:
        name = session.window_name(boxes[0])
        found.expect(name == "zorvan", f"the box is captioned {name!r}, the application title")
        close_box(session, boxes[0])
    found.expect(time.monotonic() - started < 15, "LOAD of a pipe came back at once")
    # Judged by the move of a click after it: the program has handled the
    # LOAD once that move shows.
    after, expected = window.board_after_move(before, 12, 16, "the click on cell 12 after LOAD to repaint")
    found.expect(after == expected, "the failed LOAD left the board as it was")
    window.click_button("EXIT")
    code = window.wait_exit()
    found.expect(code == 0, f"EXIT still ended the program (exit code {code})")


def pipe_at_startup(session, bin_dir, found):
    folder = os.path.join(session.workdir, "bin")
    shutil.copytree(bin_dir, folder, symlinks=True)
    os.remove(os.path.join(folder, "p_05.bmp"))
    os.mkfifo(os.path.join(folder, "p_05.bmp"))
    process = session.start([os.path.join(folder, "zorvan")])
    wait_until("the main window and one error box", lambda: (
        lambda shown: shown if len(shown) >= 2 else None)(session.visible_windows(process.pid)), timeout=15)

    def main_window():
        sizes = {w: session.settled_geometry(w)[0] for w in session.visible_windows(process.pid)}
        return next((w for w, g in sizes.items() if g[2:] == (WIDTH, HEIGHT)), None), sizes

    main, sizes = settle("the main window to settle", main_window, lambda seen: seen[0] is not None)
    check(main is not None, f"no main window among {sizes}")
    x, y = sizes[main][:2]

    def colours():
        image = session.grab(x, y, WIDTH, HEIGHT)
        return len(set(image.rgb[i:i + 3] for i in range(0, len(image.rgb), 3 * 97)))

    found.expect(settle("the main window to be painted", colours, lambda count: count > 10) > 10,
                 "the main window is painted while the box is up")
    # The start-up is through once the main window is painted.
    windows = session.visible_windows(process.pid)
    found.expect(len(windows) == 2, f"start-up showed {len(windows)} windows, expected the main window and one box")
    box = next(w for w in windows if w != main)
    close_box(session, box)

    class Started:
        pass

    window = Started()
    window.process, window.window = process, main
    window.click_button = lambda name: MainWindow.click_button(window, name)
    window.click = lambda cx, cy: session.click(x + cx, y + cy)
    window.last_click = (0.0, -100, -100)
    chooser = show_chooser(session, window)

    def thumbnails():
        """Whether each thumbnail is empty, once the chooser has settled."""
        cx, cy = session.settled_geometry(chooser, "the chooser to settle")[0][:2]
        shown = session.grab(cx, cy, 400, 400)
        # Below the line on the thumbnail's top row.
        parts = (shown.crop(left, top + 1, 120, 119) for left, top in THUMBNAILS)
        return [all(part.pixel(px, py) == MAROON for py in range(0, 119, 7) for px in range(0, 120, 7))
                for part in parts]

    empty = settle("the chooser's thumbnails to be drawn", thumbnails,
                   lambda empty: empty == [n >= 5 for n in range(1, 10)])
    for n in range(1, 10):
        found.expect(empty[n - 1] == (n >= 5), f"thumbnail {n} is {'empty' if empty[n - 1] else 'a picture'}")
    window.click_button("EXIT")
    found.expect(ended(process, "zorvan") == 0, "EXIT ended the program")


def huge_picture(session, bin_dir, found):
    path = os.path.join(session.workdir, "huge.bmp")
    write_huge_picture(path)
    window = MainWindow(session, bin_dir)
    game = window.start_classic_game()
    before = resident_kib(window.process.pid)
    load(session, window, path)
    board = window.board_after_change(game, "the game on the huge picture to paint",
                                      holds=lambda board: not any(board[n] == game[n] for n in range(1, 16)))
    # A box would have shown before the game started.
    boxes = others(session, window)
    found.expect(not boxes, "LOAD of the 10000 x 10000 picture showed no box")
    after = resident_kib(window.process.pid)
    print(f"resident memory {before} kiB before, {after} kiB after the game on the 10000 x 10000 picture")
    if sanitized(window.process.pid):
        print("built with AddressSanitizer: the bound on added memory holds for the plain build only")
    else:
        found.expect(after - before < 16 * 1024, f"the game added {after - before} kiB, under 16 MiB")
    # Layout 1 puts square 6, (75, 75) to (150, 150), in cell 1; compare its
    # pixels below the frame line with the picture's.
    cell = board[1]
    wrong = sum(1 for y in range(0, 74, 3) for x in range(0, 75, 3)
                if cell.pixel(x, y) != corner_colour(75 + x, 75 + 1 + y))
    found.expect(wrong == 0, f"cell 1 shows square 6 of the picture's top-left corner ({wrong} pixels differ)")

    # The dialog now offers the huge picture again; the user types another
    # path at once, before the dialog has even shown, and presses Enter.
    classic = os.path.join(bin_dir, "classik.bmp")
    window.click_button("LOAD")
    session.run("xdotool", "type", "--delay", "5", classic)
    session.key("Return")
    known = squares(classic)
    played = window.board_after_change(board, "the typed picture to start a game",
                                       holds=lambda played: shows_squares(played, known))
    shown = sorted(s for n in range(1, 16) for s in range(1, 16) if played[n] == known[s])
    found.expect(shown == list(range(1, 16)) and played[16] == known[16],
                 "the game is on the typed picture, not on the one offered again")
    window.click_button("EXIT")
    window.wait_exit()


def run(session, bin_dir):
    found = Findings()
    for step in (pipe_at_load, pipe_at_startup, huge_picture):
        print(f"-- {step.__name__}")
        step(session, bin_dir, found)
    found.done()
