"""An X session for the real-window tests: the server (the shared one of the
test run, or a private one with openbox), the program started as a user
starts it, and the screen read back through xprobe."""

import os
import select
import shutil
import subprocess
import tempfile
import time

SCREEN_WIDTH = 1280
SCREEN_HEIGHT = 1024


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


def shared_display():
    display = os.environ.get("ZORVAN_X_DISPLAY", "")
    if not display:
        raise Failure("ZORVAN_X_DISPLAY is not set: run the tests through scripts/test, "
                      "which starts the X server they use")
    return display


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
    fields = data.split(maxsplit=4)
    check(len(fields) == 5 and fields[0] == b"P6" and fields[3] == b"255", f"{path} is not an 8-bit PPM")
    width, height = int(fields[1]), int(fields[2])
    pixels = fields[4]
    check(len(pixels) == width * height * 3, f"{path} holds {len(pixels)} bytes for {width}x{height}")
    return Image(width, height, pixels)


class Session:
    """One X server, optionally with openbox, and the tools run against it."""

    def __init__(self, probe, window_manager, screen=None):
        """screen (width, height): the session runs on a private server of
        that size, with or without a window manager."""
        self.probe = probe
        self.window_manager = window_manager
        self.workdir = tempfile.mkdtemp(prefix="zorvan-xvfb-")
        self.processes = []
        if window_manager == "none":
            self.display = shared_display() if screen is None else self.private_server(size=screen)
        elif window_manager == "openbox":
            self.display = self.private_server(size=screen)
            self._start_openbox()
        else:
            raise Failure(f"unknown window manager {window_manager}")
        self.env = dict(os.environ, DISPLAY=self.display, XDG_RUNTIME_DIR=self.workdir)
        for name in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"):
            self.env.pop(name, None)

    def private_server(self, size=None):
        """Starts an X server of the session's own and returns its display; it ends
        with the session, or earlier when a case ends it. A server of a size
        (width, height) of its own keeps what clients set on it (monitors,
        resources) when they leave: it never resets."""
        read_end, write_end = os.pipe()
        width, height = size or (SCREEN_WIDTH, SCREEN_HEIGHT)
        keep = ["-noreset"] if size else []
        server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), *keep, "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        self.processes.append(server)
        with os.fdopen(read_end) as stream:
            number = stream.readline().strip()
        check(number.isdigit(), "the private Xvfb did not report its display number")
        return ":" + number

    def _start_openbox(self):
        env = dict(os.environ, DISPLAY=self.display, XDG_CONFIG_HOME=self.workdir)
        self.processes.append(subprocess.Popen(["openbox", "--sm-disable"], env=env,
                                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))

        def managing():
            result = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                                    capture_output=True, text=True)
            return "window id" in result.stdout

        wait_until("openbox to manage the screen", managing)

    def use_display(self, display):
        """Runs the session's tools and programs on another server from now on."""
        self.display = display
        self.env["DISPLAY"] = display

    def close(self):
        for process in reversed(self.processes):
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
        result = subprocess.run(list(args), env=self.env, capture_output=True, text=True, timeout=20)
        check(result.returncode == 0, f"{' '.join(args)} failed ({result.returncode}): {result.stderr.strip()}")
        return result.stdout

    def start(self, args, cwd=None, env=None, **popen):
        process = subprocess.Popen(args, env=env or self.env, cwd=cwd or self.workdir, **popen)
        self.processes.append(process)
        return process

    def backdrop(self, colour):
        """A full-screen window of one colour below every other window, which
        records the button presses that reach it."""
        process = self.start([self.probe, "backdrop", *map(str, colour)], stdout=subprocess.PIPE)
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

    def focus(self):
        return int(self.run(self.probe, "focus").strip(), 16)

    def ask_to_close(self, window):
        self.run(self.probe, "close", str(window))

    def visible_windows(self, pid):
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], env=self.env,
                                capture_output=True, text=True, timeout=20)
        return [int(line) for line in result.stdout.split()]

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

    def click(self, x, y):
        """A press and release of the left button at a screen position."""
        # XTest events are taken in order, so the press lands where the
        # pointer was moved to.
        self.run("xdotool", "mousemove", str(x), str(y), "click", "1")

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

    def presses(self, timeout=0.5):
        """[(x, y)] of the presses reported within timeout seconds."""
        return [tuple(int(v) for v in line.split()[1:]) for line in self.lines(timeout) if line.startswith("press ")]
