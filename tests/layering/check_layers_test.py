#!/usr/bin/env python3
"""check_layers.py on a small tree of its own under the real table: it lets
the arrows of the table pass, and names each file or target that breaks one,
once. The links it reads are written by the build's own CMake code
(links_file.cmake) for a small project of parts' targets.

    check_layers_test.py ROOT --cmake CMAKE --generator GENERATOR --cxx COMPILER
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "check_layers.py")

HEADERS = ("framework/qt/desktop/placement.h", "framework/qt/controls/tform.h", "framework/bmp/bmp.h",
           "framework/bmp/detail/header.h", "zorvan_00.h")

# Includes the table allows: a part's own headers and those of the parts it
# stands on, in quotes or angle brackets, the system's headers, a test's own.
ALLOWED = {
    "src/framework/qt/controls/tform.cpp":
        '#include "framework/qt/controls/tform.h"\n#include <framework/qt/desktop/placement.h>\n'
        "#include <QWidget>\n#include <sys/stat.h>\n",
    "src/framework/bmp/bmp.cpp": '#include "framework/bmp/detail/header.h"\n#include<framework/bmp/detail/header.h>\n',
    "src/zorvan_00.ui": "<customwidget><header>framework/qt/controls/tform.h</header></customwidget>\n"
                        '<customwidget><header location="global">framework/qt/controls/tform.h</header></customwidget>\n',
    "tools/bmpdecode.cpp": "#include <framework/bmp/bmp.h>\n#include <cstdio>\n",
    "tests/support/helper.h": "",
    "tests/bmp/case_test.cpp": '#include "framework/bmp/bmp.h"\n#include "../support/helper.h"\n'
                               "#include <gtest/gtest.h>\n",
}

# Each rule broken once: the file, what it holds, and why it is named.
BROKEN = (
    ("src/framework/qt/desktop/placement.cpp", '#include "framework/qt/controls/tform.h"\n',
     "desktop does not stand on controls"),
    ("src/framework/qt/desktop/window_frame.cpp", "#include <framework/qt/controls/tform.h>\n",
     "desktop does not stand on controls"),
    ("src/framework/qt/desktop/activation.cpp", '#include "framework/qt/desktop/../controls/tform.h"\n',
     "desktop does not stand on controls"),
    ("src/framework/qt/dialogs/box.ui",
     '<customwidget><header location="global">framework/qt/controls/tform.h</header></customwidget>\n',
     "dialogs does not stand on controls"),
    ("src/framework/qt/controls/region.cpp", '#include "zorvan_00.h"\n', "controls does not stand on program"),
    ("src/framework/qt/controls/outline.cpp", "#include <zorvan_00.h>\n", "controls does not stand on program"),
    ("tools/peek.cpp", '#include "framework/bmp/detail/header.h"\n', "detail/ is bmp's own"),
    ("tests/bmp/inside_test.cpp", "#include <framework/bmp/detail/header.h>\n", "detail/ is bmp's own"),
    ("src/framework/qt/dialogs/box.cpp", '#include "placement.h"\n', "is not written from src/"),
    ("tests/desktop/frame_test.cpp", "#include <qt/desktop/placement.h>\n", "is not written from src/"),
)

# The sample's targets, one per part of the table, and their links: those the
# table allows, each kind the build has (public, private, an imported
# library, objects of a target whose name begins with a part's), and then
# those it refuses, public (in the file twice), private (twice, once as
# $<LINK_ONLY:...>) and under a condition. The faults, each once.
SAMPLE = """cmake_minimum_required(VERSION 3.25)
project(layering_sample LANGUAGES CXX)
include({links_file})
zorvan_part_targets(${{CMAKE_CURRENT_SOURCE_DIR}}/../docs/architecture.md targets)
file(WRITE ${{CMAKE_CURRENT_BINARY_DIR}}/empty.cpp "")
foreach(target IN LISTS targets)
  add_library(${{target}} STATIC ${{CMAKE_CURRENT_BINARY_DIR}}/empty.cpp)
endforeach()
add_library(Outside::Widgets INTERFACE IMPORTED)
add_library(zorvan_forms_resources OBJECT ${{CMAKE_CURRENT_BINARY_DIR}}/empty.cpp)

target_link_libraries(zorvan_bmp PUBLIC zorvan_memory)
target_link_libraries(zorvan_builtin PUBLIC zorvan_bmp PRIVATE zorvan_memory Outside::Widgets)
target_link_libraries(zorvan_dialogs PUBLIC Outside::Widgets PRIVATE zorvan_desktop zorvan_builtin zorvan_graphics)
target_link_libraries(zorvan_controls PUBLIC zorvan_desktop zorvan_graphics PRIVATE zorvan_dialogs)
target_link_libraries(zorvan_forms PUBLIC zorvan_controls zorvan_dialogs
                      PRIVATE $<TARGET_OBJECTS:zorvan_forms_resources> zorvan_forms_resources)
target_link_libraries(bmpdecode PRIVATE zorvan_bmp)

target_link_libraries(zorvan_desktop PUBLIC zorvan_controls)
target_link_libraries(zorvan_memory PRIVATE zorvan_bmp)
target_link_libraries(zorvan_graphics PRIVATE $<$<CONFIG:Debug>:zorvan_desktop>)

zorvan_write_links_file(${{CMAKE_CURRENT_BINARY_DIR}}/links.txt ${{targets}})
"""
REFUSED_LINKS = [
    "target zorvan_memory links zorvan_bmp: memory does not stand on bmp",
    "target zorvan_graphics links zorvan_desktop: graphics does not stand on desktop",
    "target zorvan_desktop links zorvan_controls: desktop does not stand on controls",
]


def write(root, path, text=""):
    os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
    with open(os.path.join(root, path), "w", encoding="utf-8") as f:
        f.write(text)


def run(root, links=None):
    command = [sys.executable, CHECK, root] + (["--links", links] if links else [])
    done = subprocess.run(command, capture_output=True, text=True)
    return done.returncode, done.stdout


def make_links(root, tools):
    """The links file of the sample project, as its build writes it."""
    write(root, "sample/CMakeLists.txt", SAMPLE.format(links_file=os.path.join(HERE, "links_file.cmake")))
    done = subprocess.run([tools.cmake, "-S", os.path.join(root, "sample"), "-B", os.path.join(root, "sample-build"),
                           "-G", tools.generator, f"-DCMAKE_CXX_COMPILER={tools.cxx}"],
                          capture_output=True, text=True)
    if done.returncode != 0:
        raise SystemExit(f"the sample project did not configure:\n{done.stdout}{done.stderr}")
    return os.path.join(root, "sample-build", "links.txt")


def main(argv):
    arguments = argparse.ArgumentParser()
    arguments.add_argument("root")
    arguments.add_argument("--cmake", required=True)
    arguments.add_argument("--generator", required=True)
    arguments.add_argument("--cxx", required=True)
    tools = arguments.parse_args(argv)
    failures = []

    def expect(condition, what):
        if not condition:
            failures.append(what)

    with tempfile.TemporaryDirectory() as root:
        shutil.copytree(os.path.join(tools.root, "docs"), os.path.join(root, "docs"))
        for header in HEADERS:
            write(root, "src/" + header)
        for path, text in ALLOWED.items():
            write(root, path, text)
        code, out = run(root)
        expect(code == 0 and out == "", f"allowed arrows refused: {out}")

        for path, text, _ in BROKEN:
            write(root, path, text)
        code, out = run(root)
        lines = out.splitlines()
        expect(code == 1, f"broken arrows passed: {out}")
        expect(len(lines) == len(BROKEN), f"not one line for each broken arrow: {out}")
        for path, _, why in BROKEN:
            named = [line for line in lines if line.startswith(path + ":")]
            expect(len(named) == 1 and why in named[0], f"{path} not named once for '{why}': {out}")
        for path in BROKEN:
            os.remove(os.path.join(root, path[0]))

        links = make_links(root, tools)
        with open(links, encoding="utf-8") as f:
            written = f.read().splitlines()
        desktop = next((line for line in written if line.startswith("zorvan_desktop:")), "")
        expect(desktop.count("zorvan_controls") == 2, f"a public link is not in the file twice: {desktop}")
        code, out = run(root, links)
        expect(code == 1 and sorted(out.splitlines()) == sorted(REFUSED_LINKS),
               f"links not refused once each: {out}")

        write(root, "partial.txt", "\n".join(line for line in written if not line.startswith("bmpdecode:")) + "\n")
        code, out = run(root, os.path.join(root, "partial.txt"))
        expect(code == 1 and "no line for bmpdecode, the target of tool" in out, f"a missing target passed: {out}")

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
