"""Every window that the program centres is centred by its outer frame, the
frame the user sees, at the desktop's scale factor (Xft.dpi 96 gives 1, 192
gives 2): the main window, the chooser's first showing, the "ABOUT" and
"UPDATE" boxes, the "LOAD" dialog and the error box that a file holding no
picture brings, within one device pixel. The chooser keeps its designed
outer size around the frame, and comes back where it was left. The frames that
window managers draw are counted in device pixels."""

import os

from case_chooser import GRID_HEIGHT, GRID_WIDTH, OUTER_HEIGHT, OUTER_WIDTH
from main_window import BUTTON_HEIGHT, BUTTON_WIDTH, BUTTONS, HEIGHT, WIDTH, MainWindow
from xsession import Findings, check, settle, wait_until

# A centre that an odd leftover puts half a pixel off, and a position in whole
# device-independent pixels, each cost up to a pixel of the centre's own
# truncation; one device pixel in all.
TOLERANCE = 1


def screen_size(session):
    for line in session.run("xdpyinfo").splitlines():
        if "dimensions:" in line:
            width, height = line.split()[1].split("x")
            return int(width), int(height)
    raise AssertionError("xdpyinfo names no dimensions")


def centred(screen, size):
    return tuple(max(0, (screen[i] - size[i]) // 2) for i in (0, 1))


def click_button(session, window, name, factor):
    """Clicks the button once the main window shows under it: a window that
    covered it may not be gone yet."""
    x, y = BUTTONS[name]
    session.click_on(window.window, window.x + (x + BUTTON_WIDTH // 2) * factor,
                     window.y + (y + BUTTON_HEIGHT // 2) * factor)


def shown_windows(session, window):
    """The program's windows shown besides the main one, but for pop-ups (the
    name field's completion list), which no window manager frames or places."""
    return [w for w in session.visible_windows(window.process.pid)
            if w != window.window and not session.override_redirect(w)]


def describe_windows(session, shown):
    return ", ".join(f"{w:#x} {session.window_name(w)!r} {session.geometry(w)[0]}" for w in shown)


def open_window(session, window, name, factor, what):
    """Clicks the button and returns the one other window of the program that
    it shows, once it shows alone: a window shown before may still be on its
    way out."""
    click_button(session, window, name, factor)
    wait_until(what, lambda: shown_windows(session, window) or None, timeout=10)
    shown = settle(f"{what} alone", lambda: shown_windows(session, window), lambda shown: len(shown) == 1,
                   timeout=5)
    check(len(shown) == 1, f"{name} showed {len(shown)} windows: {describe_windows(session, shown)}")
    return shown[0]


def off_centre(screen, outer):
    expected = centred(screen, outer[2:])
    return outer[0] - expected[0], outer[1] - expected[1]


def expect_centred(found, session, screen, window, what, size=None):
    """Checks the window's outer rectangle against the screen's centre, and
    against the outer size that size(frame widths) gives, and returns it,
    once it has settled where both hold: the file dialog grows once its
    folder is listed, which a loaded machine can take seconds over."""
    def expected_size():
        return size(session.frame_widths(window)) if size else None

    def holds(outer):
        wanted = expected_size()
        return (max(map(abs, off_centre(screen, outer))) <= TOLERANCE
                and (wanted is None or all(abs(outer[2 + i] - wanted[i]) <= TOLERANCE for i in (0, 1))))

    outer = session.settled_outer_rectangle(window, what, holds)
    off = off_centre(screen, outer)
    found.expect(max(map(abs, off)) <= TOLERANCE,
                 f"{what}: the outer frame {outer[2]}x{outer[3]} (frame widths {session.frame_widths(window)}) at "
                 f"{outer[:2]}, {off[0]:+d},{off[1]:+d} from the centre {centred(screen, outer[2:])}")
    wanted = expected_size()
    if wanted:
        found.expect(all(abs(outer[2 + i] - wanted[i]) <= TOLERANCE for i in (0, 1)),
                     f"{what}: the outer size is {outer[2]}x{outer[3]}, expected {wanted[0]}x{wanted[1]}")
    return outer


def error_box(session, window, factor):
    """Loads a file that holds no picture, and returns the error box that the
    program answers with once the dialog has gone."""
    path = os.path.join(session.workdir, "no-picture.bmp")
    with open(path, "w") as stream:
        stream.write("no picture\n")
    dialog = open_window(session, window, "LOAD", factor, "the LOAD dialog to open again")
    wait_until("the LOAD dialog to take the focus", lambda: session.focus() == dialog, timeout=5)
    session.run("xdotool", "type", "--delay", "5", path)
    session.key("Return")

    def box():
        """The windows shown besides the main one once the dialog has gone."""
        if session.viewable(dialog):
            return None
        return shown_windows(session, window) or None

    wait_until("the error box to show in place of the LOAD dialog", box, timeout=10)
    # A window shown before (the dialog's own) may still be on its way out.
    shown = settle("the error box to show alone", box, lambda shown: shown and len(shown) == 1, timeout=5)
    check(shown and len(shown) == 1, f"LOAD of a file that holds no picture showed {len(shown or [])} windows: "
          + describe_windows(session, shown or []))
    return shown[0]


def start_at_whole_factor(session, bin_dir, screen):
    """Starts the program and gives its main window with the whole factor that
    it is drawn at, which it must be."""
    window = MainWindow(session, bin_dir)
    factor = window.width // WIDTH
    check((window.width, window.height) == (WIDTH * factor, HEIGHT * factor) and factor >= 1,
          f"the main window is {window.width}x{window.height}, no whole factor of {WIDTH}x{HEIGHT}")
    print(f"screen {screen[0]}x{screen[1]}, factor {factor}")
    return window, factor


def close(session, window, what):
    session.ask_to_close(window)
    wait_until(f"{what} to close", lambda: not session.viewable(window), timeout=5)


def run(session, bin_dir):
    found = Findings()
    screen = screen_size(session)
    window, factor = start_at_whole_factor(session, bin_dir, screen)
    expected = centred(screen, (window.width, window.height))
    window.settled_geometry("the main window to be centred", lambda geometry: max(
        abs(geometry[0][0] - expected[0]), abs(geometry[0][1] - expected[1])) <= TOLERANCE)
    off = (window.x - expected[0], window.y - expected[1])
    found.expect(max(map(abs, off)) <= TOLERANCE,
                 f"the main window at {window.x},{window.y}, {off[0]:+d},{off[1]:+d} from the centre {expected}")

    chooser = open_window(session, window, "STANDART", factor, "the chooser to be shown")

    def designed(frame):
        """Its designed outer size, unless the frame would leave the grid less room."""
        left, right, top, bottom = frame
        return (max(OUTER_WIDTH * factor, GRID_WIDTH * factor + left + right),
                max(OUTER_HEIGHT * factor, GRID_HEIGHT * factor + top + bottom))

    first = expect_centred(found, session, screen, chooser, "the chooser's first showing", designed)
    close(session, chooser, "the chooser")
    again = open_window(session, window, "STANDART", factor, "the chooser to be shown again")
    check(again == chooser, "STANDART showed a second chooser window")
    outer = session.settled_outer_rectangle(chooser, "the chooser shown again", lambda outer: outer == first)
    found.expect(outer == first, f"the chooser shown again at {outer}, where it was left ({first})")
    close(session, chooser, "the chooser")

    for name in ("ABOUT", "UPDATE"):
        box = open_window(session, window, name, factor, f"the {name} box to open")
        expect_centred(found, session, screen, box, f"the {name} box")
        close(session, box, f"the {name} box")

    dialog = open_window(session, window, "LOAD", factor, "the LOAD dialog to open")
    expect_centred(found, session, screen, dialog, "the LOAD dialog")
    close(session, dialog, "the LOAD dialog")
    check(window.process.poll() is None, "the program ended with the LOAD dialog")

    box = error_box(session, window, factor)
    expect_centred(found, session, screen, box, "the error box")
    close(session, box, "the error box")
    check(window.process.poll() is None, "the program ended with the error box")
    # A click while the window manager still takes the dialog away would land
    # on what is left of it.
    wait_until("the main window to take the focus back", lambda: session.focus() == window.window, timeout=5)

    click_button(session, window, "EXIT", factor)
    code = window.wait_exit()
    found.expect(code == 0, f"EXIT ended the program with exit code {code}")
    found.done()
