"""Runs the game of the unpacked Debian package on a private X server as its
menu entry starts it: package_run.py ROOT --xvfb-dir DIR --probe XPROBE. The
entry's command, found on a PATH of the package's folders of commands and
started from a folder of its own with a fresh home, must find its pictures
beside its real program file (links into the package's data folder), leave
the home as it found it, and need nothing installed on the machine."""

import argparse
import glob
import os
import shutil
import sys
import time

parser = argparse.ArgumentParser()
parser.add_argument("root", type=os.path.abspath, help="the folder the .deb was unpacked into")
parser.add_argument("--xvfb-dir", required=True, type=os.path.abspath)
parser.add_argument("--probe", required=True, type=os.path.abspath)
args = parser.parse_args()
sys.path.insert(0, args.xvfb_dir)

from case_chooser import close_chooser, show_chooser  # noqa: E402
from case_desktop import files_under, fresh_home  # noqa: E402
from classic_picture import squares  # noqa: E402
from main_window import MainWindow, show_board  # noqa: E402
from xsession import Failure, Findings, Session, check  # noqa: E402

MAROON = (128, 0, 0)
THUMBNAIL = 120
THUMBNAIL_ORIGINS = [(10 + 130 * column, 10 + 130 * row) for row in range(3) for column in range(3)]


def menu_command():
    """The program file that the package's menu entry starts, and the entry's name."""
    entries = glob.glob(os.path.join(args.root, "usr", "share", "applications", "*.desktop"))
    check(len(entries) == 1, f"the package has {len(entries)} menu entries, not one")
    with open(entries[0], encoding="utf-8") as entry:
        execs = [line[len("Exec="):].strip() for line in entry if line.startswith("Exec=")]
    check(len(execs) == 1 and execs[0] and " " not in execs[0], f"the menu entry's Exec lines are {execs}")
    path = os.pathsep.join(os.path.join(args.root, "usr", folder) for folder in ("games", "bin"))
    command = shutil.which(execs[0], path=path)
    check(command is not None, f"Exec={execs[0]} is in none of the package's folders of commands")
    check(os.path.islink(command), f"the package's command {command} is not a link")
    return command


def run(session):
    found = Findings()
    command = menu_command()
    program_dir = os.path.dirname(os.path.realpath(command))
    picture = os.path.join(program_dir, "classik.bmp")
    check(os.path.islink(picture) and os.path.realpath(picture).startswith(os.path.join(args.root, "usr", "share", "")),
          f"{picture} is no link into the package's data folder")
    classic = squares(picture)

    # MainWindow starts the program from a folder of the session's own.
    folders, env = fresh_home(session)
    window = MainWindow(session, None, program=command, env=env)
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
    for name, folder in folders.items():
        left = files_under(folder)
        found.expect(not left, f"the run left {name} as it found it ({left})")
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
