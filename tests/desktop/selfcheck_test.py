#!/usr/bin/python3
"""The self-check window of the real program: opened by Ctrl+T, read by a screen reader, one
problem checked with the keyboard alone.

Usage: private_session.sh /usr/bin/python3 selfcheck_test.py TARVOSK_BINARY TPZ_TXT ANSWERS_TXT
"""
import os
import shutil
import sys
import unittest

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402
from desktop import children, has, role, wait_until  # noqa: E402

BINARY, TRAINING_FILE, ANSWERS_FILE = sys.argv[1], sys.argv[2], sys.argv[3]
del sys.argv[1:4]

CHOICES = ("Что надо изменить?", "Что недопустимо ухудшается?")


def text_of(accessible):
    accessible.clearCache()
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def all_texts(window):
    """Every name, description and text of the window's controls."""
    found = []
    for control in children(window):
        found += [control.name, control.description]
        try:
            found.append(text_of(control))
        except NotImplementedError:
            pass
    return "\n".join(found)


class SelfCheckWindow(desktop.ProgramTest):
    binary = BINARY
    training_file = TRAINING_FILE

    def setUp(self):
        super().setUp()
        shutil.copy(ANSWERS_FILE, os.path.join(self.program.folder.name, "tpz-otvety.txt"))

    def self_check_window(self):
        def find():
            for window in children(self.program.app):
                if window.name == "Самопроверка" and window.childCount > 0 and has(window, pyatspi.STATE_ACTIVE):
                    return window
            return None
        return wait_until(find, what="the window Самопроверка, active")

    def control(self, window, role_name, name):
        found = [c for c in children(window) if role(c) == role_name and c.name == name]
        self.assertEqual(len(found), 1, "%s %r among %s" % (role_name, name, [(role(c), c.name)
                                                                             for c in children(window)]))
        return found[0]

    def focus_name(self, window):
        found = [c for c in children(window) if has(c, pyatspi.STATE_FOCUSED)]
        return found[0].name if len(found) == 1 else None

    def test_ctrl_t_opens_it_and_one_problem_is_checked_by_keyboard(self):
        self.x.key("ctrl+t")
        window = self.self_check_window()
        # Every control is announced by its name.
        for kind, name in [("text", "Условие задачи"), ("combo box", CHOICES[0]), ("combo box", CHOICES[1]),
                           ("push button", "Проверить"), ("push button", "Показать решение"),
                           ("text", "Проверка"), ("text", "Решение"), ("push button", "Предыдущая"),
                           ("push button", "Следующая"), ("push button", "Обновить"),
                           ("push button", "Закрыть")]:
            with self.subTest(name=name):
                self.control(window, kind, name)
        labels = [c.name for c in children(window) if role(c) == "label"]
        for text in ("Задача 1 из 18", "Решено с первой попытки: 0 из 0") + CHOICES:
            self.assertIn(text, labels)
        self.assertIn("токарных станках", text_of(self.control(window, "text", "Условие задачи")))
        # Nothing of the answer is there to read before it is asked for.
        self.assertNotIn("чашечную", all_texts(window))
        self.assertNotIn("Скорость -> ", all_texts(window))

        wait_until(lambda: self.focus_name(window) == "Условие задачи", what="the focus on the problem")
        self.x.key("Tab", "9", "Tab", "1", "5", "Tab")
        wait_until(lambda: self.focus_name(window) == "Проверить", what="the focus on Проверить")
        self.x.key("space")
        check = self.control(window, "text", "Проверка")
        wait_until(lambda: text_of(check).startswith("Верно: это и есть техническое противоречие задачи."),
                   what="the verdict")
        self.assertIn("(этот принцип применен в известном решении)", text_of(check))
        wait_until(lambda: "Решено с первой попытки: 1 из 1" in
                   [c.name for c in children(window) if role(c) == "label"], what="the score")
        self.assertNotIn("чашечную", all_texts(window))

        self.x.key("Tab", "space")
        solution = self.control(window, "text", "Решение")
        wait_until(lambda: "чашечную" in text_of(solution), what="the solution")
        # Esc hides the window; the main window goes on and closes with exit code 0.
        self.x.key("Escape")
        wait_until(lambda: not has(window, pyatspi.STATE_SHOWING), what="the window hidden")
        self.program.control("push button", "Выход").queryAction().doAction(0)
        self.assertEqual(self.program.wait(), 0, self.program.output())


if __name__ == "__main__":
    unittest.main()
