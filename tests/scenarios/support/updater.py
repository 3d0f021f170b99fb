"""One updater run in a seat, for the updater's scenarios (tests/scenarios/update): the version
values, the updater started with a download base of the sample host, its buttons, and its lines
in the diagnostics log."""

import shutil

from . import paths

VERSION_KEY = r"HKEY_LOCAL_MACHINE\Software\Tessu\Avatar\CurrentVersion"
DIALOG_CLASS = "#32770"
DIALOG_TITLE = "Avatar Update"
ACTION_BUTTON = (127 + 34, 239 + 10)
CLOSE_BUTTON = (245 + 22, 239 + 10)
PROGRESS_BAR = (14, 208, 397, 21)
STANDINS = paths.TESTBED_DIR / "update-standins"
CLOSE_UPDATER = 0x465
WM_CLOSE = 0x0010
# What one run leaves in the program folder.
LEFTOVERS = ("installed.log", "editor.log", "news.html", "10.exe", "Brimset.exe", "data/merged.log", "hold-installer")


class Updater:
    def __init__(self, seat, host, stage):
        self.seat = seat
        self.host = host
        self.stage = stage
        self.driver = seat.driver
        self.program = None
        self.window = None
        self.editor = None
        self.mark = seat.diagnostics.mark()
        self.host_mark = host.log.mark()

    # -- set-up

    def versions(self, ver, newver, feed="rss", language="en"):
        self.seat.set_registry_value(VERSION_KEY, "ver", ver)
        self.seat.set_registry_value(VERSION_KEY, "newver", newver)
        self.seat.set_registry_value(VERSION_KEY, "news", self.host.address("/news/%s?v=1.0&ln=%s" % (feed, language)))

    def with_merger(self, present=True):
        merger = self.stage / "data" / "merge.exe"
        if present:
            shutil.copy(STANDINS / "merge_standin.exe", merger)
        else:
            merger.unlink(missing_ok=True)

    def start_editor(self):
        self.editor = self.seat.start("Ostrel.exe")
        return self.driver.find_window(class_name="Ostrel", title="Ostrel", timeout=20)

    def start(self, mode="signed", argument=None):
        base = self.host.address("/download/%s/" % mode) if argument is None else argument
        self.program = self.seat.start("update.exe", base)
        self.window = self.driver.find_window(class_name=DIALOG_CLASS, title=DIALOG_TITLE, timeout=30)
        return self.window

    def attach(self, timeout=30.0):
        """The dialog of an updater that another program (the editor) started."""
        self.window = self.driver.find_window(class_name=DIALOG_CLASS, title=DIALOG_TITLE, timeout=timeout)
        return self.window

    # -- acting and looking

    def click_action(self):
        self.driver.click(ACTION_BUTTON[0], ACTION_BUTTON[1], window=self.window)

    def click_close(self):
        self.driver.click(CLOSE_BUTTON[0], CLOSE_BUTTON[1], window=self.window)

    def now(self):
        """A mark for entries and waits that look only at what comes after it."""
        return self.seat.diagnostics.mark()

    def entries(self, event, after=None, **fields):
        return self.seat.diagnostics.find(event, program="update", after=self.mark if after is None else after,
                                          **fields)

    def wait(self, event, timeout=40.0, after=None, **fields):
        return self.seat.diagnostics.wait_for(event, program="update", after=self.mark if after is None else after,
                                              timeout=timeout, **fields)

    def statuses(self):
        return [entry["text"] for entry in self.entries("status")]

    def starts(self):
        return [entry["path"] for entry in self.entries("start")]

    def host_requests(self, part):
        return self.host.requests(part, after=self.host_mark)

    def path(self, name):
        """The Windows path of a file in the program folder."""
        return self.seat_path(self.stage / name)

    @staticmethod
    def seat_path(path):
        return "Z:" + str(path).replace("/", "\\")

    def lines_of(self, name):
        try:
            return (self.stage / name).read_text(encoding="utf-8").splitlines()
        except FileNotFoundError:
            return []

    def ended(self, timeout=30.0):
        return self.program.wait(timeout)

    def screenshot(self, path):
        return self.driver.screenshot(str(path), window=self.window)

    # -- tear-down

    def close(self):
        if self.program and self.program.running():
            try:
                self.driver.post(self.window, CLOSE_UPDATER)
                self.program.wait(15)
            except Exception:
                self.program.kill()
        for window in self.driver.windows(class_name="Ostrel"):
            try:
                self.driver.post(window, WM_CLOSE)
                self.driver.wait_gone(window, 10)
            except Exception:
                pass
        if self.editor:
            self.editor.kill()
