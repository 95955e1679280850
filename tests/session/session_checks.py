"""What the checks of this folder share: each check printed as it is made,
fake tools, two runs at the same time, and the exit status from all checks."""

import os
import subprocess
import sys
import tempfile

# A deadline for "never hangs"; every step normally takes well under a second,
# and the slowest, a server that never answers, is given up on after 5 s.
DEADLINE = 60
failures = []


def expect(condition, message):
    print(("ok:     " if condition else "FAIL:   ") + message)
    if not condition:
        failures.append(message)


def fake_tool(folder, name, script):
    """A program NAME in folder that runs the shell script."""
    path = os.path.join(folder, name)
    with open(path, "w") as stream:
        stream.write("#!/bin/sh\n" + script)
    os.chmod(path, 0o755)


def two_at_once(report, start):
    """Starts two processes, each by start(shell), where shell is shell code
    that writes report (shell words) to a file and waits until the other has
    written its own, so both run together. Returns their exit statuses and
    the two reports, as lists of words."""
    with tempfile.TemporaryDirectory() as folder:
        processes = []
        for n in range(2):
            shell = (f'echo "{report}" > {folder}/{n}; '
                     f"i=0; while [ ! -s {folder}/{1 - n} ] && [ $i -lt {DEADLINE * 10} ]; do "
                     "sleep 0.1; i=$((i + 1)); done")
            processes.append(start(shell))
        statuses = [process.wait(timeout=DEADLINE * 2) for process in processes]
        reports = []
        for n in range(2):
            with open(os.path.join(folder, str(n))) as stream:
                reports.append(stream.read().split())
    return statuses, reports


def finish():
    print(f"{len(failures)} check(s) failed" if failures else "all checks held")
    sys.exit(1 if failures else 0)
