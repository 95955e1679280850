"""What a desktop sees of the program: the main window named by the
application title, the chooser as a window of the main window, a click that
other buttons do not cancel, and a run that leaves the user's folders as it
found them."""

import os
import shutil

from case_chooser import show_chooser
from classic_picture import squares
from main_window import MainWindow, cell_centre, open_by_button, slid
from xsession import Findings, wait_until

PICTURES = ["classik.bmp"] + [f"p_{n:02d}.bmp" for n in range(1, 10)]


def expect_names(found, session, window, title, program):
    for name in ("_NET_WM_NAME", "WM_NAME"):
        value = session.property(window.window, name)
        found.expect(value == f'"{title}"', f"{program}: the main window's {name} is {value}, expected {title!r}")
    value = session.property(window.window, "WM_CLASS")
    found.expect(value == f'"{program}", "{program}"', f"{program}: the main window's WM_CLASS is {value}")


def icon_sizes(session, window):
    """The images that the window's _NET_WM_ICON lists, as (width, height)
    in its order; None where its values do not hold whole images."""
    line = session.run("xprop", "-id", str(window), "-notype", "-f", "_NET_WM_ICON", "32c", "_NET_WM_ICON")
    _, equals, values = line.partition(" = ")
    numbers = [int(value) for value in values.split(",")] if equals else []
    sizes, at = [], 0
    while at + 2 <= len(numbers):
        width, height = numbers[at], numbers[at + 1]
        sizes.append((width, height))
        at += 2 + width * height
    return sizes if at == len(numbers) else None


def expect_icon(found, session, window):
    """The window offers its icon at the sizes of a menu (16) to a task
    switcher's (64), for the window system to pick from, not one to scale."""
    sizes = icon_sizes(session, window.window)
    wanted = [(side, side) for side in (16, 22, 24, 32, 48, 64)]
    found.expect(sizes is not None and sorted(sizes) == wanted,
                 f"the main window's _NET_WM_ICON lists {sizes}, expected the sizes {wanted}")


def renamed_copy(session, bin_dir, name):
    """The program file copied under another name into a folder of its own,
    beside its pictures."""
    folder = os.path.join(session.workdir, "copy")
    os.makedirs(folder)
    program = os.path.join(folder, name)
    shutil.copy2(os.path.join(bin_dir, "zorvan"), program)
    for picture in PICTURES:
        os.symlink(os.path.join(bin_dir, picture), os.path.join(folder, picture))
    return program


def fresh_home(session):
    """A home, configuration and data folder of their own, all empty."""
    folders = {name: os.path.join(session.workdir, name) for name in ("home", "config", "data")}
    for folder in folders.values():
        os.makedirs(folder)
    env = dict(session.env, HOME=folders["home"], XDG_CONFIG_HOME=folders["config"],
               XDG_DATA_HOME=folders["data"])
    for name in ("XDG_CACHE_HOME", "XDG_STATE_HOME"):
        env.pop(name, None)
    return folders, env


def files_under(folder):
    found = []
    for root, dirs, files in os.walk(folder):
        found += [os.path.relpath(os.path.join(root, name), folder) for name in dirs + files]
    return sorted(found)


def left_click_with_right_in_between(session, window, n):
    x, y = cell_centre(n)
    session.run("xdotool", "mousemove", str(window.x + x), str(window.y + y), "mousedown", "1",
                "mousedown", "3", "mouseup", "3", "mouseup", "1")


def cancel_file_dialog(session, window, others):
    dialog = open_by_button(session, window, "LOAD", "the file dialog to open", others, timeout=10)
    wait_until("the file dialog to take the focus", lambda: session.focus() == dialog, timeout=5)
    session.key("Escape")
    wait_until("the file dialog to close", lambda: not session.viewable(dialog), timeout=5)


def run(session, bin_dir):
    found = Findings()
    classic = squares(os.path.join(bin_dir, "classik.bmp"))
    gap = classic[16]

    # The title rule shows in the name: a copy named PUZZLE.bin is "Puzzle".
    copy = MainWindow(session, bin_dir, program=renamed_copy(session, bin_dir, "PUZZLE.bin"))
    expect_names(found, session, copy, "Puzzle", "PUZZLE.bin")
    session.key("Escape")
    copy.wait_exit()

    folders, env = fresh_home(session)
    window = MainWindow(session, bin_dir, env=env)
    expect_names(found, session, window, "zorvan", "zorvan")
    expect_icon(found, session, window)

    board = window.start_classic_game(classic)
    left_click_with_right_in_between(session, window, 12)
    moved = window.board_after_change(board, "the left click with a right press and release in between to repaint",
                                      holds=lambda seen: seen == slid(board, 12, 16))
    found.expect(moved[12] == gap and moved[16] == board[12],
                 "a left click on cell 12 with a right press and release in between moved its tile")
    board = moved

    chooser = show_chooser(session, window)
    transient = session.property(chooser, "WM_TRANSIENT_FOR")
    found.expect(transient is not None and int(transient.split("#")[-1], 16) == window.window,
                 f"the chooser is transient for the main window {window.window:#x} ({transient})")
    found.expect(session.property(window.window, "WM_TRANSIENT_FOR") is None,
                 "the main window is transient for no window")
    # Modeless: the main window takes clicks while the chooser is open (moved
    # off the board first). The click activates the main window, which moves
    # cell 16's tile up into the gap; cell 8 is then no neighbour of it.
    session.run("xdotool", "windowmove", str(chooser), "0", "0")
    wait_until("the chooser to move off the board", lambda: session.geometry(chooser)[1][0] <= 0, timeout=5)
    window.click_cell(8)
    after = window.board_after_change(board, "the click on the main window to repaint",
                                      holds=lambda seen: seen == slid(board, 16, 12))
    found.expect(after[16] == gap and after[12] == board[16],
                 "a click on the main window with the chooser open activated it")
    found.expect(session.viewable(chooser), "the chooser stayed open")
    session.ask_to_close(chooser)
    wait_until("the chooser to hide", lambda: not session.viewable(chooser), timeout=5)

    cancel_file_dialog(session, window, [chooser])
    window.click_button("EXIT")
    code = window.wait_exit()
    found.expect(code == 0, f"EXIT ended the program with exit code {code}")
    for name, folder in folders.items():
        left = files_under(folder)
        found.expect(not left, f"the run left {name} as it found it ({left})")
    found.done()
