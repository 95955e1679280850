# What the stepwise install checks share, sourced by each after it has named
# itself in checks (check_package.sh, check_dist.sh, check_debian_build.sh):
# the step and work folder from the first two arguments, a count of failed
# checks that fail() adds to, need() for a tool the step cannot go without,
# and finish(), which ends the step with its verdict.
step=$1 work=$2
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
need() { command -v "$1" >/dev/null || { echo "FAIL: $1 not found (scripts/deps test installs it)" >&2; exit 1; }; }
finish() {
    if ((failures > 0)); then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
    echo "$checks $step: all checks passed"
    exit 0
}
