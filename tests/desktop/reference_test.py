#!/usr/bin/python3
"""The reference window of the real program: F2, its pages as a screen reader reads them, and
"Что означает этот показатель?" from a parameter list the consultation has disabled.

Usage: private_session.sh /usr/bin/python3 reference_test.py TARVOSK_BINARY
"""
import os
import sys
import time
import unittest

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402
from desktop import children, entries, extents, has, role, wait_until  # noqa: E402

BINARY = sys.argv[1]
del sys.argv[1:2]


def text_of(accessible):
    accessible.clearCache()
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


class ReferenceWindow(desktop.ProgramTest):
    binary = BINARY

    def reference(self):
        """The shown window "Справочник", and its controls by role and name."""
        def find():
            for window in children(self.program.app):
                if window.name == "Справочник" and has(window, pyatspi.STATE_SHOWING):
                    return window
            return None
        window = wait_until(find, what="the window Справочник")
        return window, {(role(c), c.name): c for c in children(window)}

    def x_windows(self):
        return set(self.x.run("xdotool", "search", "--onlyvisible", "--pid",
                              str(self.program.process.pid)).split())

    def test_f2_opens_it_and_both_pages_are_read_by_their_names(self):
        self.x.key("F2")
        window, controls = self.reference()
        # The page box reads as the page it shows.
        for kind, name in (("combo box", "Показатели"), ("text", "Поиск"), ("list", "Статьи"), ("text", "Статья")):
            self.assertIn((kind, name), controls, sorted(controls))
        articles = controls[("list", "Статьи")]
        items = entries(articles)
        self.assertEqual(len(items), 39)
        self.assertEqual(items[0], "1. Вес подвижного объекта")
        self.assertIn("Не путать с:", text_of(controls[("text", "Статья")]))
        # The second page, by the keyboard: the page box takes the focus first.
        self.x.key("Down")
        wait_until(lambda: len(entries(articles)) == 40, what="the 40 principles listed")
        page = controls[("combo box", "Показатели")]
        wait_until(lambda: page.clearCache() or page.name == "Принципы", what="the page box read as Принципы")
        self.assertTrue(entries(articles)[0].startswith("1. Принцип дробления"), entries(articles)[0])
        wait_until(lambda: "Примеры применения:" in text_of(controls[("text", "Статья")]),
                   what="the first principle's examples")
        self.x.key("Escape")
        wait_until(lambda: not has(window, pyatspi.STATE_SHOWING), what="Esc hides the window")

    def test_a_right_click_on_a_disabled_list_explains_the_entry_and_chooses_nothing(self):
        improving = self.program.control("list", "Что надо изменить?")
        first = improving.getChildAtIndex(0)
        left, top, width, height = extents(first)
        self.x.run("xdotool", "mousemove", str(left + 30), str(top + height // 2), "click", "1")
        wait_until(lambda: not has(improving, pyatspi.STATE_ENABLED), what="the row chosen")
        worsening = self.program.control("list", "Что недопустимо ухудшается?")
        before = entries(worsening)
        third = improving.getChildAtIndex(2)
        left, top, width, height = extents(third)
        shown = self.x_windows()
        self.x.run("xdotool", "mousemove", str(left + 30), str(top + height // 2), "click", "3")
        wait_until(lambda: self.x_windows() - shown, what="the popup menu over the disabled list")
        self.x.key("Down", "Return")
        window, controls = self.reference()
        wait_until(lambda: text_of(controls[("text", "Статья")]).startswith("3. Длина подвижного объекта"),
                   what="the article of parameter 3")
        # The main window is as the choice left it: row 1 chosen, the list disabled, nothing new.
        self.assertFalse(has(improving, pyatspi.STATE_ENABLED))
        self.assertTrue(has(first, pyatspi.STATE_SELECTED))
        self.assertFalse(has(third, pyatspi.STATE_SELECTED))
        self.assertEqual(entries(worsening), before)
        self.assertTrue(any(c.name == "Выбрано    N°1" for c in self.program.showing("label")))


if __name__ == "__main__":
    unittest.main()
