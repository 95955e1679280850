#!/usr/bin/env python3
"""Names that the comments of the folders given call, as `name()` or
`Class::name()`, and that nothing declares: neither the project's code (every
name that the code of its C++ folders spells, comments and strings left out)
nor the system's headers, where Qt's and the standard library's names are
declared. A renaming that missed a
comment leaves such a name behind.

    comment_names.py ROOT FOLDER...

Prints file:line: name() for each, and exits with 1 when there is one.
"""
import os
import re
import subprocess
import sys

SUFFIXES = (".h", ".cpp")
# Comments, and the literals whose text is no code either.
LEXEME = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'', re.S)
IDENTIFIER = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
CALLED = re.compile(r"\b((?:[A-Za-z_][A-Za-z0-9_]*::)*([A-Za-z_~][A-Za-z0-9_]*))\(\)")
SYSTEM_HEADERS = "/usr/include"
CODE_FOLDERS = ("src", "tools", "tests", "bench", "fuzz", "pictures", "resources")


def files(root, folders):
    for top in folders:
        for folder, dirs, names in os.walk(os.path.join(root, top)):
            dirs[:] = sorted(dirs)
            for name in sorted(names):
                if name.endswith(SUFFIXES):
                    yield os.path.join(folder, name)


def main(argv):
    root, folders = argv[0], argv[1:]
    spelled = set()
    called = []  # (path, line, name as written, its last part)
    looked_at = set(files(root, folders))
    for path in files(root, CODE_FOLDERS):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        code = []
        last = 0
        for lexeme in LEXEME.finditer(text):
            code.append(text[last:lexeme.start()])
            last = lexeme.end()
            if path in looked_at and lexeme.group().startswith(("//", "/*")):
                for call in CALLED.finditer(lexeme.group()):
                    line = text.count("\n", 0, lexeme.start() + call.start()) + 1
                    called.append((path, line, call.group(1), call.group(2).lstrip("~")))
        code.append(text[last:])
        spelled.update(IDENTIFIER.findall("".join(code)))

    unknown = sorted({name for _, _, _, name in called if name not in spelled})
    # What the project's code never spells may still be a library's: looked
    # up in the system's headers, one search for all of them.
    if unknown:
        found = subprocess.run(["grep", "-rhowE", "-e", "|".join(unknown), SYSTEM_HEADERS],
                               capture_output=True, text=True).stdout.split()
        unknown = [name for name in unknown if name not in set(found)]
    faults = [(p, line, written) for p, line, written, name in called if name in unknown]
    for path, line, written in faults:
        print(f"{os.path.relpath(path, root)}:{line}: {written}() is declared nowhere")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
