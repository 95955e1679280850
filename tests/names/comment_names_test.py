#!/usr/bin/env python3
"""scripts/lib/comment_names.py on a small tree of its own: a comment may call
what the code declares or spells and what the system's headers declare; a
name that neither has is named, with its file and line."""
import os
import subprocess
import sys
import tempfile


def main(check):
    failures = []
    with tempfile.TemporaryDirectory() as root:
        os.makedirs(os.path.join(root, "src"))
        with open(os.path.join(root, "src", "window.h"), "w", encoding="utf-8") as f:
            f.write("// Cuts the window (shapeWindow()); Qt's QWidget::setMask() and std::exchange()\n"
                    "// are declared in the system's headers.\n"
                    "void shapeWindow();\n"
                    "/* The old spelling, ShapeWindow(), is gone;\n"
                    "   so is \"zorvanQuotedOldName()\" code: */ const char* text = \"neverDeclared()\";\n")
        done = subprocess.run([sys.executable, check, root, "src"], capture_output=True, text=True)
        if done.returncode != 1:
            failures.append(f"exit status {done.returncode}, not 1")
        if done.stdout.splitlines() != ["src/window.h:4: ShapeWindow() is declared nowhere",
                                        "src/window.h:5: zorvanQuotedOldName() is declared nowhere"]:
            failures.append(f"reported: {done.stdout!r}")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
