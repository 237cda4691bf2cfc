#!/usr/bin/python3
"""Screenshots of every window of the real program under Xvfb: the main window in the states of a
consultation, its popup menus, and each further window, reached by keys and clicks as a user
reaches them. Two runs of different builds give screenshots of the same names, which
window_shots.sh compares pixel by pixel.

Each state is shot twice, 0.6 s apart: a text caret blinks once a second, so one of the two
shows the same caret as one of the other build's.

Usage: private_session.sh /usr/bin/python3 window_shots.py TARVOSK_BINARY SOURCE_DIR OUTPUT_DIR [WORK_DIR]
(SOURCE_DIR/packaging holds the training problems and their answers; the program runs in
WORK_DIR/folder with its home in WORK_DIR/home, /tmp/tarvosk-window-shots by default.)
"""
import os
import shutil
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "desktop"))
import desktop  # noqa: E402
from desktop import children, entries, extents, has, wait_until  # noqa: E402

MAIN_TITLE = "Разрешение"
# Far from every window: the pointer hovers over nothing while a shot is taken.
PARKED = ("1275", "1019")


class Shooter:
    def __init__(self, binary, source, output, work):
        self.output = output
        os.makedirs(output, exist_ok=True)
        self.x = desktop.XServer(window_manager=True)
        # The program's folder and a home of the run's own, made empty: no collection or window
        # places of an earlier run. Their paths are shown (the self-check names the folder, the
        # help the data folder), so a comparison gives every build the same ones.
        self.home = os.path.join(work, "home")
        shutil.rmtree(self.home, ignore_errors=True)
        os.makedirs(self.home)
        packaging = os.path.join(source, "packaging")
        self.program = desktop.Program(
            binary, self.x, folder=os.path.join(work, "folder"), training_file=os.path.join(packaging, "tpz.txt"),
            HOME=self.home, XDG_DATA_HOME=os.path.join(self.home, "data"),
            XDG_CONFIG_HOME=os.path.join(self.home, "config"), XDG_CACHE_HOME=os.path.join(self.home, "cache"))
        shutil.copy(os.path.join(packaging, "tpz-otvety.txt"),
                    os.path.join(self.program.folder.name, "tpz-otvety.txt"))

    def stop(self):
        self.program.kill()
        self.x.stop()
        shutil.rmtree(self.home, ignore_errors=True)

    def xdo(self, *arguments):
        return self.x.run("xdotool", *arguments)

    def park(self):
        self.xdo("mousemove", *PARKED)

    def shot(self, name):
        """The whole screen, twice (see above), once the window has settled."""
        time.sleep(1.2)
        for suffix in ("a", "b"):
            path = os.path.join(self.output, "%s.%s.png" % (name, suffix))
            subprocess.run(["import", "-window", "root", path], env=self.x.env(), check=True)
            time.sleep(0.6)
        print("shot", name, flush=True)

    def press(self, title, button):
        """Presses the window's button as a screen reader would."""
        windows = [w for w in children(self.program.app) if w.name == title and has(w, pyatspi.STATE_SHOWING)]
        found = [c for w in windows for c in children(w) if desktop.role(c) == "push button" and c.name == button]
        if len(found) != 1:
            raise AssertionError("%d buttons %r in %s" % (len(found), button, title))
        found[0].queryAction().doAction(0)

    def wheel(self, clicks):
        """Turns the wheel down over the middle of the active window, then parks the pointer."""
        self.xdo("getactivewindow", "mousemove", "--window", "%1", "200", "200")
        self.xdo("click", "--repeat", str(clicks), "--delay", "50", "5")
        self.park()

    def type_text(self, key, text):
        if key:
            self.x.key(key)
        self.xdo("type", "--delay", "120", text)

    def active_title(self):
        try:
            return self.xdo("getactivewindow", "getwindowname").strip()
        except subprocess.CalledProcessError:
            return ""

    def wait_active(self, title):
        wait_until(lambda: title in self.active_title(), what="the window %s active" % title)

    def click(self, accessible, button="1", dx=None, dy=20):
        x, y, width, height = extents(accessible)
        self.xdo("mousemove", str(x + (width // 2 if dx is None else dx)), str(y + min(dy, height // 2)),
                 "click", button)

    def popup(self, accessible, name, dy=20):
        """Right-click on the control, shoot the menu, close it with Esc."""
        before = set(self.xdo("search", "--onlyvisible", "--pid", str(self.program.process.pid)).split())
        self.click(accessible, "3", dy=dy)
        wait_until(lambda: set(self.xdo("search", "--onlyvisible", "--pid",
                                        str(self.program.process.pid)).split()) - before,
                   what="the popup menu of %s" % name)
        self.shot(name)
        self.x.key("Escape")
        self.park()

    def further(self, key, title, name, then=()):
        """Opens a further window by its key from the main window, shoots it and each further
        state (a name and the keys that lead to it), and closes it with Esc."""
        self.wait_active(MAIN_TITLE)
        self.x.key(key)
        self.wait_active(title)
        self.shot(name)
        for state, keys in then:
            self.x.key(*keys) if isinstance(keys, tuple) else keys()
            self.shot(state)
        self.x.key("Escape")
        self.wait_active(MAIN_TITLE)

    def run(self):
        p = self.program
        self.park()
        self.shot("01-main-start")
        improving = p.control("list", "Что надо изменить?")
        worsening = p.control("list", "Что недопустимо ухудшается?")
        results = p.control("list", "Способы разрешения ТП")
        self.popup(improving, "02-main-parameter-menu", dy=8)
        self.x.key("Down")  # parameter 1
        wait_until(lambda: entries(worsening), what="the worsening list")
        self.shot("03-main-row-chosen")
        self.x.key("space")  # parameter 3, the first one offered
        wait_until(lambda: len(entries(results)) == 24, what="the principles of cell 1-3")
        self.shot("04-main-result")
        self.popup(results, "05-main-result-menu")

        # The further windows over the result 1 -> 3. A step another build cannot take (a
        # window renamed, a key gone) leaves its states unshot, and the next section goes on.
        self.section(lambda: self.further("F1", "Справка", "10-help",
                                          then=[("11-help-scrolled", lambda: self.wheel(15))]))
        self.section(lambda: self.further(
            "F2", "Справочник", "20-reference-parameters",
            then=[("21-reference-principles", ("Down",)), ("22-reference-separation", ("Down",)),
                  ("23-reference-search", lambda: self.type_text("Tab", "тепл"))]))
        self.section(lambda: self.further("ctrl+k", "Подборка", "30-collection-empty"))
        self.section(self.collection_with_the_shown_pair)
        self.section(lambda: self.further(
            "ctrl+t", "Самопроверка", "40-self-check",
            then=[("41-self-check-solution", lambda: self.press("Самопроверка", "Показать решение")),
                  ("42-self-check-next", lambda: self.press("Самопроверка", "Следующая"))]))
        self.section(lambda: self.further("ctrl+f", "Найти показатель", "50-parameter-search",
                                          then=[("51-parameter-search-query",
                                                 lambda: self.type_text(None, "перегрев"))]))
        self.section(lambda: self.reverse(results))
        self.section(self.training)

        # Back to the start: "Сброс".
        p.control("push button", "Сброс").queryAction().doAction(0)
        self.park()
        self.shot("70-main-reset")

    def section(self, steps):
        try:
            steps()
        except (AssertionError, subprocess.CalledProcessError) as error:
            print("not reached: %s" % error, file=sys.stderr, flush=True)
            for _ in range(3):
                if MAIN_TITLE in self.active_title():
                    break
                self.x.key("Escape")
                time.sleep(0.5)
            self.park()

    def collection_with_the_shown_pair(self):
        self.wait_active(MAIN_TITLE)
        self.x.key("Insert")  # adds the shown pair and opens the collection
        self.wait_active("Подборка")
        self.shot("31-collection-one-pair")
        self.x.key("Escape")
        self.wait_active(MAIN_TITLE)

    def training(self):
        """The training problems the main window shows on "УЗ", and that memo's menu."""
        self.program.control("push button", "УЗ").queryAction().doAction(0)
        self.park()
        self.shot("61-main-training")
        training = self.program.showing("text")
        if training:
            self.popup(training[0], "62-main-training-menu")

    def reverse(self, results):
        """The reverse contradiction, chosen from the result list's menu by the mouse."""
        from gi.repository import Atspi, GLib
        self.wait_active(MAIN_TITLE)
        shown = []
        listener = Atspi.EventListener.new(
            lambda event: shown.append(event.source)
            if event.detail1 and event.source.get_role() == Atspi.Role.POPUP_MENU else None)
        listener.register("object:state-changed:showing")
        try:
            self.click(results, "3")
            deadline = time.monotonic() + 20
            while not shown and time.monotonic() < deadline:
                context = GLib.MainContext.default()
                while context.iteration(False):
                    pass
                time.sleep(0.05)
            if not shown:
                raise AssertionError("no popup menu showed")
            menu = shown[0]
            items = [menu.get_child_at_index(i) for i in range(menu.get_child_count())]
            reverse = [item for item in items if item.get_name().startswith("Обратное противоречие")][0]
            box = reverse.get_extents(Atspi.CoordType.SCREEN)
            self.xdo("mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2), "click", "1")
        finally:
            listener.deregister("object:state-changed:showing")
        wait_until(lambda: entries(results) and entries(results)[0].startswith("8."), what="the cell 3-1")
        self.park()
        self.shot("60-main-reverse")


def main():
    binary, source, output = sys.argv[1:4]
    work = sys.argv[4] if len(sys.argv) > 4 else "/tmp/tarvosk-window-shots"
    shooter = Shooter(os.path.realpath(binary), os.path.realpath(source), os.path.realpath(output),
                      os.path.realpath(work))
    try:
        shooter.run()
    finally:
        shooter.stop()


if __name__ == "__main__":
    main()
