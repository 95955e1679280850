"""check_metainfo.py METAINFO SCREENSHOT: the software centres' entry as they
ask for it. Both validators pass it (appstreamcli with its pedantic hints,
appstream-util by Fedora's rule), without the network; it names the
developer by id and name, the project's homepage, bug tracker and source
browser, the screenshot SCREENSHOT (docs/screenshot.png) by its address under
the homepage, at its size and with a caption, and the newest release with its
date and what it brings."""

import re
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET

metainfo, screenshot = sys.argv[1], sys.argv[2]
failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, file=sys.stderr)


# appstreamcli 0.16 (Debian 12) predates AppStream 1.0's <developer> and notes
# it as an unknown tag; that note is the one it may give.
KNOWN_NOTE = re.compile(r"^I: [^ ]+:\d+: unknown-tag developer$")
result = subprocess.run(["appstreamcli", "validate", "--pedantic", "--no-net", metainfo],
                        capture_output=True, text=True)
print(result.stdout, end="")
notes = [line for line in result.stdout.splitlines() if re.match(r"^[EWIP]: ", line)]
unexpected = [line for line in notes if not KNOWN_NOTE.match(line)]
if result.returncode != 0 or unexpected:
    fail(f"appstreamcli validate --pedantic --no-net: exit {result.returncode}, {unexpected}")

result = subprocess.run(["appstream-util", "validate-relax", "--nonet", metainfo], capture_output=True, text=True)
print(result.stdout, end="")
if result.returncode != 0:
    fail(f"appstream-util validate-relax --nonet: exit {result.returncode}: {result.stdout.strip()}")

root = ET.parse(metainfo).getroot()
urls = {url.get("type"): (url.text or "").strip() for url in root.findall("url")}
homepage = urls.get("homepage", "")
if not homepage.startswith("https://") or not homepage.endswith("/"):
    fail(f"homepage {homepage!r} is no https folder address")
for kind in ("bugtracker", "vcs-browser"):
    if not urls.get(kind, "").startswith("https://"):
        fail(f"no https {kind} address ({urls.get(kind)!r})")

developer = root.find("developer")
if developer is None or not developer.get("id") or not (developer.findtext("name") or "").strip():
    fail("no <developer id=...> with a <name>")
if root.find("developer_name") is not None:
    fail("the old <developer_name> is still there")

with open(screenshot, "rb") as png:
    header = png.read(24)
width, height = struct.unpack(">II", header[16:24]) if header[:8] == b"\x89PNG\r\n\x1a\n" else (0, 0)
if not width:
    fail(f"{screenshot} is no PNG")
name = screenshot.replace("\\", "/").rsplit("/", 2)[-2:]
shots = root.findall("screenshots/screenshot")
defaults = [shot for shot in shots if shot.get("type") == "default"]
if len(defaults) != 1:
    fail(f"{len(defaults)} default screenshots, not one")
for shot in defaults:
    if not (shot.findtext("caption") or "").strip():
        fail("the screenshot has no caption")
    images = shot.findall("image")
    if len(images) != 1:
        fail(f"the screenshot has {len(images)} images, not one")
    for image in images:
        address = (image.text or "").strip()
        if address != homepage + "/".join(name):
            fail(f"the screenshot is at {address!r}, not {homepage + '/'.join(name)!r} as in the tree")
        size = (image.get("width"), image.get("height"))
        if size != (str(width), str(height)):
            fail(f"the screenshot is given as {size}, {screenshot} is {width} x {height}")

release = root.find("releases/release")
if release is None:
    fail("no release")
else:
    if not re.fullmatch(r"\d{4}-\d{2}-\d{2}", release.get("date", "")):
        fail(f"the newest release has no date ({release.get('date')!r})")
    description = release.find("description")
    text = "".join(description.itertext()).strip() if description is not None else ""
    if not text:
        fail("the newest release has no description")

if failures:
    print(f"{len(failures)} check(s) failed", file=sys.stderr)
    sys.exit(1)
print(f"{metainfo}: valid, with developer, addresses, screenshot and release")
