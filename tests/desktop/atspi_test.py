#!/usr/bin/python3
"""What a screen reader gets from the real program, and a whole session with the keyboard alone.

Usage: private_session.sh /usr/bin/python3 atspi_test.py TARVOSK_BINARY TPZ_TXT
"""
import os
import re
import sys
import unittest

import pyatspi
from gi.repository import Atspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402
from desktop import entries, has, role, wait_until  # noqa: E402

BINARY, TRAINING_FILE = sys.argv[1], sys.argv[2]
del sys.argv[1:3]

PARAMETER_HINT = "Выберите требуемый показатель"


class AccessibilityTree(desktop.ProgramTest):
    binary = BINARY
    training_file = TRAINING_FILE

    def focus_name(self):
        focused = self.program.focused()
        return focused.name if focused else None

    def wait_focus(self, name):
        wait_until(lambda: self.focus_name() == name, what="the focus on %r" % name)

    def tab_to(self, name):
        for _ in range(12):
            if self.focus_name() == name:
                return
            self.x.key("Tab")
        self.fail("Tab never reaches %r (focus on %r)" % (name, self.focus_name()))

    def label_showing(self, text):
        return any(c.name == text for c in self.program.showing("label"))

    def test_each_control_is_announced_by_its_name_and_hint(self):
        cases = [
            ("list", "Что надо изменить?", PARAMETER_HINT, True),
            ("list", "Что недопустимо ухудшается?", PARAMETER_HINT, False),
            ("list", "Способы разрешения ТП", "", True),
            ("push button", "УЗ", "Учебные задачи", True),
            ("push button", "Сброс", "Нажмите для повторения выбора", False),
            ("push button", "Выход", "Закрыть окно", True),
        ]
        for kind, name, description, enabled in cases:
            with self.subTest(name=name):
                control = self.program.control(kind, name)
                self.assertEqual(control.description, description)
                self.assertEqual(has(control, pyatspi.STATE_ENABLED), enabled)
        # The headings and the status line are read as they are written.
        labels = [c.name for c in self.program.showing("label")]
        for text in ("Что надо изменить?", "Что недопустимо ухудшается?", "Cпособы разрешения ТП"):
            self.assertIn(text, labels)
        status = self.program.showing("status bar")[0]
        status_texts = [status.getChildAtIndex(i).name for i in range(status.childCount)]
        self.assertTrue(any(t.strip() == "Выбирайте наиболее соответствующие смыслу задачи показатели"
                            for t in status_texts), status_texts)
        # Nothing to announce without a name, apart from frames drawn around the headings.
        for control in self.program.showing():
            if role(control) not in ("frame", "status bar"):
                self.assertTrue(control.name.strip(), role(control))
        self.assertEqual(self.focus_name(), "Что надо изменить?", "the focus starts in the first list")
        # The training memo joins the tree when "УЗ" first shows it.
        self.tab_to("УЗ")
        self.x.key("space")
        memo = wait_until(lambda: self.program.control("text", "Учебные задачи"), what="the training memo")
        self.assertEqual(memo.description, "")
        self.assertTrue(has(memo, pyatspi.STATE_ENABLED))

    def test_the_window_has_a_fixed_size_and_says_so(self):
        status = self.program.showing("status bar")[0]
        roles = [role(status.getChildAtIndex(i)) for i in range(status.childCount)]
        self.assertEqual(roles, ["label"], "the simple panel alone, no resize grip")
        x_window = self.x.run("xdotool", "search", "--onlyvisible", "--name", "Разрешение").split()[0]
        hints = self.x.run("xprop", "-id", x_window, "WM_NORMAL_HINTS", "_MOTIF_WM_HINTS")
        minimum = re.search(r"minimum size: (\d+) by (\d+)", hints)
        maximum = re.search(r"maximum size: (\d+) by (\d+)", hints)
        self.assertTrue(minimum and maximum, hints)
        self.assertEqual(minimum.groups(), maximum.groups(), "the window manager may not resize it")
        # flags, functions, decorations: neither the maximise function (16) nor its box (64).
        motif = [int(v, 16) for v in re.search(r"_MOTIF_WM_HINTS\(\w+\) = (.*)", hints).group(1).split(", ")]
        self.assertTrue(motif[0] & 1 and motif[0] & 2, hints)
        self.assertFalse(motif[1] & 16, "no maximise function")
        self.assertFalse(motif[2] & 64, "no maximise box")
        self.assertTrue(motif[1] & 8 and motif[1] & 32 and motif[2] & 8, "minimise, close and the title stay")

    def test_the_parameter_list_reads_every_entry(self):
        items = entries(self.program.control("list", "Что надо изменить?"))
        self.assertEqual(len(items), 55)
        self.assertEqual(items[0], " 1. Вес подвижного объекта")
        self.assertEqual(items[38], "39. Производительность")
        for number, item in enumerate(items[:39], start=1):
            self.assertTrue(item.startswith("%2d. " % number), item)
        self.assertEqual([i for i in items[39:] if i.strip()], [], "the rows after 39 are blank")

    def test_the_blank_rows_keep_the_focus_in_the_first_list(self):
        improving = self.program.control("list", "Что надо изменить?")
        self.x.key("End")  # the last entry: a blank row, whose choice is ignored
        wait_until(lambda: has(improving.getChildAtIndex(54), pyatspi.STATE_SELECTED),
                   what="the last entry selected")
        self.assertEqual(self.focus_name(), "Что надо изменить?")
        self.assertFalse(any(c.name.startswith("Выбрано") for c in self.program.showing("label")))
        self.x.key(*["Up"] * 16)
        wait_until(lambda: self.label_showing("Выбрано    N°39"), what="Label4 for row 39")
        self.wait_focus("Что недопустимо ухудшается?")

    def test_a_consultation_reset_and_training_view_with_the_keyboard_alone(self):
        improving = self.program.control("list", "Что надо изменить?")
        worsening = self.program.control("list", "Что недопустимо ухудшается?")
        results = self.program.control("list", "Способы разрешения ТП")

        self.x.key("Down")  # the focused first entry: parameter 1
        wait_until(lambda: self.label_showing("Выбрано    N°1"), what="Label4 for row 1")
        self.wait_focus("Что недопустимо ухудшается?")
        offered = wait_until(lambda: entries(worsening), what="the worsening list")
        self.assertEqual(len(offered), 32)
        self.assertEqual(offered[0], " 3. Длина подвижного объекта")
        self.assertFalse(has(improving, pyatspi.STATE_ENABLED), "the chosen row is locked")

        self.x.key("space")  # the focused entry, parameter 3, not the next one
        wait_until(lambda: self.label_showing("->    N°3"), what="Label5 for column 3")
        self.assertTrue(self.label_showing("Способы разрешения ТП     8-15-29-34"))
        lines = entries(results)
        self.assertEqual(len(lines), 24)
        headings = [int(m.group(1)) for m in (re.match(r"(\d+)\.\s", line) for line in lines) if m]
        self.assertEqual(headings, [8, 15, 29, 34])
        self.assertEqual(lines[0], "8.   Принцип антивеса:")
        self.wait_focus("Сброс")

        self.x.key("Return")
        wait_until(lambda: not entries(results) and not entries(worsening), what="the reset")
        self.assertFalse(self.label_showing("Выбрано    N°1"))
        self.assertTrue(has(improving, pyatspi.STATE_ENABLED))
        # Where the next consultation begins; never "Выход", which the next Enter would press.
        self.wait_focus("Что надо изменить?")

        self.tab_to("УЗ")
        self.x.key("space")
        memo = wait_until(lambda: self.program.control("text", "Учебные задачи"), what="the training memo")
        wait_until(lambda: has(memo, pyatspi.STATE_SHOWING), what="the training problems")
        with open(TRAINING_FILE, encoding="utf-8") as f:
            first_line = f.readline().rstrip("\r\n")
        self.assertEqual(Atspi.Text.get_text(memo, 0, -1).split("\n")[0], first_line)
        self.assertFalse(has(results, pyatspi.STATE_SHOWING))

        self.tab_to("Выход")
        self.x.key("space")  # leaves the training problems
        wait_until(lambda: has(results, pyatspi.STATE_SHOWING), what="the result list again")
        self.assertFalse(has(memo, pyatspi.STATE_SHOWING))
        self.x.key("space")  # and now closes the window
        self.assertEqual(self.program.wait(), 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
