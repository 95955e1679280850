#!/usr/bin/env python3
"""Checks the includes and links of the program's parts against the arrows of
docs/architecture.md, the one table of them.

    check_layers.py ROOT [--links FILE]

ROOT is the source tree; its C++ sources and form descriptions are read. FILE,
written by CMake (links_file.cmake), holds one line per part's target,
"target: library;library;...", its direct links. Prints every file or target
that breaks a rule, each arrow once, and exits with 1 when there is one:
  - a part includes a header of a part that its row does not name;
  - a file outside a part includes that part's detail/;
  - an include of a framework header is not written from src/;
  - a part's target links the target of a part that its row does not name;
  - a part's target has no line in FILE.
An include in angle brackets is judged as one in quotes where src/ holds what
it names; otherwise it is the system's, unless the end of its path names a
framework header.
"""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)', re.M)
# A form description names the header of each custom widget it uses, and the
# headers its code is to include; uic writes them in angle brackets where they
# are marked global.
UI_INCLUDE = re.compile(r"<(header|include)(\s[^>]*)?>\s*([^<]*?)\s*</\1>")
# A part's target as a whole name within a link, not part of a longer name.
TARGET_NAME = r"(?<![\w.+-])(?<!::){}(?![\w.+-])(?!::)"
ROW = re.compile(r"^\|\s*(\w+)\s*\|\s*`([^`]+)`\s*\|\s*`([^`]+)`\s*\|([^|]*)\|\s*$")
CHECKED = ("src", "tools", "tests", "bench", "fuzz", "pictures", "resources")


class Part:
    def __init__(self, name, folder, target, stands_on):
        self.name, self.folder, self.target, self.stands_on = name, folder, target, stands_on


def read_table(root):
    """The parts of docs/architecture.md's table, in its order."""
    parts = []
    with open(os.path.join(root, "docs", "architecture.md"), encoding="utf-8") as f:
        for line in f:
            match = ROW.match(line.strip())
            if match:
                name, folder, target, stands_on = match.groups()
                below = [p.strip() for p in stands_on.split(",") if p.strip()]
                parts.append(Part(name, folder.rstrip("/") + "/", target, below))
    if not parts:
        raise SystemExit("docs/architecture.md: no table of parts found")
    names = {p.name for p in parts}
    for part in parts:
        for other in part.stands_on:
            if other not in names:
                raise SystemExit(f"docs/architecture.md: {part.name} stands on {other}, which is no part")
    return parts


def part_of(path, parts):
    """The part that a file (its path from the root) belongs to, or None. A
    part's folder holds its files and those of its subfolders, except the
    folders of other parts; the program's folder holds its own files only."""
    best = None
    for part in parts:
        if path.startswith(part.folder) and (best is None or len(part.folder) > len(best.folder)):
            best = part
    if best is not None and best.name == "program" and "/" in path[len(best.folder):]:
        return None
    return best


def sources(root):
    for top in CHECKED:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs[:] = sorted(d for d in dirs if d not in ("corpus", "regressions"))
            for name in sorted(files):
                if name.endswith((".h", ".cpp", ".ui")):
                    yield os.path.relpath(os.path.join(folder, name), root)


def framework_headers(root):
    """The framework's headers by file name, each as its path from src/."""
    by_name = {}
    base = os.path.join(root, "src")
    for folder, _, files in os.walk(os.path.join(base, "framework")):
        for name in files:
            if name.endswith(".h"):
                by_name.setdefault(name, []).append(os.path.relpath(os.path.join(folder, name), base))
    return by_name


def includes(path, text):
    """What each include of a source or form names, and whether it is written
    in angle brackets."""
    if path.endswith(".ui"):
        for _, attributes, name in UI_INCLUDE.findall(text):
            yield name, 'location="global"' in attributes
    else:
        for quoted, angled in INCLUDE.findall(text):
            yield quoted or angled, not quoted


def check_includes(root, parts):
    faults = []
    by_name = framework_headers(root)
    for path in sources(root):
        own = part_of(path, parts)
        with open(os.path.join(root, path), encoding="utf-8") as f:
            text = f.read()
        for include, angled in includes(path, text):
            if os.path.basename(include).startswith("ui_"):
                continue
            written = f"#include <{include}>" if angled else f'#include "{include}"'
            header = os.path.normpath("src/" + include)
            if not header.startswith("src/") or not os.path.isfile(os.path.join(root, header)):
                named = by_name.get(os.path.basename(include), [])
                if angled:
                    named = [n for n in named if n == include or n.endswith("/" + include)]
                    if named:
                        faults.append(f'{path}: {written} is not written from src/ ("{named[0]}")')
                    continue
                beside = os.path.normpath(os.path.join(os.path.dirname(path), include))
                if not os.path.exists(os.path.join(root, beside)) and named:
                    faults.append(f'{path}: {written} is not written from src/ ("{named[0]}")')
                elif beside.startswith("src/framework/"):
                    faults.append(f"{path}: {written} is not written from src/")
                continue
            target = part_of(header, parts)
            if target is None:
                continue
            if "/detail/" in header and own is not target:
                faults.append(f"{path}: {written}: detail/ is {target.name}'s own")
                continue
            if own is None or own is target:
                continue
            if target.name not in own.stands_on:
                faults.append(f"{path}: {written}: {own.name} does not stand on {target.name}")
    return faults


def read_links(links_file):
    """The text of each target's links, the lines of one target joined."""
    links = {}
    with open(links_file, encoding="utf-8") as f:
        for line in f:
            if ":" in line:
                target, linked = line.split(":", 1)
                links[target.strip()] = links.get(target.strip(), "") + ";" + linked.strip()
    return links


def check_links(links_file, parts):
    """A target's links hold a public link twice (as linked and as passed on)
    and generator expressions as CMake keeps them (a private link passed on as
    $<LINK_ONLY:...>): every part's target named anywhere in them counts,
    once."""
    faults = []
    links = read_links(links_file)
    by_target = {p.target: p for p in parts}
    for target, linked in links.items():
        own = by_target.get(target)
        if own is None:
            faults.append(f"{links_file}: {target} is the target of no part")
            continue
        for other in parts:
            if other is own or other.name in own.stands_on:
                continue
            if re.search(TARGET_NAME.format(re.escape(other.target)), linked):
                faults.append(f"target {own.target} links {other.target}: {own.name} does not stand on {other.name}")
    for part in parts:
        if part.target not in links:
            faults.append(f"{links_file}: no line for {part.target}, the target of {part.name}")
    return faults


def main(argv):
    arguments = argparse.ArgumentParser()
    arguments.add_argument("root")
    arguments.add_argument("--links")
    args = arguments.parse_args(argv)
    parts = read_table(args.root)
    faults = check_includes(args.root, parts)
    if args.links:
        faults += check_links(args.links, parts)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} arrows that docs/architecture.md does not allow", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
