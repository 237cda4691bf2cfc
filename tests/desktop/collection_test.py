#!/usr/bin/python3
"""The collection on the real program: three pairs added with the keyboard, and back after a restart.

Usage: private_session.sh /usr/bin/python3 collection_test.py TARVOSK_BINARY
"""
import os
import sys
import tempfile
import unittest

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop  # noqa: E402
from desktop import children, entries, has, role, wait_until  # noqa: E402

BINARY = sys.argv[1]
del sys.argv[1:2]

COLLECTION_TITLE = "Подборка противоречий"


class CollectionAcrossSessions(unittest.TestCase):
    def setUp(self):
        self.x = desktop.XServer(window_manager=True)
        self.addCleanup(self.x.stop)
        self.data = tempfile.TemporaryDirectory(prefix="tarvosk-data-")
        self.addCleanup(self.data.cleanup)

    def start(self):
        program = desktop.Program(BINARY, self.x, XDG_DATA_HOME=self.data.name)
        self.addCleanup(program.kill)
        return program

    def collection_window(self, program):
        """The collection window while it is shown, else None."""
        for window in children(program.app):
            if window.name == COLLECTION_TITLE and has(window, pyatspi.STATE_SHOWING):
                return window
        return None

    def collection_lists(self, program):
        window = wait_until(lambda: self.collection_window(program), what="the collection window")
        lists = {c.name: c for c in children(window) if role(c) == "list"}
        return lists["Противоречия"], lists["Принципы по всем противоречиям"]

    def main_active(self):
        x_window = self.x.run("xdotool", "search", "--onlyvisible", "--name", "Разрешение").split()[0]
        wait_until(lambda: self.x.run("xdotool", "getactivewindow").strip() == x_window,
                   what="the main window active again")

    def click_entry(self, list_accessible, index):
        list_accessible.clearCache()
        x, y, width, height = desktop.extents(list_accessible.getChildAtIndex(index))
        self.x.run("xdotool", "mousemove", "--sync", str(x + width // 2), str(y + height // 2), "click", "1")

    def label_showing(self, program, prefix):
        return any(c.name.startswith(prefix) for c in program.showing("label"))

    def test_three_pairs_and_their_ranking_come_back_in_the_next_session(self):
        program = self.start()
        improving = program.control("list", "Что надо изменить?")
        worsening = program.control("list", "Что недопустимо ухудшается?")
        results = program.control("list", "Способы разрешения ТП")
        for row in (1, 2, 3):
            self.click_entry(improving, row - 1)
            wait_until(lambda: self.label_showing(program, "Выбрано    N°%d" % row), what="row %d" % row)
            wait_until(lambda: entries(worsening), what="the worsening parameters of row %d" % row)
            self.click_entry(worsening, 0)  # the row's first worsening parameter
            wait_until(lambda: self.label_showing(program, "->    N°"), what="a cell of row %d" % row)
            self.x.key("Insert")
            pairs, _ = self.collection_lists(program)
            wait_until(lambda: len(entries(pairs)) == row, what="%d pairs collected" % row)
            self.x.key("Escape")
            wait_until(lambda: self.collection_window(program) is None, what="the collection closed")
            self.main_active()
            self.x.key("Return")  # "Сброс", where the focus went after the cell
            wait_until(lambda: not entries(results), what="the reset")

        self.x.key("ctrl+k")
        pairs, ranking = self.collection_lists(program)
        collected = wait_until(lambda: entries(pairs), what="the pairs")
        ranked = entries(ranking)
        # Each row's first worsening parameter: the first cell of the row that is not empty.
        self.assertEqual([line.split("   ")[0] for line in collected], ["1 -> 3", "2 -> 4", "3 -> 1"])
        self.assertTrue(ranked and all(" из 3" in line for line in ranked), ranked)
        self.x.key("Escape")
        wait_until(lambda: self.collection_window(program) is None, what="the collection closed")
        self.main_active()
        self.x.key("alt+F4")
        self.assertEqual(program.wait(), 0)
        with open(os.path.join(self.data.name, "tarvosk", "collection.txt"), encoding="utf-8") as stored:
            self.assertIn("1 3\n2 4\n3 1\nend\n", stored.read())

        again = self.start()
        self.x.key("ctrl+k")
        pairs, ranking = self.collection_lists(again)
        self.assertEqual(wait_until(lambda: entries(pairs), what="the pairs again"), collected)
        self.assertEqual(entries(ranking), ranked)


if __name__ == "__main__":
    unittest.main(verbosity=2)
