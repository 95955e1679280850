"""An X session for the real-window tests: an X server of the case's own, with
or without a window manager, the program started as a user starts it, and the
screen read back through xprobe."""

import os
import random
import re
import select
import shutil
import signal
import subprocess
import tempfile
import time

import window_managers

SCREEN_WIDTH = 1280
SCREEN_HEIGHT = 1024
# The display numbers that the cases' X servers take.
FIRST_DISPLAY = 100
LAST_DISPLAY = 30000


class Failure(Exception):
    """A check that did not hold; the message says what was seen."""


def check(condition, message):
    if not condition:
        raise Failure(message)


class Findings:
    """Checks that are all looked at before the case ends."""

    def __init__(self):
        self.failed = []

    def expect(self, condition, message):
        print(("ok:     " if condition else "FAIL:   ") + message)
        if not condition:
            self.failed.append(message)
        return condition

    def done(self):
        if self.failed:
            raise Failure(f"{len(self.failed)} check(s) failed: " + "; ".join(self.failed))


# A wait's timeout says when it has failed, not how fast anything should be:
# the cases share the machine with the rest of the test run, and a loaded
# machine can stretch what takes milliseconds to seconds. Waits end as soon as
# what they wait for holds, so a generous deadline costs nothing.
PATIENCE = 3


def wait_until(what, probe, timeout=10.0, interval=0.05):
    """Calls probe until it returns something true and returns that."""
    timeout *= PATIENCE
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)


def settle(what, read, holds, timeout=10.0, interval=0.05, show=repr):
    """Reads the state until holds(state), and returns the state that held;
    at the deadline, prints the last state read and returns it, so that the
    check that follows fails on what was last seen. The state is judged as
    it is reached, never read once after a pause."""
    seen = [None]

    def probe():
        seen[0] = read()
        return holds(seen[0])

    try:
        wait_until(what, probe, timeout=timeout, interval=interval)
    except Failure as failure:
        print(f"not settled: {failure}; last seen: {show(seen[0])}")
    return seen[0]


def ended(process, what, timeout=10.0):
    """The exit status of a process that is to end by itself within the
    timeout; a sanitized program checks its memory for leaks on the way out,
    which a loaded machine can stretch to seconds."""
    timeout *= PATIENCE
    try:
        return process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        raise Failure(f"{what} still runs {timeout:.0f} s after it was asked to end") from None


class Image:
    """RGB pixels, rows from the top."""

    def __init__(self, width, height, rgb):
        self.width = width
        self.height = height
        self.rgb = bytes(rgb)

    def pixel(self, x, y):
        offset = (y * self.width + x) * 3
        return tuple(self.rgb[offset:offset + 3])

    def crop(self, x, y, width, height):
        check(0 <= x and 0 <= y and x + width <= self.width and y + height <= self.height,
              f"crop {x},{y} {width}x{height} outside {self.width}x{self.height}")
        rows = []
        for row in range(y, y + height):
            start = (row * self.width + x) * 3
            rows.append(self.rgb[start:start + width * 3])
        return Image(width, height, b"".join(rows))

    def __eq__(self, other):
        if not isinstance(other, Image):
            return NotImplemented
        return (self.width, self.height, self.rgb) == (other.width, other.height, other.rgb)

    def differing_pixels(self, other):
        return sum(1 for i in range(0, len(self.rgb), 3) if self.rgb[i:i + 3] != other.rgb[i:i + 3])


def read_ppm(path):
    with open(path, "rb") as stream:
        data = stream.read()
    # One whitespace byte ends the header: the first pixel may begin with
    # another.
    header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
    check(header is not None, f"{path} is not an 8-bit PPM")
    width, height = int(header.group(1)), int(header.group(2))
    pixels = data[header.end():]
    check(len(pixels) == width * height * 3, f"{path} holds {len(pixels)} bytes for {width}x{height}")
    return Image(width, height, pixels)


def set_dpi(display, workdir, dpi, env=None):
    """Sets the desktop's density on a server as desktops do, in its
    resources (Xft.dpi), where Qt reads its scale factor; env: the
    environment that reaches the server, by default this process's own."""
    resources = os.path.join(workdir, "resources")
    with open(resources, "w") as stream:
        stream.write(f"Xft.dpi: {dpi}\n")
    result = subprocess.run(["xrdb", "-merge", resources], env=dict(env or os.environ, DISPLAY=display),
                            capture_output=True, text=True, timeout=20)
    check(result.returncode == 0, f"xrdb failed ({result.returncode}): {result.stderr.strip()}")


class Session:
    """An X server of the session's own, optionally with a window manager
    (window_managers.MANAGERS), and the tools run against it."""

    def __init__(self, probe, window_manager, screen=None, dpi=None):
        """screen (width, height): the size of the server's screen, by default
        SCREEN_WIDTH x SCREEN_HEIGHT. dpi: the desktop's density (Xft.dpi),
        set before the window manager starts."""
        check(window_manager == "none" or window_manager in window_managers.MANAGERS,
              f"unknown window manager {window_manager}")
        self.probe = probe
        self.window_manager = window_manager
        self.dpi = dpi
        self.workdir = tempfile.mkdtemp(prefix="zorvan-xvfb-")
        self.processes = []
        self.manager = None
        try:
            self.display = self.private_server(size=screen)
            self.server = self.processes[-1]  # the process behind the display the session starts on
            if dpi is not None:
                set_dpi(self.display, self.workdir, dpi)
            if window_manager != "none":
                self._start_window_manager(window_managers.MANAGERS[window_manager])
        except BaseException:
            self.close()  # the server, and the manager if it started
            raise
        self.env = dict(os.environ, DISPLAY=self.display, XDG_RUNTIME_DIR=self.workdir)
        for name in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"):
            self.env.pop(name, None)

    def private_server(self, size=None):
        """Starts an X server of the session's own and returns its display; it ends
        with the session, or earlier when a case ends it; of the size
        (width, height) given, or SCREEN_WIDTH x SCREEN_HEIGHT. It never
        resets: it keeps what clients set on it (monitors, resources) when they
        leave, and a client that connects while the last one leaves (a window
        manager while the case polls the screen) is not refused by a reset."""
        width, height = size or (SCREEN_WIDTH, SCREEN_HEIGHT)
        # A display number of its own choosing, well above those that
        # XWayland takes: wlroots (sway) gives its XWayland one of 0 to 32
        # only, and fails to start it when the X servers of test runs side by
        # side hold all of them. Xvfb refuses a number that is taken, and
        # another is tried.
        for _ in range(50):
            read_end, write_end = os.pipe()
            server = subprocess.Popen(
                ["Xvfb", f":{random.randrange(FIRST_DISPLAY, LAST_DISPLAY)}", "-displayfd", str(write_end),
                 "-noreset", "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"],
                pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(write_end)
            with os.fdopen(read_end) as stream:
                number = stream.readline().strip()
            if number.isdigit():
                break
            server.wait()
        self.processes.append(server)
        check(number.isdigit(), "the private Xvfb did not report its display number")
        display = ":" + number
        # Clients started at once (a window manager) must find it answering.
        env = dict(os.environ, DISPLAY=display)

        def answers():
            check(server.poll() is None, f"the private Xvfb {display} ended with {server.returncode}")
            return subprocess.run(["xdpyinfo"], env=env, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL).returncode == 0

        wait_until(f"the private Xvfb {display} to answer", answers)
        return display

    def _start_window_manager(self, manager):
        check(manager.installed(), f"{manager.program} is not installed: scripts/deps test installs it")
        home, env = window_managers.environment(manager, self.display, self.workdir)
        log_path = os.path.join(home, "log")
        with open(log_path, "wb") as log:
            # A process group of its own, so that whatever the manager starts
            # ends with it.
            process = subprocess.Popen(manager.command(home), env=env, cwd=home, stdin=subprocess.DEVNULL,
                                       stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
        self.processes.append(process)
        self.manager = manager
        self.manager_process = process

        def managing():
            if process.poll() is not None:
                with open(log_path, errors="replace") as log:
                    said = log.read()[-2000:]
                state = "running" if self.server.poll() is None else f"ended with {self.server.returncode}"
                raise Failure(f"{manager.program} ended with {process.returncode} before it managed the screen "
                              f"(the X server {self.display}: {state}): {said}")
            result = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                                    capture_output=True, text=True)
            return "window id" in result.stdout

        wait_until(f"{manager.program} to manage the screen", managing)

    def use_display(self, display):
        """Runs the session's tools and programs on another server from now on."""
        self.display = display
        self.env["DISPLAY"] = display

    def close(self):
        for process in reversed(self.processes):
            if self.manager is not None and process is self.manager_process and process.returncode is None:
                # The window manager with whatever it started: its group id
                # is held by the leader until the leader is reaped.
                os.killpg(process.pid, signal.SIGTERM)
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        shutil.rmtree(self.workdir, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def run(self, *args):
        result = subprocess.run(list(args), env=self.env, capture_output=True, text=True, timeout=20 * PATIENCE)
        check(result.returncode == 0, f"{' '.join(args)} failed ({result.returncode}): {result.stderr.strip()}")
        return result.stdout

    def start(self, args, cwd=None, env=None, **popen):
        process = subprocess.Popen(args, env=env or self.env, cwd=cwd or self.workdir, **popen)
        self.processes.append(process)
        return process

    def backdrop(self, colour):
        """A full-screen window of one colour below every other window, which
        records the button presses that reach it."""
        kind = ["desktop"] if self.manager and self.manager.composites else []
        process = self.start([self.probe, "backdrop", *map(str, colour), *kind], stdout=subprocess.PIPE)
        backdrop = Backdrop(process)
        check(backdrop.lines(timeout=5, until="ready") == ["ready"], "the backdrop window did not start")
        return backdrop

    def grab(self, x, y, width, height):
        path = os.path.join(self.workdir, "grab.ppm")
        self.run(self.probe, "grab", str(x), str(y), str(width), str(height), path)
        return read_ppm(path)

    def geometry(self, window):
        """((x, y, w, h) of the window, (x, y, w, h) of its top-level frame)."""
        lines = self.run(self.probe, "geom", str(window)).split("\n")
        own, frame = (tuple(int(v) for v in line.split()) for line in lines[:2])
        return own, frame

    def frame_extents(self, window):
        """(left, right, top, bottom) of the frame as the window manager reports
        it for the window, None where it reports none (i3, no window manager)."""
        value = self.property(window, "_NET_FRAME_EXTENTS")
        return tuple(int(v) for v in value.split(",")) if value else None

    def frame_widths(self, window):
        """(left, right, top, bottom) of the frame the user sees around the
        window: as the window manager reports them, and where it reports none,
        measured from the top-level frame window. mutter's frame window is
        larger than what it shows: it also holds the shadows and the invisible
        resize borders."""
        extents = self.frame_extents(window)
        if extents is not None:
            return extents
        own, frame = self.geometry(window)
        return (own[0] - frame[0], frame[0] + frame[2] - own[0] - own[2],
                own[1] - frame[1], frame[1] + frame[3] - own[1] - own[3])

    def outer_rectangle(self, window):
        """(x, y, w, h) of the window with the frame the user sees."""
        own, _ = self.geometry(window)
        left, right, top, bottom = self.frame_widths(window)
        return own[0] - left, own[1] - top, own[2] + left + right, own[3] + top + bottom

    def title_bar_point(self, window, from_left=100):
        """A screen point in the middle of the window's title bar."""
        x, y, _, _ = self.outer_rectangle(window)
        return x + from_left, y + self.frame_widths(window)[2] // 2

    def close_button(self, window):
        """The screen point of the window's close button, None where its frame
        has none."""
        where = self.manager.close_button if self.manager else None
        if where is None:
            return None
        x, y, width, _ = self.outer_rectangle(window)
        if where == window_managers.MIDDLE_OF_TITLE_BAR:
            title = self.frame_widths(window)[2]
            where = (title // 2, title // 2)
        return x + width - where[0], y + where[1]

    def ask_manager_to_close(self, window):
        """Asks the window manager to close the window, as a taskbar or the
        window menu does (_NET_CLOSE_WINDOW)."""
        self.run(self.probe, "netclose", str(window))

    def close_as_user(self, window):
        """Closes a window as its user would: with the window manager's close
        keys, or its close button where it has no keys; without a window
        manager, with the request a close button sends. Returns how."""
        if self.manager is None:
            self.ask_to_close(window)
            return "the close request"
        if self.manager.close_keys:
            # The keys act on the window the manager holds active, which it
            # records only once it has seen the focus arrive.
            wait_until("the window to take the focus and be the active one",
                       lambda: self.focus() == window and self.active_window() == window, timeout=5)
            self.key(self.manager.close_keys)
            return self.manager.close_keys
        button = self.close_button(window)
        check(button is not None, f"{self.manager.name} has neither close keys nor a close button")
        self.click(*button)
        return "the close button"

    def settled_geometry(self, window, what="the window to settle"):
        """The window's geometry once two readings a moment apart agree."""
        previous = [None]

        def steady():
            now = self.geometry(window)
            same = now == previous[0]
            previous[0] = now
            return now if same else None

        try:
            return wait_until(what, steady, timeout=5, interval=0.2)
        except Failure as failure:
            raise Failure(f"{failure}; last seen: {previous[0]}") from None

    def settled_outer_rectangle(self, window, what, holds, timeout=15):
        """The window's outer rectangle, read each time it has settled, once
        holds(outer) is true; the last one read where it is not true by the
        deadline. A window manager under load can take its time over a
        request and leave the window still for a while before it answers."""
        def read():
            self.settled_geometry(window, f"{what} to settle")
            return self.outer_rectangle(window)

        return settle(what, read, holds, timeout=timeout)

    def active_window(self):
        """The window the window manager holds active (_NET_ACTIVE_WINDOW), None
        when it names none."""
        value = self.run("xprop", "-root", "-notype", "_NET_ACTIVE_WINDOW")
        words = value.split("#")
        return int(words[-1].split(",")[0].strip(), 16) if len(words) > 1 else None

    def focus(self):
        return int(self.run(self.probe, "focus").strip(), 16)

    def ask_to_close(self, window):
        self.run(self.probe, "close", str(window))

    def visible_windows(self, pid):
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], env=self.env,
                                capture_output=True, text=True, timeout=20)
        # xdotool can list a window twice while a window manager reparents it.
        return list(dict.fromkeys(int(line) for line in result.stdout.split()))

    def window_name(self, window):
        return self.run("xdotool", "getwindowname", str(window)).rstrip("\n")

    def property(self, window, name):
        """The value of a window property as xprop prints it, None when unset."""
        line = self.run("xprop", "-id", str(window), "-notype", name).strip()
        if not line.startswith(name) or line.endswith("not found."):
            return None
        return line[len(name):].lstrip(" =:")

    def viewable(self, window):
        """Whether the window is mapped and shown; a destroyed window is not."""
        result = subprocess.run(["xwininfo", "-id", str(window)], env=self.env, capture_output=True, text=True,
                                timeout=20)
        return "IsViewable" in result.stdout

    def override_redirect(self, window):
        """Whether the window is one that window managers leave alone (a
        pop-up); a destroyed window counts as one."""
        result = subprocess.run(["xwininfo", "-id", str(window)], env=self.env, capture_output=True, text=True,
                                timeout=20)
        return result.returncode != 0 or "Override Redirect State: yes" in result.stdout

    def click(self, x, y):
        """A press and release of the left button at a screen position."""
        # XTest events are taken in order, so the press lands where the
        # pointer was moved to.
        self.run("xdotool", "mousemove", str(x), str(y), "click", "1")

    def top_level(self, window):
        """The top-level window that holds the window: its frame, or the
        window itself where it has none."""
        return int(self.run(self.probe, "toplevel", str(window)).strip(), 16)

    def pointed(self):
        """The top-level window under the pointer, which a press lands on; 0
        where there is none."""
        return int(self.run(self.probe, "pointed").strip(), 16)

    def click_on(self, window, x, y):
        """A click at a screen position once the window shows there. A window
        manager can take what is left of a closed window away after it has
        given the focus back to the window below: mutter 48 takes a dialog's
        frame down after it has handed the focus on, and a press meanwhile
        lands on that frame."""
        self.run("xdotool", "mousemove", str(x), str(y))
        top = self.top_level(window)
        wait_until(f"the window {window:#x} to show under the pointer at {x},{y}", lambda: self.pointed() == top,
                   timeout=5)
        self.click(x, y)

    def key(self, name):
        self.run("xdotool", "key", name)


class Backdrop:
    def __init__(self, process):
        self.process = process
        self.pending = b""

    def lines(self, timeout, until=None):
        """The lines printed within timeout seconds (or up to the line `until`)."""
        deadline = time.monotonic() + timeout
        lines = []
        fd = self.process.stdout.fileno()
        while True:
            while b"\n" in self.pending:
                line, self.pending = self.pending.split(b"\n", 1)
                lines.append(line.decode())
                if until is not None and lines[-1] == until:
                    return lines
            left = deadline - time.monotonic()
            if left <= 0:
                return lines
            ready, _, _ = select.select([fd], [], [], left)
            if ready:
                chunk = os.read(fd, 4096)
                if not chunk:
                    return lines
                self.pending += chunk

    def presses(self, count=1, timeout=10.0):
        """[(x, y)] of the presses reported, read until there are count of
        them; those reported by the deadline where there are fewer."""
        deadline = time.monotonic() + timeout * PATIENCE
        presses = []
        while len(presses) < count and time.monotonic() < deadline:
            presses += [tuple(int(v) for v in line.split()[1:])
                        for line in self.lines(min(0.5, deadline - time.monotonic())) if line.startswith("press ")]
        return presses
