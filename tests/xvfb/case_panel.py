"""A panel across the top of an 800 x 600 screen leaves a work area of 800 x
434, one pixel taller than the main window. Each window is centred on the
screen and then moved the least that puts it whole in the work area, below
the panel. The "ABOUT" box and the "LOAD" dialog, whose sizes follow their
contents, are no taller than the work area: the LOAD dialog would be 437
pixels tall with its frame."""

import os
import subprocess

from case_centred import TOLERANCE, centred, click_button, close, open_window, screen_size
from main_window import HEIGHT, WIDTH, MainWindow
from xsession import Failure, Findings, check, wait_until

PANEL = 166
# (button, what, whether its size follows its contents)
WINDOWS = [("STANDART", "the chooser", False), ("ABOUT", "the ABOUT box", True), ("LOAD", "the LOAD dialog", True)]


def start_panel(session, screen):
    """A window across the top of the screen that reserves its height
    (_NET_WM_STRUT), as a desktop's panel does; returns the work area that the
    window manager then publishes."""
    errors = open(os.path.join(session.workdir, "panel.err"), "w+")
    panel = session.start(["xlogo", "-geometry", f"{screen[0]}x{PANEL}+0+0"], stdout=subprocess.DEVNULL,
                          stderr=errors)

    def mapped():
        if panel.poll() is not None:
            errors.seek(0)
            raise Failure(f"the panel (xlogo) ended with {panel.returncode}: {errors.read().strip()}")
        # xdotool fails where it finds none.
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "xlogo"], env=session.env,
                               capture_output=True, text=True, timeout=20)
        return found.stdout.split()

    panel_id = wait_until("the panel to be mapped", mapped)[0]
    session.run("xprop", "-id", panel_id, "-f", "_NET_WM_STRUT", "32c", "-set", "_NET_WM_STRUT", f"0, 0, {PANEL}, 0")
    wanted = (0, PANEL, screen[0], screen[1] - PANEL)

    def work_area():
        value = session.run("xprop", "-root", "-notype", "_NET_WORKAREA").split("=")[-1]
        area = tuple(int(v) for v in value.split(",")[:4])
        return area if area == wanted else None

    return wait_until("the window manager to publish the panel's work area", work_area)


def placed(screen, area, size):
    """Centred on the screen, then moved the least into the area, at its
    left and top edges where it is wider or taller."""
    x, y = centred(screen, size)
    x = max(area[0], min(x, area[0] + area[2] - size[0]))
    y = max(area[1], min(y, area[1] + area[3] - size[1]))
    return x, y


def near(place, expected):
    return max(abs(place[0] - expected[0]), abs(place[1] - expected[1])) <= TOLERANCE


def inside(outer, area):
    return (outer[0] >= area[0] and outer[1] >= area[1] and outer[0] + outer[2] <= area[0] + area[2]
            and outer[1] + outer[3] <= area[1] + area[3])


def run(session, bin_dir):
    found = Findings()
    screen = screen_size(session)
    area = start_panel(session, screen)
    print(f"screen {screen[0]}x{screen[1]}, work area {area}")
    window = MainWindow(session, bin_dir)
    check((window.width, window.height) == (WIDTH, HEIGHT), f"the main window is {window.width}x{window.height}")
    expected = placed(screen, area, (WIDTH, HEIGHT))
    window.settled_geometry("the main window to be placed", lambda geometry: near(geometry[0][:2], expected))
    found.expect(near((window.x, window.y), expected),
                 f"the main window at {window.x},{window.y}, expected {expected}")

    for button, what, sized_by_contents in WINDOWS:
        shown = open_window(session, window, button, 1, f"{what} to open")

        def holds(outer):
            return near(outer[:2], placed(screen, area, outer[2:])) and (not sized_by_contents or inside(outer, area))

        outer = session.settled_outer_rectangle(shown, f"{what} to be placed", holds)
        found.expect(near(outer[:2], placed(screen, area, outer[2:])),
                     f"{what}: the outer frame {outer[2]}x{outer[3]} at {outer[:2]}, expected at "
                     f"{placed(screen, area, outer[2:])}")
        if sized_by_contents:
            found.expect(inside(outer, area), f"{what}: the outer frame {outer} is whole in the work area {area}")
        close(session, shown, what)
        wait_until("the main window to take the focus back", lambda: session.focus() == window.window, timeout=5)

    click_button(session, window, "EXIT", 1)
    code = window.wait_exit()
    found.expect(code == 0, f"EXIT ended the program with exit code {code}")
    found.done()
