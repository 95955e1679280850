"""Runs one real-window case: run_case.py CASE --bin-dir DIR --probe XPROBE --wm none|openbox|kwin|mutter|i3|icewm|fluxbox
[--screen WIDTHxHEIGHT] [--dpi DPI].
Prints what it saw and exits 0 when every check held, 1 otherwise."""

import argparse
import os
import sys
import traceback

import case_access
import case_centred
import case_chooser
import case_compositor_centred
import case_compositor_outline
import case_desktop
import case_game
import case_loading
import case_lost_server
import case_monitors
import case_no_display
import case_outline
import case_moves
import case_panel
import case_placement
import case_quiet
import case_scale
import case_small_screen
import case_typed_path
from xsession import Failure, Session
from window_managers import MANAGERS

CASES = {
    "game": case_game.run,
    "outline": case_outline.run,
    "chooser": case_chooser.run,
    "loading": case_loading.run,
    "lost_server": case_lost_server.run,
    "desktop": case_desktop.run,
    "placement": case_placement.run,
    "panel": case_panel.run,
    "quiet": case_quiet.run,
    "moves": case_moves.run,
    "access": case_access.run,
    "centred": case_centred.run,
    "monitors": case_monitors.run,
    "scale": case_scale.run,
    "small_screen": case_small_screen.run,
    "typed_path": case_typed_path.run,
    "no_display": case_no_display.run,
    **case_compositor_outline.CASES,
    **case_compositor_centred.CASES,
}


def screen_size(text):
    width, height = text.split("x")
    return int(width), int(height)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("case", choices=sorted(CASES))
    parser.add_argument("--bin-dir", required=True, type=os.path.abspath)
    parser.add_argument("--probe", required=True, type=os.path.abspath)
    parser.add_argument("--wm", default="none", choices=("none", *MANAGERS))
    parser.add_argument("--screen", type=screen_size, help="WIDTHxHEIGHT: the size of the screen of the case's X server")
    parser.add_argument("--dpi", type=int, help="the desktop's density (Xft.dpi) on the case's X server")
    args = parser.parse_args()
    try:
        with Session(args.probe, args.wm, screen=args.screen, dpi=args.dpi) as session:
            print(f"display {session.display}, window manager: {args.wm}")
            CASES[args.case](session, args.bin_dir)
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    except Exception:
        traceback.print_exc()
        return 1
    print("all checks held")
    return 0


if __name__ == "__main__":
    sys.exit(main())
