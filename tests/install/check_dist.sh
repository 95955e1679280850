#!/usr/bin/env bash
# check_dist.sh STEP WORK_DIR [ARGS]
# The release tarball as a packager gets it.
#   make SOURCE_DIR VERSION
#                 clones SOURCE_DIR's commit into WORK_DIR/clone, leaves a file
#                 untracked and a tracked one changed there, and makes the tarball
#                 twice with the target dist of a plain configure: the same bytes,
#                 its checksum as sha256sum -c reads it, the top folder
#                 zorvan-VERSION/ and in it exactly the files of the commit, as
#                 committed. Leaves it as WORK_DIR/zorvan-VERSION.tar.xz.
#   build VERSION CMAKE ICON_SIZES APP_ID
#                 unpacks it and builds it with the plain configure: the game and its
#                 pictures, nothing of the tests; installs it in the layout of
#                 GNUInstallDirs, by default and in folders of a packager's choosing
#                 (check_install_layout.sh); a configure that asks for the tests with
#                 GoogleTest missing stops with one line that says so
#   clean         removes WORK_DIR
set -uo pipefail
checks="dist"
source "$(dirname "${BASH_SOURCE[0]}")/step_checks.sh"
shift 2
run() {  # run LOG COMMAND...: the command's output goes to LOG, shown if it fails
    local log=$1
    shift
    "$@" >"$log" 2>&1 && return 0
    tail -n 40 "$log" >&2
    echo "FAIL: $* did not succeed (log: $log)" >&2
    exit 1
}
jobs=$(($(nproc) < 8 ? $(nproc) : 8))

case $step in
make)
    sources=$1 version=$2
    name=zorvan-$version tarball=zorvan-$version.tar.xz
    rm -rf "$work" && mkdir -p "$work"
    clone=$work/clone
    commit=$(git -C "$sources" rev-parse HEAD) || { echo "FAIL: $sources has no commit" >&2; exit 1; }
    run "$work/clone.log" git clone --quiet --no-checkout "$sources" "$clone"
    run "$work/clone.log" git -C "$clone" fetch --quiet "$sources" "$commit"
    run "$work/clone.log" git -C "$clone" checkout --quiet --detach "$commit"
    echo "left untracked" >"$clone/untracked-file.txt"
    echo "changed since the commit" >>"$clone/README.md"

    run "$work/configure.log" cmake -S "$clone" -B "$clone/build"
    run "$work/dist.log" cmake --build "$clone/build" --target dist
    mv "$clone/build/$tarball" "$work/first.tar.xz"
    run "$work/dist.log" cmake --build "$clone/build" --target dist
    cmp -s "$work/first.tar.xz" "$clone/build/$tarball" || fail "the tarball made twice differs"
    grep -q "has changes since commit" "$work/dist.log" || fail "dist did not say that the tree had changed"

    (cd "$clone/build" && sha256sum -c "$tarball.sha256") || fail "sha256sum -c $tarball.sha256 fails"
    [[ $(cat "$clone/build/$tarball.sha256") == "$(cd "$clone/build" && sha256sum "$tarball")" ]] ||
        fail "$tarball.sha256 is not the line sha256sum writes"

    listing=$(tar -tJf "$clone/build/$tarball") || fail "tar cannot list $tarball"
    outside=$(grep -v "^$name/" <<<"$listing")
    [[ -n $outside ]] && fail "entries outside $name/: $outside"
    files=$(grep -v '/$' <<<"$listing" | sed "s|^$name/||" | sort)
    tracked=$(git -C "$clone" ls-tree -r --name-only "$commit" | sort)
    [[ $files == "$tracked" ]] || fail "the tarball's files are not the commit's: $(diff <(echo "$tracked") <(echo "$files") | head -n 10)"
    grep -qx "$name/untracked-file.txt" <<<"$listing" && fail "the untracked file is in the tarball"
    cmp -s <(tar -xJOf "$clone/build/$tarball" "$name/README.md") <(git -C "$clone" show "$commit:README.md") ||
        fail "README.md in the tarball is not the committed one"
    [[ $(wc -l <<<"$files") -gt 100 ]] || fail "the tarball holds only $(wc -l <<<"$files") files"
    echo "$tarball: $(wc -l <<<"$files") files of commit $commit, $(stat -c %s "$work/first.tar.xz") bytes"

    mv "$clone/build/$tarball" "$work/$tarball"
    rm -rf "$clone" "$work/first.tar.xz"
    ;;
build)
    version=$1 cmake_command=$2 icon_sizes=$3 app_id=$4
    tarball=$work/zorvan-$version.tar.xz unpacked=$work/unpacked build=$work/plain-build
    [[ -f $tarball ]] || { echo "FAIL: no $tarball (install.dist.make makes it)" >&2; exit 1; }
    rm -rf "$unpacked" "$build" && mkdir -p "$unpacked"
    tar -xJf "$tarball" -C "$unpacked" || { echo "FAIL: tar cannot unpack $tarball" >&2; exit 1; }
    sources=$unpacked/zorvan-$version

    run "$work/plain-configure.log" "$cmake_command" -S "$sources" -B "$build"
    run "$work/plain-build.log" "$cmake_command" --build "$build" -j"$jobs"
    for file in zorvan bmpdecode classik.bmp p_01.bmp p_09.bmp; do
        [[ -s $build/bin/$file ]] || fail "the plain build made no bin/$file"
    done
    for option in ZORVAN_TESTS ZORVAN_BENCH ZORVAN_FUZZ; do
        grep -qx "$option:BOOL=OFF" "$build/CMakeCache.txt" || fail "a plain configure leaves $option on"
    done
    built=$(find "$build" -maxdepth 1 \( -name test-bin -o -name bench -o -name fuzz -o -name CTestTestfile.cmake \))
    [[ -n $built ]] && fail "the plain build made what it was not asked for: $built"
    looked=$(grep -E '^(GTest_DIR|GTEST_[A-Z_]*|benchmark_DIR|Qt6Test_DIR|ZORVAN_CLANGXX|X11_[A-Za-z0-9_]*)[:=]' \
        "$build/CMakeCache.txt")
    [[ -n $looked ]] && fail "the plain configure looked for what only the tests need: $looked"

    here=$(dirname "$0")
    layout=(bash "$here/check_install_layout.sh" "$cmake_command" "$build" "$icon_sizes" "$app_id")
    "${layout[@]}" || fail "the plain build does not install as it should"
    run "$work/plain-configure.log" "$cmake_command" "$build" -DCMAKE_INSTALL_BINDIR=games \
        -DCMAKE_INSTALL_LIBDIR=lib64 -DCMAKE_INSTALL_DATADIR=share/games -DCMAKE_INSTALL_MANDIR=man \
        -DCMAKE_INSTALL_DOCDIR=doc/zorvan-$version
    "${layout[@]}" || fail "the plain build does not install in the folders asked for"

    # GoogleTest asked for and missing: one line naming it, its package and the option.
    missing=$("$cmake_command" -S "$sources" -B "$work/missing-build" -DZORVAN_TESTS=ON \
        -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON 2>&1) && fail "the configure went on without GoogleTest"
    line='ZORVAN_TESTS=ON needs GoogleTest (Debian: googletest libgtest-dev): install it (scripts/deps test) or configure with -DZORVAN_TESTS=OFF'
    grep -qF -- "$line" <<<"$missing" || fail "the configure without GoogleTest does not say so in one line: $missing"
    rm -rf "$unpacked" "$build" "$work/missing-build"
    ;;
clean)
    rm -rf "$work"
    ;;
*)
    echo "unknown step $step" >&2
    exit 2
    ;;
esac
finish
