#!/usr/bin/env bash
# check_package.sh STEP WORK_DIR [ARGS]
# The Debian package as a distribution and a software centre see it.
#   make BUILD_DIR        builds the .deb into WORK_DIR/out and unpacks it into WORK_DIR/root
#   lintian               lintian -I -E --pedantic: no error, no warning, no pedantic
#                         hint (such as a picture in /usr/lib), and among its notes none on
#                         hardening and no section a stripped program should not keep
#   hardening BUILD_DIR CXX
#                         the packaged programs carry every hardening hardening-check
#                         knows (see check_hardening.sh)
#   reproducible EPOCH SOURCE_DIR BUILD_DIR
#                         the package's archives take the time EPOCH (unless the
#                         caller sets SOURCE_DATE_EPOCH) and no owner of the build
#                         (see check_package_archives.py); no shipped file names the
#                         folder of the sources or of the build
#   metadata APP_ID "ICON_SIZES" SOURCE_DIR
#                         the metainfo (see check_metainfo.py) and the .desktop entry validate
#                         and agree with the files shipped; the icon is there at every size and
#                         as an SVG (see check_icons.sh); the manual page names the package's
#                         folders (see check_man_page.sh)
#   clean                 removes WORK_DIR
set -uo pipefail
checks="package"
source "$(dirname "${BASH_SOURCE[0]}")/step_checks.sh"
shift 2
package() {
    local debs=("$work"/out/zorvan_*.deb)
    [[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "FAIL: no single .deb in $work/out" >&2; exit 1; }
    echo "${debs[0]}"
}

case $step in
make)
    build=$1
    need cpack; need dpkg-deb
    rm -rf "$work" && mkdir -p "$work"
    if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1; then
        cat "$work/cpack.log" >&2
        echo "FAIL: cpack -G DEB did not succeed" >&2
        exit 1
    fi
    deb=$(package) || exit 1
    dpkg-deb -x "$deb" "$work/root" || { echo "FAIL: dpkg-deb -x $deb" >&2; exit 1; }
    dpkg-deb -f "$deb" Package Version Section Depends
    ;;
lintian)
    need lintian
    deb=$(package) || exit 1
    # Lintian warns when run as root; that line is no finding about the package.
    report=$(lintian -I -E --pedantic "$deb" 2>&1 | grep -v '^running with root privileges is not recommended!$')
    [[ -n $report ]] && echo "$report"
    grep -qE '^[EWP]: ' <<<"$report" && fail "lintian reports errors, warnings or pedantic hints on $(basename "$deb")"
    grep -qE '^[EWI]: [^ ]+ (hardening-[^ ]+|binary-has-unneeded-section) ' <<<"$report" &&
        fail "lintian finds a program of $(basename "$deb") unhardened or carrying unneeded sections"
    ;;
metadata)
    app_id=$1 icon_sizes=$2 sources=$3
    need appstreamcli; need appstream-util; need desktop-file-validate; need python3
    root=$work/root
    metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
    desktop=$root/usr/share/applications/$app_id.desktop
    [[ -f $metainfo ]] || fail "no metainfo $metainfo"
    [[ -f $desktop ]] || fail "no .desktop entry $desktop"
    ((failures > 0)) && finish
    python3 "$(dirname "$0")/check_metainfo.py" "$metainfo" "$sources/docs/screenshot.png" ||
        fail "$(basename "$metainfo") is not what software centres ask for"
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $(basename "$desktop")"

    grep -qF "<id>$app_id</id>" "$metainfo" || fail "metainfo id is not $app_id"
    grep -qF "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
        fail "metainfo does not launch $app_id.desktop"
    # The entry's command is on a Debian PATH, and its icon in the hicolor theme.
    exec_line=$(grep -m1 '^Exec=' "$desktop") command=${exec_line#Exec=}
    [[ -x $root/usr/games/$command ]] || fail "Exec=$command: no such command in /usr/games"
    icon_line=$(grep -m1 '^Icon=' "$desktop") icon=${icon_line#Icon=}
    [[ $icon == "$app_id" ]] || fail "Icon=$icon, expected the application's name $app_id"
    bash "$(dirname "$0")/check_icons.sh" "$root/usr/share" "$icon" "$icon_sizes" ||
        fail "the hicolor theme lacks an icon $icon at some size"
    bash "$(dirname "$0")/check_man_page.sh" "$root/usr/share/man/man6/zorvan.6.gz" "$root" /usr/games/zorvan ||
        fail "the manual page does not name the package's folders"
    ;;
hardening)
    build=$1 compiler=$2
    # The programs' folder is where the game command leads.
    program_dir=$(dirname "$(readlink -f "$work/root/usr/games/zorvan")")
    for program in zorvan bmpdecode; do
        bash "$(dirname "$0")/check_hardening.sh" "$program_dir/$program" "$build/src" "$compiler" ||
            fail "$program is not hardened"
    done
    ;;
reproducible)
    epoch=${SOURCE_DATE_EPOCH:-$1} sources=$(readlink -f "$2") build=$(readlink -f "$3")
    need python3
    deb=$(package) || exit 1
    python3 "$(dirname "$0")/check_package_archives.py" "$deb" "$epoch" || fail "the package's archives vary with the build"
    for folder in "$sources" "$build"; do
        while IFS= read -r -d '' file; do
            grep -qaF -- "$folder" "$file" && fail "${file#"$work/root"} names the build's folder $folder"
        done < <(find "$work/root" -type f -print0)
    done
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
