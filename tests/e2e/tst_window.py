#!/usr/bin/env python3
"""The calculator on a real X server with a real window manager, used through
the keyboard and closed as a person does.

Usage: tst_window.py PROGRAM
"""

import os
import re
import sys
import time
from fractions import Fraction as F

from xsession import TITLE, StepFailed, XSession, expect_result, step


def bitrate(bits, code_rate, guard, megahertz):
    """The net bitrate from the standard's parameters, as the window writes it."""
    rate = F(6_750_000) * bits * code_rate / (1 + guard) * F(megahertz, 8) * F(188, 204)
    thousandths = round(rate / 1000)
    return f"{thousandths // 1000}.{thousandths % 1000:03d} MBit/s"


FIRST = bitrate(2, F(1, 2), F(1, 4), 4)

# What a person types, and the choices it leaves. The form's Tab order is
# constellation, code rate, guard interval, bandwidth, and round again.
TYPING = [
    ("the first list has the focus: Down picks QAM16", ["Down"], (4, F(1, 2), F(1, 4), 4)),
    ("Tab to the code rate: Down picks 2/3", ["Tab", "Down"], (4, F(2, 3), F(1, 4), 4)),
    ("Tab to the guard interval: Down picks 1/8", ["Tab", "Down"], (4, F(2, 3), F(1, 8), 4)),
    ("Tab to the bandwidth: Down picks 5 MHz", ["Tab", "Down"], (4, F(2, 3), F(1, 8), 5)),
    ("Tab from the last list to the first: Down picks QAM64", ["Tab", "Down"], (6, F(2, 3), F(1, 8), 5)),
    ("Shift+Tab back to the bandwidth: Up picks 4 MHz", ["shift+Tab", "Up"], (6, F(2, 3), F(1, 8), 4)),
]


class Ordinary:
    """An ordinary, resizable window to compare with.

    Renaming it tells when the window manager has dealt with everything sent
    before: it takes events in order, and shows the new name in
    _NET_WM_VISIBLE_NAME.
    """

    def __init__(self, session):
        self.session = session
        self.program = session.spawn(["xmessage", "-geometry", "300x200+40+40", "an ordinary window"],
                                     search=["--class", "xmessage"])
        self.window = self.program.window()
        self.marks = 0

    def settle(self):
        self.marks += 1
        name = f"an ordinary window {self.marks}"
        self.session.output(["xdotool", "set_window", "--name", name, self.window.id])
        while self.window.property("_NET_WM_VISIBLE_NAME") != f'"{name}"':
            time.sleep(0.05)


def alt_right_drag(session, window, distance, settle):
    """Openbox's own way: Alt and the right button, near the corner to move."""
    x, y, width, height = window.geometry()
    x, y = x + width - 10, y + height - 10
    # Openbox takes the pointer only once it has seen the motion, so the
    # button stays down until it has.
    session.output(["xdotool", "mousemove", str(x), str(y), "keydown", "alt", "mousedown", "3",
                    "mousemove", str(x + distance // 2), str(y + distance // 2)])
    settle()
    session.output(["xdotool", "mousemove", str(x + distance), str(y + distance)])
    settle()
    session.output(["xdotool", "mouseup", "3", "keyup", "alt"])


def configure(session, window, distance, settle):
    width, height = window.size()
    session.output(["xdotool", "windowsize", window.id, str(width + distance), str(height + distance)])


def move_resize(session, window, distance, settle):
    width, height = window.size()
    session.output(["wmctrl", "-i", "-r", window.id, "-e", f"0,-1,-1,{width + distance},{height + distance}"])


def add_state(*states):
    def request(session, window, distance, settle):
        session.output(["wmctrl", "-i", "-r", window.id, "-b", "add," + ",".join(states)])
    return request


# Ways to ask a window manager for another size, each tried on an ordinary
# window too, which must change. Maximizing and full screen come last, as
# they cover the screen.
RESIZING = [
    ("dragging outwards with Alt and the right button", alt_right_drag, 80),
    ("dragging inwards with Alt and the right button", alt_right_drag, -60),
    ("a larger size asked for by another client (ConfigureRequest)", configure, 120),
    ("a smaller size asked for by another client (ConfigureRequest)", configure, -60),
    ("a larger size asked of the window manager (_NET_MOVERESIZE_WINDOW)", move_resize, 120),
    ("a smaller size asked of the window manager (_NET_MOVERESIZE_WINDOW)", move_resize, -60),
    ("maximizing", add_state("maximized_vert", "maximized_horz"), 0),
    ("full screen", add_state("fullscreen"), 0),
]


def appears(session, program, what):
    """Waits for the program's window and checks it is the calculator's."""
    with step(f"{what}: a window titled exactly {TITLE!r} appears", 30):
        window = program.window()
        for name in ("WM_NAME", "_NET_WM_NAME"):
            title = window.property(name)
            assert title == f'"{TITLE}"', f"{name} is {title}"
    with step("it shows the result of the first items", 30):
        expect_result(session, window, FIRST)
    return window


def closes(program, what, close):
    with step(f"{what} ends the program with status 0", 20):
        close()
        status = program.wait()
        assert status == 0, f"status {status}"


def use_keyboard(session, window):
    with step("the window manager gives the window the keyboard focus", 20):
        while session.active_window() != window.id:
            time.sleep(0.1)
    for what, keys, choices in TYPING:
        with step(what, 30):
            session.press(*keys)
            expect_result(session, window, bitrate(*choices))


def check_fixed_size(session, window):
    size = window.size()
    with step("its size hints make the minimum and maximum size its size", 10):
        hints = window.property("WM_NORMAL_HINTS")
        for bound in ("minimum", "maximum"):
            found = re.search(rf"program specified {bound} size: (\d+) by (\d+)", hints)
            assert found, f"no {bound} size in {hints!r}"
            assert tuple(map(int, found.groups())) == size, f"{bound} {found.groups()}, size {size}"
    with step("the window manager offers no resizing", 10):
        actions = window.property("_NET_WM_ALLOWED_ACTIONS")
        assert actions, "no _NET_WM_ALLOWED_ACTIONS"
        for action in ("RESIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT"):
            assert f"_NET_WM_ACTION_{action}" not in actions, f"it offers {action}"

    with step("start an ordinary window to compare with", 20):
        ordinary = Ordinary(session)
    for what, request, distance in RESIZING:
        with step(f"{what} leaves the size", 20):
            before = ordinary.window.size()
            request(session, window, distance, ordinary.settle)
            request(session, ordinary.window, distance, ordinary.settle)
            ordinary.settle()
            assert ordinary.window.size() != before, "the ordinary window did not change either"
            assert window.size() == size, f"{size} became {window.size()}"
    ordinary.program.stop()


def check_icon(window):
    with step("it carries the application icon, 32 x 32 (_NET_WM_ICON)", 10):
        data = window.property("_NET_WM_ICON", "32c")
        assert data, "no _NET_WM_ICON"
        values = [int(value) for value in data.split(",")]
        images = {}
        while values:
            width, height = values[:2]
            images[(width, height)] = values[2:2 + width * height]
            values = values[2 + width * height:]
        # Openbox gives a window without an icon a 48 x 48 one of its own.
        assert (32, 32) in images, f"only {' and '.join(f'{w} x {h}' for w, h in images)}"
        assert any(pixel >> 24 for pixel in images[(32, 32)]), "the 32 x 32 image is transparent"


def main():
    path = os.path.abspath(sys.argv[1])
    failures = []
    try:
        with XSession() as session:
            program = session.start(path)
            window = appears(session, program, "the program starts")
            use_keyboard(session, window)
            size = window.size()
            check_fixed_size(session, window)
            # Nothing later relies on the icon: go on without it, and fail at the end.
            try:
                check_icon(window)
            except StepFailed as failure:
                failures.append(failure)
            with step("the window manager gives the window the focus again", 20):
                session.output(["wmctrl", "-i", "-a", window.id])
                while session.active_window() != window.id:
                    time.sleep(0.1)
            closes(program, "Alt+F4, the window manager's close key,", lambda: session.press("alt+F4"))

            program = session.start(path, "hello", "world", "42", "3.14", __file__)
            window = appears(session, program, "started with words, numbers and a file name")
            with step("it is the same size", 10):
                assert window.size() == size, f"{window.size()}, not {size}"
            closes(program, "the window manager's close request (_NET_CLOSE_WINDOW)",
                   lambda: session.output(["wmctrl", "-i", "-c", window.id]))

            program = session.start(path, "-style", "fusion")
            window = appears(session, program, "started with -style fusion")
            # The close button ends the title bar, on the right.
            x, y, width, height = window.frame().geometry()
            closes(program, "a click on the frame's close button",
                   lambda: session.output(["xdotool", "mousemove", str(x + width - 10), str(y + 10), "click", "1"]))
    except StepFailed as failure:
        failures.append(failure)
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
