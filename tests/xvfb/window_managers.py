"""The window managers the real-window cases run under, each on a session's
private X server: how each one starts, and what a user of it does to close a
window. Every manager gets a home of its own under the session's folder, so
nothing it writes (settings, caches, sockets) lands in the real home, and no
session bus, so that runs side by side cannot meet on one."""

import os
import shutil

# i3 reads only this: no bar, so no i3bar or i3status; no exec line, so the
# first-run wizard (i3-config-wizard) never starts; the close binding of i3's
# default configuration. The first line marks the file as a version 4 config;
# without it i3 takes it for an old one and converts it, adding a bar.
I3_CONFIG = """# i3 config file (v4)
font pango:monospace 8
floating_modifier Mod1
bindsym Mod1+Shift+q kill
"""


# Fluxbox's own first start writes a configuration whose style sets the
# desktop's wallpaper with fbsetbg, which fails without one and says so in a
# window over the screen; this overlay keeps the background as it is.
FLUXBOX_OVERLAY = "background: none\n"


# Where a close button sits in the title bar: half the title bar's height in
# from the frame's top-right corner, each way.
MIDDLE_OF_TITLE_BAR = "middle"


class WindowManager:
    """name: the --wm of the cases; close_keys: the keys that close the focused
    window, None where there are none; close_button: where the frame's close
    button is, (x, y) in from the frame's top-right corner or
    MIDDLE_OF_TITLE_BAR, None where there is none; composites: whether it
    draws the screen itself, override-redirect windows above the others
    whatever their stacking."""

    def __init__(self, name, program, args=(), env=None, close_keys="alt+F4", close_button=MIDDLE_OF_TITLE_BAR,
                 composites=False):
        self.name = name
        self.composites = composites
        self.program = program
        self.args = list(args)
        self.env = dict(env or {})
        self.close_keys = close_keys
        self.close_button = close_button

    def command(self, home):
        return [self.program, *self.args]

    def installed(self):
        return shutil.which(self.program) is not None


class I3(WindowManager):
    def command(self, home):
        config = os.path.join(home, "i3.config")
        with open(config, "w") as stream:
            stream.write(I3_CONFIG)
        return [self.program, "-c", config]


class Fluxbox(WindowManager):
    def command(self, home):
        folder = os.path.join(home, ".fluxbox")
        os.makedirs(folder, exist_ok=True)
        overlay = os.path.join(folder, "overlay")
        with open(overlay, "w") as stream:
            stream.write(FLUXBOX_OVERLAY)
        init = os.path.join(folder, "init")
        with open(init, "w") as stream:
            stream.write(f"session.styleOverlay: {overlay}\n")
        return [self.program, "-rc", init]


MANAGERS = {
    manager.name: manager
    for manager in (
        # Its default theme's close button.
        WindowManager("openbox", "openbox", ["--sm-disable"], close_button=(12, 10)),
        # Breeze (kwin-style-breeze) draws the frames, as on a Plasma
        # desktop. Without compositing, what the screen shows is what the
        # X server holds, which is what the cases read back. KWin takes its
        # shortcuts (Alt+F4) through kglobalaccel on the session bus, so
        # here it has none.
        WindowManager("kwin", "kwin_x11", ["--replace"], env={"KWIN_COMPOSE": "N"}, close_keys=None),
        # Closed with its close button: mutter does not take every Alt+F4,
        # even on the focused and active window.
        WindowManager("mutter", "mutter", ["--x11", "--replace", "--sm-disable"], close_keys=None,
                      composites=True),
        # No close button on i3's frames: a user closes with the binding.
        I3("i3", "i3", close_keys="alt+shift+q", close_button=None),
        # Both close the focused window with Alt+F4 as they come.
        WindowManager("icewm", "icewm"),
        Fluxbox("fluxbox", "fluxbox"),
    )
}


def private_home(workdir, name):
    """A home folder for one window manager inside the session's folder, and
    the environment that points every per-user folder into it."""
    home = os.path.join(workdir, f"wm-{name}")
    folders = {"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, "config"),
               "XDG_DATA_HOME": os.path.join(home, "data"), "XDG_CACHE_HOME": os.path.join(home, "cache"),
               "XDG_STATE_HOME": os.path.join(home, "state"), "XDG_RUNTIME_DIR": os.path.join(home, "runtime")}
    for folder in folders.values():
        os.makedirs(folder, mode=0o700, exist_ok=True)
    return home, folders


def environment(manager, display, workdir):
    """(home, environment) for starting the manager on the display."""
    home, folders = private_home(workdir, manager.name)
    env = dict(os.environ, DISPLAY=display, **folders, **manager.env)
    # A bus address that leads nowhere: the manager runs without a session
    # bus rather than on the test run's or the user's one.
    env["DBUS_SESSION_BUS_ADDRESS"] = "unix:path=" + os.path.join(home, "no-bus")
    for name in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"):
        env.pop(name, None)
    return home, env
