"""The main window's elliptic outline on a real X server: what lies behind the
window shows through the cut-away parts and takes the clicks there, while the
board, its frame and the buttons stay inside."""

import os

from classic_picture import squares
from main_window import BUTTON_HEIGHT, BUTTON_WIDTH, BUTTONS, HEIGHT, WIDTH, MainWindow, show_board, slid
from xsession import Findings, check

BEHIND = (255, 0, 255)
CORNERS = [(0, 0), (WIDTH - 1, 0), (0, HEIGHT - 1), (WIDTH - 1, HEIGHT - 1)]
# The ellipse inscribed in (3, 3) to (726, 427), right and bottom exclusive.
CENTRE_X, CENTRE_Y = 364.5, 215.0
SEMI_X, SEMI_Y = 361.5, 212.0
# Edge pixels follow the window system's rasterisation: the sweeping check
# leaves this much room on either side of the exact curve.
EDGE_SLACK = 1.5


def ellipse_value(x, y, slack):
    dx = (x + 0.5 - CENTRE_X) / (SEMI_X + slack)
    dy = (y + 0.5 - CENTRE_Y) / (SEMI_Y + slack)
    return dx * dx + dy * dy


def rectangle(left, top, width, height):
    return [(x, y) for y in range(top, top + height) for x in range(left, left + width)]


def check_shape(found, image):
    behind = [(x, y) for x, y in CORNERS if image.pixel(x, y) == BEHIND]
    found.expect(len(behind) == 4, f"the corners show the window behind ({len(behind)} of 4)")

    row = round(CENTRE_Y)
    found.expect(all(image.pixel(x, row) == BEHIND for x in range(0, 3)), "columns 0 to 2 at mid-height are cut away")
    found.expect(image.pixel(3, row) != BEHIND, "column 3 at mid-height is inside")
    found.expect(all(image.pixel(x, row) == BEHIND for x in range(726, 732)),
                 "columns 726 to 731 at mid-height are cut away")
    column = int(CENTRE_X)
    found.expect(all(image.pixel(column, y) == BEHIND for y in range(0, 3)), "rows 0 to 2 at mid-width are cut away")
    found.expect(all(image.pixel(column, y) == BEHIND for y in range(427, 433)),
                 "rows 427 to 432 at mid-width are cut away")

    found.expect(image.pixel(WIDTH // 2, HEIGHT // 2) != BEHIND, "the centre pixel is inside")
    board = [p for p in rectangle(217, 79, 306, 304) if image.pixel(*p) == BEHIND]
    found.expect(not board, f"the board and its frame lines are inside ({len(board)} pixels show through)")
    for name, (left, top) in BUTTONS.items():
        holes = [p for p in rectangle(left, top, BUTTON_WIDTH, BUTTON_HEIGHT) if image.pixel(*p) == BEHIND]
        found.expect(not holes, f"button {name} is inside ({len(holes)} pixels show through)")

    wrong_inside, wrong_outside = [], []
    for y in range(HEIGHT):
        for x in range(WIDTH):
            shows_behind = image.pixel(x, y) == BEHIND
            if shows_behind and ellipse_value(x, y, -EDGE_SLACK) < 1:
                wrong_inside.append((x, y))
            elif not shows_behind and ellipse_value(x, y, EDGE_SLACK) > 1:
                wrong_outside.append((x, y))
    found.expect(not wrong_inside, f"no hole inside the ellipse (first: {wrong_inside[:5]})")
    found.expect(not wrong_outside, f"nothing of the window outside the ellipse (first: {wrong_outside[:5]})")


def check_clicks_pass_through(found, window, backdrop, gap, classic):
    board = window.start_classic_game(classic)
    for cell, at in ((12, 16), (8, 12), (4, 8), (3, 4), (2, 3)):
        board, _ = window.board_after_move(board, cell, at, f"the click on cell {cell} to repaint")
    check(board[2] == gap, f"the gap did not reach cell 2 ({show_board(board, classic)})")

    # The backdrop reports the presses it takes in order: the first one it
    # reports is the corner's, not one of the clicks on the cells before.
    for x, y in CORNERS:
        window.click(x, y)
        presses = backdrop.presses()
        found.expect(presses == [(window.x + x, window.y + y)],
                     f"a click on corner ({x}, {y}) reached the window behind (it saw {presses})")
    # A corner click that reached the program would have slid tile 1 into
    # the gap at 2, and then cell 3 would be no neighbour of the gap.
    seen, expected = window.board_after_move(board, 3, 2, "the click on cell 3 after the corners to repaint")
    found.expect(seen == expected, "the corner clicks did not reach the program: with the gap at 2, tile 1 stayed")
    board, _ = window.board_after_move(seen, 2, 3, "the click on cell 2 to repaint")

    # The same click inside the outline is the program's: tile 1 slides right.
    window.click(40, 216)
    after = window.board_after_change(board, "a background click to move tile 1",
                                      holds=lambda after: after == slid(board, 1, 2))
    found.expect(after[1] == gap and after[2] == board[1], "a click at (40, 216) moved tile 1 into the gap at 2")
    # Judged by the press of a corner click after it, which the backdrop
    # reports after any press before.
    window.click(*CORNERS[0])
    presses = backdrop.presses()
    found.expect(presses == [(window.x + CORNERS[0][0], window.y + CORNERS[0][1])],
                 f"the window behind saw no click inside the outline (it saw {presses} up to the corner click after)")


def run(session, bin_dir):
    found = Findings()
    classic = squares(os.path.join(bin_dir, "classik.bmp"))
    backdrop = session.backdrop(BEHIND)
    window = MainWindow(session, bin_dir)
    check((window.width, window.height) == (WIDTH, HEIGHT), f"window is {window.width}x{window.height}")
    check_shape(found, window.wait_until_painted())
    check_clicks_pass_through(found, window, backdrop, classic[16], classic)
    found.done()
