#!/usr/bin/env bash
# check_install_layout.sh CMAKE BUILD_DIR "ICON_SIZES" APP_ID [DESKTOP_FILE_VALIDATE]
# Installs BUILD_DIR into a temporary prefix and checks what landed where.
set -uo pipefail
cmake_command=$1 build=$2 icon_sizes=$3 app_id=$4 validator=${5:-}

prefix=$(mktemp -d "${TMPDIR:-/tmp}/zorvan-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

if ! "$cmake_command" --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1; then
    cat "$prefix.log" >&2; rm -f "$prefix.log"
    echo "FAIL: cmake --install did not succeed" >&2
    exit 1
fi
rm -f "$prefix.log"

program_dir=$prefix/lib/zorvan
program=$program_dir/zorvan

# The program is a real file, and the pictures sit beside it, as built.
if [[ -L $program || ! -f $program || ! -x $program ]]; then
    fail "$program is not an executable file"
fi
for name in classik.bmp p_01.bmp p_02.bmp p_03.bmp p_04.bmp p_05.bmp p_06.bmp p_07.bmp p_08.bmp p_09.bmp; do
    if [[ ! -s $program_dir/$name ]]; then
        fail "picture $name missing or empty in $program_dir"
    elif ! cmp -s "$program_dir/$name" "$build/bin/$name"; then
        fail "picture $name differs from the built one"
    fi
done

# The command is a relative link on the PATH that resolves to the program
# beside its pictures; games/ is the Debian package's place for it alone.
[[ -e $prefix/games ]] && fail "the install has a games/ folder; its command belongs in bin/"
[[ -e $prefix/share/lintian ]] && fail "the install has the package checker's notes; only the package needs them"
launcher=$prefix/bin/zorvan
if [[ ! -L $launcher ]]; then
    fail "$launcher is not a symbolic link"
else
    target=$(readlink "$launcher")
    [[ $target == /* ]] && fail "launcher link is absolute: $target"
    [[ $(readlink -f "$launcher") == "$(readlink -f "$program")" ]] ||
        fail "launcher resolves to $(readlink -f "$launcher"), not $program"
fi

# Nothing in the installed program points back into the build tree.
if command -v readelf >/dev/null; then
    runpath=$(readelf -d "$program" | grep -E 'RPATH|RUNPATH' || true)
    if [[ -n $runpath && $runpath == *"$(readlink -f "$build")"* ]]; then
        fail "installed program keeps a run path into the build tree: $runpath"
    fi
else
    fail "readelf not found"
fi

# The menu entry.
desktop=$prefix/share/applications/$app_id.desktop
if [[ ! -f $desktop ]]; then
    fail "$desktop missing"
else
    [[ $(head -n 1 "$desktop") == "[Desktop Entry]" ]] || fail "desktop file does not start with [Desktop Entry]"
    for line in Type=Application Name=Zorvan Exec=zorvan "Icon=$app_id" Terminal=false 'Categories=Game;LogicGame;'; do
        grep -qxF -- "$line" "$desktop" || fail "desktop file lacks the line $line"
    done
    grep -qE '^Comment=.+' "$desktop" || fail "desktop file has no Comment"
    if [[ -n $validator ]]; then
        "$validator" "$desktop" || fail "desktop-file-validate rejects $desktop"
    fi
fi

# The icons, one per size, each a PNG of that size, and the scalable one.
bash "$(dirname "$0")/check_icons.sh" "$prefix/share" "$app_id" "$icon_sizes" || fail "the icons are not all there"

# The software centre's entry, the manual page and the documents.
[[ -f $prefix/share/metainfo/$app_id.metainfo.xml ]] || fail "metainfo $app_id.metainfo.xml missing"
for document in share/man/man6/zorvan.6.gz share/doc/zorvan/changelog.gz; do
    gzip -t "$prefix/$document" 2>/dev/null || fail "$document missing or not gzip-compressed"
done
cmp -s "$prefix/share/doc/zorvan/copyright" "$(dirname "$0")/../../packaging/copyright" ||
    fail "share/doc/zorvan/copyright missing or not the project's"

if ((failures > 0)); then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "install layout under $prefix: all checks passed"
