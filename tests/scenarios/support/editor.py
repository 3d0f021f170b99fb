"""The editor in a seat: its registry keys, starting it (as the shell would, with an exact
command line), waiting for its first frame, its window and the places on it the scenarios
click. Client coordinates of the 654 x 537 window."""

import shutil

from . import paths
from .seat import windows_path

EDITOR = "Ostrel.exe"
SETTINGS_KEY = r"HKEY_LOCAL_MACHINE\Software\Tessu\Avatar"
VERSION_KEY = r"HKEY_LOCAL_MACHINE\Software\Tessu\Avatar\CurrentVersion"
LANGUAGE_KEY = r"HKEY_LOCAL_MACHINE\Software\Tessu\Pimlo"
SCHEME_KEY = r"HKEY_CLASSES_ROOT\Avatar"

TRAY_BUTTON = (622, 13)
CLOSE_BUTTON = (641, 13)
LANGUAGE_BUTTON = (142, 37)
ABOUT_BUTTON = (198, 37)
# The About panel at (170, 131, 484, 405): the middles of its help and update-check links.
ABOUT_HELP_LINK = (327, 290)
ABOUT_UPDATE_LINK = (327, 267)
# The message dialog at (200, 180, 454, 356): its buttons in modes 0 and 1.
DIALOG_OK_ALONE = (331, 337)
DIALOG_OK = (295, 337)
DIALOG_CANCEL = (376, 337)
# The language dialog at (200, 200, 454, 336): the list and OK.
LANGUAGE_LIST = (391, 268)  # the drop button that opens the list
LANGUAGE_OK = (327, 316)
CAPTIONS = (10, 52, 220, 14)  # the four captions under the tool buttons

WM_LBUTTONDBLCLK = 0x203
WM_RBUTTONDOWN = 0x204
MSG_TRAY_NOTIFY = 1029
TRAY_ICON_ID = 101
MSG_DIALOG_FIRST_BUTTON = 1025


def use_service(seat, port):
    """The editor's service is the sample service on `port` of 127.0.0.1."""
    seat.set_registry_value(SETTINGS_KEY, "ServicePort", port)


def install_updater_recorder(seat):
    """update.exe in the seat's stage only records its command line (stage/update-command.log)."""
    shutil.copy(paths.TESTBED_DIR / "command_recorder.exe", seat.stage / "update.exe")
    return seat.stage / "update-command.log"


def start_editor(seat, command_line=None):
    """Ostrel.exe with exactly `command_line` after its quoted path, through the launcher, whose
    exit code is the editor's; or plainly when there is none."""
    if command_line is None:
        return seat.start(EDITOR)
    return seat.start(paths.TESTBED_DIR / "launcher.exe", windows_path(seat.stage / EDITOR), command_line)


def wait_started(seat, after=0, timeout=60.0):
    """The editor's first frame after the mark."""
    return seat.diagnostics.wait_for("first-frame", program="Ostrel", after=after, timeout=timeout)


def editor_window(driver, timeout=20.0, visible=True):
    return driver.find_window(class_name="Ostrel", title="Ostrel", timeout=timeout, visible=visible)


def ask_for_update_check(seat, driver, window):
    """Opens the About panel and clicks its update-check link; returns the diagnostics mark taken
    just before the click."""
    driver.click(*ABOUT_BUTTON, window=window)
    driver.sync(window)
    mark = seat.diagnostics.mark()
    driver.click(*ABOUT_UPDATE_LINK, window=window)
    return mark
