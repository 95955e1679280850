"""The scale factor on a desktop set to 150 % (Xft.dpi 144) or more: a whole
factor, the nearest to the desktop's at which the main window still fits on
the screen; a factor set with QT_SCALE_FACTOR multiplies what is left of the
desktop's, and is used as given where it does not fit on its own. At factor 2
the board is the exact double of the picture, each pixel a square of four."""

import os

from classic_picture import squares
from main_window import BOARD_LEFT, BOARD_TOP, BUTTON_HEIGHT, BUTTON_WIDTH, BUTTONS, CELL, HEIGHT, WIDTH, MainWindow
from xsession import Findings, Image, set_dpi, settle

# (screen, Xft.dpi, QT_SCALE_FACTOR or None, the factor expected)
CASES = [
    ((1366, 768), 144, None, 1),
    ((2732, 1536), 144, None, 2),
    ((1920, 1080), 288, None, 2),
    ((2732, 1536), 288, None, 3),
    # The normal size asked for on a 150 % laptop screen.
    ((1366, 768), 144, "1", 1),
    # The user's factor times what fits of the desktop's: 2 x 1.5, and 1 x 2
    # where 3 x 2 and 2 x 2 would not fit.
    ((2732, 1536), 192, "1.5", 3),
    ((2732, 1536), 288, "2", 2),
    # Used as given, even where the window does not fit.
    ((1366, 768), 96, "2", 2),
]


def doubled(image):
    rows = []
    for y in range(image.height):
        row = bytearray()
        for x in range(image.width):
            row += bytes(image.pixel(x, y)) * 2
        rows += [bytes(row), bytes(row)]
    return Image(image.width * 2, image.height * 2, b"".join(rows))


def click_scaled(session, window, name, factor):
    x, y = BUTTONS[name]
    session.click(window.x + (x + BUTTON_WIDTH // 2) * factor, window.y + (y + BUTTON_HEIGHT // 2) * factor)


def board_cells(session, window, factor):
    """{cell: Image} at device pixels, without the cells' top picture row."""
    side = CELL * factor
    image = session.grab(window.x + BOARD_LEFT * factor, window.y + BOARD_TOP * factor, 4 * side, 4 * side)
    return {n: image.crop((n - 1) % 4 * side, (n - 1) // 4 * side + factor, side, side - factor) for n in range(1, 17)}


def check_double_board(found, session, window, classic):
    click_scaled(session, window, "CLASSIK", 2)
    expected = {n: doubled(image) for n, image in classic.items()}

    def shown():
        """{cell: [the doubled squares that it shows]}"""
        cells = board_cells(session, window, 2)
        return {n: [s for s, image in expected.items() if image == cells[n]] for n in cells}

    shown = settle("CLASSIK to paint the board", shown, lambda shown: all(len(s) == 1 for s in shown.values()),
                   show=lambda shown: " ".join(f"{n}:{s[0] if s else '?'}" for n, s in shown.items()))
    found.expect(all(len(s) == 1 for s in shown.values()),
                 "at factor 2 every cell is a square of the picture doubled: "
                 + " ".join(f"{n}:{s[0] if s else '?'}" for n, s in shown.items()))
    found.expect(sorted(s[0] for s in shown.values() if s) == list(range(1, 17)) and shown[16] == [16],
                 "the board holds each square once, the gap in cell 16")


def run(session, bin_dir):
    found = Findings()
    classic = squares(os.path.join(bin_dir, "classik.bmp"))
    for (width, height), dpi, explicit, factor in CASES:
        what = f"{width}x{height}, Xft.dpi {dpi}" + (f", QT_SCALE_FACTOR={explicit}" if explicit else "")
        session.use_display(session.private_server(size=(width, height)))
        server = session.processes[-1]
        set_dpi(session.display, session.workdir, dpi)
        env = dict(session.env, **({"QT_SCALE_FACTOR": explicit} if explicit else {}))
        window = MainWindow(session, bin_dir, env=env)
        # Placed in device-independent pixels, then scaled.
        left = max(0, (width // factor - WIDTH) // 2) * factor
        top = max(0, (height // factor - HEIGHT) // 2) * factor
        window.settled_geometry(f"{what}: the main window to be placed",
                                lambda geometry: geometry[0] == (left, top, WIDTH * factor, HEIGHT * factor))
        size = (window.width, window.height)
        found.expect(size == (WIDTH * factor, HEIGHT * factor),
                     f"{what}: the main window is {size[0]}x{size[1]}, expected factor {factor}")
        found.expect((window.x, window.y) == (left, top),
                     f"{what}: the main window at {window.x},{window.y}, expected {left},{top}")
        if factor == 2 and not explicit:
            check_double_board(found, session, window, classic)
        click_scaled(session, window, "EXIT", factor)
        code = window.wait_exit()
        found.expect(code == 0, f"{what}: EXIT ended the program with exit code {code}")
        server.terminate()
        server.wait(timeout=10)
    found.done()
