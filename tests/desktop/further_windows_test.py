#!/usr/bin/python3
"""The options that open the real program with a further window over the main window, as the
desktop entry's actions start it.

Usage: private_session.sh /usr/bin/python3 further_windows_test.py TARVOSK_BINARY TPZ_TXT ANSWERS_TXT
"""
import os
import shutil
import sys
import tempfile
import unittest

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402
from desktop import children, extents, has, role, wait_until  # noqa: E402

BINARY, TRAINING_FILE, ANSWERS_FILE = sys.argv[1], sys.argv[2], sys.argv[3]
del sys.argv[1:4]


class FurtherWindowOptions(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.x = desktop.XServer(window_manager=True)

    @classmethod
    def tearDownClass(cls):
        cls.x.stop()

    def test_each_option_opens_its_window_active_over_the_main_window(self):
        for option, title in (("--reference", "Справочник"), ("--self-check", "Самопроверка"),
                              ("--collection", "Подборка противоречий")):
            with self.subTest(option=option):
                program = desktop.Program(BINARY, self.x, training_file=TRAINING_FILE, arguments=(option,),
                                          front=title)
                try:
                    shutil.copy(ANSWERS_FILE, os.path.join(program.folder.name, "tpz-otvety.txt"))
                    wait_until(lambda: any(w.name == title and w.childCount > 0 and has(w, pyatspi.STATE_ACTIVE)
                                           for w in children(program.app)), what="%s active" % title)
                    self.assertTrue(has(program.window, pyatspi.STATE_SHOWING))
                    # The main window goes on as when the window was opened by its key.
                    program.control("push button", "Выход").queryAction().doAction(0)
                    self.assertEqual(program.wait(), 0, program.output())
                finally:
                    program.kill()

    def test_the_zoom_keys_size_the_reference_text_and_the_size_comes_back_next_time(self):
        data = tempfile.TemporaryDirectory(prefix="tarvosk-zoom-")
        self.addCleanup(data.cleanup)
        kept = os.path.join(data.name, "tarvosk", "window-zoom.txt")

        def first_entry_height(program):
            def find():
                for window in children(program.app):
                    if window.name == "Справочник" and has(window, pyatspi.STATE_SHOWING):
                        lists = [c for c in children(window) if role(c) == "list" and c.childCount > 0]
                        return lists[0] if lists else None
                return None
            return extents(wait_until(find, what="the reference's list").getChildAtIndex(0))[3]

        program = desktop.Program(BINARY, self.x, arguments=("--reference",), front="Справочник",
                                  XDG_DATA_HOME=data.name)
        try:
            usual = first_entry_height(program)
            # Ctrl+plus, Ctrl+=, and Ctrl with the keypad's plus, as the X server sends them: 100 -> 125 -> 150.
            self.x.key("ctrl+plus", "ctrl+equal", "ctrl+KP_Add")
            wait_until(lambda: os.path.exists(kept) and open(kept).read() == "ReferenceForm 150\n",
                       what="the size kept: %s" % kept)
            wait_until(lambda: first_entry_height(program) == int(usual * 1.5 + 0.5),
                       what="entries 1.5 times as high as %d" % usual)
            program.control("push button", "Выход").queryAction().doAction(0)
            self.assertEqual(program.wait(), 0, program.output())
        finally:
            program.kill()

        program = desktop.Program(BINARY, self.x, arguments=("--reference",), front="Справочник",
                                  XDG_DATA_HOME=data.name)
        try:
            self.assertEqual(first_entry_height(program), int(usual * 1.5 + 0.5))
            self.x.key("ctrl+KP_Subtract", "ctrl+0")
            wait_until(lambda: open(kept).read() == "", what="the usual size, kept as none")
            wait_until(lambda: first_entry_height(program) == usual, what="entries as high as at first")
        finally:
            program.kill()


if __name__ == "__main__":
    unittest.main()
