"""The main window's elliptic outline under Wayland compositors, which draw
windows without applying X shapes: weston nested in the session's X server
and sway on its headless backend, with the program on the compositor itself
and on its XWayland. In the compositor's own picture of its screen, the
window covers the ellipse and not its rectangle: the corners show what lies
behind. Where the compositor routes presses by the window's input region
(weston, natively), a press in a corner reaches the window behind. On sway
itself, the window carries the program's app id, by which the desktop finds
its entry and icon."""

import os
import re
import subprocess

from case_outline import ellipse_value
from compositors import Sway, Weston, drawn_area, wait_for_window
from main_window import HEIGHT, WIDTH
from xsession import Findings, check, wait_until

# The name of the program's desktop entry, which a Wayland compositor knows
# the program's windows by.
APP_ID = "org.example.zorvan"

# The pixels of the region (3, 3) to (726, 427): those whose centres lie inside.
ELLIPSE = sum(1 for y in range(HEIGHT) for x in range(WIDTH) if ellipse_value(x, y, 0) < 1)
ELLIPSE_SIZE = (723, 424)


def ellipse_drawn(screen, reference):
    """Whether what is drawn over the reference is the ellipse: its extent
    and its count of pixels."""
    count, box = drawn_area(screen, reference)
    return (box is not None and abs(box[2] - ELLIPSE_SIZE[0]) <= 1 and abs(box[3] - ELLIPSE_SIZE[1]) <= 1
            and abs(count - ELLIPSE) <= ELLIPSE // 200)


def check_ellipse(found, screen, reference, where):
    count, box = drawn_area(screen, reference)
    check(box is not None, f"{where}: nothing of the window is drawn")
    share = count / (WIDTH * HEIGHT)
    print(f"{where}: {count} pixels drawn in {box[2]}x{box[3]} at ({box[0]}, {box[1]}), "
          f"{share:.3f} of the {WIDTH}x{HEIGHT} window (the ellipse: {ELLIPSE / (WIDTH * HEIGHT):.3f})")
    found.expect(abs(box[2] - ELLIPSE_SIZE[0]) <= 1 and abs(box[3] - ELLIPSE_SIZE[1]) <= 1,
                 f"{where}: what is drawn spans the ellipse, {ELLIPSE_SIZE[0]}x{ELLIPSE_SIZE[1]} "
                 f"(it spans {box[2]}x{box[3]})")
    found.expect(abs(count - ELLIPSE) <= ELLIPSE // 200,
                 f"{where}: the ellipse's {ELLIPSE} pixels are drawn, not the rectangle's {WIDTH * HEIGHT} "
                 f"(drawn: {count})")


class Behind:
    """weston's event demo, a plain Wayland client that logs the presses it
    takes, as the window behind the program."""

    def __init__(self, compositor, size, log_path):
        self.log_path = log_path
        with open(log_path, "wb") as log:
            self.process = compositor.start(
                ["stdbuf", "-oL", "weston-eventdemo", "--title=behind", "--no-border", f"--width={size[0]}",
                 f"--height={size[1]}", "--log-button", "--log-motion"],
                stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)

    def text(self):
        with open(self.log_path, errors="replace") as log:
            return log.read()

    def presses(self):
        """[(x, y)] of the presses it took, in its own coordinates."""
        return [(round(float(x)), round(float(y)))
                for x, y in re.findall(r"state: pressed, x: ([-\d.]+), y: ([-\d.]+)", self.text())]


def check_app_id(found, compositor, process, where):
    view = wait_until("sway to list the main window", lambda: compositor.view(process.pid), timeout=5)
    found.expect(view.get("app_id") == APP_ID,
                 f"{where}: the main window's app id is {APP_ID!r} (it is {view.get('app_id')!r})")


def start_program(compositor, bin_dir, native, what):
    """Starts the program; returns its process, the screen with its window
    drawn, and the screen before."""
    program = os.path.join(bin_dir, "zorvan")
    check(os.access(program, os.X_OK), f"{program} is not built")
    reference = compositor.screen()
    process = compositor.start([program], native=native)
    screen = wait_for_window(compositor, process, what, reference, holds=lambda screen: ellipse_drawn(screen, reference))
    return process, screen, reference


def stop(process):
    process.terminate()
    process.wait(timeout=10)


def check_press_behind(found, compositor, bin_dir, where):
    """Starts the program over a window that fills the output and presses in
    a corner of the program's window: the window behind takes the press. On
    the compositor itself, what is drawn is the window alone, without a
    shadow, so the ellipse tells where the window is."""
    reference = compositor.screen()
    behind = Behind(compositor, compositor.size, os.path.join(compositor.runtime, "behind.log"))
    # A loaded compositor can show the new surface for a moment with nothing
    # of its own drawn yet.
    drawn = wait_for_window(compositor, behind.process, "the window behind to be drawn", reference,
                            holds=lambda screen: drawn_area(screen, reference)[1] is not None)
    # weston places it where it likes, partly off the output.
    _, area = drawn_area(drawn, reference)
    check(area is not None, f"{where}: the window behind was never drawn")
    left, top, _, _ = area
    process, screen, reference = start_program(compositor, bin_dir, True, f"the main window over another ({where})")
    # The ellipse begins 3 pixels in; one pixel in is a corner.
    _, (x, y, _, _) = drawn_area(screen, reference)
    x, y = x - 2, y - 2
    compositor.click(x, y)
    presses = wait_until("the press in the corner to reach a window", behind.presses, timeout=5)
    found.expect(presses == [(x - left, y - top)],
                 f"{where}: a press at the corner ({x}, {y}) reached the window behind, at ({x - left}, {y - top}) "
                 f"of it (it took {presses})")
    stop(process)


def compositor_case(compositor_class, native):
    where = f"{compositor_class.__name__.lower()}, " + ("natively" if native else "on its XWayland")

    def run(session, bin_dir):
        found = Findings()
        compositor = compositor_class(session)
        process, screen, reference = start_program(compositor, bin_dir, native, f"the main window ({where})")
        check_ellipse(found, screen, reference, where)
        if native and compositor_class is Sway:
            check_app_id(found, compositor, process, where)
        stop(process)
        if native and compositor.routes_presses_by_input_region:
            check_press_behind(found, compositor, bin_dir, where)
        found.done()

    return run


CASES = {
    "outline_weston": compositor_case(Weston, native=True),
    "outline_weston_xwayland": compositor_case(Weston, native=False),
    "outline_sway": compositor_case(Sway, native=True),
    "outline_sway_xwayland": compositor_case(Sway, native=False),
}
