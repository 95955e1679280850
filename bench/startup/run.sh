#!/usr/bin/env bash
# Start-up time and memory of zorvan beside the toolkit's floor (startup_floor:
# a Qt 6 Widgets window of the main window's shape doing nothing more) and
# Debian's sgt-fifteen and gnome-taquin, in the same run, on a private Xvfb
# without a window manager.
#
#   bench/startup/run.sh [BUILD_DIR] [RUNS]      (defaults: build, 10)
#
# For each program, RUNS starts (after one warm-up start that is not counted),
# taken in turn so that all four see the same machine state. Each start is
# timed by startup_timer: from exec to the first top-level window mapped
# (map), and to the window's content reaching the picture it then keeps for a
# second (painted); after that second it reads VmRSS (/proc/PID/status) and
# Pss (/proc/PID/smaps_rollup). Prints the medians and the ratios to the
# floor; zorvan's goals are against the floor, the peers stand beside it.
# Installs sgt-puzzles, gnome-taquin and the session bus daemon when missing.
#
# The programs run as in a desktop session. The server runs with -noreset and
# one client stays connected for the whole run, so that the server is never
# reset between starts: after a reset GTK rebuilds the server's visual list
# at start-up, which nearly doubles its time and triples its memory; no
# desktop server resets while a session is open. And there is a session bus
# of their own (a private dbus-daemon): without one, Qt and GTK try to
# autolaunch a bus at start-up.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
runs="${2:-10}"

peers=(sgt-puzzles gnome-taquin dbus-daemon)
missing=()
for package in "${peers[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
done
if [[ ${#missing[@]} -gt 0 ]]; then
    if [[ $(id -u) -ne 0 ]]; then
        echo "Install the peers first: sudo apt-get install ${missing[*]}" >&2
        exit 1
    fi
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null ||
        { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null; }
fi

cmake --build "$build" --target startup_timer startup_floor zorvan zorvan_pictures >/dev/null
timer="$build/bench/startup_timer"
floor="$build/bench/startup_floor"
zorvan="$build/bin/zorvan"
[[ -x "$timer" && -x "$floor" && -x "$zorvan" ]] ||
    { echo "startup_timer, startup_floor or zorvan missing in $build" >&2; exit 1; }

work="$(mktemp -d)"
xvfb_pid="" bus_pid="" holder_pid=""
trap 'kill $holder_pid $xvfb_pid $bus_pid 2>/dev/null || true; rm -rf "$work"' EXIT
source "$root/scripts/lib/xvfb.sh"
start_xvfb "$work" || exit 1
# The client that stays connected, as a desktop's own clients do.
xprop -root -spy >/dev/null 2>&1 &
holder_pid=$!
dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$work/bus" 4>"$work/bus.pid"
bus_pid="$(head -n1 "$work/bus.pid")"
export DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$work/bus")"
# Without a desktop session the GTK peers would wait for an accessibility bus
# and a settings service; leaving those out only makes the peers faster.
export NO_AT_BRIDGE=1 GSETTINGS_BACKEND=memory
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
mkdir -p "$work/home" "$work/cwd"
export HOME="$work/home"

names=(zorvan floor sgt-fifteen gnome-taquin)
commands=("$zorvan" "$floor" /usr/games/sgt-fifteen /usr/games/gnome-taquin)
results="$work/results"
for round in $(seq 0 "$runs"); do
    for i in "${!names[@]}"; do
        line="$(cd "$work/cwd" && "$timer" -- "${commands[$i]}" 2>>"$work/errors")" ||
            { echo "${names[$i]} failed to start: $(tail -n3 "$work/errors")" >&2; exit 1; }
        [[ $round -eq 0 ]] || echo "${names[$i]} round=$round $line" >>"$results"
    done
done

python3 - "$results" "$runs" <<'EOF'
import statistics, sys
rows = {}
for line in open(sys.argv[1]):
    name, *fields = line.split()
    values = dict(f.split("=", 1) for f in fields if "=" in f)
    rows.setdefault(name, []).append(values)
keys = [("map_ms", "map ms"), ("painted_ms", "painted ms"), ("rss_kib", "RSS KiB"), ("pss_kib", "PSS KiB")]
median = {n: {k: statistics.median(float(v[k]) for v in r) for k, _ in keys} for n, r in rows.items()}
print(f"medians of {sys.argv[2]} starts each, Xvfb 1280x1024x24 -noreset, one client held, "
      "no window manager, private session bus")
print(f"{'':14}" + "".join(f"{label:>12}" for _, label in keys) + "   window")
for name, values in median.items():
    print(f"{name:14}" + "".join(f"{values[k]:12.1f}" for k, _ in keys) + "   " + rows[name][0]["window"])
# Each ratio is the median of the ratios within a round, where the programs
# start back to back: that holds when the shared machine's speed drifts.
floor = {v["round"]: v for v in rows["floor"]}
ratio = {n: {k: statistics.median(float(v[k]) / float(floor[v["round"]][k]) for v in r) for k, _ in keys}
         for n, r in rows.items() if n != "floor"}
print("ratio to the floor (median of the ratios within each round):")
for name, values in ratio.items():
    print(f"{name:14}" + "".join(f"{values[k]:12.2f}" for k, _ in keys))
goals = [("map_ms", 1.15), ("rss_kib", 1.05)]
print("zorvan against the floor: " + ", ".join(
    f"{dict(keys)[k]} {ratio['zorvan'][k]:.3f} ({'met' if ratio['zorvan'][k] <= goal else 'missed'}: at most {goal})"
    for k, goal in goals))
EOF
