#!/usr/bin/env bash
# check_icons.sh SHARE_DIR APP_ID "ICON_SIZES"
# The hicolor theme under SHARE_DIR holds the application's icon at every
# size, each a PNG of its stated size, and as an SVG document with a square
# view box.
set -uo pipefail
share=$1 app_id=$2 icon_sizes=$3
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

png_signature=89504e470d0a1a0a
for size in $icon_sizes; do
    icon=$share/icons/hicolor/${size}x${size}/apps/$app_id.png
    if [[ ! -f $icon ]]; then
        fail "icon $icon missing"
        continue
    fi
    header=$(od -An -tx1 -N24 "$icon" | tr -d ' \n')
    [[ ${header:0:16} == "$png_signature" ]] || { fail "$icon is not a PNG"; continue; }
    width=$((16#${header:32:8})) height=$((16#${header:40:8}))
    [[ $width == "$size" && $height == "$size" ]] || fail "$icon is ${width}x${height}, not ${size}x${size}"
done

svg=$share/icons/hicolor/scalable/apps/$app_id.svg
if [[ ! -f $svg ]]; then
    fail "scalable icon $svg missing"
else
    python3 - "$svg" <<'PYTHON' || fail "$svg is no SVG document with a square view box"
import sys
import xml.etree.ElementTree as ET

root = ET.parse(sys.argv[1]).getroot()
box = root.get("viewBox", "").split()
square = len(box) == 4 and box[:2] == ["0", "0"] and box[2] == box[3] and float(box[2]) > 0
sys.exit(0 if root.tag == "{http://www.w3.org/2000/svg}svg" and square else 1)
PYTHON
fi

((failures == 0))
