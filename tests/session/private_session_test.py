"""private_session_test.py PRIVATE_SESSION
The session scripts/test runs the build and the tests in: its X server and
its bus answer, it keeps everything in a private folder that is gone when it
ends, two sessions at the same time share nothing, and when the server or
the bus does not come up it says why and never runs the command."""

import os
import subprocess
import sys
import tempfile
import time

SESSION = os.path.abspath(sys.argv[1])
# A deadline for "never hangs"; every step normally takes well under a second.
DEADLINE = 60
failures = []


def expect(condition, message):
    print(("ok:     " if condition else "FAIL:   ") + message)
    if not condition:
        failures.append(message)


def fake_tool(folder, name, script):
    path = os.path.join(folder, name)
    with open(path, "w") as stream:
        stream.write("#!/bin/sh\n" + script)
    os.chmod(path, 0o755)


def unused_display():
    """A display number no server has taken, for a server that never answers."""
    for number in range(64000, 65000):
        if not any(os.path.exists(p) for p in (f"/tmp/.X11-unix/X{number}", f"/tmp/.X{number}-lock")):
            return number
    raise RuntimeError("no unused display number")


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
        ("Xvfb exits", {"Xvfb": "echo 'Fatal server error: no screens' >&2; exit 1\n"},
         "Xvfb did not start: Fatal server error: no screens"),
        ("the server does not answer", {"Xvfb": f"echo {unused_display()} >&3; exec sleep {DEADLINE}\n"},
         "does not answer xdpyinfo"),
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


def server_marked(display, mark):
    """Whether the server on display answers and is the one that was marked;
    another run may have taken the number since."""
    result = subprocess.run(["xprop", "-display", display, "-root", "ZORVAN_SESSION"], capture_output=True,
                            text=True, timeout=DEADLINE)
    return result.returncode == 0 and mark in result.stdout


REPORT = """
xdpyinfo -display "$ZORVAN_X_DISPLAY" >/dev/null && echo x_answers
xprop -display "$ZORVAN_X_DISPLAY" -root -f ZORVAN_SESSION 8s -set ZORVAN_SESSION "$MARK"
dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.GetId >/dev/null && echo bus_answers
echo "bus_pid=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.GetConnectionUnixProcessID string:org.freedesktop.DBus | awk '/uint32/ {print $2}')"
echo "display=$ZORVAN_X_DISPLAY"
echo "DISPLAY=${DISPLAY-unset}"
echo "QT_SCALE_FACTOR=${QT_SCALE_FACTOR-unset}"
for name in TMPDIR HOME XDG_RUNTIME_DIR; do eval "echo $name=\\$$name"; done
"""


def facts(text):
    return dict(line.split("=", 1) if "=" in line else (line, True) for line in text.split("\n") if line)


def check_session():
    mark = f"session-{os.getpid()}-{time.time_ns()}"
    # A user's desktop as it could be: its display, and Qt scaled.
    outside = {"DISPLAY": ":0", "QT_SCALE_FACTOR": "2"}
    result, ran = run_session(f"MARK={mark}\n" + REPORT + "exit 7", outside=outside)
    seen = facts(result.stdout)
    print(f"in the session: {seen}")
    expect(ran and result.returncode == 7, f"the command ran and its status came back ({result.returncode})")
    expect(seen.get("x_answers") and seen.get("bus_answers"), "its X server and its bus answer")
    expect(seen.get("DISPLAY") == "unset", "no DISPLAY leads to the user's own desktop")
    expect(seen.get("QT_SCALE_FACTOR") == "unset", "Qt starts from its defaults, not the user's settings")
    folders = [seen.get(name, "") for name in ("TMPDIR", "HOME", "XDG_RUNTIME_DIR")]
    private = os.path.dirname(folders[0])
    expect(all(f and os.path.dirname(f) == private for f in folders) and private != tempfile.gettempdir(),
           f"TMPDIR, HOME and XDG_RUNTIME_DIR lie in one private folder ({folders})")
    expect(private and not os.path.exists(private), "the private folder is gone afterwards")
    expect(seen.get("display") and not server_marked(seen["display"], mark), "the X server is gone afterwards")
    bus_pid = seen.get("bus_pid", "")
    expect(bus_pid.isdigit() and not os.path.exists(f"/proc/{bus_pid}"), f"the bus ({bus_pid}) is gone afterwards")


def check_two_at_once():
    with tempfile.TemporaryDirectory() as folder:
        sessions = []
        for n in range(2):
            # Each waits for the other to have started, so both are up together.
            command = (f'echo "$ZORVAN_X_DISPLAY $DBUS_SESSION_BUS_ADDRESS $TMPDIR" > {folder}/{n}; '
                       f"i=0; while [ ! -s {folder}/{1 - n} ] && [ $i -lt {DEADLINE * 10} ]; do "
                       "sleep 0.1; i=$((i + 1)); done")
            sessions.append(subprocess.Popen([SESSION, "sh", "-c", command], stdout=subprocess.DEVNULL))
        statuses = [s.wait(timeout=DEADLINE * 2) for s in sessions]
        reports = []
        for n in range(2):
            with open(os.path.join(folder, str(n))) as stream:
                reports.append(stream.read().split())
    print(f"two sessions at once: {reports}")
    expect(statuses == [0, 0], f"two sessions at once both run ({statuses})")
    expect(all(len(r) == 3 for r in reports) and all(a != b for a, b in zip(*reports)),
           "they share no display, no bus and no folder")


check_refusals()
check_session()
check_two_at_once()
print(f"{len(failures)} check(s) failed" if failures else "all checks held")
sys.exit(1 if failures else 0)
