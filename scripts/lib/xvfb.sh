# Sourced by the scripts that run programs on an X server of their own.
#
# start_xvfb WORK [XVFB_OPTION...]
# Starts Xvfb on a 1280x1024x24 screen, with the options given added, its log
# in WORK/xvfb.log, and returns once the server answers a client: DISPLAY then
# names it and xvfb_pid is its process, which the caller ends. Xvfb takes the
# first free display number itself, so servers started at the same time never
# share one. The server never resets: it keeps what clients set on it when the
# last one leaves, as a desktop's server does while a session is open. When it
# does not start or does not answer, says why on stderr, ends it and returns 1.
start_xvfb() {
    local work=$1
    shift
    Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp "$@" \
        3>"$work/xvfb.display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    local tries number display
    for ((tries = 0; tries < 300; tries++)); do
        [[ -s $work/xvfb.display ]] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    number="$(head -n1 "$work/xvfb.display")"
    if [[ ! $number =~ ^[0-9]+$ ]]; then
        echo "Xvfb did not start: $(tail -n3 "$work/xvfb.log")" >&2
        end_xvfb
        return 1
    fi
    display=":$number"
    # It listens once it has written its number; a client started at once (a
    # window manager, the program) must find it answering on a loaded machine too.
    for ((tries = 0; tries < 50; tries++)); do
        if xdpyinfo -display "$display" >/dev/null 2>"$work/xdpyinfo.log"; then
            export DISPLAY="$display"
            return 0
        fi
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    echo "the X server on $display does not answer xdpyinfo: $(tail -n3 "$work/xdpyinfo.log")" >&2
    end_xvfb
    return 1
}

# end_xvfb: ends the server start_xvfb started, if it runs, and waits for it.
end_xvfb() {
    if [[ -n ${xvfb_pid:-} ]] && kill "$xvfb_pid" 2>/dev/null; then
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    xvfb_pid=""
}
