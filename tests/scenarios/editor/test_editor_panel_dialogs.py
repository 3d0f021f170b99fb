"""The dialogs the editor panel opens, worked with the mouse: the login panel's links, its
refusal of empty boxes and its cancel (nothing published); the exit question asked from the
tray while the price question is open, whose cancel publishes nothing and leaves the price
question to answer; the help panel from the profile panel, its link and its OK."""

import pytest

from support.editor import MSG_TRAY_NOTIFY, TRAY_BUTTON, TRAY_ICON_ID, WM_RBUTTONDOWN
from support.publishing import (COUNT_OK, DIALOG_CANCEL, DIALOG_OK_ALONE, LOGIN_OK, NEXT, NICKNAME, add_account,
                                start_publishing_editor, stored_numbers)
from support.waiting import LogFile, wait_until

ACCOUNT, PASSWORD = "asker", "typed password"
# The login panel, centred at (327, 268): its cancel beside its OK, its two links.
LOGIN_CANCEL = (LOGIN_OK[0] + 70, LOGIN_OK[1])
LOGIN_REGISTRATION_LINK = (305, 319)
LOGIN_PASSWORD_RESET_LINK = (305, 340)
# The profile panel's first "what is this?" link; the help panel at (116, 72, 538, 504).
PROFILE_HELP_LINK = (140, 223)
HELP_LINK = (354, 228)
HELP_OK = (327, 484)
PROFILE_CODE_LABEL = (118, 172, 80, 16)  # the first code's label, under the help panel


@pytest.fixture(scope="module")
def editor(seat, driver, service):
    add_account(service, ACCOUNT, PASSWORD)
    program = start_publishing_editor(seat, driver, service.port)
    program.page(8)
    yield program
    program.close()


def test_login_panel_links_empty_boxes_and_cancel(editor, seat, service):
    browser = LogFile(seat.browser_log)
    editor.type_into(NICKNAME, "Asked")
    editor.click(NEXT, wait="panel", name="login")  # no user name on the form
    editor.screenshot(seat.root / "login.png")
    editor.click(LOGIN_REGISTRATION_LINK)
    browser.wait_for(r'\?c=reg"')
    editor.click(LOGIN_PASSWORD_RESET_LINK)
    browser.wait_for(r'\?c=forgot&type=pwd"')
    editor.click(LOGIN_OK, wait="dialog", text=515, mode=0)
    editor.click(DIALOG_OK_ALONE, wait="answer", text=515)
    editor.click(LOGIN_CANCEL)
    editor.click(NEXT, wait="panel", name="login")  # the cancelled panel has gone
    editor.click(LOGIN_CANCEL)
    assert stored_numbers(service) == [], "a cancelled login published"


def test_cancelled_exit_question_leaves_the_price_question(editor, seat, driver, service):
    editor.fill_form("Asked", ACCOUNT, PASSWORD)
    editor.click(NEXT, wait="count")
    mark = seat.diagnostics.mark()
    driver.click(*TRAY_BUTTON, window=editor.window)
    seat.diagnostics.wait_for("tray", program="Ostrel", icon=1, after=mark)
    driver.post(editor.window, MSG_TRAY_NOTIFY, TRAY_ICON_ID, WM_RBUTTONDOWN)
    menu = driver.find_window(class_name="#32768", timeout=10)
    x, y, width, height = driver.window(menu).rect  # quit is the last row
    driver.click(x + width // 2, y + height - 8)
    seat.diagnostics.wait_for("dialog", program="Ostrel", text=501, mode=1, after=mark)
    wait_until(lambda: driver.window(editor.window).visible, 10, "the window shown for the question")
    editor.click(DIALOG_CANCEL, wait="answer", text=501, button=3)
    assert editor.program.running()
    assert stored_numbers(service) == [], "the exit question's cancel published"
    editor.click(COUNT_OK, wait="panel", id=104, timeout=30)
    assert stored_numbers(service) == [1]
    assert editor.program.running(), "the price question's OK ended the editor"


def test_help_panel_from_the_profile_panel(editor, seat):
    browser = LogFile(seat.browser_log)
    before = editor.screenshot(seat.root / "profile.png")
    editor.click(PROFILE_HELP_LINK, wait="panel", name="help")
    covered = editor.screenshot(seat.root / "help.png")
    assert list(covered.pixels(PROFILE_CODE_LABEL)) != list(before.pixels(PROFILE_CODE_LABEL)), "no help panel"
    editor.click(HELP_LINK)
    browser.wait_for(r'\?c=helpview&hid=67"')
    editor.click(HELP_OK)
    wait_until(lambda: list(editor.screenshot(seat.root / "closed.png").pixels(PROFILE_CODE_LABEL)) ==
               list(before.pixels(PROFILE_CODE_LABEL)), 10, "the help panel closed")
