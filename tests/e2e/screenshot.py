#!/usr/bin/env python3
"""Takes a picture of the calculator's window, with its frame, as it opens on
an X server of its own.

Usage: tests/e2e/screenshot.py [PROGRAM [PICTURE]]
(by default build/qt6/velquor and docs/screenshot.png)
"""

import os
import sys

from xsession import RESULT, StepFailed, XSession, result, step

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def main():
    path = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "qt6", "velquor"))
    picture = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, "docs", "screenshot.png"))
    try:
        with XSession() as session:
            with step("start the program and wait for its first result", 30):
                window = session.start(path).window()
                while not RESULT.fullmatch(result(session, window)):
                    pass
            with step(f"write {picture}", 20):
                # Without the time chunks, the same window gives the same file.
                session.output(["convert", "png:-", "-strip", f"png:{picture}"],
                               input=window.frame().image())
    except StepFailed as failure:
        print(failure, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
