#!/usr/bin/env bash
# check_install_layout.sh CMAKE BUILD_DIR "ICON_SIZES" APP_ID [DESKTOP_FILE_VALIDATE]
# Installs BUILD_DIR into a temporary prefix and checks what landed where, in
# the folders the build was configured with (BUILD_DIR/packaging/install_dirs.sh),
# and that the manual page names them under that prefix.
set -uo pipefail
cmake_command=$1 build=$2 icon_sizes=$3 app_id=$4 validator=${5:-}

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
# shellcheck source=/dev/null
source "$build/packaging/install_dirs.sh" || { echo "FAIL: no $build/packaging/install_dirs.sh" >&2; exit 1; }
for folder in "$BINDIR" "$LIBDIR" "$DATADIR" "$DATAROOTDIR" "$MANDIR" "$DOCDIR"; do
    [[ $folder == /* ]] && { echo "FAIL: $folder is absolute; this check installs under a prefix of its own" >&2; exit 1; }
done

prefix=$(mktemp -d "${TMPDIR:-/tmp}/zorvan-install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
if ! "$cmake_command" --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1; then
    cat "$prefix.log" >&2; rm -f "$prefix.log"
    echo "FAIL: cmake --install did not succeed" >&2
    exit 1
fi
rm -f "$prefix.log"
echo "installed with BINDIR=$BINDIR LIBDIR=$LIBDIR DATADIR=$DATADIR MANDIR=$MANDIR DOCDIR=$DOCDIR"

program_dir=$prefix/$LIBDIR/zorvan
picture_dir=$prefix/$DATADIR/zorvan
program=$program_dir/zorvan

# The program is a real file. The pictures are files of the data folder, the
# same as built, and the program's folder holds a relative link to each.
if [[ -L $program || ! -f $program || ! -x $program ]]; then
    fail "$program is not an executable file"
fi
for name in classik.bmp p_01.bmp p_02.bmp p_03.bmp p_04.bmp p_05.bmp p_06.bmp p_07.bmp p_08.bmp p_09.bmp; do
    picture=$picture_dir/$name link=$program_dir/$name
    if [[ -L $picture || ! -f $picture ]]; then
        fail "picture $name is no file in $picture_dir"
    elif ! cmp -s "$picture" "$build/bin/$name"; then
        fail "picture $name differs from the built one"
    fi
    if [[ ! -L $link ]]; then
        fail "$link is not a link to the data folder"
    else
        [[ $(readlink "$link") == /* ]] && fail "$link is absolute: $(readlink "$link")"
        [[ $(readlink -f "$link") == "$(readlink -f "$picture")" ]] || fail "$link leads to $(readlink -f "$link")"
    fi
done
images=$(find "$prefix/$LIBDIR" -type f -name '*.bmp')
[[ -n $images ]] && fail "picture files under $LIBDIR: $images"

# The command is a relative link in BINDIR that resolves to the program beside
# its pictures; nothing else lands in a folder of commands.
[[ $BINDIR != games && -e $prefix/games ]] && fail "the install has a games/ folder besides BINDIR=$BINDIR"
[[ -e $prefix/share/lintian ]] && fail "the install has the package checker's notes; only the package needs them"
launcher=$prefix/$BINDIR/zorvan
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
desktop=$prefix/$DATAROOTDIR/applications/$app_id.desktop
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
bash "$(dirname "$0")/check_icons.sh" "$prefix/$DATAROOTDIR" "$app_id" "$icon_sizes" || fail "the icons are not all there"

# The software centre's entry, the manual page and the documents.
[[ -f $prefix/$DATAROOTDIR/metainfo/$app_id.metainfo.xml ]] || fail "metainfo $app_id.metainfo.xml missing"
for document in "$MANDIR/man6/zorvan.6.gz" "$DOCDIR/changelog.gz"; do
    gzip -t "$prefix/$document" 2>/dev/null || fail "$document missing or not gzip-compressed"
done
cmp -s "$prefix/$DOCDIR/copyright" "$(dirname "$0")/../../packaging/copyright" ||
    fail "$DOCDIR/copyright missing or not the project's"
bash "$(dirname "$0")/check_man_page.sh" "$prefix/$MANDIR/man6/zorvan.6.gz" "" "$prefix/$BINDIR/zorvan" ||
    fail "the manual page does not name the folders of the install"

if ((failures > 0)); then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "install layout under $prefix: all checks passed"
