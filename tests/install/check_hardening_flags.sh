#!/usr/bin/env bash
# check_hardening_flags.sh CMAKE SOURCE_DIR CXX
# Configures the plain build of SOURCE_DIR under flags of several kinds, as a
# distribution would hand them over (CXXFLAGS, LDFLAGS, a configuration's own
# flags), and checks what the game is compiled and linked with: every
# hardening choice of those flags stays the last of its kind, at its level,
# and cmake/hardening.cmake fills in only what they leave out.
set -uo pipefail
cmake_command=$1 sources=$2 compiler=$3
failures=0
fail() { echo "FAIL: $case_name: $*" >&2; failures=$((failures + 1)); }

work=$(mktemp -d "${TMPDIR:-/tmp}/zorvan-hardening.XXXXXX")
trap 'rm -rf "$work"' EXIT

# configure NAME BUILD_TYPE CXXFLAGS LDFLAGS [CMAKE_ARGS...]: the game's
# compile and link words in compiled and linked.
configure() {
    case_name=$1
    local type=$2 cxxflags=$3 ldflags=$4 build=$work/$1
    shift 4
    if ! CXXFLAGS=$cxxflags LDFLAGS=$ldflags "$cmake_command" -S "$sources" -B "$build" \
        -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE="$type" "$@" >"$build.log" 2>&1; then
        cat "$build.log" >&2
        fail "the configure did not succeed"
        compiled=() linked=()
        return
    fi
    read -ra compiled <<<"$(sed -n 's/^CXX_FLAGS = //p' "$build/src/CMakeFiles/zorvan.dir/flags.make")"
    read -ra linked <<<"$(cat "$build/src/CMakeFiles/zorvan.dir/link.txt")"
    echo "$case_name: compiles with ${compiled[*]}"
}

source "$(dirname "${BASH_SOURCE[0]}")/flag_words.sh"
# compiles KIND WORD, links KIND WORD: the last word of the kind is WORD
# (none at all where WORD is empty).
compiles() { [[ $(last_of "$1" "${compiled[@]}") == "$2" ]] || fail "compiles with '$(last_of "$1" "${compiled[@]}")', not '$2'"; }
links() { [[ $(last_of "$1" "${linked[@]}") == "$2" ]] || fail "links with '$(last_of "$1" "${linked[@]}")', not '$2'"; }

protector='^-f(no-)?stack-protector'
fortify='_FORTIFY_SOURCE'
format='^-W(no-)?format(=.*)?$'
security='format-security$'
clash='^-f(no-)?stack-clash-protection$'
cf='^-f(no-)?cf-protection'
relro='-z,(no)?relro'
now='-z,(now|lazy)'
# Stack clash probes and control flow protection are added where the
# compiler has them.
has() { "$compiler" "$1" -x c++ -E - </dev/null >/dev/null 2>&1 && echo "$1"; }

configure plain Release "" ""
compiles "$protector" -fstack-protector-strong
compiles "$fortify" -D_FORTIFY_SOURCE=3
compiles "$format" -Wformat
compiles "$security" -Werror=format-security
compiles "$clash" "$(has -fstack-clash-protection)"
compiles "$cf" "$(has -fcf-protection)"
links "$relro" -Wl,-z,relro
links "$now" -Wl,-z,now

# dpkg-buildflags of Debian 12, CPPFLAGS folded in as debhelper does.
configure debian None "-g -O2 -fstack-protector-strong -Wformat -Werror=format-security -Wdate-time -D_FORTIFY_SOURCE=2" \
    "-Wl,-z,relro"
compiles "$protector" -fstack-protector-strong
compiles "$fortify" -D_FORTIFY_SOURCE=2
links "$relro" -Wl,-z,relro
links "$now" -Wl,-z,now
# count WORD WORDS...: how many times WORD is given.
count() {
    local word=$1 n=0 each
    shift
    for each; do [[ $each == "$word" ]] && n=$((n + 1)); done
    echo $n
}
[[ $(count -fstack-protector-strong "${compiled[@]}") == 1 ]] || fail "the stack protector is not given once"
[[ $(count -Wl,-z,relro "${linked[@]}") == 1 ]] || fail "-z relro is not given once"

# Every choice made otherwise than the project would: each stays.
other="-O2 -fstack-protector-all -Wformat=2 -Wp,-D_FORTIFY_SOURCE=1 -fno-stack-clash-protection"
configure other None "$other -fcf-protection=none -Wno-error=format-security" "-Wl,-z,relro,-z,lazy"
compiles "$protector" -fstack-protector-all
compiles "$fortify" -Wp,-D_FORTIFY_SOURCE=1
compiles "$format" -Wformat=2
compiles "$security" -Wno-error=format-security
compiles "$clash" -fno-stack-clash-protection
compiles "$cf" -fcf-protection=none
links "$now" -Wl,-z,relro,-z,lazy

# A configuration's own flags choose for that configuration.
configure release_flags Release "" "" "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -fstack-protector-all -D_FORTIFY_SOURCE=2"
compiles "$protector" -fstack-protector-all
compiles "$fortify" -D_FORTIFY_SOURCE=2

# Without optimisation the C library checks no call, so no level is added.
configure unoptimised None "-g" ""
compiles "$fortify" ""
compiles "$protector" -fstack-protector-strong

if ((failures > 0)); then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "hardening flags: all checks passed"
