#!/usr/bin/python3
"""The answer leaves the real program: the result list's menu by the right button, copy to the
X clipboard, and the help window on F1, read through the accessibility tree.

Usage: private_session.sh /usr/bin/python3 answer_test.py TARVOSK_BINARY TPZ_TXT
"""
import datetime
import os
import sys
import unittest

import time

import pyatspi
from gi.repository import Atspi, GLib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402
from desktop import children, entries, extents, has, role, wait_until  # noqa: E402

BINARY, TRAINING_FILE = sys.argv[1], sys.argv[2]
del sys.argv[1:3]

RESULT_MENU = ["Копировать", "Копировать строку", "Сохранить…", "Печать…", "Экспорт в PDF…"]


class PopupMenus:
    """The popup menus the program shows. Qt leaves popups out of the application's windows in the
    tree and announces them by an event alone, so they are caught as they show."""

    def __init__(self):
        self.shown = []
        self.listener = Atspi.EventListener.new(self._on_showing)
        self.listener.register("object:state-changed:showing")

    def _on_showing(self, event):
        if event.detail1 and event.source.get_role() == Atspi.Role.POPUP_MENU:
            self.shown.append(event.source)

    def pump(self):
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass

    def next_items(self, timeout=30.0):
        """The item names of the next menu to show."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.pump()
            if self.shown:
                menu = self.shown.pop(0)
                return [menu.get_child_at_index(i).get_name() for i in range(menu.get_child_count())]
            time.sleep(0.05)
        raise AssertionError("no popup menu showed")

    def close(self):
        self.listener.deregister("object:state-changed:showing")


class AnswerOnTheDesktop(desktop.ProgramTest):
    binary = BINARY
    training_file = TRAINING_FILE

    def windows(self):
        return children(self.program.app)

    def choose_a_cell(self):
        self.x.key("Down")  # parameter 1
        wait_until(lambda: entries(self.program.control("list", "Что недопустимо ухудшается?")),
                   what="the worsening list")
        self.x.key("space")  # parameter 3
        results = self.program.control("list", "Способы разрешения ТП")
        wait_until(lambda: len(entries(results)) == 24, what="the principles of cell 1-3")
        return results

    def test_right_click_copy_and_the_clipboard_holds_the_consultation(self):
        results = self.choose_a_cell()
        menus = PopupMenus()
        self.addCleanup(menus.close)
        x, y, width, _ = extents(results)
        self.x.run("xdotool", "mousemove", str(x + width // 2), str(y + 20), "click", "3")
        names = menus.next_items()
        self.assertEqual([n for n in names if n][:len(RESULT_MENU)], RESULT_MENU)
        self.assertFalse([i for i in range(results.childCount) if has(results.getChildAtIndex(i), pyatspi.STATE_SELECTED)],
                         "the right button selects nothing")
        self.x.key("Down", "Return")  # the first item: the whole consultation
        copied = wait_until(lambda: self.x.run("xclip", "-selection", "clipboard", "-o"),
                            what="the clipboard's text")
        self.assertTrue(copied.startswith("Что надо изменить: 1. Вес подвижного объекта\n"
                                          "Что недопустимо ухудшается: 3. Длина подвижного объекта\n"
                                          "Способы разрешения ТП: 8, 15, 29, 34\n\n8.   Принцип антивеса:\n"),
                        copied)
        self.assertTrue(copied.endswith("TARVOSK, %s\n" % datetime.date.today().strftime("%d.%m.%Y")), copied)
        self.assertEqual(len(entries(results)), 24, "the result stays")

    def test_f1_opens_the_help_window_and_esc_closes_it(self):
        def help_window():
            found = [w for w in self.windows() if w.name == "Справка" and has(w, pyatspi.STATE_SHOWING)]
            return found[0] if found else None

        self.x.key("F1")
        help = wait_until(help_window, what="the help window")
        text = [c for c in children(help) if role(c) == "text"]
        self.assertEqual(len(text), 1, [role(c) for c in children(help)])
        self.assertIn("Копировать (Ctrl+C)", Atspi.Text.get_text(text[0], 0, -1))
        self.x.key("Escape")
        wait_until(lambda: help_window() is None, what="the help window closed")
        # The main window is as it was and takes the keys again.
        wait_until(lambda: self.program.focused() is not None
                   and self.program.focused().name == "Что надо изменить?",
                   what="the focus back in the first list")


if __name__ == "__main__":
    unittest.main(verbosity=2)
