"""The desktop's accessibility buses for one real-window case: a private
session bus (its socket in the session's own folder) and the AT-SPI bus that
at-spi-bus-launcher starts on it, switched on as a user's "assistive
technologies" setting switches it on. Everything they start is ended when the
case ends, and the case checks that nothing of it is left running."""

import json
import os
import select
import signal
import subprocess
import sys
import time

from xsession import Backdrop, Failure, check, wait_until

LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
HERE = os.path.dirname(os.path.abspath(__file__))
READER = os.path.join(HERE, "atspi_reader.py")
# For a program built with AddressSanitizer: what libdbus leaves at exit.
DBUS_LEAKS = os.path.join(HERE, "dbus_leaks.supp")
# Set on every process the buses start, so that the case can find them all,
# however they were started (D-Bus activation included), and no other.
MARKER = "ZORVAN_ACCESSIBILITY_CASE"


SESSION_BUS_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir={folder}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


def gi_python():
    """A python that has python3-gi's Atspi: this one, or the system's own."""
    probe = "import gi; gi.require_version('Atspi', '2.0'); from gi.repository import Atspi"
    for candidate in (sys.executable, "/usr/bin/python3"):
        if os.access(candidate, os.X_OK) and subprocess.run([candidate, "-c", probe],
                                                            capture_output=True).returncode == 0:
            return candidate
    raise Failure("no python with python3-gi and gir1.2-atspi-2.0: run scripts/deps test")


def marked_processes(marker):
    """The pids of the running processes (zombies aside) whose environment
    holds marker; only one's own processes can be read."""
    needle = f"{MARKER}={marker}".encode() + b"\0"
    found = []
    for entry in sorted(os.listdir("/proc")):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/environ", "rb") as stream:
                environ = stream.read()
        except OSError:
            continue
        if needle in environ and int(entry) != os.getpid():
            found.append(int(entry))
    return found


def command(pid):
    try:
        with open(f"/proc/{pid}/comm") as stream:
            return stream.read().strip()
    except OSError:
        return "?"


def started_at(pid):
    """When the process started, in clock ticks since boot; 0 when it is gone."""
    try:
        with open(f"/proc/{pid}/stat") as stream:
            return int(stream.read().rsplit(")", 1)[1].split()[19])
    except (OSError, IndexError, ValueError):
        return 0


def end(pid, process):
    """Asks the process to end, and makes it end; collects it when it is a
    child of this one."""
    for sig, patience in ((signal.SIGTERM, 10), (signal.SIGKILL, 10)):
        if process is not None and process.poll() is not None:
            return
        try:
            if process is not None and process.stdin:
                process.stdin.close()
            os.kill(pid, sig)
        except ProcessLookupError:
            return
        deadline = time.monotonic() + patience
        while time.monotonic() < deadline:
            if process is not None:
                if process.poll() is not None:
                    return
            elif started_at(pid) == 0 or not is_running(pid):
                return
            time.sleep(0.02)


def is_running(pid):
    """Whether the process runs (a zombie that waits to be collected does not)."""
    try:
        with open(f"/proc/{pid}/stat") as stream:
            return stream.read().rsplit(")", 1)[1].split()[0] != "Z"
    except (OSError, IndexError):
        return False


class AccessibilityBus:
    def __init__(self, session):
        check(os.access(LAUNCHER, os.X_OK), f"{LAUNCHER} is missing: run scripts/deps test")
        self.session = session
        self.python = gi_python()
        self.marker = session.workdir
        self.processes = []
        # The launcher reads the user's settings through GSettings: kept in
        # memory, so that the case neither reads nor writes the user's own.
        self.env = dict(session.env, GSETTINGS_BACKEND="memory")
        self.env[MARKER] = self.marker
        lsan = [option for option in self.env.get("LSAN_OPTIONS", "").split(":") if option]
        self.env["LSAN_OPTIONS"] = ":".join(lsan + [f"suppressions={DBUS_LEAKS}"])
        for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON",
                     "QT_ACCESSIBILITY"):
            self.env.pop(name, None)
        try:
            self._start_session_bus()
            self._start_launcher()
        except BaseException:
            self.close()
            raise

    def _start_session_bus(self):
        # A session bus that starts no service on demand: nothing runs on it
        # but what the case starts itself.
        config = os.path.join(self.session.workdir, "session-bus.conf")
        with open(config, "w") as stream:
            stream.write(SESSION_BUS_CONFIG.format(folder=self.session.workdir))
        daemon = subprocess.Popen(
            ["dbus-daemon", f"--config-file={config}", "--nofork", "--nopidfile", "--print-address=1"],
            env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.processes.append(daemon)
        ready, _, _ = select.select([daemon.stdout], [], [], 20)
        address = daemon.stdout.readline().decode().strip() if ready else ""
        check(address.startswith("unix:"), f"the private session bus gave no address ({address!r})")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    def _start_launcher(self):
        launcher = subprocess.Popen([LAUNCHER, "--launch-immediately", "--a11y=1"], env=self.env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(launcher)

        def registered():
            check(launcher.poll() is None, f"at-spi-bus-launcher ended at start with exit code {launcher.returncode}")
            result = subprocess.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                 "org.a11y.Bus.GetAddress"], env=self.env, capture_output=True, text=True, timeout=20)
            return result.returncode == 0 and "unix:" in result.stdout

        wait_until("the AT-SPI bus to start", registered)

    def tree(self, pid):
        """The program's tree as a screen reader reads it now; None before
        the program has joined the bus."""
        result = subprocess.run([self.python, READER, "tree", str(pid)], env=self.env, capture_output=True,
                                text=True, timeout=60)
        check(result.returncode == 0, f"reading the AT-SPI tree failed: {result.stderr.strip()[-500:]}")
        return json.loads(result.stdout)

    def role_name(self, role):
        """The name of the role Atspi.Role.<role> (PUSH_BUTTON, TEXT) as the
        tree gives it."""
        result = subprocess.run([self.python, READER, "role", role], capture_output=True, text=True, timeout=60)
        check(result.returncode == 0 and result.stdout.strip(),
              f"AT-SPI has no role {role}: {result.stderr.strip()[-500:]}")
        return result.stdout.strip()

    def listen(self, pid):
        process = subprocess.Popen([self.python, READER, "listen", str(pid)], env=self.env,
                                   stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.processes.append(process)
        listener = Listener(process)
        check(listener.lines(timeout=20, until="ready")[-1:] == ["ready"], "the AT-SPI listener did not start")
        return listener

    def close(self):
        """Ends everything that carries the case's marker, the newest first,
        so that each process's parent is still there to collect it; returns
        what outlived that."""
        ours = {process.pid: process for process in self.processes}
        for pid in sorted(marked_processes(self.marker), key=started_at, reverse=True):
            if pid not in ours:
                print(f"ending {pid} {command(pid)}, started on the buses")
            end(pid, ours.get(pid))
        for process in self.processes:
            end(process.pid, process)
        self.processes = []
        for pid in marked_processes(self.marker):
            end(pid, None)
        return marked_processes(self.marker)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Listener(Backdrop):
    """The name changes that the listener reports, read line by line as the
    backdrop's presses are."""

    def changes(self, timeout):
        """[(role, index, name)] of the name changes reported within timeout
        seconds."""
        return [(event["role"], event["index"], event["name"]) for event in map(json.loads, self.lines(timeout))]
