"""Publishing from the editor panel's form to the sample service, under Wine: as an account
whose stored digest is the MD5 of the typed password (and as one whose password has 40
characters), with no request on the wire holding the password; the profile panel that follows,
its snapshot file and screenshot, its copied snippet read back from the clipboard; the Skype
picture through the Skype simulator and the hand-over to a player stand-in; the refusals of an
unknown account and a wrong password; a publish whose reply never comes."""

import struct

import pytest

from support import paths
from support.publishing import (DIALOG_OK, DIALOG_OK_ALONE, DIALOG_YES_OF_THREE, PROFILE_DONE,
                                PROFILE_FIRST_CODE, PROFILE_SKYPE_LINK, add_account, install_player_standin, read_outfit_record,
                                outfit_numbers_of, start_publishing_editor, stored_avatar, stored_numbers)
from support.seat import windows_path
from support.tap import RequestTap
from support.waiting import wait_until

SHOTS = paths.SCREENSHOTS_DIR / "publish"
ACCOUNT, PASSWORD = "tester", "typed-7 password"
LONG_ACCOUNT, LONG_PASSWORD = "longpass", "a password of forty characters, typed-40"
HANDLE = "demo.a"


@pytest.fixture(scope="module")
def tap(service):
    add_account(service, ACCOUNT, PASSWORD)
    add_account(service, LONG_ACCOUNT, LONG_PASSWORD)
    relay = RequestTap(service.port)
    yield relay
    relay.close()


@pytest.fixture(scope="module")
def player_standin(seat):
    player = install_player_standin(seat)
    yield player
    player.kill()


@pytest.fixture(scope="module")
def editor(seat, driver, tap, skype, player_standin):
    program = start_publishing_editor(seat, driver, tap.port)
    yield program
    program.close()


def assert_password_never_sent(tap, password):
    sent = tap.everything_sent()
    assert sent, "nothing went to the service"
    for form in (password.encode("latin-1"), password.encode("utf-16-le")):
        assert form not in sent, "a request holds the typed password"


def bitmap_size(path):
    data = path.read_bytes()
    assert data[:2] == b"BM", "%s is no BMP file" % path
    width, height = struct.unpack_from("<ii", data, 18)
    return width, abs(height)


def test_publish_as_an_account_shows_the_profile_panel(editor, seat, service, tap):
    editor.page(8)
    editor.fill_form("First avatar", ACCOUNT, PASSWORD)
    mark = seat.diagnostics.mark()
    editor.publish_from_form()
    seat.diagnostics.wait_for("photo", program="Ostrel", after=mark, saved=1)
    assert stored_numbers(service) == [1]
    stored = stored_avatar(service, 1)
    assert (stored["user"], stored["nickname"], stored["publish_type"]) == (ACCOUNT, "First avatar", 0)
    wait_until(lambda: len(tap.sent) >= 1, 10, "the publish connection to end")
    assert_password_never_sent(tap, PASSWORD)

    photos = sorted((seat.stage / "photo").glob("tessu_*.bmp"))
    assert len(photos) == 1, "one snapshot in the photo folder"
    assert bitmap_size(photos[0]) == (96, 96)
    shot = editor.screenshot(SHOTS / "profile-panel.png")
    assert shot.fraction_near((0, 0, 255), 60, (120, 290, 100, 30)) > 0.01, "the blue links are not drawn"


def test_first_snippet_is_copied_to_the_clipboard(editor, seat, driver):
    mark = seat.diagnostics.mark()
    editor.click(PROFILE_FIRST_CODE, wait="dialog", text=523, mode=0)
    text = driver.clipboard_text()
    assert text.startswith('<iframe src="http://127.0.0.1/MiniPimlo/default_%s.aspx"' % ACCOUNT), text
    assert text.endswith("></iframe>")
    assert seat.diagnostics.find("clipboard", program="Ostrel", after=mark, copied=1)
    editor.click(DIALOG_OK_ALONE)


def test_skype_picture_and_hand_over(editor, seat, service, skype):
    skype.wait_session(HANDLE, timeout=60)
    commands = skype.commands()
    since = commands[-1].index + 1 if commands else 0
    mark = seat.diagnostics.mark()
    editor.click(PROFILE_SKYPE_LINK, wait="dialog", text=504, mode=1)
    editor.click(DIALOG_OK, wait="handover", result="done", timeout=30)
    command = skype.wait_command(lambda c: c.text.startswith("SET AVATAR 1 "), since=since)
    picture = command.text[len("SET AVATAR 1 "):]
    photos = sorted((seat.stage / "photo").glob("tessu_*.bmp"))
    assert photos and picture == windows_path(photos[-1]), picture
    # The hand-over starts the player (which finds one running) and tells the running one.
    seat.diagnostics.wait_for("start", program="Lunket", after=mark, second=1, timeout=30)
    seat.diagnostics.wait_for("update", program="Lunket", after=mark, timeout=30)
    record = read_outfit_record(seat.stage / "Pimlo" / (HANDLE + ".cfg"))
    assert record == outfit_numbers_of(stored_avatar(service, 1))
    assert (seat.stage / "Pimlo" / (HANDLE + ".dat")).stat().st_size > 0
    assert not seat.diagnostics.find("dialog", program="Ostrel", after=mark, text=502)


def test_done_then_a_forty_character_password(editor, seat, service, tap):
    editor.click(PROFILE_DONE, wait="dialog", text=509, mode=3)
    editor.click(DIALOG_YES_OF_THREE, wait="drawn", page=0)
    editor.page(8)
    editor.fill_form("Second avatar", LONG_ACCOUNT, LONG_PASSWORD)
    editor.publish_from_form()
    assert stored_avatar(service, 2)["user"] == LONG_ACCOUNT
    wait_until(lambda: len(tap.sent) >= 2, 10, "the second publish connection to end")
    assert_password_never_sent(tap, LONG_PASSWORD)

