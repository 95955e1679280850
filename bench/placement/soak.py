"""Placement on a saturated machine: the game started under each window
manager at the desktop's factors 1 and 2 while every core is busy, and each
window that the program centres opened TRIES times; prints, for each window
and each manager and factor, how many tries had it centred by its outer frame
within one device pixel, both once it had settled and 3 s later, and the
worst offset seen.

    python3 bench/placement/soak.py --bin-dir build/bin --probe build/tests/xvfb/xprobe [--tries 20]

Each manager and factor runs on an X server of its own, all side by side,
beside stress-ng on every core. The windows: the main window, the chooser's
first showing, the chooser shown again (where it was left, not centred), the
ABOUT and UPDATE boxes, the error box (CLASSIK with a classic picture that is
no bitmap) and the LOAD dialog."""

import argparse
import os
import shutil
import subprocess
import sys
import time
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "xvfb"))

from case_centred import centred, click_button, close, off_centre, open_window, screen_size  # noqa: E402
from main_window import HEIGHT, WIDTH, MainWindow  # noqa: E402
from xsession import Session  # noqa: E402

MANAGERS = ("openbox", "kwin", "mutter", "i3", "icewm", "fluxbox")
DPIS = (96, 192)
WINDOWS = ("main window", "chooser", "chooser again", "ABOUT", "UPDATE", "error box", "LOAD")
TOLERANCE = 1
LATER = 3.0


def program_folder(session, bin_dir):
    """A copy of the program's folder whose classic picture is no bitmap, so
    that CLASSIK shows the error box."""
    folder = os.path.join(session.workdir, "program")
    if not os.path.isdir(folder):
        shutil.copytree(bin_dir, folder)
        with open(os.path.join(folder, "classik.bmp"), "w") as stream:
            stream.write("no bitmap\n")
    return folder


def settled(session, window):
    try:
        session.settled_geometry(window)
    except Exception:
        pass
    return session.outer_rectangle(window)


def offsets(session, window, expected):
    """The window's offset from what was expected (its centre, or a
    rectangle), once settled and again LATER seconds after."""
    def off(outer):
        if callable(expected):
            return off_centre(expected(), outer)
        return outer[0] - expected[0], outer[1] - expected[1]

    first = off(settled(session, window))
    time.sleep(LATER)
    return first, off(session.outer_rectangle(window))


def one_try(session, folder, screen):
    """{window: (offset settled, offset later)} for one start of the game."""
    seen = {}
    window = MainWindow(session, None, program=os.path.join(folder, "zorvan"))
    factor = window.width // WIDTH
    main_expected = centred(screen, (WIDTH * factor, HEIGHT * factor))
    outer = settled(session, window.window)
    first = (outer[0] - main_expected[0], outer[1] - main_expected[1])
    time.sleep(LATER)
    outer = session.outer_rectangle(window.window)
    seen["main window"] = (first, (outer[0] - main_expected[0], outer[1] - main_expected[1]))

    chooser = open_window(session, window, "STANDART", factor, "the chooser")
    seen["chooser"] = offsets(session, chooser, lambda: screen)
    left = session.outer_rectangle(chooser)
    close(session, chooser, "the chooser")
    chooser = open_window(session, window, "STANDART", factor, "the chooser again")
    seen["chooser again"] = offsets(session, chooser, left)
    close(session, chooser, "the chooser")
    for name, button in (("ABOUT", "ABOUT"), ("UPDATE", "UPDATE"), ("error box", "CLASSIK"), ("LOAD", "LOAD")):
        shown = open_window(session, window, button, factor, f"the {name} window")
        seen[name] = offsets(session, shown, lambda: screen)
        close(session, shown, f"the {name} window")
    session.ask_to_close(window.window)
    window.wait_exit()
    return seen


def configuration(args, manager, dpi):
    """{window: [(good, worst offset)]} over the tries under one manager at one density."""
    results = {name: [] for name in WINDOWS}
    with Session(args.probe, manager, screen=(1920, 1080), dpi=dpi) as session:
        folder = program_folder(session, args.bin_dir)
        screen = screen_size(session)
        for _ in range(args.tries):
            try:
                seen = one_try(session, folder, screen)
            except Exception as failure:  # a try that could not open a window counts against each it missed
                print(f"{manager} dpi {dpi}: {failure}", file=sys.stderr)
                seen = {}
            for name in WINDOWS:
                pair = seen.get(name)
                if pair is None:
                    results[name].append((False, None))
                    continue
                worst = max(max(map(abs, off)) for off in pair)
                results[name].append((worst <= TOLERANCE, worst))
                if worst > TOLERANCE:
                    print(f"{manager} dpi {dpi}, {name}: {pair[0]} settled, {pair[1]} {LATER:g} s later",
                          file=sys.stderr)
    return results


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin-dir", required=True, type=os.path.abspath)
    parser.add_argument("--probe", required=True, type=os.path.abspath)
    parser.add_argument("--tries", type=int, default=20)
    parser.add_argument("--managers", default=",".join(MANAGERS))
    args = parser.parse_args()
    managers = args.managers.split(",")
    stress = subprocess.Popen(["stress-ng", "--cpu", str(os.cpu_count()), "--quiet"])
    try:
        with ThreadPoolExecutor(len(managers) * len(DPIS)) as pool:
            jobs = {(m, d): pool.submit(configuration, args, m, d) for m in managers for d in DPIS}
            results = {key: job.result() for key, job in jobs.items()}
    finally:
        stress.terminate()
        stress.wait()
    columns = [f"{m} {d // 96}x" for m in managers for d in DPIS]
    print(f"good tries of {args.tries} (worst offset, device pixels), every core busy:")
    print("| window | " + " | ".join(columns) + " |")
    print("|---|" + "---|" * len(columns))
    for name in WINDOWS:
        cells = []
        for m in managers:
            for d in DPIS:
                tries = results[(m, d)][name]
                good = sum(1 for ok, _ in tries if ok)
                worst = max((w for _, w in tries if w is not None), default=None)
                cells.append(f"{good}/{len(tries)} ({worst if worst is not None else '-'})")
        print(f"| {name} | " + " | ".join(cells) + " |")


if __name__ == "__main__":
    main()
