#!/usr/bin/env bash
# check_man_page.sh PAGE ROOT COMMAND
# The installed manual page PAGE (gzip-compressed) names in its FILES section
# the folders of the install that lies under ROOT (empty for a plain prefix),
# as they really are: the command COMMAND (its path without ROOT), the folder
# of the program that it leads to, and the folder of the pictures that the
# program's picture links lead to; in that order and nothing else.
set -uo pipefail
page=$1 root=$2 command=$3
failures=0
fail() { echo "FAIL: $(basename "$page"): $*" >&2; failures=$((failures + 1)); }

text=$(gzip -dc "$page") || { echo "FAIL: $page is no gzip-compressed file" >&2; exit 1; }
# The paths of the FILES section, their hyphens typed as \- for groff.
mapfile -t named < <(sed -n '/^\.SH FILES/,/^\.SH /s/^\.I "\?\([^"]*\)"\?$/\1/p' <<<"$text" | sed 's/\\-/-/g')
echo "FILES names: ${named[*]}"

program=$(readlink -f "$root$command")
program_dir=$(dirname "$program")
picture_dir=$(dirname "$(readlink -f "$program_dir/classik.bmp")")
[[ -f $program ]] || fail "the command $command leads to no program"
[[ -f $picture_dir/classik.bmp ]] || fail "the program's folder has no link to the pictures"

# without_root PATH: PATH as the install names it.
real_root=$([[ -n $root ]] && readlink -f "$root")
without_root() { echo "${1#"$real_root"}"; }
# same_folder NAMED REAL: whether the folder the page names is REAL.
same_folder() { [[ $1 == /* && -d $root$1 && $(readlink -f "$root$1") == "$2" ]]; }

if ((${#named[@]} != 3)); then
    fail "FILES names ${#named[@]} paths, not the command, the program's folder and the pictures' folder"
else
    [[ ${named[0]} == "$command" ]] || fail "the command is ${named[0]}, not $command"
    same_folder "${named[1]}" "$program_dir" ||
        fail "the program's folder is ${named[1]}, not $(without_root "$program_dir")"
    same_folder "${named[2]}" "$picture_dir" ||
        fail "the pictures' folder is ${named[2]}, not $(without_root "$picture_dir")"
fi
((failures == 0))
