"""The X server going away under the running program: Qt ends the process,
and the program must end with Qt's exit status, not crash on the way out."""

import os
import signal
import subprocess

from xsession import Findings, ended, wait_until


def run(session, bin_dir):
    found = Findings()
    program = session.start([os.path.join(bin_dir, "zorvan")], stderr=subprocess.DEVNULL)

    def mapped():
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(program.pid)],
                                env=session.env, capture_output=True, text=True)
        return result.returncode == 0 and result.stdout.strip()

    wait_until("the main window to show", mapped)
    session.server.send_signal(signal.SIGTERM)
    session.server.wait(timeout=10)
    code = ended(program, "the program, its X server gone,")
    found.expect(code >= 0, f"the program ended with status {code} (a negative status is the signal that killed it)")
    found.done()
