#!/usr/bin/python3
"""The real program in a Wayland session with no X display: under Weston's headless compositor
it must start on Qt's Wayland platform, show its window and close with exit code 0 when
"Выход" is pressed (through the accessibility tree, since the headless compositor has no input).

Usage: wayland_test.py TARVOSK_BINARY (runs itself on buses of its own)
"""
import os
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
if not os.environ.get("TARVOSK_PRIVATE_SESSION"):
    # No X display at all, so that neither the program nor the accessibility bus reaches one.
    for name in ("DISPLAY", "XAUTHORITY"):
        os.environ.pop(name, None)
    os.execv(os.path.join(HERE, "private_session.sh"),
             [os.path.join(HERE, "private_session.sh"), "/usr/bin/python3", os.path.abspath(__file__)]
             + sys.argv[1:])

import pyatspi  # noqa: E402

sys.path.insert(0, HERE)
from desktop import main_window, role, wait_until  # noqa: E402

BINARY = os.path.abspath(sys.argv.pop(1))
SOCKET = "tarvosk-wayland"


class WaylandSession(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.TemporaryDirectory(prefix="tarvosk-wayland-")
        self.addCleanup(self.work.cleanup)
        self.compositor_log = open(os.path.join(self.work.name, "weston.log"), "w+")
        self.addCleanup(self.compositor_log.close)
        self.compositor = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--socket=" + SOCKET, "--idle-time=0",
             "--no-config", "--width=1280", "--height=1024"],
            stdout=self.compositor_log, stderr=subprocess.STDOUT)
        self.addCleanup(self.stop, self.compositor)
        socket = os.path.join(os.environ["XDG_RUNTIME_DIR"], SOCKET)
        wait_until(lambda: self.compositor_alive() and os.path.exists(socket), what="Weston's socket")

    def compositor_alive(self):
        if self.compositor.poll() is not None:
            self.compositor_log.seek(0)
            raise AssertionError("weston ended: " + self.compositor_log.read())
        return True

    @staticmethod
    def stop(process):
        if process.poll() is None:
            process.terminate()
            process.wait(timeout=10)

    def test_starts_on_wayland_and_closes_with_exit_code_0(self):
        # Nothing tells Qt which platform to take but the session itself.
        env = {key: value for key, value in os.environ.items()
               if key not in ("DISPLAY", "XAUTHORITY", "QT_QPA_PLATFORM")}
        env.update(WAYLAND_DISPLAY=SOCKET, XDG_SESSION_TYPE="wayland", QT_ACCESSIBILITY="1",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        pyatspi.Registry.getDesktop(0)  # starts the accessibility bus the program joins
        log = tempfile.TemporaryFile(mode="w+")
        self.addCleanup(log.close)
        program = subprocess.Popen([BINARY], cwd=self.work.name, env=env, stdout=log,
                                   stderr=subprocess.STDOUT)
        self.addCleanup(self.stop, program)

        def output():
            log.seek(0)
            return log.read()

        def running():
            if program.poll() is not None:
                raise AssertionError("the program ended early (%d): %s" % (program.returncode, output()))

        _, window = main_window(running)
        with open("/proc/%d/maps" % program.pid) as maps:
            libraries = maps.read()
        self.assertIn("libqwayland", libraries, "Qt's Wayland platform plugin is not loaded")
        self.assertNotIn("libqxcb", libraries, "the X platform plugin is loaded")

        buttons = [window.getChildAtIndex(i) for i in range(window.childCount)]
        quit_button = [b for b in buttons if role(b) == "push button" and b.name == "Выход"]
        self.assertEqual(len(quit_button), 1, "no button \"Выход\"")
        # The window is up: the press must reach a program that runs its event loop.
        time.sleep(0.5)
        quit_button[0].queryAction().doAction(0)
        self.assertEqual(program.wait(timeout=20), 0, output())
        self.assertNotIn("Could not find the Qt platform plugin", output())


if __name__ == "__main__":
    unittest.main(verbosity=2)
