"""Runs the game command of the unpacked Debian package on a private X server:
package_run.py ROOT --xvfb-dir DIR --probe XPROBE. Started from a folder of
its own, the program must find its pictures beside its real program file,
where the package put them, and nothing must be installed on the machine."""

import argparse
import os
import sys
import time

parser = argparse.ArgumentParser()
parser.add_argument("root", type=os.path.abspath, help="the folder the .deb was unpacked into")
parser.add_argument("--xvfb-dir", required=True, type=os.path.abspath)
parser.add_argument("--probe", required=True, type=os.path.abspath)
args = parser.parse_args()
sys.path.insert(0, args.xvfb_dir)

from case_chooser import close_chooser, show_chooser  # noqa: E402
from classic_picture import squares  # noqa: E402
from main_window import MainWindow, show_board  # noqa: E402
from xsession import Failure, Findings, Session, check  # noqa: E402

MAROON = (128, 0, 0)
THUMBNAIL = 120
THUMBNAIL_ORIGINS = [(10 + 130 * column, 10 + 130 * row) for row in range(3) for column in range(3)]


def run(session):
    found = Findings()
    games = os.path.join(args.root, "usr", "games")
    program_dir = os.path.join(args.root, "usr", "lib", "zorvan")
    check(os.path.islink(os.path.join(games, "zorvan")), "the package's game command is not a link")
    classic = squares(os.path.join(program_dir, "classik.bmp"))

    # MainWindow starts bin_dir/zorvan from a folder of the session's own.
    window = MainWindow(session, games)
    # A standard picture that is not found is reported in a message box at start-up.
    time.sleep(0.5)
    windows = session.visible_windows(window.process.pid)
    found.expect(windows == [window.window], f"only the main window is shown after start-up ({windows})")

    board = window.start_classic_game()
    print(f"CLASSIK, squares by cell: {show_board(board, classic)}")
    shown = sorted(s for n in range(1, 16) for s in range(1, 16) if board[n] == classic[s])
    found.expect(shown == list(range(1, 16)) and board[16] == classic[16],
                 "CLASSIK shows the package's classik.bmp: squares 1 to 15 once each, the gap in cell 16")

    chooser = show_chooser(session, window)
    (x, y, width, height), _ = session.geometry(chooser)
    image = session.grab(x, y, width, height)
    for n, (left, top) in enumerate(THUMBNAIL_ORIGINS, start=1):
        thumbnail = image.crop(left, top + 1, THUMBNAIL, THUMBNAIL - 2)
        colours = {thumbnail.pixel(px, py) for px in range(0, THUMBNAIL, 7) for py in range(0, THUMBNAIL - 2, 7)}
        found.expect(len(colours) > 1 or MAROON not in colours,
                     f"thumbnail {n} shows p_0{n}.bmp ({len(colours)} colours)")

    close_chooser(session, chooser)
    window.click_button("EXIT")
    found.expect(window.wait_exit() == 0, "EXIT ends the program")
    found.done()


def main():
    try:
        with Session(args.probe, "none") as session:
            run(session)
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    print("all checks held")
    return 0


if __name__ == "__main__":
    sys.exit(main())
