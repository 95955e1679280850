"""xvfb_start_test.py XVFB_SH
start_xvfb, the scripts' one way to start an X server: it returns once the
server answers, with DISPLAY naming it, the options given passed on and its
process in xvfb_pid, which end_xvfb ends; two started at once share no
display; and when the server does not start or does not answer, it says why,
ends what it started and fails, in a script that stops at the first error."""

import os
import subprocess
import sys
import tempfile

from session_checks import DEADLINE, expect, fake_tool, finish, two_at_once

ROUTINE = os.path.abspath(sys.argv[1])


def script(body):
    """body in a shell that stops at the first error, as the routine's
    callers are, with the routine and a folder WORK of its own at hand."""
    return (f'set -euo pipefail\nsource {ROUTINE}\nwork="$(mktemp -d)"\n'
            'trap \'rm -rf "$work"\' EXIT\n' + body)


def unused_display():
    """A display number no server has taken, for a server that never answers."""
    for number in range(64000, 65000):
        if not any(os.path.exists(p) for p in (f"/tmp/.X11-unix/X{number}", f"/tmp/.X{number}-lock")):
            return number
    raise RuntimeError("no unused display number")


def run_script(body, fake_xvfb=None):
    """Runs the script of body, with a fake Xvfb first on the PATH when one
    is given; returns (result, the NAME=VALUE lines printed, the fake's
    process)."""
    with tempfile.TemporaryDirectory() as folder:
        env = dict(os.environ)
        env.pop("DISPLAY", None)
        if fake_xvfb:
            fake_tool(folder, "Xvfb", f"echo $$ > {folder}/fake.pid\n" + fake_xvfb)
            env["PATH"] = folder + os.pathsep + env["PATH"]
        result = subprocess.run(["bash", "-c", script(body)], env=env, capture_output=True, text=True,
                                timeout=DEADLINE)
        facts = dict(line.split("=", 1) for line in result.stdout.split("\n") if "=" in line)
        fake = None
        if os.path.exists(os.path.join(folder, "fake.pid")):
            with open(os.path.join(folder, "fake.pid")) as stream:
                fake = stream.read().strip()
        return result, facts, fake


def running(pid):
    try:
        with open(f"/proc/{pid}/stat") as stream:
            return stream.read().split(")")[-1].split()[0] != "Z"
    except OSError:
        return False


def check_start():
    result, seen, _ = run_script("""
start_xvfb "$work" -dpi 123
echo "display=$DISPLAY"
echo "program=$(cat /proc/$xvfb_pid/comm)"
echo "resolution=$(xdpyinfo | awk '/resolution:/ {print $2}')"
pid=$xvfb_pid
end_xvfb
echo "after=$(kill -0 $pid 2>/dev/null && echo running || echo gone) ${xvfb_pid:-cleared}"
xdpyinfo >/dev/null 2>&1 && echo "answers_after=yes" || echo "answers_after=no"
""")
    print(f"started: status {result.returncode}, {seen}, {result.stderr.strip()!r}")
    expect(result.returncode == 0, "start_xvfb returns 0 when the server answers")
    expect(seen.get("display", "").startswith(":") and seen.get("program") == "Xvfb",
           "DISPLAY names the server and xvfb_pid is its process")
    expect(seen.get("resolution") == "123x123", "the options given reach the server")
    expect(seen.get("after") == "gone cleared" and seen.get("answers_after") == "no",
           "end_xvfb ends the server and clears xvfb_pid")


def check_two_at_once():
    statuses, reports = two_at_once(
        "$DISPLAY",
        lambda shell: subprocess.Popen(["bash", "-c", script(f'start_xvfb "$work"\n{shell}\nend_xvfb\n')]))
    print(f"two at once: {statuses}, {reports}")
    expect(statuses == [0, 0] and all(len(r) == 1 for r in reports) and reports[0] != reports[1],
           "two servers started at once both answer, on displays of their own")


def check_refusals():
    # (what fails, the fake Xvfb, what the message must say, whether the fake
    # would go on running)
    cases = [
        ("Xvfb exits", "echo 'Fatal server error: no screens' >&2; exit 1\n",
         "Xvfb did not start: Fatal server error: no screens", False),
        ("the server does not answer", f"echo {unused_display()} >&3; exec sleep {DEADLINE}\n",
         "does not answer xdpyinfo", True),
    ]
    for what, fake, message, lingers in cases:
        result, seen, pid = run_script('start_xvfb "$work"\necho "went_on=yes"\n', fake_xvfb=fake)
        print(f"when {what}: status {result.returncode}, {result.stderr.strip()!r}")
        expect(result.returncode == 1 and "went_on" not in seen, f"when {what}, the script stops with status 1")
        expect(message in result.stderr, f"when {what}, it says so")
        if lingers:
            expect(pid is not None and not running(pid), f"when {what}, it ends the server")


check_start()
check_two_at_once()
check_refusals()
finish()
