# Sourced by scripts/test and scripts/test-on: step NAME COMMAND... runs the
# command and says on stderr how long it took, and whether it failed;
# step_times prints every step's line again, the summary a run ends with.
# The lines start with $step_prefix (the script's name).
step_lines=()
step() {
    local name=$1 started=$SECONDS status=0
    shift
    "$@" || status=$?
    step_lines+=("$(printf '%-18s %4d s' "$name" $((SECONDS - started)))$( ((status == 0)) || echo ", failed")")
    echo "$step_prefix: ${step_lines[-1]}" >&2
    return $status
}
step_times() {
    local line
    for line in "${step_lines[@]}"; do
        echo "$step_prefix: $line" >&2
    done
}
