# Sourced by the start-up benchmarks. start_private_display WORK starts an
# Xvfb of its own (1280x1024x24, -noreset, no window manager) that logs to
# WORK/xvfb.log, sets xvfb_pid and exports DISPLAY; it stops the benchmark
# when the server does not come up. The caller's EXIT trap kills $xvfb_pid.
start_private_display() {
    local work=$1
    exec 3>"$work/display"
    Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec 3>&-
    for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.05; done
    [[ -s "$work/display" ]] || { echo "Xvfb did not start: $(tail -n3 "$work/xvfb.log")" >&2; exit 1; }
    export DISPLAY=":$(head -n1 "$work/display")"
}
