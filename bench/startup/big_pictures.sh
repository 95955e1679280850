#!/usr/bin/env bash
# Start-up of zorvan with its nine standard pictures against the same program
# with the nine replaced by 4000 x 3000 pictures of the same forms, in turn in
# one run, on a private Xvfb without a window manager.
#
#   bench/startup/big_pictures.sh [BUILD_DIR] [RUNS]      (defaults: build, 10)
#
# Each start is timed by startup_timer (exec to the main window painted, and
# VmRSS once it has settled); prints the medians and the ratios big/standard.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
runs="${2:-10}"

cmake --build "$build" --target startup_timer zorvan zorvan_pictures >/dev/null
timer="$build/bench/startup_timer"
work="$(mktemp -d)"
xvfb_pid=""
trap 'kill $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT
source "$root/scripts/lib/xvfb.sh"
start_xvfb "$work" || exit 1
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
mkdir -p "$work/home" "$work/cwd"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/home"

python3 "$root/bench/startup/big_pictures.py" "$build/bin" "$work/big"
names=(standard big)
programs=("$build/bin/zorvan" "$work/big/zorvan")
for round in $(seq 0 "$runs"); do
    for i in 0 1; do
        line="$(cd "$work/cwd" && "$timer" -- "${programs[$i]}" 2>>"$work/errors")" ||
            { echo "${names[$i]} failed to start: $(tail -n3 "$work/errors")" >&2; exit 1; }
        [[ $round -eq 0 ]] || echo "${names[$i]} $line" >>"$work/results"
    done
done

python3 - "$work/results" <<'PY'
import statistics, sys
rows = {}
for line in open(sys.argv[1]):
    name, *fields = line.split()
    values = dict(f.split("=", 1) for f in fields if "=" in f)
    rows.setdefault(name, []).append(values)
def median(name, key):
    return statistics.median(float(r[key]) for r in rows[name])
print(f"{'':10} {'painted ms':>11} {'VmRSS MiB':>10}")
for name in ("standard", "big"):
    print(f"{name:10} {median(name, 'painted_ms'):11.1f} {median(name, 'rss_kib') / 1024:10.1f}")
print(f"{'big/std':10} {median('big', 'painted_ms') / median('standard', 'painted_ms'):11.2f} "
      f"{median('big', 'rss_kib') / median('standard', 'rss_kib'):10.2f}   (goals: 1.5 and 1.15)")
PY
