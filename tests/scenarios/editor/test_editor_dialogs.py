"""The small dialogs: the About panel's links open the help page in the browser and ask the
service for the version (no newer one: message 450); the language dialog set to French writes
"french", the captions of the title frame change and the tray menu shows the French pop-up."""

import pytest

from support.editor import (ABOUT_BUTTON, ABOUT_HELP_LINK, ABOUT_UPDATE_LINK, CAPTIONS, LANGUAGE_BUTTON,
                            LANGUAGE_KEY, LANGUAGE_LIST, LANGUAGE_OK, MSG_TRAY_NOTIFY, TRAY_ICON_ID, WM_RBUTTONDOWN,
                            editor_window, start_editor, use_service, wait_started)
from support.waiting import LogFile


@pytest.fixture(scope="module")
def editor(seat, service):
    use_service(seat, service.port)
    mark = seat.diagnostics.mark()
    program = start_editor(seat)
    wait_started(seat, mark)
    yield program
    program.kill()


def test_about_links(editor, seat, driver, service):
    window = editor_window(driver)
    browser = LogFile(seat.browser_log)
    driver.click(*ABOUT_BUTTON, window=window)
    driver.sync(window)
    driver.click(*ABOUT_HELP_LINK, window=window)
    browser.wait_for(r'"http://127\.0\.0\.1/\?c=help"')
    mark = seat.diagnostics.mark()
    requests = service.log.mark()
    driver.click(*ABOUT_UPDATE_LINK, window=window)
    service.log.wait_for("version request", after=requests)
    seat.diagnostics.wait_for("dialog", program="Ostrel", text=450, title=451, mode=0, after=mark, timeout=20)
    driver.click(331, 337, window=window)  # its OK; the About panel has closed


def test_french_is_saved_and_shown(editor, seat, driver):
    mark = seat.diagnostics.mark()
    window = editor_window(driver)
    driver.sync(window)
    before = driver.screenshot(seat.root / "before.png", window=window, client=True)

    driver.click(*LANGUAGE_BUTTON, window=window)
    driver.sync(window)
    driver.click(*LANGUAGE_LIST, window=window)  # opens the list and takes the keys
    for _ in range(4):
        driver.key("down")
    driver.key("enter")
    driver.click(*LANGUAGE_OK, window=window)
    seat.diagnostics.wait_for("language", program="Ostrel", index=4, after=mark)
    assert seat.registry_value(LANGUAGE_KEY, "language") == "french"

    driver.sync(window)
    after = driver.screenshot(seat.root / "after.png", window=window, client=True)
    assert list(before.pixels(CAPTIONS)) != list(after.pixels(CAPTIONS)), "the captions did not change"

    driver.post(window, MSG_TRAY_NOTIFY, TRAY_ICON_ID, WM_RBUTTONDOWN)
    seat.diagnostics.wait_for("menu", program="Ostrel", language=4, after=mark)
    driver.key("escape")
