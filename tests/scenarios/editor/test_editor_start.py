"""The editor's start against the sample service: a first word too long for a host starts
normally, the first start leaves an empty opt.dat and the URL scheme, the version reply leaves
the updater's values and says nothing, a second start hands an edit request over and ends, the
tray round trip, a second start while in the tray, and the exit question that only its own OK
answers and that a second press of close brings to the front."""

import pytest

from support.editor import (CLOSE_BUTTON, DIALOG_CANCEL, DIALOG_OK, EDITOR, MSG_DIALOG_FIRST_BUTTON,
                         MSG_TRAY_NOTIFY, SCHEME_KEY, TRAY_BUTTON, TRAY_ICON_ID, VERSION_KEY, WM_LBUTTONDBLCLK,
                         WM_RBUTTONDOWN, editor_window, start_editor, use_service, wait_started)
from support.seat import windows_path
from support.service import SampleService
from support.waiting import wait_until

NEWS = "http://127.0.0.1/news/rss.xml"


@pytest.fixture(scope="module")
def service(scenario_dir):
    with SampleService(scenario_dir / "service", news_address=NEWS) as running:
        yield running


@pytest.fixture(scope="module")
def editor(seat, service):
    """The first editor of the seat, started with a first word of 300 characters."""
    use_service(seat, service.port)
    (seat.stage / "opt.dat").unlink(missing_ok=True)
    mark = seat.diagnostics.mark()
    program = start_editor(seat, "w" * 300 + " 80")
    wait_started(seat, mark)
    yield program
    program.kill()


def test_overlong_first_word_starts_normally_with_the_version_check(editor, service):
    service.log.wait_for("version request", timeout=20)
    assert editor.running()


def test_first_start_writes_an_empty_opt_dat(editor, stage):
    data = (stage / "opt.dat").read_bytes()
    assert data == bytes(84)


def test_url_scheme_keys(editor, seat, stage):
    assert seat.registry_value(SCHEME_KEY, "") == "URL: Avatar Protocol"
    assert seat.registry_value(SCHEME_KEY, "URL Protocol") == ""
    command = seat.registry_value(SCHEME_KEY + r"\shell\open\command", "")
    assert command == '"%s" "%%1"' % windows_path(stage / EDITOR)


def test_version_reply_leaves_the_values_for_the_updater(editor, seat, service):
    service.log.wait_for("version request", timeout=20)
    wait_until(lambda: seat.registry_value(VERSION_KEY, "newver") is not None, 20, "newver written")
    assert seat.registry_value(VERSION_KEY, "ver") == 9
    assert seat.registry_value(VERSION_KEY, "newver") == 9
    assert seat.registry_value(VERSION_KEY, "news") == NEWS + "?v=1.0&ln=zh-tw"
    # The check made at the start says nothing when there is nothing new.
    seat.diagnostics.wait_for("reply", program="Ostrel", type=260, newest=9, timeout=20)
    assert not seat.diagnostics.find("dialog", program="Ostrel")


def test_second_start_hands_the_edit_request_over_and_ends(editor, seat, service):
    mark = service.log.mark()
    second = start_editor(seat, '"avatar:edit:123"')
    assert second.wait(60) == 0
    service.log.wait_for(r"load request: avatar 123\b", timeout=20, after=mark)
    assert editor.running()


def hide_to_tray(seat, driver, window):
    """The title frame's to-tray button; returns the diagnostics mark from before the click."""
    mark = seat.diagnostics.mark()
    driver.click(*TRAY_BUTTON, window=window)
    seat.diagnostics.wait_for("tray", program="Ostrel", icon=1, after=mark)
    wait_until(lambda: not driver.window(window).visible, 10, "the window hidden")
    return mark


def test_tray_round_trip(editor, seat, driver):
    window = editor_window(driver)
    mark = hide_to_tray(seat, driver, window)
    driver.post(window, MSG_TRAY_NOTIFY, TRAY_ICON_ID, WM_LBUTTONDBLCLK)
    seat.diagnostics.wait_for("tray", program="Ostrel", icon=0, after=mark)
    wait_until(lambda: driver.window(window).visible, 10, "the window shown again")


def test_second_start_while_in_the_tray_shows_the_editor_as_the_tray_does(editor, seat, driver):
    window = editor_window(driver)
    mark = hide_to_tray(seat, driver, window)
    second = start_editor(seat)
    assert second.wait(60) == 0
    seat.diagnostics.wait_for("tray", program="Ostrel", icon=0, after=mark, timeout=20)
    wait_until(lambda: driver.window(window).visible, 10, "the window shown again")
    wait_until(lambda: driver.foreground() == window, 10, "the editor in front")
    assert editor.running()


def test_tray_menu_quit_asks_and_cancel_keeps_the_editor(editor, seat, driver):
    window = editor_window(driver)
    mark = hide_to_tray(seat, driver, window)
    driver.post(window, MSG_TRAY_NOTIFY, TRAY_ICON_ID, WM_RBUTTONDOWN)
    menu = driver.find_window(class_name="#32768", timeout=10)
    seat.diagnostics.wait_for("menu", program="Ostrel", language=0, after=mark)
    x, y, width, height = driver.window(menu).rect  # show, a separator, quit: quit is the last row
    driver.click(x + width // 2, y + height - 8)
    seat.diagnostics.wait_for("dialog", program="Ostrel", text=501, title=115, mode=1, after=mark)
    wait_until(lambda: driver.window(window).visible, 10, "the window shown for the question")
    driver.click(*DIALOG_CANCEL, window=window)
    seat.diagnostics.wait_for("answer", program="Ostrel", text=501, button=3, after=mark)
    driver.sync(window)
    assert editor.running()
    assert driver.window(window).visible


def test_only_the_exit_questions_own_ok_ends_the_editor(editor, seat, driver):
    window = editor_window(driver)
    mark = seat.diagnostics.mark()
    driver.click(*CLOSE_BUTTON, window=window)
    seat.diagnostics.wait_for("dialog", program="Ostrel", text=501, mode=1, after=mark)
    # The OK of another dialog while the question is open: no owner, value 0.
    driver.send(window, MSG_DIALOG_FIRST_BUTTON, 0, 0)
    driver.sync(window)
    assert editor.running(), "another dialog's OK ended the editor"
    driver.click(*DIALOG_OK, window=window)
    assert editor.wait(30) == 0


def test_a_second_press_of_close_brings_the_open_question_to_the_front(seat, driver, service):
    """Two presses of close, Cancel, then close and OK: the editor ends."""
    use_service(seat, service.port)
    mark = seat.diagnostics.mark()
    editor = start_editor(seat)
    try:
        wait_started(seat, mark)
        window = editor_window(driver)
        mark = seat.diagnostics.mark()
        driver.click(*CLOSE_BUTTON, window=window)
        seat.diagnostics.wait_for("dialog", program="Ostrel", text=501, mode=1, after=mark)
        driver.click(*CLOSE_BUTTON, window=window)  # the title frame's button works over the question
        questions = lambda: seat.diagnostics.find("dialog", program="Ostrel", text=501, after=mark)  # noqa: E731
        wait_until(lambda: len(questions()) > 1 or seat.diagnostics.find("front", program="Ostrel", text=501,
                                                                          after=mark), 20, "the second press")
        assert len(questions()) == 1, "a second exit question was opened"
        driver.click(*DIALOG_CANCEL, window=window)
        seat.diagnostics.wait_for("answer", program="Ostrel", text=501, button=3, after=mark)
        driver.sync(window)
        assert editor.running()
        mark = seat.diagnostics.mark()
        driver.click(*CLOSE_BUTTON, window=window)
        seat.diagnostics.wait_for("dialog", program="Ostrel", text=501, mode=1, after=mark)
        driver.click(*DIALOG_OK, window=window)
        assert editor.wait(30) == 0
    finally:
        editor.kill()
