#!/usr/bin/env bash
# check_debian_build.sh STEP WORK_DIR [ARGS]
# The game packaged the way Debian packages it, from the release tarball:
#   make TARBALL VERSION
#                 unpacks TARBALL into WORK_DIR, writes a debian/ folder of the
#                 plainest kind there (debhelper-compat 13, dh with the cmake build
#                 system, no override but -DCMAKE_INSTALL_BINDIR=games) and builds it
#                 with dpkg-buildpackage -b -us -uc; unpacks the package into
#                 WORK_DIR/root
#   lintian       lintian -I -E --pedantic: no error, no warning, and no picture in
#                 /usr/lib
#   layout        the command in /usr/games, the program in the multiarch library
#                 folder beside links to the pictures, which lie in /usr/share/zorvan,
#                 and the manual page names these three (see check_man_page.sh)
#   hardening CXX every compile keeps each hardening choice of Debian's flags
#                 (dpkg-buildflags, as debhelper hands them to CMake) as it made it,
#                 and the packaged programs carry every hardening hardening-check
#                 knows (see check_hardening.sh), checked calls at Debian's level of
#                 _FORTIFY_SOURCE where the program has calls to check
#   clean         removes WORK_DIR
set -uo pipefail
checks="debian build"
source "$(dirname "${BASH_SOURCE[0]}")/step_checks.sh"
shift 2
package() {
    local debs=("$work"/zorvan_*.deb)
    [[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "FAIL: no single zorvan .deb in $work" >&2; exit 1; }
    echo "${debs[0]}"
}

# write_debian SOURCE_TREE VERSION: the debian/ folder a packager would write.
write_debian() {
    local tree=$1 version=$2 debian=$1/debian
    mkdir -p "$debian/source"
    echo "3.0 (quilt)" >"$debian/source/format"
    # The upstream changelog's top entry gives the date. The revision sorts
    # below a first upload's (-1, which closes the bug that announced the
    # package): this package is built here, not uploaded.
    local date
    date=$(sed -n 's/^ -- .*>  //p' "$tree/packaging/changelog" | head -n 1)
    cat >"$debian/changelog" <<EOF
zorvan ($version-1~local1) unstable; urgency=medium

  * Packaged from the release tarball.

 -- The Zorvan team <team@example.org>  $date
EOF
    cat >"$debian/control" <<'EOF'
Source: zorvan
Section: games
Priority: optional
Maintainer: The Zorvan team <team@example.org>
Build-Depends: debhelper-compat (= 13), cmake, qt6-base-dev, qt6-base-dev-tools, libgl-dev, libxcb1-dev
Standards-Version: 4.6.2
Homepage: https://zorvan.example.org/
Rules-Requires-Root: no

Package: zorvan
Architecture: any
Depends: qt6-qpa-plugins, qt6-translations-l10n, ${misc:Depends}, ${shlibs:Depends}
Recommends: qt6-wayland
Description: sliding picture puzzle of the fifteen kind
 Zorvan cuts a picture into a 4 x 4 grid of squares, scrambles fifteen of them
 and lets you slide them back into place, one click at a time. It comes with a
 numbered classic board and nine pictures, and plays on any Windows bitmap file.
EOF
    printf '%s\n' '#!/usr/bin/make -f' '%:' $'\tdh $@ --buildsystem=cmake' '' \
        'override_dh_auto_configure:' $'\tdh_auto_configure -- -DCMAKE_INSTALL_BINDIR=games' >"$debian/rules"
    chmod +x "$debian/rules"
    cp "$tree/packaging/copyright" "$debian/copyright"
    # "STANDART" is the game's own word for its standard pictures.
    cat >"$debian/zorvan.lintian-overrides" <<'EOF'
zorvan: spelling-error-in-binary STANDART STANDARD [*]
zorvan: typo-in-manual-page STANDART STANDARD [*]
EOF
}

case $step in
make)
    tarball=$1 version=$2
    need dpkg-buildpackage; need dh; need dpkg-deb
    [[ -f $tarball ]] || { echo "FAIL: no $tarball (install.dist.make makes it)" >&2; exit 1; }
    rm -rf "$work" && mkdir -p "$work"
    tar -xJf "$tarball" -C "$work" || { echo "FAIL: tar cannot unpack $tarball" >&2; exit 1; }
    tree=$work/zorvan-$version
    [[ -e $tree/debian ]] && fail "the tarball has a debian/ folder; distributions write their own"
    write_debian "$tree" "$version"
    jobs=$(($(nproc) < 8 ? $(nproc) : 8))
    if ! (cd "$tree" && DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -b -us -uc) >"$work/build.log" 2>&1; then
        tail -n 60 "$work/build.log" >&2
        echo "FAIL: dpkg-buildpackage -b -us -uc did not succeed (log: $work/build.log)" >&2
        exit 1
    fi
    # dh_auto_test runs `make test` where the build has tests; a plain one has none.
    grep -qE 'make .*test ARGS' "$work/build.log" && fail "the packager's build ran tests: $(grep -E 'test ARGS' "$work/build.log")"
    deb=$(package) || exit 1
    dpkg-deb -f "$deb" Package Version Section Depends
    dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x $deb"
    ;;
lintian)
    need lintian
    deb=$(package) || exit 1
    report=$(lintian -I -E --pedantic "$deb" 2>&1 | grep -v '^running with root privileges is not recommended!$')
    [[ -n $report ]] && echo "$report"
    grep -qE '^[EW]: ' <<<"$report" && fail "lintian reports errors or warnings on $(basename "$deb")"
    grep -q ' image-file-in-usr-lib ' <<<"$report" && fail "lintian finds pictures in /usr/lib"
    ;;
layout)
    root=$work/root
    command=$root/usr/games/zorvan
    [[ -L $command ]] || fail "no link usr/games/zorvan"
    [[ -e $root/usr/bin ]] && fail "the package has a usr/bin/"
    program=$(readlink -f "$command")
    multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
    [[ $program == "$root/usr/lib/$multiarch/zorvan/zorvan" ]] || fail "the command leads to ${program#"$root"}"
    [[ -f $program && -x $program ]] || fail "no program ${program#"$root"}"
    for name in classik.bmp p_01.bmp p_02.bmp p_03.bmp p_04.bmp p_05.bmp p_06.bmp p_07.bmp p_08.bmp p_09.bmp; do
        link=$(dirname "$program")/$name
        [[ -f $root/usr/share/zorvan/$name && ! -L $root/usr/share/zorvan/$name ]] || fail "no usr/share/zorvan/$name"
        [[ -L $link && $(readlink -f "$link") == "$root/usr/share/zorvan/$name" ]] ||
            fail "${link#"$root"} is no link to usr/share/zorvan/$name"
    done
    for file in usr/share/applications/org.example.zorvan.desktop usr/share/metainfo/org.example.zorvan.metainfo.xml \
        usr/share/man/man6/zorvan.6.gz usr/share/doc/zorvan/copyright usr/share/doc/zorvan/changelog.gz \
        usr/share/icons/hicolor/scalable/apps/org.example.zorvan.svg; do
        [[ -f $root/$file ]] || fail "no $file"
    done
    bash "$(dirname "$0")/check_man_page.sh" "$root/usr/share/man/man6/zorvan.6.gz" "$root" /usr/games/zorvan ||
        fail "the manual page does not name the package's folders"
    ;;
hardening)
    compiler=$1
    builds=("$work"/zorvan-*/obj-*/CMakeCache.txt)
    [[ -f ${builds[0]} ]] || { echo "FAIL: no debhelper build folder under $work" >&2; exit 1; }
    objects=$(dirname "${builds[0]}")
    source "$(dirname "${BASH_SOURCE[0]}")/flag_words.sh"
    kinds=('^-O' '^-f(no-)?stack-protector' '^(-Wp,)?-[DU]_FORTIFY_SOURCE' '^-W(no-)?format(=.*)?$'
        '^-W(no-)?(error=)?format-security$' '^-f(no-)?stack-clash-protection$' '^-f(no-)?cf-protection')
    read -ra debian <<<"$(sed -n 's/^CMAKE_CXX_FLAGS:STRING=//p' "${builds[0]}")"
    echo "Debian's flags: ${debian[*]}"
    compiles=0
    while IFS= read -r -d '' flags_file; do
        read -ra used <<<"$(sed -n 's/^CXX_FLAGS = //p' "$flags_file")"
        ((${#used[@]} > 0)) || continue
        compiles=$((compiles + 1))
        for kind in "${kinds[@]}"; do
            chosen=$(last_of "$kind" "${debian[@]}")
            [[ -n $chosen && $(last_of "$kind" "${used[@]}") != "$chosen" ]] &&
                fail "${flags_file#"$objects/"} compiles with $(last_of "$kind" "${used[@]}"), not Debian's $chosen"
        done
    done < <(find "$objects" -name flags.make -print0)
    ((compiles > 0)) || fail "no compile flags under $objects"
    fortify=$(last_of '^(-Wp,)?-[DU]_FORTIFY_SOURCE' "${debian[@]}")
    optimise=$(last_of '^-O' "${debian[@]}")
    level=$([[ $fortify == *=* && -n $optimise && $optimise != -O0 ]] && echo "${fortify##*=}")
    echo "$compiles targets compile with Debian's choices; its _FORTIFY_SOURCE level: ${level:-none}"
    program_dir=$work/root/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/zorvan
    checked=0
    for program in zorvan bmpdecode; do
        bash "$(dirname "$0")/check_hardening.sh" "$program_dir/$program" "$objects/src" "$compiler" "$level" ||
            fail "$program is not hardened"
        [[ $(hardening-check "$program_dir/$program") == *$'\n Fortify Source functions: yes'* ]] && checked=$((checked + 1))
    done
    # The level is in force where any program has a call to check.
    ((checked > 0)) || fail "no program of the package has a checked call: Debian's _FORTIFY_SOURCE is not in force"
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
