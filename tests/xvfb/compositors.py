"""Wayland compositors for the real-window cases: weston nested in the
session's X server with its X11 backend, sway on its headless backend, and
GNOME's mutter on its headless backend, each with an XWayland of its own. The
program runs on the compositor itself (Qt's Wayland plugin) or on its XWayland
(Qt's X plugin); what weston and sway show is read back as an Image, and
mutter's XWayland is read as any X server is.

wlroots compositors (sway) refuse to run as root: where the cases run as
root, sway, and every client started inside it, runs as the unprivileged user
nobody, with a runtime folder of its own."""

import atexit
import glob
import json
import os
import pwd
import re
import select
import shutil
import subprocess
import tempfile
import time

from accessibility_bus import SESSION_BUS_CONFIG
from xsession import Failure, Image, check, read_ppm, set_dpi, settle, wait_until

# The compositor's background: a colour that neither the program's pictures
# nor its controls hold, and whose shades (a compositor's shadow over it)
# stay shades of it.
BACKGROUND = (0x20, 0x40, 0x60)

# weston's output, within the X server's screen.
WESTON_SIZE = (1100, 800)
SWAY_SIZE = (1280, 1024)

WESTON_INI = """[core]
idle-time=0
[shell]
background-color=0xff{:02x}{:02x}{:02x}
panel-position=none
locking=false
animation=none
startup-animation=none
close-animation=none
focus-animation=none
""".format(*BACKGROUND)

# Every window floats at its own size and place, without borders: the
# program's frameless window shows as itself.
SWAY_CONFIG = """output * bg #{:02x}{:02x}{:02x} solid_color
output * mode {}x{}
default_border none
default_floating_border none
for_window [app_id=".*"] floating enable, border none
for_window [class=".*"] floating enable, border none
xwayland enable
""".format(*BACKGROUND, *SWAY_SIZE)

UNPRIVILEGED = "nobody"


def shows_behind(pixel):
    """Whether a pixel shows the compositor's background, or a shade of it:
    weston draws a shadow under the windows of its XWayland, at least half as
    bright as the background, and the window's transparent corners show that
    shadow. Black is no such shade: it is what an opaque window's corners
    show where the compositor draws them without their shape."""
    r, g, b = pixel
    base_r, base_g, base_b = BACKGROUND
    shade = abs(g * base_r - r * base_g) <= 2 * base_r and abs(b * base_r - r * base_b) <= 3 * base_r
    return shade and base_b // 3 <= b <= base_b


def drawn_area(image, reference):
    """(count, (left, top, width, height)) of the pixels that differ from the
    reference picture of the same screen and do not show the compositor's
    background; (0, None) when there are none. The reference holds what stays
    (weston's pointer, a window behind)."""
    count = 0
    left, top, right, bottom = image.width, image.height, -1, -1
    behind = {}
    stride = image.width * 3
    for y in range(image.height):
        row = image.rgb[y * stride:(y + 1) * stride]
        before = reference.rgb[y * stride:(y + 1) * stride]
        if row == before:
            continue
        for x in range(0, stride, 3):
            pixel = row[x:x + 3]
            if pixel == before[x:x + 3]:
                continue
            seen = behind.get(pixel)
            if seen is None:
                seen = behind[pixel] = shows_behind(tuple(pixel))
            if not seen:
                count += 1
                left, top, right, bottom = min(left, x // 3), min(top, y), max(right, x // 3), max(bottom, y)
    if count == 0:
        return 0, None
    return count, (left, top, right - left + 1, bottom - top + 1)


def settled(what, read, reference, timeout=10):
    """An image once two readings in a row agree and differ from the reference."""
    previous = [None]

    def steady():
        image = read()
        same = image == previous[0] and image != reference
        previous[0] = image
        return image if same else None

    return wait_until(what, steady, timeout=timeout, interval=0.2)


def log_tail(path):
    try:
        with open(path, errors="replace") as log:
            return log.read()[-1500:]
    except OSError:
        return ""


class Weston:
    """weston with its X11 backend on the session's X server, and with its
    XWayland. Runs as the user the case runs as: weston itself does not
    refuse root. It gives a press to the surface under the pointer by the
    surfaces' input regions. (A window on its XWayland takes presses over
    its whole rectangle: XWayland does not hand weston the window's shape,
    and a press outside it goes to no X window.)"""

    routes_presses_by_input_region = True
    size = WESTON_SIZE

    def __init__(self, session):
        check(shutil.which("weston"), "weston is not installed: scripts/deps test installs it")
        check(shutil.which("Xwayland"), "Xwayland is not installed: scripts/deps test installs it")
        self.session = session
        self.runtime = tempfile.mkdtemp(prefix="zorvan-weston-", dir=session.workdir)
        os.chmod(self.runtime, 0o700)
        config = os.path.join(self.runtime, "weston.ini")
        with open(config, "w") as stream:
            stream.write(WESTON_INI)
        self.socket = "zorvan-weston"
        self.log = os.path.join(self.runtime, "log")
        env = self.environment()
        env["DISPLAY"] = session.display
        width, height = self.size
        with open(self.log, "wb") as log:
            self.process = session.start(
                ["weston", "--backend=x11-backend.so", f"--width={width}", f"--height={height}",
                 f"--socket={self.socket}", f"--config={config}", "--xwayland", "--idle-time=0"],
                env=env, cwd=self.runtime, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
        self.x_display = wait_until("weston to start its XWayland", self._x_display)
        wait_until("weston to draw its background", lambda: self.screen().pixel(width // 2, height // 2) == BACKGROUND)
        # Its pointer, which it draws once the X pointer has moved over its
        # output, and which would otherwise count as a window's pixels
        # wherever it shows up after a screen read before: moved to the
        # output's top-left corner, and waited for there.
        background = Image(24, 24, bytes(BACKGROUND) * (24 * 24))

        def pointer_drawn():
            for point in ((1, 1), (0, 0)):
                session.run("xdotool", "mousemove", *map(str, point))
            return self.screen().crop(0, 0, 24, 24) != background

        wait_until("weston to draw its pointer", pointer_drawn, interval=0.2)

    def _x_display(self):
        if self.process.poll() is not None:
            raise Failure(f"weston ended with {self.process.returncode}: {log_tail(self.log)}")
        found = re.search(r"xserver listening on display (:\d+)", log_tail(self.log))
        ready = os.path.exists(os.path.join(self.runtime, self.socket))
        return found.group(1) if found and ready else None

    def environment(self):
        env = {name: value for name, value in os.environ.items()
               if name not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR",
                               "QT_SCREEN_SCALE_FACTORS", "DBUS_SESSION_BUS_ADDRESS")}
        env["XDG_RUNTIME_DIR"] = self.runtime
        return env

    def program_environment(self, native):
        env = self.environment()
        if native:
            env.update(QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY=self.socket)
        else:
            env.update(QT_QPA_PLATFORM="xcb", DISPLAY=self.x_display)
        return env

    def start(self, args, native=True, **popen):
        return self.session.start(args, env=self.program_environment(native), cwd=self.runtime, **popen)

    def screen(self):
        width, height = self.size
        return self.session.grab(0, 0, width, height)

    def click(self, x, y):
        """A press and release of the left button at a point of weston's
        output: weston takes the X server's pointer, and draws its own.
        weston moves its pointer by the X pointer's motions that it sees,
        and stops it at its output's edges: from the X screen's top-left
        corner on, the two go together. The pointer then comes from a pixel
        away: a client hears where it is by its motion."""
        for point in ((0, 0), (x - 1, y - 1)):
            self.session.run("xdotool", "mousemove", *map(str, point))
        self.session.click(x, y)


class Sway:
    """sway on its headless backend with the pixman renderer, and with its
    XWayland; as the unprivileged user where the case runs as root. sway
    (1.7) gives every press within a floating window's rectangle to that
    window, whatever its input region: the window behind never takes one."""

    routes_presses_by_input_region = False
    size = SWAY_SIZE

    def __init__(self, session):
        for program in ("sway", "swaymsg", "swaybg", "grim", "Xwayland"):
            check(shutil.which(program), f"{program} is not installed: scripts/deps test installs it")
        self.session = session
        self.prefix = []
        if os.geteuid() == 0:
            user = pwd.getpwnam(UNPRIVILEGED)
            # Where the user reaches it: the session's own folder may lie in
            # folders that only root may pass.
            self.runtime = tempfile.mkdtemp(prefix="zorvan-sway-", dir="/tmp")
            atexit.register(shutil.rmtree, self.runtime, True)
            os.chown(self.runtime, user.pw_uid, user.pw_gid)
            self.prefix = ["setpriv", f"--reuid={user.pw_uid}", f"--regid={user.pw_gid}", "--clear-groups"]
        else:
            self.runtime = tempfile.mkdtemp(prefix="sway-", dir=session.workdir)
        os.chmod(self.runtime, 0o700)
        config = os.path.join(self.runtime, "config")
        with open(config, "w") as stream:
            stream.write(SWAY_CONFIG)
        os.chmod(config, 0o644)
        self.log = os.path.join(self.runtime, "log")
        env = self.environment()
        env.update(WLR_BACKENDS="headless", WLR_RENDERER="pixman", WLR_LIBINPUT_NO_DEVICES="1")
        with open(self.log, "wb") as log:
            self.process = session.start(self.prefix + ["sway", "-c", config], env=env, cwd=self.runtime,
                                         stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
        self.socket, self.ipc = wait_until("sway to take clients", self._sockets)
        self.asked = None
        try:
            self.x_display = wait_until("sway to name its XWayland", self._x_display)
        except Failure as failure:
            raise Failure(f"{failure}; sway's log ends: {log_tail(self.log)}") from None
        width, height = self.size
        wait_until("sway to draw its background", lambda: self.screen().pixel(width // 2, height // 2) == BACKGROUND)

    def _x_display(self):
        """The display of sway's XWayland, None until sway has named it. sway
        names it only to what it starts, and only once its XWayland is
        ready, which a loaded machine can take seconds over: until then,
        what it starts finds no DISPLAY, and it is asked again."""
        try:
            with open(os.path.join(self.runtime, "display")) as stream:
                return stream.read().strip()
        except OSError:
            pass
        if self.asked is None or time.monotonic() - self.asked > 2:
            self.asked = time.monotonic()
            # Written whole or not at all: renamed once printed.
            self.msg("exec", "printenv DISPLAY > $XDG_RUNTIME_DIR/display.new && "
                     "mv $XDG_RUNTIME_DIR/display.new $XDG_RUNTIME_DIR/display || rm -f $XDG_RUNTIME_DIR/display.new")
        return None

    def _sockets(self):
        if self.process.poll() is not None:
            raise Failure(f"sway ended with {self.process.returncode}: {log_tail(self.log)}")
        sockets = [os.path.basename(path) for path in glob.glob(os.path.join(self.runtime, "wayland-*"))
                   if not path.endswith(".lock")]
        ipc = glob.glob(os.path.join(self.runtime, "sway-ipc.*.sock"))
        return (sockets[0], ipc[0]) if sockets and ipc else None

    def environment(self):
        """What every process inside sway gets: nothing of the test run's own
        session but the path and the sanitizers' settings."""
        env = {name: value for name, value in os.environ.items() if name.endswith("SAN_OPTIONS")}
        env.update(PATH=os.environ.get("PATH", "/usr/bin:/bin"), HOME=self.runtime, XDG_RUNTIME_DIR=self.runtime,
                   LANG="C.UTF-8")
        return env

    def program_environment(self, native):
        env = self.environment()
        env.update(WAYLAND_DISPLAY=self.socket, SWAYSOCK=self.ipc)
        if native:
            env["QT_QPA_PLATFORM"] = "wayland"
        else:
            env.update(QT_QPA_PLATFORM="xcb", DISPLAY=self.x_display)
        return env

    def start(self, args, native=True, **popen):
        if self.prefix:
            found = subprocess.run(self.prefix + ["test", "-x", args[0]]).returncode == 0
            check(found, f"{UNPRIVILEGED} cannot run {args[0]}: sway's clients run as that user when the tests "
                  "run as root, and the build tree must be readable by it")
        return self.session.start(self.prefix + list(args), env=self.program_environment(native), cwd=self.runtime,
                                  **popen)

    def run(self, *args):
        result = subprocess.run(self.prefix + list(args), env=self.program_environment(True), cwd=self.runtime,
                                capture_output=True, timeout=20)
        check(result.returncode == 0,
              f"{' '.join(args)} failed ({result.returncode}): {result.stderr.decode(errors='replace').strip()}")
        return result.stdout

    def msg(self, *command):
        return self.run("swaymsg", *command)

    def view(self, pid):
        """What sway holds of the window of the process: its node in sway's
        tree, None while it holds none."""
        return view_of(json.loads(self.msg("-t", "get_tree")), pid)

    def screen(self):
        path = os.path.join(self.runtime, "screen.ppm")
        self.run("grim", "-t", "ppm", path)
        return read_ppm(path)


class Mutter:
    """GNOME's mutter as a Wayland compositor, as GNOME's own session runs it,
    on its headless backend with one virtual monitor of the size given, and
    with its XWayland, where mutter places the windows of X clients as it
    places them on X. It runs on a session bus of its own, with no services
    to start, and its settings are kept in memory. The session's tools and
    programs run on its XWayland once use() is called; the X server's
    resources say the desktop's density there (Xft.dpi) where one is given."""

    def __init__(self, session, size, dpi=None):
        for program in ("mutter", "Xwayland", "dbus-daemon"):
            check(shutil.which(program), f"{program} is not installed: scripts/deps test installs it")
        self.session = session
        self.size = size
        self.runtime = tempfile.mkdtemp(prefix="zorvan-mutter-", dir=session.workdir)
        os.chmod(self.runtime, 0o700)
        self.log = os.path.join(self.runtime, "log")
        self.env = {name: value for name, value in os.environ.items()
                    if name not in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR",
                                    "QT_SCREEN_SCALE_FACTORS", "DBUS_SESSION_BUS_ADDRESS")}
        self.env.update(XDG_RUNTIME_DIR=self.runtime, HOME=self.runtime, GSETTINGS_BACKEND="memory")
        for name in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"):
            self.env.pop(name, None)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self._start_bus()
        check_x11_sockets()
        width, height = size
        with open(self.log, "wb") as log:
            self.process = session.start(
                ["mutter", "--headless", "--wayland", f"--virtual-monitor={width}x{height}",
                 "--wayland-display=zorvan-mutter"],
                env=self.env, cwd=self.runtime, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
        self.x_display, cookie = wait_until("mutter to name its XWayland", self._x_display)
        self.x_env = dict(self.env, DISPLAY=self.x_display, XAUTHORITY=cookie)
        wait_until("mutter to manage its XWayland's screen", self._managing)
        if dpi is not None:
            set_dpi(self.x_display, self.runtime, dpi, env=self.x_env)

    def _start_bus(self):
        config = os.path.join(self.runtime, "session-bus.conf")
        with open(config, "w") as stream:
            stream.write(SESSION_BUS_CONFIG.format(folder=self.runtime))
        daemon = self.session.start(
            ["dbus-daemon", f"--config-file={config}", "--nofork", "--nopidfile", "--print-address=1"],
            env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        ready, _, _ = select.select([daemon.stdout], [], [], 20)
        address = daemon.stdout.readline().decode().strip() if ready else ""
        check(address.startswith("unix:"), f"mutter's session bus gave no address ({address!r})")
        return address

    def _x_display(self):
        """(display, the file of the cookie that it asks its clients for) of
        mutter's XWayland, once mutter has said the one and written the
        other; None until then."""
        if self.process.poll() is not None:
            raise Failure(f"mutter ended with {self.process.returncode}: {log_tail(self.log)}")
        with open(self.log, errors="replace") as log:
            found = re.search(r"Using public X11 display (:\d+)", log.read())
        cookies = glob.glob(os.path.join(self.runtime, ".mutter-Xwaylandauth.*"))
        check(len(cookies) <= 1, f"mutter wrote {len(cookies)} XWayland cookies in {self.runtime}")
        return (found.group(1), cookies[0]) if found and cookies else None

    def _managing(self):
        if self.process.poll() is not None:
            raise Failure(f"mutter ended with {self.process.returncode}: {log_tail(self.log)}")
        result = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.x_env, capture_output=True,
                                text=True, timeout=20)
        return "window id" in result.stdout

    def use(self):
        """Runs the session's tools and programs on mutter's XWayland from now on."""
        self.session.use_display(self.x_display)
        self.session.env["XAUTHORITY"] = self.x_env["XAUTHORITY"]


def check_x11_sockets():
    """Checks the folder of the X servers' sockets, as mutter wants it before
    it starts its XWayland: the root's, writable by all, with the sticky bit.
    The session's own X server makes it where it is missing."""
    folder = "/tmp/.X11-unix"
    check(os.path.isdir(folder), f"{folder} is missing: the session's X server makes it")
    mode = os.stat(folder).st_mode
    check(mode & 0o1002 == 0o1002, f"{folder} is not writable by all with the sticky bit ({oct(mode)}): mutter "
          "refuses to start its XWayland")


def view_of(tree, pid):
    """The node of sway's tree (swaymsg -t get_tree) that shows a window of
    the process, tiled or floating; None where there is none."""
    if tree.get("pid") == pid and tree.get("type") in ("con", "floating_con"):
        return tree
    for node in tree.get("nodes", []) + tree.get("floating_nodes", []):
        found = view_of(node, pid)
        if found:
            return found
    return None


def wait_for_window(compositor, process, what, reference, holds=None):
    """The compositor's screen once a new window is drawn on it, over what
    the reference shows, and has settled; where holds is given, once
    holds(screen) is true as well, or the last screen seen by the deadline."""
    def read():
        if process.poll() is not None:
            raise Failure(f"{what}: the program ended with exit code {process.returncode}")
        return settled(what, compositor.screen, reference)

    if holds is None:
        return read()
    return settle(what, read, holds, show=lambda screen: f"drawn: {drawn_area(screen, reference)}")
