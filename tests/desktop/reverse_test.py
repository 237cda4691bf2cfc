#!/usr/bin/python3
"""The result list's "Обратное противоречие" on the real program: the item names the reverse pair,
and chosen by the mouse it shows that pair's cell as "Сброс" and two choices would.

Usage: private_session.sh /usr/bin/python3 reverse_test.py TARVOSK_BINARY TPZ_TXT
"""
import os
import sys
import time
import unittest

import pyatspi
from gi.repository import Atspi, GLib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402
from desktop import entries, extents, has, wait_until  # noqa: E402

BINARY, TRAINING_FILE = sys.argv[1], sys.argv[2]
del sys.argv[1:3]


class ReverseOnTheDesktop(desktop.ProgramTest):
    binary = BINARY
    training_file = TRAINING_FILE

    def next_menu(self, shown, timeout=30.0):
        """The next popup menu to show: Qt announces popups by an event alone."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            context = GLib.MainContext.default()
            while context.iteration(False):
                pass
            if shown:
                return shown.pop(0)
            time.sleep(0.05)
        raise AssertionError("no popup menu showed")

    def selected(self, list_accessible):
        list_accessible.clearCache()
        return [list_accessible.getChildAtIndex(i).name for i in range(list_accessible.childCount)
                if has(list_accessible.getChildAtIndex(i), pyatspi.STATE_SELECTED)]

    def test_the_item_runs_the_reverse_pair(self):
        shown = []
        listener = Atspi.EventListener.new(
            lambda event: shown.append(event.source)
            if event.detail1 and event.source.get_role() == Atspi.Role.POPUP_MENU else None)
        listener.register("object:state-changed:showing")
        self.addCleanup(listener.deregister, "object:state-changed:showing")

        improving = self.program.control("list", "Что надо изменить?")
        worsening = self.program.control("list", "Что недопустимо ухудшается?")
        results = self.program.control("list", "Способы разрешения ТП")
        self.x.key("Down")  # parameter 1
        wait_until(lambda: entries(worsening), what="the worsening list")
        self.x.key("space")  # parameter 3, the first one offered
        wait_until(lambda: len(entries(results)) == 24, what="the principles of cell 1-3")

        x, y, width, _ = extents(results)
        self.x.run("xdotool", "mousemove", str(x + width // 2), str(y + 20), "click", "3")
        menu = self.next_menu(shown)
        items = [menu.get_child_at_index(i) for i in range(menu.get_child_count())]
        reverse = [item for item in items if item.get_name().startswith("Обратное противоречие")]
        self.assertEqual([item.get_name() for item in reverse], ["Обратное противоречие: 3 -> 1"],
                         [item.get_name() for item in items])
        self.assertFalse([item for item in items if item.get_name().startswith("Разночтения")],
                         "cell 1-3 is read alike by every copy")
        box = reverse[0].get_extents(Atspi.CoordType.SCREEN)
        self.x.run("xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2), "click", "1")

        wait_until(lambda: self.selected(improving) == [" 3. Длина подвижного объекта"],
                   what="parameter 3 chosen to be changed")
        wait_until(lambda: self.selected(worsening) == [" 1. Вес подвижного объекта"],
                   what="parameter 1 chosen as the one that worsens")
        wait_until(lambda: len(entries(results)) == 24, what="the principles of cell 3-1")
        self.assertEqual(entries(results)[0], "8.   Принцип антивеса:")


if __name__ == "__main__":
    unittest.main(verbosity=2)
