#!/usr/bin/env bash
# check_hardening.sh PROGRAM OBJECT_DIR CXX [FORTIFY_LEVEL]
# PROGRAM carries every hardening hardening-check knows: position independence,
# stack protector, checked libc calls, read-only relocations, immediate binding,
# stack clash probes and control flow protection.
#
# Three of hardening-check's answers need a second look:
#   - FORTIFY_LEVEL, where given, is the level of _FORTIFY_SOURCE that the
#     flags of the build chose (a distribution's, which the build keeps). At 1
#     or 2 the compiler checks a call only where it knows the buffer's size
#     and cannot prove the length within it; a program with no such call has
#     no checked one, and "no" passes with the calls that stayed unchecked.
#   - It recognises stack clash protection only by the probing loop of frames
#     of unknown size. Fixed large frames are probed page by page instead, so
#     "unknown" passes when such a probe (a page subtracted from the stack
#     pointer, then touched) is in the program.
#   - The linker marks a program as protected only when every object in it is,
#     the C library's start files too. Where those are not marked, no program
#     can be, and "no" passes when every object of ours under OBJECT_DIR is
#     marked.
# Both second looks read x86-64 code; on other machines "unknown" and "no"
# for these two items are reported, not failed.
set -uo pipefail
program=$1 objects=$2 compiler=$3 fortify_level=${4:-}
failures=0
fail() { echo "FAIL: $(basename "$program"): $*" >&2; failures=$((failures + 1)); }
for tool in hardening-check readelf objdump; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool not found (scripts/deps test installs it)" >&2; exit 1; }
done
[[ -f $program ]] || { echo "FAIL: no program $program" >&2; exit 1; }

report=$(hardening-check "$program")
echo "$report"
answer() { sed -n "s/^ $1: //p" <<<"$report"; }

for item in "Position Independent Executable" "Stack protected" "Read-only relocations" "Immediate binding"; do
    [[ $(answer "$item") == yes* ]] || fail "$item: $(answer "$item")"
done

fortify=$(answer "Fortify Source functions")
if [[ $fortify != yes* && $fortify_level == [12] ]]; then
    unchecked=$(hardening-check --verbose "$program" | sed -n 's/^\tunprotected: //p' | sort | paste -sd, -)
    echo "  fortify source functions: none at the build's own level $fortify_level, which checks a call only" \
        "where the buffer's size is known when compiling and the length is not proven within it;" \
        "none of the program's is such a call (${unchecked//,/, })"
elif [[ $fortify != yes* ]]; then
    fail "Fortify Source functions: $fortify"
fi

x86_64=false
[[ $("$compiler" -dumpmachine) == x86_64-* ]] && x86_64=true

clash=$(answer "Stack clash protection")
if [[ $clash != yes* ]] && ! $x86_64; then
    echo "  stack clash protection: $clash, not looked at further on $("$compiler" -dumpmachine)"
elif [[ $clash != yes* ]]; then
    probes=$(objdump -d --no-show-raw-insn "$program" |
        grep -A1 -E 'sub +\$0x1000,%rsp$' | grep -cE 'or[lq]? +\$0x0,\(%rsp\)$')
    if ((probes == 0)); then
        fail "Stack clash protection: $clash, and no page probe in the program"
    else
        echo "  stack clash protection: $probes page probes of fixed frames"
    fi
fi

marked() { readelf -n "$1" 2>/dev/null | grep -q 'x86 feature: IBT, SHSTK'; }
cfi=$(answer "Control flow integrity")
if [[ $cfi != yes* ]] && ! $x86_64; then
    echo "  control flow protection: $cfi, not looked at further on $("$compiler" -dumpmachine)"
elif [[ $cfi != yes* ]]; then
    unmarked_start_files=()
    for start_file in Scrt1.o crti.o crtn.o; do
        path=$("$compiler" -print-file-name=$start_file)
        [[ -f $path ]] && ! marked "$path" && unmarked_start_files+=("$path")
    done
    if ((${#unmarked_start_files[@]} == 0)); then
        fail "Control flow integrity: $cfi, though the C library's start files are marked"
    else
        count=0
        while IFS= read -r -d '' object; do
            count=$((count + 1))
            marked "$object" || fail "object $object is not marked for control flow protection"
        done < <(find "$objects" -name '*.o' -print0)
        ((count > 0)) || fail "no objects under $objects"
        echo "  control flow protection: all $count objects under $objects marked;" \
            "unmarked start files: ${unmarked_start_files[*]}"
    fi
fi
((failures == 0))
