"""Placement of the main window, a game played with real clicks and read back
from the screen, and Esc ending the program. The program is started through a
symbolic link in another folder, as the launcher on the PATH starts it: it
still finds its pictures in its own folder."""

import os

from classic_picture import squares
from main_window import HEIGHT, WIDTH, MainWindow, show_board
from xsession import SCREEN_HEIGHT, SCREEN_WIDTH, Findings, check


def run(session, bin_dir):
    found = Findings()
    classic = squares(os.path.join(bin_dir, "classik.bmp"))
    gap = classic[16]
    launcher = os.path.join(session.workdir, "zorvan")
    os.symlink(os.path.join(bin_dir, "zorvan"), launcher)
    window = MainWindow(session, bin_dir, program=launcher)

    left, top = (SCREEN_WIDTH - WIDTH) // 2, (SCREEN_HEIGHT - HEIGHT) // 2
    window.settled_geometry("the main window to be placed",
                            lambda geometry: geometry == ((left, top, WIDTH, HEIGHT), (left, top, WIDTH, HEIGHT)))
    found.expect((window.width, window.height) == (WIDTH, HEIGHT),
                 f"window is {window.width}x{window.height}, expected {WIDTH}x{HEIGHT}")
    found.expect((window.x, window.y) == (left, top), f"window at {window.x},{window.y}, expected {left},{top}")
    found.expect(window.frame == (left, top, WIDTH, HEIGHT),
                 f"top-level window {window.frame}, expected no frame around it")

    empty = window.board()
    found.expect(all(empty[n] not in classic.values() for n in range(1, 17)),
                 f"before the first game no cell shows the classic picture ({show_board(empty, classic)})")

    start = window.start_classic_game(classic)
    print(f"first game, squares by cell: {show_board(start, classic)}")
    check(start[16] == gap, "after CLASSIK cell 16 does not show the gap image")
    shown = [next((s for s in range(1, 16) if start[n] == classic[s]), None) for n in range(1, 16)]
    found.expect(sorted(s for s in shown if s) == list(range(1, 16)),
                 "after CLASSIK cells 1 to 15 show squares 1 to 15 of classik.bmp, each once")

    moved, _ = window.board_after_move(start, 12, 16, "the click on cell 12 to repaint")
    found.expect(moved[12] == gap, "cell 12 shows the gap image after the click on it")
    found.expect(moved[16] == start[12],
                 f"cell 16 shows what cell 12 showed ({moved[16].differing_pixels(start[12])} pixels differ)")
    found.expect(all(moved[n] == start[n] for n in range(1, 16) if n != 12), "no other cell changed")

    second, _ = window.board_after_move(moved, 8, 12, "the click on cell 8 to repaint")
    found.expect(second[8] == gap and second[12] == moved[8], "cell 8's tile slid down into the gap at 12")

    # A click that moves nothing is judged by the move of the click after it.
    window.click_cell(11)
    third, expected = window.board_after_move(second, 12, 8, "the click on cell 12 after cell 11 to repaint")
    found.expect(third == expected, "a click on cell 11, not next to the gap at 8, changed nothing")
    window.click(40, 216)
    seen, expected = window.board_after_move(third, 8, 12, "the click on cell 8 after the background to repaint")
    found.expect(seen == expected, "a click on the background with the gap at 12 changed nothing")

    geometry, _ = session.geometry(window.window)
    found.expect(geometry[:2] == (left, top), f"the window stayed where it opened ({geometry[:2]})")

    session.key("Escape")
    code = window.wait_exit()
    found.expect(code == 0, f"Esc ended the program with exit code {code}")
    found.done()
