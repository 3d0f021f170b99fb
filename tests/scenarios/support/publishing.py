"""Publishing from the editor in a seat: the places the scenarios click on the editor panel's
pages 6 and 8, the login panel, the count dialog, the message dialog and the profile panel
(client coordinates of the 654 x 537 window); accounts of the sample service; the avatars it
stores; the outfit file the hand-over writes."""

import hashlib
import json
import struct
import subprocess

from .editor import editor_window, start_editor, use_service, wait_started

NEXT = (604, 473)
PASSWORD_BOX_UNITS = 64  # the most a password box of the form holds
SELECT_ALL = "\x01"  # the character Ctrl+A types, which the edit boxes take as "select all"
# Page 7: the action list, the chat text and its add button.
CHAT_TEXT = (134, 489)
ADD_ENTRY = (270, 488)


def action_row(k):
    return (110, 198 + 19 * k + 9)


def item_cell(v):
    """The middle of cell v of the item grid (pages 1 to 6)."""
    return (26 + 103 * (v % 3) + 51, 154 + 114 * (v // 3) + 57)


def backdrop_cell(grid, v):
    """The middle of cell v of backdrop grid 1 or 2 (page 0)."""
    return (27 + 61 * (v % 5) + 30, (156 if grid == 1 else 347) + 75 * (v // 5) + 37)


def palette_cell(c):
    """The middle of cell c of the body palette (page 0) or the item palette (pages 1 to 5)."""
    return (373 + 22 * (c % 9) + 11, 411 + 17 * (c // 9) + 8)


# Page 8: the form.
NICKNAME = (160, 159)
USER_NAME = (489, 404)
PASSWORD = (489, 434)
# Page 6: the two publish buttons.
PUBLISH_SKYPE = (515, 430)
PUBLISH_PLAYER = (515, 465)
# The login panel at (177, 149, 477, 387).
LOGIN_USER = (333, 244)
LOGIN_PASSWORD = (333, 274)
LOGIN_OK = (292, 367)
# The count dialog at (200, 210, 454, 326).
COUNT_OK = (290, 306)
COUNT_CANCEL = (364, 306)
# The message dialog at (200, 180, 454, 356).
DIALOG_OK_ALONE = (331, 337)
DIALOG_OK = (295, 337)
DIALOG_CANCEL = (376, 337)
DIALOG_YES_OF_THREE = (267, 337)
DIALOG_NO_OF_THREE = (327, 337)
# The profile panel at (0, 69, 654, 537).
PROFILE_FIRST_CODE = (180, 202)
PROFILE_COPY_SECOND = (275, 288)
PROFILE_SKYPE_LINK = (450, 186)
PROFILE_DONE = (613, 460)
PROFILE_PREVIEW = (319, 179, 96, 96)


def add_account(service, name, password):
    """An account of the sample service whose stored digest is the MD5 of `password`."""
    path = service.store / "accounts.json"
    table = json.loads(path.read_text(encoding="utf-8")) if path.exists() else {}
    table[name] = hashlib.md5(password.encode("latin-1")).hexdigest()
    path.write_text(json.dumps(table), encoding="utf-8")


def stored_avatar(service, number):
    path = service.store / "avatars" / str(number) / "avatar.json"
    return json.loads(path.read_text(encoding="utf-8")) if path.exists() else None


def stored_numbers(service):
    folder = service.store / "avatars"
    return sorted(int(p.name) for p in folder.iterdir() if p.name.isdigit()) if folder.exists() else []


OUTFIT_RECORD = struct.Struct("<iiib" + "iB" * 5 + "2xi")


def read_outfit_record(path):
    """The 14 outfit numbers of a .cfg file after its time stamp, in record order."""
    data = path.read_bytes()
    assert len(data) == 44, "%s has %d bytes" % (path, len(data))
    return OUTFIT_RECORD.unpack(data)[1:]


def outfit_numbers_of(avatar):
    """The 14 numbers a hand-over of the stored avatar writes (an empty place is 0 and 0)."""
    numbers = [avatar["backdrop1"], avatar["backdrop2"], avatar["colour"] - 256 if avatar["colour"] > 127
               else avatar["colour"]]
    for item in avatar["items"]:
        numbers += [item["id"], item["colour"] if item["id"] else 0]
    return tuple(numbers + [avatar["accessory"]])


class Editor:
    """The editor in a seat, worked through its window and its diagnostics."""

    def __init__(self, seat, driver, command_line=None):
        self.seat, self.driver = seat, driver
        self.diagnostics = seat.diagnostics
        mark = self.diagnostics.mark()
        self.program = start_editor(seat, command_line)
        wait_started(seat, mark)
        self.diagnostics.wait_for("drawn", program="Ostrel", after=mark, timeout=30)
        self.window = editor_window(driver)

    def click(self, point, wait=None, timeout=20, **fields):
        """Clicks; with `wait`, returns the diagnostics entry of that event it led to."""
        mark = self.diagnostics.mark()
        self.driver.click(*point, window=self.window)
        if wait:
            return self.diagnostics.wait_for(wait, program="Ostrel", after=mark, timeout=timeout, **fields)
        self.driver.sync(self.window)
        return None

    def type_into(self, point, text, password=False):
        """Replaces the text of the edit box at point. A password box selects nothing with
        Ctrl+A, so its text is taken away from the end. Ctrl+A goes as the character it types
        (code 1) rather than as a chord: under load Wine can let go of the Ctrl key before the
        A arrives, and an "a" would be typed instead."""
        self.click(point)
        if password:
            self.driver.key("end")
            for _ in range(PASSWORD_BOX_UNITS):
                self.driver.key("backspace")
            self.driver.type_text(text)
        else:
            self.driver.type_text(SELECT_ALL + text)
        self.driver.sync(self.window)

    def page(self, page, said="Hello!"):
        """Walks on with the next button from page 0 to `page`; page 7 gets one chat entry
        (action row 1 saying `said`) before it lets the walk go on."""
        for p in range(1, page + 1):
            if p == 8 and said is not None:
                self.compose(said)
            self.click(NEXT, wait="drawn", page=p)

    def compose(self, said, row=1):
        """Adds one chat entry; the entry's "chat" line with the new count."""
        self.click(action_row(row))
        self.type_into(CHAT_TEXT, said)
        return self.click(ADD_ENTRY, wait="chat")

    def log_in(self, user, password):
        self.type_into(LOGIN_USER, user)
        self.type_into(LOGIN_PASSWORD, password, password=True)
        return self.click(LOGIN_OK, wait="count")

    def fill_form(self, nickname, user, password):
        self.type_into(NICKNAME, nickname)
        self.type_into(USER_NAME, user)
        self.type_into(PASSWORD, password, password=True)

    def publish_from_form(self, timeout=30):
        """The next button of page 8, then OK on the price: the profile panel's entry."""
        self.click(NEXT, wait="count")
        return self.click(COUNT_OK, wait="panel", id=104, timeout=timeout)

    def screenshot(self, path):
        path.parent.mkdir(parents=True, exist_ok=True)
        self.driver.sync(self.window)
        return self.driver.screenshot(path, window=self.window, client=True)

    def close(self):
        """Ends the editor. One started through the launcher is ended by its process id, and the
        launcher then ends with it."""
        if self.program.running():
            try:
                pid = self.driver.window(self.window).pid
            except Exception:  # the window has gone already
                pid = None
            if pid:
                subprocess.run(["wine", "taskkill", "/F", "/PID", str(pid)], env=self.seat.environment(),
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               timeout=30)
        self.program.kill()
        self.driver.wait_gone(self.window, timeout=20)


def install_player_standin(seat):
    """Lunket.exe in the seat's stage only logs its start and the outfit broadcasts; one is
    started and running when this returns."""
    import shutil
    from . import paths
    shutil.copy(paths.TESTBED_DIR / "player_standin.exe", seat.stage / "Lunket.exe")
    mark = seat.diagnostics.mark()
    player = seat.start(seat.stage / "Lunket.exe")
    seat.diagnostics.wait_for("start", program="Lunket", after=mark, timeout=30)
    return player


def start_publishing_editor(seat, driver, service_port, command_line=None):
    use_service(seat, service_port)
    return Editor(seat, driver, command_line)
