"""private_session_test.py PRIVATE_SESSION
The session scripts/test runs the build and the tests in: its bus answers, it
gives no display, it keeps everything in a private folder that is gone when
it ends, two sessions at the same time share nothing, and when the bus does
not come up it says why and never runs the command."""

import os
import subprocess
import sys
import tempfile

from session_checks import DEADLINE, expect, fake_tool, finish, two_at_once

SESSION = os.path.abspath(sys.argv[1])


def run_session(command, fakes=None, outside=None):
    with tempfile.TemporaryDirectory() as folder:
        env = dict(os.environ, **(outside or {}))
        if fakes:
            for name, script in fakes.items():
                fake_tool(folder, name, script)
            env["PATH"] = folder + os.pathsep + env["PATH"]
        marker = os.path.join(folder, "ran")
        result = subprocess.run([SESSION, "sh", "-c", f"touch {marker}; {command}"], env=env,
                                capture_output=True, text=True, timeout=DEADLINE)
        return result, os.path.exists(marker)


def refusals():
    """(what fails, fake tools, what the message must say)"""
    return [
        ("dbus-daemon exits", {"dbus-daemon": "echo 'Failed to start message bus' >&2; exit 1\n"},
         "the session bus did not start: Failed to start message bus"),
        ("the bus does not answer",
         {"dbus-daemon": f"echo unix:path=/nonexistent/bus >&3; sleep {DEADLINE} & echo $! >&4\n"}, "does not answer"),
    ]


def check_refusals():
    for what, fakes, message in refusals():
        result, ran = run_session("exit 0", fakes)
        print(f"when {what}: status {result.returncode}, {result.stderr.strip()!r}")
        expect(result.returncode == 1, f"when {what}, the session ends with status 1")
        expect(message in result.stderr and "was not run" in result.stderr, f"when {what}, it says so")
        expect(not ran, f"when {what}, the command is not run")


REPORT = """
dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.GetId >/dev/null && echo bus_answers
echo "bus_pid=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.GetConnectionUnixProcessID string:org.freedesktop.DBus | awk '/uint32/ {print $2}')"
echo "DISPLAY=${DISPLAY-unset}"
echo "WAYLAND_DISPLAY=${WAYLAND_DISPLAY-unset}"
echo "QT_SCALE_FACTOR=${QT_SCALE_FACTOR-unset}"
for name in TMPDIR HOME XDG_RUNTIME_DIR; do eval "echo $name=\\$$name"; done
"""


def facts(text):
    return dict(line.split("=", 1) if "=" in line else (line, True) for line in text.split("\n") if line)


def check_session():
    # A user's desktop as it could be: its displays, and Qt scaled.
    outside = {"DISPLAY": ":0", "WAYLAND_DISPLAY": "wayland-0", "QT_SCALE_FACTOR": "2"}
    result, ran = run_session(REPORT + "exit 7", outside=outside)
    seen = facts(result.stdout)
    print(f"in the session: {seen}")
    expect(ran and result.returncode == 7, f"the command ran and its status came back ({result.returncode})")
    expect(seen.get("bus_answers"), "its bus answers")
    expect(seen.get("DISPLAY") == "unset" and seen.get("WAYLAND_DISPLAY") == "unset",
           "no display leads to the user's own desktop")
    expect(seen.get("QT_SCALE_FACTOR") == "unset", "Qt starts from its defaults, not the user's settings")
    folders = [seen.get(name, "") for name in ("TMPDIR", "HOME", "XDG_RUNTIME_DIR")]
    private = os.path.dirname(folders[0])
    expect(all(f and os.path.dirname(f) == private for f in folders) and private != tempfile.gettempdir(),
           f"TMPDIR, HOME and XDG_RUNTIME_DIR lie in one private folder ({folders})")
    expect(private and not os.path.exists(private), "the private folder is gone afterwards")
    bus_pid = seen.get("bus_pid", "")
    expect(bus_pid.isdigit() and not os.path.exists(f"/proc/{bus_pid}"), f"the bus ({bus_pid}) is gone afterwards")


def check_two_at_once():
    statuses, reports = two_at_once(
        "$DBUS_SESSION_BUS_ADDRESS $TMPDIR",
        lambda shell: subprocess.Popen([SESSION, "sh", "-c", shell], stdout=subprocess.DEVNULL))
    print(f"two sessions at once: {reports}")
    expect(statuses == [0, 0], f"two sessions at once both run ({statuses})")
    expect(all(len(r) == 2 for r in reports) and all(a != b for a, b in zip(*reports)),
           "they share no bus and no folder")


check_refusals()
check_session()
check_two_at_once()
finish()
