#!/usr/bin/env python3
"""own_compile_commands.py COMPILE_COMMANDS PATTERN: prints the compile
commands of the sources whose paths match the regular expression PATTERN,
each without the precompiled header that CMake includes before the source."""

import json
import re
import sys

PRECOMPILED = re.compile(r" -include \S*/cmake_pch\.hxx| -Winvalid-pch")


def main():
    path, pattern = sys.argv[1:]
    with open(path) as stream:
        commands = json.load(stream)
    own = [dict(entry, command=PRECOMPILED.sub("", entry["command"]))
           for entry in commands if re.match(pattern, entry["file"])]
    json.dump(own, sys.stdout, indent=1)


if __name__ == "__main__":
    main()
