"""Two monitors on one X screen of 3200 x 1080: the main window, the chooser's
first showing and the "ABOUT" box all open centred on the primary monitor,
whether it lies at the origin or to the right of the other one. Then the
primary monitor, on the right, is unplugged and the screen shrinks to the
other one: the main window comes back whole, centred on what is left, and so
does the chooser, whether it showed on the monitor that went or was left
there and is shown again."""

from case_chooser import close_chooser, show_chooser
from main_window import HEIGHT, MainWindow, WIDTH, open_by_button
from xsession import Findings, check, wait_until

SCREEN = (3200, 1080)
LEFT = (0, 0, 1280, 1024)
RIGHT = (1280, 0, 1920, 1080)
# (what, the primary monitor, xrandr's monitors: name (a leading * marks the
# primary), geometry in pixels and millimetres, output)
# The server's one output ("screen") lies in the primary monitor, as on a real
# desktop, where the primary monitor shows the primary output; and, where no
# output is made the primary one, in the other monitor too, so that the
# monitor marked primary counts, not the one that shows the output.
LAYOUTS = [
    ("primary on the right", RIGHT, [("L", "1280/339x1024/271+0+0", "none"), ("*R", "1920/508x1080/285+1280+0", "screen")]),
    ("primary at the origin", LEFT, [("*L", "1280/339x1024/271+0+0", "screen"), ("R", "1920/508x1080/285+1280+0", "none")]),
    ("primary on the right, the output on the left", RIGHT,
     [("L", "1280/339x1024/271+0+0", "screen"), ("*R", "1920/508x1080/285+1280+0", "none")]),
]
# The layouts that hold only where no output is the primary one. mutter makes
# its output the primary one as it starts, and Qt takes a monitor that shows
# the primary output for a primary one as well: with that output in the other
# monitor, Qt sees two primaries and keeps the last one listed.
WITHOUT_PRIMARY_OUTPUT = {"primary on the right, the output on the left"}


def primary_output(session):
    """Whether one of the server's outputs is the primary one."""
    return any(" connected primary " in line for line in session.run("xrandr").splitlines())


def centred(monitor, size):
    x, y, width, height = monitor
    return x + max(0, (width - size[0]) // 2), y + max(0, (height - size[1]) // 2)


def set_monitors(session, monitors):
    """Replaces the monitors that the case set before with these."""
    listed = session.run("xrandr", "--listmonitors")
    for line in listed.splitlines()[1:]:
        name = line.split()[1]
        if not name.startswith("+"):  # the server's own monitor stays
            session.run("xrandr", "--delmonitor", name.lstrip("*"))
    for name, geometry, output in monitors:
        session.run("xrandr", "--setmonitor", name, geometry, output)
    listed = session.run("xrandr", "--listmonitors")
    print(listed.rstrip())
    for name, geometry, _ in monitors:
        check(any(line.split()[1:3] == [name, geometry] for line in listed.splitlines()[1:]),
              f"the server did not take the monitor {name} {geometry}")


def show_mode(session, mode):
    """Has the server's one output show mode (WIDTHxHEIGHT) on a screen of
    that size, the mode given to the output where it lacks it."""
    if not any(line.split()[:1] == [mode] for line in session.run("xrandr").splitlines()[1:]):
        width, height = mode.split("x")
        session.run("xrandr", "--newmode", mode, "60", width, width, width, width, height, height, height, height)
        session.run("xrandr", "--addmode", "screen", mode)
    session.run("xrandr", "--output", "screen", "--mode", mode, "--fb", mode)


def unplug(session, monitor, left):
    """Takes the monitor away as a desktop does when its cable is pulled, and
    shrinks the screen to the monitor left."""
    session.run("xrandr", "--delmonitor", monitor)
    show_mode(session, f"{left[2]}x{left[3]}")
    listed = session.run("xrandr", "--listmonitors")
    print(listed.rstrip())
    check(all(line.split()[2].endswith(f"+{left[0]}+{left[1]}") for line in listed.splitlines()[1:]),
          "a monitor other than the one left is still listed")


def shown_pixels(outer, monitor):
    x, y, width, height = monitor
    across = min(outer[0] + outer[2], x + width) - max(outer[0], x)
    down = min(outer[1] + outer[3], y + height) - max(outer[1], y)
    return max(0, across) * max(0, down)


def unplugged(session, bin_dir, found, chooser_shows):
    """The primary monitor on the right goes away while the main window shows
    on it, and the chooser, shown there or hidden after it was left there."""
    what = f"the primary on the right unplugged, the chooser {'showing' if chooser_shows else 'hidden'}"
    show_mode(session, f"{SCREEN[0]}x{SCREEN[1]}")
    set_monitors(session, LAYOUTS[0][2])
    window = MainWindow(session, bin_dir)
    before = centred(RIGHT, (WIDTH, HEIGHT))
    window.settled_geometry(f"{what}: the main window to be centred on the right",
                            lambda geometry: geometry[0][:2] == before)
    # Where it is centred matters less here than that it is on the monitor
    # that goes.
    main = (window.x, window.y, window.width, window.height)
    check(shown_pixels(main, RIGHT) == WIDTH * HEIGHT, f"{what}: the main window first shown at {main}, not on the right")
    chooser = show_chooser(session, window)
    frame = session.settled_outer_rectangle(chooser, f"{what}: the chooser to be centred on the right",
                                            lambda frame: frame[:2] == centred(RIGHT, frame[2:]))
    check(shown_pixels(frame, RIGHT) == frame[2] * frame[3], f"{what}: the chooser first shown at {frame}, not on the right")
    if not chooser_shows:
        close_chooser(session, chooser)

    unplug(session, "R", LEFT)
    expected = centred(LEFT, (WIDTH, HEIGHT))
    window.settled_geometry(f"{what}: the main window to come back centred",
                            lambda geometry: geometry[0][:2] == expected)
    outer = (window.x, window.y, window.width, window.height)
    found.expect(shown_pixels(outer, LEFT) == WIDTH * HEIGHT,
                 f"{what}: the main window whole on the screen left ({outer})")
    found.expect((window.x, window.y) == expected,
                 f"{what}: the main window at {window.x},{window.y}, expected {expected}")

    if not chooser_shows:
        shown = show_chooser(session, window)
        check(shown == chooser, "STANDART showed a second chooser window")
    frame = session.settled_outer_rectangle(chooser, f"{what}: the chooser to be centred on the screen left",
                                            lambda frame: frame[:2] == centred(LEFT, frame[2:]))
    found.expect(frame[:2] == centred(LEFT, frame[2:]),
                 f"{what}: the chooser with its frame at {frame[:2]} ({frame[2]}x{frame[3]}), "
                 f"expected {centred(LEFT, frame[2:])}")
    close_chooser(session, chooser)
    window.click_button("EXIT")
    code = window.wait_exit()
    check(code == 0, f"{what}: EXIT ended the program with exit code {code}")


def show_about(session, window, others):
    return open_by_button(session, window, "ABOUT", "the ABOUT box to open", others)


def run(session, bin_dir):
    found = Findings()
    for what, primary, monitors in LAYOUTS:
        if what in WITHOUT_PRIMARY_OUTPUT and primary_output(session):
            print(f"skipped: {what}: an output is the primary one")
            continue
        set_monitors(session, monitors)
        window = MainWindow(session, bin_dir)
        expected = centred(primary, (WIDTH, HEIGHT))
        window.settled_geometry(f"{what}: the main window to be centred",
                                lambda geometry: geometry[0][:2] == expected)
        found.expect((window.x, window.y) == expected,
                     f"{what}: the main window at {window.x},{window.y}, expected {expected}")

        chooser = show_chooser(session, window)
        # By the frame the user sees: mutter's frame window also holds its
        # shadows and invisible borders.
        frame = session.settled_outer_rectangle(chooser, f"{what}: the chooser to be centred",
                                                lambda frame: frame[:2] == centred(primary, frame[2:]))
        expected = centred(primary, frame[2:])
        found.expect(frame[:2] == expected,
                     f"{what}: the chooser first shown with its frame at {frame[:2]} ({frame[2]}x{frame[3]}), "
                     f"expected {expected}")
        session.ask_to_close(chooser)
        wait_until("the chooser to hide", lambda: not session.viewable(chooser), timeout=5)

        box = show_about(session, window, [chooser])
        frame = session.settled_outer_rectangle(box, f"{what}: the ABOUT box to be centred",
                                                lambda frame: frame[:2] == centred(primary, frame[2:]))
        expected = centred(primary, frame[2:])
        found.expect(frame[:2] == expected,
                     f"{what}: the ABOUT box with its frame at {frame[:2]} ({frame[2]}x{frame[3]}), expected {expected}")
        session.ask_to_close(box)
        wait_until("the ABOUT box to close", lambda: not session.viewable(box), timeout=5)

        window.click_button("EXIT")
        code = window.wait_exit()
        check(code == 0, f"{what}: EXIT ended the program with exit code {code}")
    for chooser_shows in (False, True):
        unplugged(session, bin_dir, found, chooser_shows)
    found.done()
