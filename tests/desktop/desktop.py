"""The real program on a private X display, read through the accessibility tree (AT-SPI).

Run through private_session.sh with Debian's /usr/bin/python3, which has pyatspi. Every
session gets its own Xvfb on a free display, so tests may run side by side.
"""
import fcntl
import os
import shutil
import subprocess
import tempfile
import time
import unittest

import pyatspi

START_LOCK = "/tmp/tarvosk-xvfb-start.lock"
WINDOW_TITLE = "TARVOSK  |||||  Разрешение технических противоречий  |||||"


def wait_until(condition, timeout=30.0, what="condition"):
    """Polls condition() until it returns something true, which it then returns."""
    deadline = time.monotonic() + timeout
    last_error = None
    while time.monotonic() < deadline:
        try:
            value = condition()
            if value:
                return value
        except Exception as error:  # the tree may be rebuilt while it is read
            last_error = error
        time.sleep(0.1)
    raise AssertionError("timed out waiting for %s (%s)" % (what, last_error))


def main_window(check=lambda: None):
    """The application TARVOSK on the accessibility bus, and its main window."""
    def find_app():
        check()
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "TARVOSK":
                return app
        return None

    app = wait_until(find_app, what="the application TARVOSK on the AT-SPI bus")
    # Read every property afresh: nothing here runs the event loop that keeps a cache current.
    app.setCacheMask(pyatspi.cache.NONE)

    def find_window():
        for i in range(app.childCount):
            window = app.getChildAtIndex(i)
            if window.name == WINDOW_TITLE and window.childCount > 0:
                return window
        return None

    return app, wait_until(find_window, what="the main window in the AT-SPI tree")


# The tests name roles as Qt 6.4 reports them. Qt 6.8 names the same role numbers otherwise
# ("button" for "push button") and reports the frames that head the main window's groups as
# panels, so roles are compared by number, and a panel counts as a frame.
ROLE_NAMES = {
    pyatspi.ROLE_PUSH_BUTTON: "push button",
    pyatspi.ROLE_FRAME: "frame",
    pyatspi.ROLE_PANEL: "frame",
    pyatspi.ROLE_LABEL: "label",
    pyatspi.ROLE_LIST: "list",
    pyatspi.ROLE_LIST_ITEM: "list item",
    pyatspi.ROLE_TEXT: "text",
    pyatspi.ROLE_COMBO_BOX: "combo box",
    pyatspi.ROLE_STATUS_BAR: "status bar",
    pyatspi.ROLE_POPUP_MENU: "popup menu",
    pyatspi.ROLE_MENU_ITEM: "menu item",
    pyatspi.ROLE_DIALOG: "dialog",
}


def role(accessible):
    """The accessible's role by the names above, whichever Qt reports it."""
    number = accessible.getRole()
    return ROLE_NAMES.get(number, accessible.getRoleName())


def children(accessible):
    accessible.clearCache()
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


class XServer:
    """Xvfb on the first free display at 96 dpi, and openbox with its stock settings if asked
    for: what start_x in scripts/xsession.sh does for the shell tests."""

    def __init__(self, width=1280, height=1024, window_manager=False):
        self.work = tempfile.TemporaryDirectory(prefix="tarvosk-x-")
        for _ in range(3):
            number = self._start_xvfb(width, height)
            if number:
                break
        else:
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number
        self.wm = None
        if window_manager:
            try:
                self._start_window_manager()
            except BaseException:
                self.stop()  # a failed start leaves no server behind
                raise

    def _start_window_manager(self):
        wm_log = os.path.join(self.work.name, "openbox.log")
        with open(wm_log, "w") as log:
            self.wm = subprocess.Popen(
                ["openbox", "--sm-disable"],
                env=self.env(XDG_CONFIG_HOME=os.path.join(self.work.name, "config")),
                stdout=log, stderr=subprocess.STDOUT)

        def announced():
            if self.wm.poll() is not None:
                with open(wm_log) as log:
                    raise RuntimeError("openbox ended with status %d: %s"
                                       % (self.wm.returncode, log.read().strip()))
            return "window id" in self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK")

        # A window mapped before the window manager manages the screen may never be
        # activated: wait until openbox has announced itself on the root window.
        wait_until(announced, what="the window manager")

    def _start_xvfb(self, width, height):
        """One start under the lock that start_xvfb in scripts/xsession.sh takes: servers that
        look for a free display at once can settle on one number. Returns the display number
        once a client has reached the server, or None. -noreset: by default the server resets
        when its last client leaves, as the readiness check below does, and a window manager
        that connects during the reset never gets its screen."""
        try:
            lock = os.open(START_LOCK, os.O_RDONLY | os.O_CREAT, 0o666)
        except OSError:
            lock = None  # started unserialised
        if lock is not None and os.fstat(lock).st_uid == os.getuid():
            os.fchmod(lock, 0o666)  # any user's tests share it
        try:
            if lock is not None:
                fcntl.flock(lock, fcntl.LOCK_EX)
            read_end, write_end = os.pipe()
            self.xvfb = subprocess.Popen(
                ["Xvfb", "-noreset", "-displayfd", str(write_end), "-screen", "0",
                 "%dx%dx24" % (width, height), "-dpi", "96", "-nolisten", "tcp"],
                pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(write_end)
            with os.fdopen(read_end) as pipe:
                number = pipe.readline().strip()
            deadline = time.monotonic() + 5
            while number and subprocess.run(
                    ["xprop", "-root"], env=dict(os.environ, DISPLAY=":" + number),
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode != 0:
                if time.monotonic() > deadline:
                    number = None
                time.sleep(0.1)
            if not number:
                self.xvfb.kill()
                self.xvfb.wait()
            return number
        finally:
            if lock is not None:
                os.close(lock)

    def env(self, **extra):
        """The caller's environment on this display; its own display and scaling left out."""
        env = {key: value for key, value in os.environ.items()
               if key not in ("XAUTHORITY", "WAYLAND_DISPLAY", "QT_SCALE_FACTOR",
                              "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI")}
        env.update(DISPLAY=self.display, QT_QPA_PLATFORM="xcb")
        env.update(extra)
        return env

    def run(self, *command):
        return subprocess.run(command, env=self.env(), check=True, capture_output=True,
                              text=True).stdout

    def key(self, *keys):
        """Types keys into the window that has the keyboard focus, one by one."""
        for key in keys:
            self.run("xdotool", "key", "--clearmodifiers", key)
            time.sleep(0.15)

    def stop(self):
        for process in (self.wm, self.xvfb):
            if process and process.poll() is None:
                process.terminate()
                process.wait(timeout=10)
        self.work.cleanup()


class FixedFolder:
    """A folder at a path chosen by the caller, empty, with TemporaryDirectory's name and cleanup."""

    def __init__(self, path):
        self.name = path
        shutil.rmtree(path, ignore_errors=True)
        os.makedirs(path)

    def cleanup(self):
        shutil.rmtree(self.name, ignore_errors=True)


class Program:
    """The program started on a display, in a folder of its own that holds tpz.txt."""

    def __init__(self, binary, x, training_file=None, arguments=(), front="Разрешение", folder=None, **env):
        """`front` names the window that is to be active once the program has started; `folder`,
        a path, is the working folder instead of a fresh temporary one (made anew, removed at kill)."""
        self.x = x
        self.folder = FixedFolder(folder) if folder else tempfile.TemporaryDirectory(prefix="tarvosk-desktop-")
        if training_file:
            with open(training_file, "rb") as source, \
                    open(os.path.join(self.folder.name, "tpz.txt"), "wb") as copy:
                copy.write(source.read())
        # Touching the registry first starts the accessibility bus the program joins.
        pyatspi.Registry.getDesktop(0)
        self.log = tempfile.TemporaryFile(mode="w+")
        self.process = subprocess.Popen(
            [binary, *arguments], cwd=self.folder.name,
            env=x.env(QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1",
                      QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", **env),
            stdout=self.log, stderr=subprocess.STDOUT)
        self.app, self.window = main_window(self._check_running)
        # Keys go to the active window, so they reach the program only once it is that.
        x_window = wait_until(
            lambda: x.run("xdotool", "search", "--onlyvisible", "--name", front).split()[0],
            what="the mapped window %s" % front)
        wait_until(lambda: x.run("xdotool", "getactivewindow").strip() == x_window,
                   what="the window %s active" % front)

    def _check_running(self):
        if self.process.poll() is not None:
            raise AssertionError("the program ended early: %s" % self.output())

    def controls(self):
        return children(self.window)

    def control(self, role_name, name):
        """The window's control of that role and accessible name."""
        found = [c for c in self.controls() if role(c) == role_name and c.name == name]
        if len(found) != 1:
            raise AssertionError("%d controls %s %r: %s" % (len(found), role_name, name, self.describe()))
        return found[0]

    def showing(self, role_name=None):
        return [c for c in self.controls()
                if has(c, pyatspi.STATE_SHOWING) and (role_name is None or role(c) == role_name)]

    def focused(self):
        found = [c for c in self.controls() if has(c, pyatspi.STATE_FOCUSED)]
        return found[0] if len(found) == 1 else None

    def describe(self):
        return "; ".join("%s %r%s" % (role(c), c.name,
                                     " (showing)" if has(c, pyatspi.STATE_SHOWING) else "")
                         for c in self.controls())

    def output(self):
        self.log.seek(0)
        return self.log.read()

    def wait(self, timeout=20):
        return self.process.wait(timeout=timeout)

    def kill(self):
        """Ends the program if it still runs, and clears up after it."""
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.log.close()
        self.folder.cleanup()


class ProgramTest(unittest.TestCase):
    """One X server with a window manager for the test class, the program afresh for each test;
    a subclass names its `binary` and, where the test needs one, its `training_file`."""

    binary = None
    training_file = None

    @classmethod
    def setUpClass(cls):
        cls.x = XServer(window_manager=True)

    @classmethod
    def tearDownClass(cls):
        cls.x.stop()

    def setUp(self):
        self.program = Program(self.binary, self.x, training_file=self.training_file)
        self.addCleanup(self.program.kill)


def has(accessible, state):
    accessible.clearCache()
    return accessible.getState().contains(state)


def entries(list_accessible):
    list_accessible.clearCache()
    return [list_accessible.getChildAtIndex(i).name for i in range(list_accessible.childCount)]


def extents(accessible):
    """x, y, width, height in the program's own (device-independent) pixels."""
    box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height
