#!/usr/bin/python3
"""The real program under attack on a private X display: pasting from a clipboard that no
program owns or whose owner never answers, the text fields' editing menus with such an owner,
the window's place on high-density screens smaller and larger than it, every input that scales
it out of range, and a stored place from a larger screen or no screen at all.

Usage: robustness_test.py TARVOSK_BINARY
"""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import XServer, wait_until  # noqa: E402

WINDOW_NAME = "Разрешение"


class Started:
    """The program on the display in a folder with a tpz.txt, and its mapped main window."""

    def __init__(self, binary, x, **env):
        self.x = x
        self.folder = tempfile.TemporaryDirectory(prefix="tarvosk-robust-")
        with open(os.path.join(self.folder.name, "tpz.txt"), "w", encoding="utf-8") as f:
            f.write("Задача 1.\n")
        self.log = tempfile.TemporaryFile(mode="w+")
        self.process = subprocess.Popen([binary], cwd=self.folder.name,
                                        env=x.env(QT_QPA_PLATFORM="xcb", **env),
                                        stdout=self.log, stderr=subprocess.STDOUT)
        self.window = wait_until(self._mapped, what="the mapped main window")

    def _mapped(self):
        if self.process.poll() is not None:
            raise AssertionError("the program ended: %s" % self.output())
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", WINDOW_NAME],
                               env=self.x.env(), capture_output=True, text=True).stdout.split()
        return found[0] if found else None

    def geometry(self):
        """x, y, width, height of the window on the screen, in screen pixels."""
        info = self.x.run("xwininfo", "-id", self.window)
        value = {line.split(":")[0].strip(): line.split(":")[1].strip()
                 for line in info.splitlines() if ":" in line}
        return (int(value["Absolute upper-left X"]), int(value["Absolute upper-left Y"]),
                int(value["Width"]), int(value["Height"]))

    def output(self):
        self.log.seek(0)
        return self.log.read()

    def running(self):
        time.sleep(0.5)
        return self.process.poll() is None

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=10)
        self.log.close()
        self.folder.cleanup()


def check_paste_with_no_clipboard_owner(binary):
    x = XServer(window_manager=True)
    program = None
    try:
        program = Started(binary, x)
        x.run("xdotool", "windowactivate", "--sync", program.window)
        # "УЗ" at 450,405, then into the memo over the result area at 285,25 (346 x 371).
        x.run("xdotool", "mousemove", "--window", program.window, "475", "415", "click", "1")
        time.sleep(0.5)
        x.run("xdotool", "mousemove", "--window", program.window, "450", "200", "click", "1")
        for key in ("ctrl+v", "shift+Insert"):
            x.key(key)
            assert program.running(), "%s killed the program: %s" % (key, program.output())
        x.run("xdotool", "click", "2")
        assert program.running(), "the middle button killed the program: %s" % program.output()
        print("paste with no clipboard owner: the program runs on")
    finally:
        if program:
            program.stop()
        x.stop()


def start_silent_clipboard_owner(x):
    """A process that takes the clipboard on x's display and never answers a request for it."""
    return subprocess.Popen([sys.executable, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                          "silent_clipboard_owner.py")],
                            env=x.env(), stdout=subprocess.PIPE, text=True)


def check_paste_with_silent_clipboard_owner(binary):
    """A clipboard owner that never answers: each paste gives up after a second, where the
    toolkit alone waits ten, and the keys typed meanwhile are taken once it has."""
    x = XServer(window_manager=True)
    program = None
    owner = start_silent_clipboard_owner(x)
    try:
        assert owner.stdout.readline().strip() == "owner", "the silent owner did not start"
        program = Started(binary, x)
        x.run("xdotool", "windowactivate", "--sync", program.window)
        x.run("xdotool", "mousemove", "--window", program.window, "475", "415", "click", "1")
        time.sleep(0.5)
        x.run("xdotool", "mousemove", "--window", program.window, "450", "200", "click", "1")
        for paste in (("key", "--clearmodifiers", "ctrl+v"), ("key", "--clearmodifiers", "shift+Insert"),
                      ("click", "2")):
            started = time.monotonic()
            x.run("xdotool", *paste)
            x.run("xdotool", "key", "--clearmodifiers", "F1")
            help_window = wait_until(lambda: subprocess.run(
                ["xdotool", "search", "--onlyvisible", "--name", "^Справка$"], env=x.env(),
                capture_output=True, text=True).stdout.split(), what="the help window")
            took = time.monotonic() - started
            print("paste (%s) from a silent owner, then F1: the help after %.1f s" % (paste[-1], took))
            assert took < 4, "the paste held the program %.1f s" % took
            subprocess.run(["xdotool", "windowactivate", "--sync", help_window[0]], env=x.env(), timeout=10)
            x.key("Escape")
            wait_until(lambda: not subprocess.run(
                ["xdotool", "search", "--onlyvisible", "--name", "^Справка$"], env=x.env(),
                capture_output=True).stdout, what="the help closed")
            x.run("xdotool", "windowactivate", "--sync", program.window)
            x.run("xdotool", "mousemove", "--window", program.window, "450", "200", "click", "1")
        assert program.running()
    finally:
        owner.terminate()
        owner.wait(timeout=10)
        if program:
            program.stop()
        x.stop()


def check_context_menus_with_silent_clipboard_owner(binary):
    """The right button in the text fields of the main window and of the further windows, while
    the clipboard's owner never answers: each editing menu opens after the bound, where the
    toolkit's own menu waits ten seconds for the owner, and closes by Escape."""
    x = XServer(window_manager=True)
    program = None
    owner = start_silent_clipboard_owner(x)
    try:
        assert owner.stdout.readline().strip() == "owner", "the silent owner did not start"
        program = Started(binary, x)

        def shown():
            return set(subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(program.process.pid), ""],
                                      env=x.env(), capture_output=True, text=True).stdout.split())

        # Where the field is: its window's key from the main window (none: the main window's
        # training memo, after "УЗ"), the window's title, a point in the field.
        fields = ((None, WINDOW_NAME, (450, 200), "the training memo"),
                  ("F2", "^Справочник$", (300, 19), "the reference's search field"),
                  ("ctrl+f", "^Найти показатель$", (100, 19), "the parameter search's query"))
        for key, title, (left, top), what in fields:
            x.run("xdotool", "windowactivate", "--sync", program.window)
            if key:
                x.run("xdotool", "key", "--clearmodifiers", key)
            else:
                x.run("xdotool", "mousemove", "--window", program.window, "475", "415", "click", "1")
            window = wait_until(lambda: subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                                                       env=x.env(), capture_output=True, text=True).stdout.split(),
                                what="the window %s" % title)[-1]
            subprocess.run(["xdotool", "windowactivate", "--sync", window], env=x.env(), timeout=10)
            x.run("xdotool", "mousemove", "--window", window, str(left), str(top), "click", "1")
            time.sleep(0.5)
            before = shown()
            started = time.monotonic()
            x.run("xdotool", "click", "3")
            wait_until(lambda: shown() - before, what="the editing menu of %s" % what)
            took = time.monotonic() - started
            print("the editing menu of %s with a silent clipboard owner: open after %.1f s" % (what, took))
            assert took < 4, "the menu held the program %.1f s" % took
            x.key("Escape")
            wait_until(lambda: not shown() - before, timeout=5, what="the menu closed by Escape")
            if key:
                x.key("Escape")
        assert program.running()
    finally:
        owner.terminate()
        owner.wait(timeout=10)
        if program:
            program.stop()
        x.stop()


def check_placement(binary, screen, scale):
    width, height = screen
    x = XServer(width, height, window_manager=True)
    program = None
    try:
        program = Started(binary, x, QT_SCALE_FACTOR=scale)
        time.sleep(0.5)
        left, top, w, h = program.geometry()
        print("screen %dx%d, QT_SCALE_FACTOR=%s: window %dx%d at %d,%d"
              % (width, height, scale, w, h, left, top))
        assert w > 0 and h > 0, "an unusable window"
        if w <= width and h <= height:
            assert 0 <= left and left + w <= width and 0 <= top and top + h <= height, \
                "the window leaves the screen"
        else:
            # Larger than the screen: its top left corner stays on it, so the title bar,
            # the lists and the menu's keys are reachable; the rest by moving the window.
            assert 0 <= left and 0 <= top, "the window's top left corner leaves the screen"
        assert program.running()
    finally:
        if program:
            program.stop()
        x.stop()


def check_scaling_inputs(binary):
    """Each input that scales the window or its fonts, out of range: one warning, a usual window."""
    width, height = 1280, 1024
    cases = [
        ({"QT_SCREEN_SCALE_FACTORS": "1000"}, None, "QT_SCREEN_SCALE_FACTORS=1000"),
        ({"QT_SCREEN_SCALE_FACTORS": "HDMI-1=2;DP-2=1000"}, None, "QT_SCREEN_SCALE_FACTORS="),
        ({"QT_FONT_DPI": "100000"}, None, "QT_FONT_DPI=100000"),
        ({"QT_FONT_DPI": "3000"}, None, "QT_FONT_DPI=3000"),
        ({}, "Xft.dpi:\t3000\n", "Xft.dpi=3000"),
        ({"QT_SCALE_FACTOR": "nan"}, None, "QT_SCALE_FACTOR=nan"),
    ]
    for env, resources, warned in cases:
        x = XServer(width, height, window_manager=True)
        program = None
        try:
            if resources:
                x.run("xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER", resources)
            program = Started(binary, x, **env)
            time.sleep(0.5)
            left, top, w, h = program.geometry()
            print("%s: window %dx%d at %d,%d" % (env or resources.strip(), w, h, left, top))
            assert 0 < w <= width and 0 < h <= height, "a window larger than the screen"
            assert 0 <= left and 0 <= top, "the window leaves the screen"
            lines = [line for line in program.output().splitlines() if line.startswith("tarvosk:")]
            assert len(lines) == 1 and warned in lines[0] and "не годится" in lines[0], lines
            assert program.running()
        finally:
            if program:
                program.stop()
            x.stop()


def check_stored_places(binary):
    """A stored place of the collection window beyond the screen is fitted to it when the window
    opens, and what is written back at its close is the fitted place."""
    width, height = 1024, 768
    for stored in ("0 0 100000 100000\n", "100 100 3800 2000\n", "-90000 -90000 600 400\n"):
        x = XServer(width, height, window_manager=True)
        program = None
        data = tempfile.TemporaryDirectory(prefix="tarvosk-robust-data-")
        try:
            os.makedirs(os.path.join(data.name, "tarvosk"))
            place = os.path.join(data.name, "tarvosk", "collection-window.txt")
            with open(place, "w") as f:
                f.write(stored)
            program = Started(binary, x, XDG_DATA_HOME=data.name)
            x.run("xdotool", "key", "--window", program.window, "ctrl+k")
            found = wait_until(lambda: x.run("xdotool", "search", "--onlyvisible", "--name",
                                             "Подборка противоречий").split(), what="the collection window")
            time.sleep(0.5)
            info = x.run("xwininfo", "-id", found[0])
            value = {line.split(":")[0].strip(): line.split(":")[1].strip()
                     for line in info.splitlines() if ":" in line}
            left, top = int(value["Absolute upper-left X"]), int(value["Absolute upper-left Y"])
            w, h = int(value["Width"]), int(value["Height"])
            print("stored %s: collection window %dx%d at %d,%d" % (stored.strip(), w, h, left, top))
            assert 0 < w <= width and 0 < h <= height, "a window larger than the screen"
            assert 0 <= left and left + w <= width and 0 < top and top + h <= height, "off the screen"
            subprocess.run(["xdotool", "windowactivate", "--sync", found[-1]], env=x.env(), timeout=10)
            x.key("Escape")
            wait_until(lambda: not subprocess.run(
                ["xdotool", "search", "--onlyvisible", "--name", "Подборка противоречий"],
                env=x.env(), capture_output=True).stdout, what="the collection window closed")
            with open(place) as f:
                kept = [int(n) for n in f.read().split()]
            print("  kept: %s" % kept)
            assert len(kept) == 4 and kept[2] <= width and kept[3] <= height, "an absurd place written back"
            assert -50 < kept[0] < width and -50 < kept[1] < height, "an absurd place written back"
        finally:
            if program:
                program.stop()
            data.cleanup()
            x.stop()


def window_named(x, name):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name], env=x.env(),
                           capture_output=True, text=True).stdout.split()
    if not found:
        return None
    info = x.run("xwininfo", "-id", found[-1])
    value = {line.split(":")[0].strip(): line.split(":")[1].strip() for line in info.splitlines() if ":" in line}
    return (int(value["Absolute upper-left X"]), int(value["Absolute upper-left Y"]),
            int(value["Width"]), int(value["Height"]))


def check_self_check_on_a_small_screen(binary):
    """At scale 2 on a screen 1000 pixels high the self-check window, taller than that at its
    stored size, fits the screen with its title bar and bottom row on it."""
    width, height = 1280, 1000
    x = XServer(width, height, window_manager=True)
    program = None
    try:
        program = Started(binary, x, QT_SCALE_FACTOR="2")
        x.run("xdotool", "key", "--window", program.window, "ctrl+t")
        left, top, w, h = wait_until(lambda: window_named(x, "^Самопроверка$"), what="the self-check window")
        print("scale 2 on %dx%d: self-check window %dx%d at %d,%d" % (width, height, w, h, left, top))
        assert 0 <= left and left + w <= width and 0 < top and top + h <= height, "the self-check leaves the screen"
        assert "больше экрана" in program.output(), program.output()
    finally:
        if program:
            program.stop()
        x.stop()


def main():
    binary = os.path.realpath(sys.argv[1])
    check_paste_with_no_clipboard_owner(binary)
    check_paste_with_silent_clipboard_owner(binary)
    check_context_menus_with_silent_clipboard_owner(binary)
    # The stored window 632 x 452 scaled by 2 with its frame: a screen smaller and one larger.
    for screen in ((1024, 768), (1920, 1080), (2560, 1600)):
        check_placement(binary, screen, "2")
    for absurd in ("0", "-1", "1000", "nan"):
        check_placement(binary, (1280, 1024), absurd)
    check_scaling_inputs(binary)
    check_stored_places(binary)
    check_self_check_on_a_small_screen(binary)


main()
