"""A private X display for using the calculator as a person does: Xvfb on a
free display number, the openbox window manager on it, and the programs.

Every step runs within its own time bound, and a failure names the step.
Every process started here ends with the session, also when the script is
stopped or killed.
"""

import contextlib
import ctypes
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

TITLE = "quarvell DVB-T Bitrate Calculator"
RESULT = re.compile(r"\d+\.\d{3} MBit/s")

_PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL(None, use_errno=True)


class StepFailed(Exception):
    pass


@contextlib.contextmanager
def step(name, seconds):
    """Runs the body as the step `name`, allowed `seconds` in all."""
    def expire(signum, frame):
        raise TimeoutError(f"not done within {seconds} s")

    started = time.monotonic()
    signal.signal(signal.SIGALRM, expire)
    signal.setitimer(signal.ITIMER_REAL, seconds)
    try:
        yield
    except StepFailed:
        raise
    except Exception as error:
        raise StepFailed(f"step failed: {name}: {error}") from error
    finally:
        signal.setitimer(signal.ITIMER_REAL, 0)
    print(f"ok: {name} ({time.monotonic() - started:.1f} s)", flush=True)


def _die_with_parent():
    # A child must not outlive the script, even one killed outright.
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


def _exit_on_signal(signum, frame):
    sys.exit(128 + signum)


class Window:
    def __init__(self, session, id):
        self.session = session
        self.id = id

    def property(self, name, format=None):
        """The property `name` as xprop prints it (in xprop's `format`), or None."""
        formats = ["-f", name, format] if format else []
        out = self.session.output(["xprop", "-id", self.id, "-notype", *formats, name]).strip()
        if not out.startswith(name) or out.endswith("not found."):
            return None
        return out[len(name):].lstrip(" =:").strip()

    def info(self):
        return self.session.output(["xwininfo", "-id", self.id])

    def geometry(self):
        """The position of the window's inside on the screen, and its size."""
        info = self.info()
        return tuple(int(re.search(rf"{key}:\s+(-?\d+)", info).group(1))
                     for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))

    def size(self):
        return self.geometry()[2:]

    def frame(self):
        """The window manager's frame around the window."""
        tree = self.session.output(["xwininfo", "-tree", "-id", self.id])
        return Window(self.session, re.search(r"Parent window id: (0x[0-9a-f]+)", tree).group(1))

    def image(self):
        """A PNG of what the window shows on the screen."""
        return self.session.output(["import", "-window", self.id, "png:-"], binary=True)


class Program:
    def __init__(self, session, process, search):
        self.session = session
        self.process = process
        self.search = search

    def window(self):
        """Waits for the one window of the program that the window manager has taken on."""
        while True:
            self.check_running()
            ids = self.session.output(["xdotool", "search", *self.search], check=False).split()
            shown = [Window(self.session, hex(int(id))) for id in ids]
            shown = [w for w in shown if "IsViewable" in w.info() and w.property("WM_STATE")]
            if len(shown) > 1:
                raise AssertionError(f"{len(shown)} windows instead of one")
            if shown:
                return shown[0]
            time.sleep(0.1)

    def check_running(self):
        if self.process.poll() is not None:
            name = os.path.basename(self.process.args[0])
            raise AssertionError(f"{name} ended with status {self.process.returncode}")

    def wait(self):
        """Waits for the program to end, and returns its exit status."""
        while self.process.poll() is None:
            time.sleep(0.05)
        return self.process.returncode

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


class XSession:
    """Xvfb and openbox, with an environment of their own."""

    def __init__(self):
        self.programs = []
        self.temp = tempfile.TemporaryDirectory(prefix="velquor-x-")
        self.env = None
        self.server = None

    def __enter__(self):
        for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            signal.signal(signum, _exit_on_signal)
        try:
            with step("start Xvfb on a free display", 20):
                self._start_server()
            with step("start the window manager", 20):
                self._start_window_manager()
        except BaseException:
            self.__exit__(*sys.exc_info())
            raise
        return self

    def __exit__(self, kind, error, traceback):
        for program in reversed(self.programs):
            program.stop()
        self.programs = []
        if kind is not None:
            for log in sorted(os.listdir(self.temp.name)):
                if log.endswith(".log"):
                    with open(self.path(log), errors="replace") as file:
                        sys.stderr.write(f"--- {log}\n{file.read()}")
        self.temp.cleanup()

    def path(self, name):
        return os.path.join(self.temp.name, name)

    def spawn(self, args, search=(), **options):
        """Starts a program on the display; `search` tells xdotool how to find its window."""
        log = open(self.path(os.path.basename(args[0]) + ".log"), "ab")
        process = subprocess.Popen(args, env=self.env, stdin=subprocess.DEVNULL, stdout=log,
                                   stderr=subprocess.STDOUT, preexec_fn=_die_with_parent, **options)
        program = Program(self, process, search)
        self.programs.append(program)
        return program

    def start(self, path, *args):
        """Starts the calculator."""
        program = self.spawn([path, *args])
        program.search = ["--pid", str(program.process.pid)]
        return program

    def output(self, args, check=True, binary=False, input=None):
        result = subprocess.run(args, env=self.env, input=input, capture_output=True,
                                stdin=None if input is not None else subprocess.DEVNULL)
        if check and result.returncode != 0:
            message = result.stderr.decode(errors="replace").strip()
            raise AssertionError(f"{' '.join(args)} failed with status {result.returncode}: {message}")
        return result.stdout if binary else result.stdout.decode(errors="replace")

    def press(self, *keys):
        """Types keys into whatever has the keyboard focus, as a keyboard does."""
        self.output(["xdotool", "key", "--delay", "50", *keys])

    def active_window(self):
        """The window that the window manager has given the keyboard focus."""
        return self.output(["xprop", "-root", "-notype", "_NET_ACTIVE_WINDOW"]).split()[-1]

    def _start_server(self):
        read_end, write_end = os.pipe()
        self.server = self.spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                                  "-nolisten", "tcp"], pass_fds=(write_end,))
        os.close(write_end)
        # Xvfb writes its display number once it accepts connections.
        with os.fdopen(read_end) as pipe:
            display = pipe.readline().strip()
        if not display.isdigit():
            raise AssertionError("Xvfb gave no display number")

        runtime = self.path("runtime")
        os.mkdir(runtime, 0o700)
        self.env = {key: value for key, value in os.environ.items()
                    if not key.startswith(("QT_", "XDG_", "DBUS_", "WAYLAND_", "XAUTHORITY", "SESSION_MANAGER"))}
        self.env.update({
            "DISPLAY": f":{display}",
            "QT_QPA_PLATFORM": "xcb",
            "XDG_RUNTIME_DIR": runtime,
            # Openbox and Qt read no configuration of the user's.
            "XDG_CONFIG_HOME": self.path("config"),
            # No session bus, so nothing starts one that outlives the session.
            "DBUS_SESSION_BUS_ADDRESS": f"unix:path={self.path('no-bus')}",
            # One thread per OCR run shares a busy machine better.
            "OMP_THREAD_LIMIT": "1",
        })

    def _start_window_manager(self):
        openbox = self.spawn(["openbox", "--sm-disable"])
        while True:
            self.server.check_running()
            openbox.check_running()
            check = self.output(["xprop", "-root", "-notype", "_NET_SUPPORTING_WM_CHECK"], check=False)
            match = re.search(r"0x[0-9a-f]+", check)
            if match and "Openbox" in (Window(self, match.group(0)).property("_NET_WM_NAME") or ""):
                return
            time.sleep(0.1)


def result(session, window):
    """The result label as read off the screen, or what was read instead."""
    # The label is the right-hand group; scaled up, its 16-point text reads
    # reliably.
    crop = session.output(["convert", "png:-", "-gravity", "east", "-crop", "45%x100%+0+0", "+repage",
                           "-scale", "300%", "png:-"], binary=True, input=window.image())
    text = session.output(["tesseract", "stdin", "stdout", "--psm", "6"], input=crop)
    match = RESULT.search(text)
    return match.group(0) if match else text.strip()


def expect_result(session, window, expected):
    """Waits for the result label to show `expected`."""
    seen = None
    try:
        while seen != expected:
            seen = result(session, window)
    except TimeoutError:
        raise AssertionError(f"the result reads {seen!r}, not {expected!r}") from None
