"""The program's main window as a user sees it on the X server: started
from a folder other than its own, found by its process, clicked and read
back cell by cell."""

import os
import time

from xsession import Failure, check, ended, settle, wait_until

WIDTH = 732
HEIGHT = 433
BOARD_LEFT = 220
BOARD_TOP = 80
CELL = 75
BUTTONS = {
    "EXIT": (600, 240),
    "LOAD": (65, 240),
    "STANDART": (65, 200),
    "CLASSIK": (65, 160),
    "ABOUT": (600, 160),
    "UPDATE": (600, 200),
}
BUTTON_WIDTH = 75
BUTTON_HEIGHT = 25
# Two presses closer than this in time and place would be a double click.
DOUBLE_CLICK_SECONDS = 0.8
DOUBLE_CLICK_PIXELS = 10


def cell_origin(n):
    return BOARD_LEFT + (n - 1) % 4 * CELL, BOARD_TOP + (n - 1) // 4 * CELL


def cell_centre(n):
    x, y = cell_origin(n)
    return x + CELL // 2, y + CELL // 2


class MainWindow:
    def __init__(self, session, bin_dir, program=None, env=None, **popen):
        """Starts bin_dir/zorvan, or the program file named, in the session's
        environment or the one given; popen: where its output goes, as
        subprocess.Popen takes it."""
        self.session = session
        program = program or os.path.join(bin_dir, "zorvan")
        check(os.access(program, os.X_OK), f"{program} is not built")
        self.process = session.start([program], cwd=session.workdir, env=env, **popen)
        self.last_click = (0.0, -100, -100)

        def shown():
            if self.process.poll() is not None:
                raise Failure(f"zorvan ended at start-up with exit code {self.process.returncode}")
            return session.visible_windows(self.process.pid)

        windows = wait_until("the main window to be mapped", shown)
        check(len(windows) == 1, f"expected one visible window at start-up, found {len(windows)}: {windows}")
        self.window = windows[0]
        (self.x, self.y, self.width, self.height), self.frame = session.settled_geometry(
            self.window, "the main window to settle")
        self.wait_until_painted()
        # Once it is painted, the start-up is through: no other window shows.
        windows = session.visible_windows(self.process.pid)
        check(windows == [self.window], f"expected one visible window at start-up, found {len(windows)}: {windows}")

    def settled_geometry(self, what, holds):
        """((x, y, w, h) of the window, of its top-level frame) once they have
        settled where holds(geometry) is true, or the last seen by the
        deadline; the window's position is taken from it."""
        geometry = settle(what, lambda: self.session.settled_geometry(self.window, f"{what} to settle"), holds)
        (self.x, self.y, self.width, self.height), self.frame = geometry
        return geometry

    def grab(self):
        return self.session.grab(self.x, self.y, WIDTH, HEIGHT)

    def wait_until_painted(self):
        """Until two captures in a row agree and show more than one colour."""
        previous = [None]

        def steady():
            image = self.grab()
            same = image == previous[0] and len(set(image.rgb[i:i + 3] for i in range(0, len(image.rgb), 3 * 97))) > 1
            previous[0] = image
            return image if same else None

        return wait_until("the main window to be painted", steady, interval=0.1)

    def click(self, x, y, once_shown=False):
        """A left click at client position (x, y), never taken as the second
        press of a double click; once_shown: once the window shows there, as
        after another window closed over it (Session.click_on)."""
        when, last_x, last_y = self.last_click
        if abs(x - last_x) <= DOUBLE_CLICK_PIXELS and abs(y - last_y) <= DOUBLE_CLICK_PIXELS:
            time.sleep(max(0.0, when + DOUBLE_CLICK_SECONDS - time.monotonic()))
        if once_shown:
            self.session.click_on(self.window, self.x + x, self.y + y)
        else:
            self.session.click(self.x + x, self.y + y)
        self.last_click = (time.monotonic(), x, y)

    def click_button(self, name):
        x, y = BUTTONS[name]
        self.click(x + BUTTON_WIDTH // 2, y + BUTTON_HEIGHT // 2)

    def click_cell(self, n, once_shown=False):
        self.click(*cell_centre(n), once_shown=once_shown)

    def board(self, image=None):
        """{cell: Image} of the sixteen cells without their top pixel row,
        which the frame line above the board covers on cells 1 to 4."""
        image = image or self.grab()
        return {n: image.crop(cell_origin(n)[0], cell_origin(n)[1] + 1, CELL, CELL - 1) for n in range(1, 17)}

    def steady_board(self):
        """The board once two captures in a row agree."""
        previous = [None]

        def steady():
            board = self.board()
            same = board == previous[0]
            previous[0] = board
            return board if same else None

        return wait_until("the board to hold still", steady, timeout=5)

    def board_after_change(self, before, what, holds=None):
        """The board once it differs from `before`, has settled and, where
        holds is given, holds(board) is true; where that is not true by the
        deadline, the last board seen, for the check that follows to fail
        on."""
        board = settle(what, self.steady_board, lambda board: board != before and (holds is None or holds(board)),
                       show=lambda board: self.describe_change(board, before))
        check(board != before, f"timed out waiting for {what}: the board did not change")
        return board

    def describe_change(self, board, before):
        """Which cells differ from before, and which other windows of the
        program show (one over the board changes what a capture reads)."""
        changed = [str(n) for n in range(1, 17) if board[n] != before[n]]
        others = []
        for window in self.session.visible_windows(self.process.pid):
            if window != self.window:
                try:
                    own, _ = self.session.geometry(window)
                    others.append(f"{window:#x} {self.session.window_name(window)!r} {own[2]}x{own[3]} at {own[:2]}")
                except Failure:
                    others.append(f"{window:#x}, gone")
        return f"cells changed: {' '.join(changed) or 'none'}; other windows shown: {', '.join(others) or 'none'}"

    def board_after_move(self, board, cell, gap, what, once_shown=False):
        """Clicks cell, next to the gap at cell gap, and returns (the board
        seen, the board expected) once its tile has slid into the gap. The
        program handles input in order, so once the move shows, whatever came
        before it has been handled and painted: the board seen is the settled
        state of that input as well. once_shown: as click takes it."""
        expected = slid(board, cell, gap)
        self.click_cell(cell, once_shown)
        return self.board_after_change(board, what, holds=lambda seen: seen == expected), expected

    def start_classic_game(self, classic=None):
        """Clicks "CLASSIK" and returns the board once it is painted: where
        the classic picture's squares are given, once every cell shows one
        of them."""
        before = self.board()
        self.click_button("CLASSIK")
        return self.board_after_change(before, "CLASSIK to paint the board",
                                       holds=(lambda board: shows_squares(board, classic)) if classic else None)

    def wait_exit(self):
        return ended(self.process, "zorvan")


def open_by_button(session, window, name, what, others=(), timeout=5):
    """Clicks the button of the main window and returns the one window of the
    program that it shows, besides the main window and those in others."""
    window.click_button(name)

    def opened():
        shown = [w for w in session.visible_windows(window.process.pid) if w != window.window and w not in others]
        return shown if shown else None

    shown = wait_until(what, opened, timeout=timeout)
    check(len(shown) == 1, f"{name} showed {len(shown)} windows")
    return shown[0]


def shows_squares(board, squares):
    """Whether every cell shows one of the squares."""
    return all(board[n] in squares.values() for n in range(1, 17))


def slid(board, cell, gap):
    """The board after the tile of cell slid into the gap at cell gap."""
    after = dict(board)
    after[gap], after[cell] = board[cell], board[gap]
    return after


def show_board(board, squares):
    """The square of the classic picture that each cell shows, '?' for none."""
    names = []
    for n in range(1, 17):
        match = [s for s, image in squares.items() if image == board[n]]
        names.append(str(match[0]) if match else "?")
    return " ".join(names)
