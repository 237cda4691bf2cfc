#!/usr/bin/python3
"""The real program under attack on a private X display: pasting from a clipboard that no
program owns, and the window's place on high-density screens smaller and larger than it.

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


def main():
    binary = os.path.realpath(sys.argv[1])
    check_paste_with_no_clipboard_owner(binary)
    # The stored window 632 x 452 scaled by 2 with its frame: a screen smaller and one larger.
    for screen in ((1024, 768), (1920, 1080), (2560, 1600)):
        check_placement(binary, screen, "2")
    for absurd in ("0", "-1", "1000", "nan"):
        check_placement(binary, (1280, 1024), absurd)


main()
