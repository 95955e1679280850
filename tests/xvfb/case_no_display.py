"""The program started where it can open no display: from a text console
or over ssh (no display at all), with a DISPLAY that does not answer, on a
Wayland session without XWayland, and with a platform named in
QT_QPA_PLATFORM that cannot start. Where Qt's Wayland plugin is installed it
runs on Wayland itself; everywhere else it says in one line what failed for
each platform tried and ends with status 1, never a crash."""

import os
import signal
import socket
import subprocess

from case_desktop import renamed_copy
from xsession import Failure, Findings, check, ended, wait_until


def platform_plugins():
    """Qt's folder of platform plugins, as Qt reports it."""
    result = subprocess.run(["qtpaths6", "--query", "QT_INSTALL_PLUGINS"], capture_output=True, text=True, timeout=20)
    check(result.returncode == 0 and result.stdout.strip(), f"qtpaths6 gave no plugin folder: {result.stderr.strip()}")
    return os.path.join(result.stdout.strip(), "platforms")


def without_display(session, **extra):
    env = {k: v for k, v in session.env.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET")}
    env.update(extra)
    return env


def run_to_end(program, env, cwd):
    """(exit status, stderr lines) of a run that must end by itself."""
    result = subprocess.run([program], env=env, cwd=cwd, capture_output=True, text=True, timeout=60)
    return result.returncode, result.stderr.splitlines()


def expect_refusal(found, what, program, env, cwd, says, never=()):
    """One line on stderr that names what failed: every text of `says`, and
    none of `never`."""
    code, lines = run_to_end(program, env, cwd)
    print(f"{what}: status {code}, stderr {lines}")
    found.expect(code == 1, f"{what}: exit status {code}, expected 1 (a negative status is the signal that ended it)")
    line = lines[0] if len(lines) == 1 else ""
    found.expect(line.startswith("zorvan: cannot start: ") and all(text in line for text in says)
                 and not any(text in line for text in never),
                 f"{what}: one line on stderr that names {says}" + (f" and not {list(never)}" if never else ""))


def unanswered_display():
    """(socket, display): a display on a TCP port that the socket holds
    without listening, so no X server can answer there while it is held."""
    for number in range(100, 1000):
        held = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        try:
            held.bind(("127.0.0.1", 6000 + number))
            return held, f"127.0.0.1:{number}"
        except OSError:
            held.close()
    raise Failure("no free TCP port for a display that does not answer")


def start_weston(session):
    """A headless Wayland compositor with no XWayland; returns its socket's name."""
    socket = "zorvan-wayland"
    env = without_display(session)
    session.start(["weston", "--backend=headless-backend.so", "--no-config", f"--socket={socket}",
                   "--width=1280", "--height=1024", "--idle-time=0"], env=env,
                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_until("weston to open its socket", lambda: os.path.exists(os.path.join(session.workdir, socket)))
    return socket


def plugins_without_wayland(session, bin_dir, installed):
    """The program copied beside a qt.conf whose plugin folder holds every
    platform plugin but Wayland's, as where qt6-wayland is not installed."""
    program = renamed_copy(session, bin_dir, "zorvan")
    platforms = os.path.join(session.workdir, "plugins", "platforms")
    os.makedirs(platforms)
    for name in os.listdir(installed):
        if "wayland" not in name:
            os.symlink(os.path.join(installed, name), os.path.join(platforms, name))
    with open(os.path.join(os.path.dirname(program), "qt.conf"), "w") as stream:
        stream.write(f"[Paths]\nPlugins={os.path.dirname(platforms)}\n")
    return program


def expect_wayland_window(found, session, what, program, env):
    """The program runs on Wayland: its window, titled zorvan, drawn into a
    buffer of the main window's size, as Wayland's protocol log shows."""
    log_path = os.path.join(session.workdir, "wayland.log")
    with open(log_path, "w") as log:
        shown = session.start([program], env=dict(env, WAYLAND_DEBUG="1"), stderr=log)

        def drawn():
            check(shown.poll() is None, f"{what}: the program ended on Wayland with status {shown.returncode}")
            with open(log_path) as stream:
                text = stream.read()
            return 'set_title("zorvan")' in text and ", 732, 433, " in text and ".commit()" in text

        wait_until(f"the main window to be drawn on Wayland ({what})", drawn, timeout=20)
        # Still running when it is ended: the end is the signal's.
        shown.terminate()
        code = ended(shown, "the program on Wayland")
        found.expect(code == -signal.SIGTERM, f"{what}: the program runs on Wayland, its window titled zorvan drawn "
                     f"into a 732 x 433 buffer, until it is ended (status {code})")


def run(session, bin_dir):
    found = Findings()
    program = os.path.join(bin_dir, "zorvan")
    check(os.access(program, os.X_OK), f"{program} is not built")
    cwd = session.workdir
    installed = platform_plugins()
    check(os.path.exists(os.path.join(installed, "libqwayland-generic.so")), "Qt's Wayland plugin is not installed")
    no_wayland_plugin = plugins_without_wayland(session, bin_dir, installed)
    x_display = session.env["DISPLAY"]
    no_x = "X display"

    held, silent = unanswered_display()
    with held:
        wayland_socket = start_weston(session)
        wayland = without_display(session, WAYLAND_DISPLAY=wayland_socket)
        refusals = [
            ("no display at all", program, without_display(session),
             ["there is no display", "neither DISPLAY nor WAYLAND_DISPLAY is set"], []),
            (f"DISPLAY {silent} that does not answer", program, without_display(session, DISPLAY=silent),
             [f'the X display "{silent}" cannot be opened'], ["Wayland"]),
            ("Wayland without Qt's Wayland plugin", no_wayland_plugin, wayland,
             ["no XWayland (DISPLAY is not set)", "qt6-wayland", "is not installed"], []),
            (f"Wayland without Qt's Wayland plugin beside a DISPLAY {silent} that does not answer", no_wayland_plugin,
             dict(wayland, DISPLAY=silent), [f'the X display "{silent}" cannot be opened', "qt6-wayland"], []),
            # A platform that the user names is the one the line speaks of,
            # though the program would have run on X here.
            ("QT_QPA_PLATFORM=wayland beside X, without a compositor", program,
             without_display(session, DISPLAY=x_display, QT_QPA_PLATFORM="wayland"),
             ['QT_QPA_PLATFORM is "wayland"', "no Wayland compositor (WAYLAND_DISPLAY is not set)"], [no_x]),
            ("QT_QPA_PLATFORM=wayland with a WAYLAND_DISPLAY that does not answer", program,
             without_display(session, DISPLAY=x_display, QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY="nowhere"),
             ['QT_QPA_PLATFORM is "wayland"', 'no Wayland compositor answers at "nowhere"'], [no_x]),
            ("QT_QPA_PLATFORM=wayland without Qt's Wayland plugin", no_wayland_plugin,
             dict(wayland, QT_QPA_PLATFORM="wayland"),
             ['QT_QPA_PLATFORM is "wayland"', 'platform plugin "wayland" (qt6-wayland) is not installed'], [no_x]),
            ("QT_QPA_PLATFORM=xcb on Wayland without X", program, dict(wayland, QT_QPA_PLATFORM="xcb"),
             ['QT_QPA_PLATFORM is "xcb"', "there is no X display (DISPLAY is not set)"], ["Wayland compositor"]),
            (f"QT_QPA_PLATFORM=xcb;wayland with a DISPLAY {silent} that does not answer", program,
             without_display(session, DISPLAY=silent, QT_QPA_PLATFORM="xcb;wayland"),
             ['QT_QPA_PLATFORM is "xcb;wayland"', f'the X display "{silent}" cannot be opened',
              "no Wayland compositor (WAYLAND_DISPLAY is not set)"], []),
            ("QT_QPA_PLATFORM naming no plugin", program,
             without_display(session, DISPLAY=x_display, QT_QPA_PLATFORM="nosuch"),
             ['QT_QPA_PLATFORM is "nosuch"', 'platform plugin "nosuch" is not installed'], [no_x, "qt6-wayland"]),
        ]
        for what, run_program, env, says, never in refusals:
            expect_refusal(found, what, run_program, env, cwd, says, never)

        expect_wayland_window(found, session, "Wayland without XWayland", program, wayland)
        expect_wayland_window(found, session, f"Wayland beside a DISPLAY {silent} that does not answer", program,
                              dict(wayland, DISPLAY=silent))
    found.done()
