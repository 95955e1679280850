#!/usr/bin/env python3
"""bmpdecode against Qt's reader as whole processes, side by side in one run.

For each 4000 x 3000 form it writes the picture, checks that both programs
write the same PAM file, then runs them in turn (ours, Qt's, ours, ...) and
prints the median wall time of each, the median of the pairwise ratios
(ours / Qt's: the target is at most 0.5) and each one's peak resident memory (which
includes the few MiB of this script that a child starts with).

    bench/reader/compare_with_qt.py [BUILD_DIR] [--runs N]
"""
import argparse
import filecmp
import os
import statistics
import subprocess
import sys
import tempfile
import time

FORMS = ["bgr24", "bitfields32", "paletted8", "rle8"]


def timed(command):
    """Wall seconds and peak resident MiB of one run of command."""
    start = time.perf_counter()
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"failed: {' '.join(command)}")
    return wall, usage.ru_maxrss / 1024


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default=os.path.join(here, "..", "..", "build"))
    parser.add_argument("--runs", type=int, default=9)
    args = parser.parse_args()
    ours = os.path.join(args.build, "bin", "bmpdecode")
    qt = os.path.join(args.build, "bench", "qt_bmpdecode")

    with tempfile.TemporaryDirectory() as work:
        subprocess.run([os.path.join(args.build, "bench", "write_pictures"), work], check=True)
        print(f"{'form':12} {'ours s':>8} {'Qt s':>8} {'ours/Qt':>8} {'ours MiB':>9} {'Qt MiB':>8}")
        for form in FORMS:
            picture = os.path.join(work, form + ".bmp")
            a_out, b_out = os.path.join(work, "ours.pam"), os.path.join(work, "qt.pam")
            a_cmd, b_cmd = [ours, picture, a_out], [qt, picture, b_out]
            timed(a_cmd)
            timed(b_cmd)  # also the warm-up of both
            if not filecmp.cmp(a_out, b_out, shallow=False):
                sys.exit(f"{form}: the outputs differ")
            a_runs, b_runs = [], []
            for _ in range(args.runs):
                a_runs.append(timed(a_cmd))
                b_runs.append(timed(b_cmd))
            ratio = statistics.median(a[0] / b[0] for a, b in zip(a_runs, b_runs))
            print(f"{form:12} {statistics.median(a[0] for a in a_runs):8.3f} "
                  f"{statistics.median(b[0] for b in b_runs):8.3f} {ratio:8.2f} "
                  f"{max(a[1] for a in a_runs):9.1f} {max(b[1] for b in b_runs):8.1f}")


if __name__ == "__main__":
    main()
