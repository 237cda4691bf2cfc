#!/usr/bin/python3
"""The options that open the real program with a further window over the main window, as the
desktop entry's actions start it.

Usage: private_session.sh /usr/bin/python3 further_windows_test.py TARVOSK_BINARY TPZ_TXT ANSWERS_TXT
"""
import os
import shutil
import sys
import unittest

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402
from desktop import children, has, wait_until  # noqa: E402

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


if __name__ == "__main__":
    unittest.main()
