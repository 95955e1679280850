#!/usr/bin/env python3
"""check_layers.py on a small tree of its own under the real table: it lets
the arrows of the table pass, and names each file or target that breaks one."""
import os
import shutil
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_layers.py")


def write(root, path, text=""):
    os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
    with open(os.path.join(root, path), "w", encoding="utf-8") as f:
        f.write(text)


def run(root, links=None):
    command = [sys.executable, CHECK, root] + (["--links", links] if links else [])
    done = subprocess.run(command, capture_output=True, text=True)
    return done.returncode, done.stdout


def main(source_root):
    failures = []

    def expect(condition, what):
        if not condition:
            failures.append(what)

    with tempfile.TemporaryDirectory() as root:
        shutil.copytree(os.path.join(source_root, "docs"), os.path.join(root, "docs"))
        for header in ("framework/qt/desktop/placement.h", "framework/qt/controls/tform.h",
                       "framework/bmp/bmp.h", "framework/bmp/detail/header.h", "zorvan_00.h"):
            write(root, "src/" + header)
        # Arrows the table allows.
        write(root, "src/framework/qt/controls/tform.cpp",
              '#include "framework/qt/controls/tform.h"\n#include "framework/qt/desktop/placement.h"\n')
        write(root, "src/framework/bmp/bmp.cpp", '#include "framework/bmp/detail/header.h"\n')
        write(root, "tools/bmpdecode.cpp", '#include "framework/bmp/bmp.h"\n')
        write(root, "tests/support/helper.h")
        write(root, "tests/bmp/case_test.cpp", '#include "framework/bmp/bmp.h"\n#include "../support/helper.h"\n')
        code, out = run(root)
        expect(code == 0 and out == "", f"allowed arrows refused: {out}")

        # Each rule broken once.
        write(root, "src/framework/qt/desktop/placement.cpp", '#include "framework/qt/controls/tform.h"\n')
        write(root, "src/framework/qt/controls/region.cpp", '#include "zorvan_00.h"\n')
        write(root, "tools/peek.cpp", '#include "framework/bmp/detail/header.h"\n')
        write(root, "tests/bmp/inside_test.cpp", '#include "framework/bmp/detail/header.h"\n')
        write(root, "src/framework/qt/dialogs/box.cpp", '#include "placement.h"\n')
        code, out = run(root)
        expect(code == 1, f"broken arrows passed: {out}")
        for path, why in (("src/framework/qt/desktop/placement.cpp", "desktop does not stand on controls"),
                          ("src/framework/qt/controls/region.cpp", "controls does not stand on program"),
                          ("tools/peek.cpp", "detail/ is bmp's own"),
                          ("tests/bmp/inside_test.cpp", "detail/ is bmp's own"),
                          ("src/framework/qt/dialogs/box.cpp", "is not written from src/")):
            expect(any(line.startswith(path + ":") and why in line for line in out.splitlines()),
                   f"{path} not named for '{why}': {out}")
        expect("tform.cpp" not in out and "bmp.cpp" not in out and "case_test" not in out,
               f"an allowed include named: {out}")

        links = os.path.join(root, "links.txt")
        write(root, "links.txt", "zorvan_controls: zorvan_desktop;Qt6::Widgets;$<LINK_ONLY:zorvan_dialogs>\n"
                                 "zorvan_desktop: Qt6::Widgets;$<LINK_ONLY:zorvan_controls>\n")
        for path in ("src/framework/qt/desktop/placement.cpp", "src/framework/qt/controls/region.cpp",
                     "tools/peek.cpp", "tests/bmp/inside_test.cpp", "src/framework/qt/dialogs/box.cpp"):
            os.remove(os.path.join(root, path))
        code, out = run(root, links)
        expect(code == 1 and out.strip() ==
               "target zorvan_desktop links zorvan_controls: desktop does not stand on controls",
               f"links: {out}")

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
