"""A screen smaller than the program's dialogs would have (800 x 600, 1024 x
600, and 800 x 600 twice as dense at the desktop's factor 2): every window
whole on it, frame included. The main window and the
chooser, whose sizes the game fixes, are centred where they fit; the "ABOUT"
box and the "LOAD" dialog, whose sizes follow their contents, are no larger
than the screen and centred on it."""

from case_centred import (TOLERANCE, centred, click_button, close, expect_centred, open_window, screen_size,
                          start_at_whole_factor)
from xsession import Findings, check, wait_until

WINDOWS = [("STANDART", "the chooser"), ("ABOUT", "the ABOUT box"), ("LOAD", "the LOAD dialog")]


def whole(outer, screen):
    x, y, width, height = outer
    return x >= 0 and y >= 0 and x + width <= screen[0] and y + height <= screen[1]


def run(session, bin_dir):
    found = Findings()
    screen = screen_size(session)
    window, factor = start_at_whole_factor(session, bin_dir, screen)
    expected = centred(screen, (window.width, window.height))

    def near_centre(place):
        return max(abs(place[0] - expected[0]), abs(place[1] - expected[1])) <= TOLERANCE

    window.settled_geometry("the main window to be centred", lambda geometry: near_centre(geometry[0]))
    main = (window.x, window.y, window.width, window.height)
    found.expect(whole(main, screen) and near_centre(main),
                 f"the main window {main[2]}x{main[3]} at {main[:2]}, expected whole at {expected}")

    for button, what in WINDOWS:
        shown = open_window(session, window, button, factor, f"{what} to open")
        outer = expect_centred(found, session, screen, shown, what)
        found.expect(whole(outer, screen), f"{what}: the outer frame {outer[2]}x{outer[3]} at {outer[:2]} is whole "
                     f"on the screen of {screen[0]}x{screen[1]}")
        close(session, shown, what)
        check(window.process.poll() is None, f"the program ended with {what}")
        # A click while the window manager still takes the window away would
        # land on what is left of it.
        wait_until("the main window to take the focus back", lambda: session.focus() == window.window, timeout=5)

    click_button(session, window, "EXIT", factor)
    code = window.wait_exit()
    found.expect(code == 0, f"EXIT ended the program with exit code {code}")
    found.done()
