"""The page-6 publish for the player and what follows, under Wine: two accessories held one
after the other, the login panel, the price, the profile panel, then the hand-over - a 44-byte
Pimlo/<handle>.cfg whose numbers are the stored avatar's (the last accessory only), its .dat,
and the running player stand-in told; the avatar loaded back for editing by its edit request
and published again, stored alike; the refusals of an unknown account (457) and a wrong
password (454); a publish whose reply never comes (455, and the next publish goes ahead)."""

import sys

import pytest

from support import paths, sample
from support.publishing import (COUNT_CANCEL, DIALOG_CANCEL, DIALOG_OK_ALONE, NEXT, PUBLISH_PLAYER,
                                add_account, backdrop_cell, install_player_standin, item_cell,
                                outfit_numbers_of, read_outfit_record, start_publishing_editor, stored_avatar,
                                stored_numbers)
from support.service import SampleService

sys.path.insert(0, str(paths.SOURCE_DIR / "tools" / "servicesim"))
from store import outfit_of  # noqa: E402

ACCOUNT, PASSWORD = "player.fan", "pw for the player"
HANDLE = "demo.a"
# In the far hand, then in the near one: the second takes the first's place.
BALLOON, ICE_CREAM = 4, 2


@pytest.fixture(scope="module")
def account(service):
    add_account(service, ACCOUNT, PASSWORD)


@pytest.fixture(scope="module")
def player_standin(seat, skype):
    player = install_player_standin(seat)
    yield player
    player.kill()


def test_publish_for_the_player_hands_the_outfit_over(seat, driver, service, account, skype, player_standin):
    editor = start_publishing_editor(seat, driver, service.port)
    try:
        editor.click(backdrop_cell(1, 1), wait="drawn")
        editor.page(1)
        editor.click(item_cell(1), wait="drawn")
        for page in range(2, 7):
            editor.click(NEXT, wait="drawn", page=page)
        for accessory in (BALLOON, ICE_CREAM):
            editor.click(item_cell(sample.cell_of(6, accessory)), wait="outfit", accessory=accessory)
        skype.wait_session(HANDLE, timeout=60)
        editor.click(PUBLISH_PLAYER, wait="login")
        mark = seat.diagnostics.mark()
        editor.log_in(ACCOUNT, PASSWORD)
        editor.click((290, 306), wait="handover", result="done", timeout=30)
        seat.diagnostics.wait_for("panel", program="Ostrel", after=mark, id=104)
        seat.diagnostics.wait_for("update", program="Lunket", after=mark, timeout=30)
        seat.diagnostics.wait_for("start", program="Lunket", after=mark, second=1, timeout=30)
        stored = stored_avatar(service, stored_numbers(service)[-1])
        assert stored["publish_type"] == 4
        assert stored["items"][0]["id"] != 0, "the item chosen on page 1 was not published"
        assert stored["accessory"] == ICE_CREAM
        record = read_outfit_record(seat.stage / "Pimlo" / (HANDLE + ".cfg"))
        assert record == outfit_numbers_of(stored), "the player is handed what was published"
        account_file = (seat.stage / "Pimlo" / (HANDLE + ".dat")).read_bytes()
        assert ACCOUNT.encode() in account_file
    finally:
        editor.close()


def test_loaded_back_and_published_again_is_stored_alike(seat, driver, service, account):
    first = stored_numbers(service)[-1]
    mark = seat.diagnostics.mark()
    editor = start_publishing_editor(seat, driver, service.port, command_line='"avatar:edit:%d"' % first)
    try:
        seat.diagnostics.wait_for("loaded", program="Ostrel", after=mark, timeout=30)
        editor.page(8, said=None)
        editor.fill_form("Loaded again", ACCOUNT, PASSWORD)
        editor.publish_from_form()
        again = stored_numbers(service)[-1]
        assert again == first + 1
        assert outfit_of(stored_avatar(service, again)) == outfit_of(stored_avatar(service, first))
    finally:
        editor.close()


def test_unknown_account_and_wrong_password(seat, driver, service, account):
    editor = start_publishing_editor(seat, driver, service.port)
    try:
        editor.page(8)
        for user, password, text, mode in (("nobody", PASSWORD, 457, 1), (ACCOUNT, "wrong", 454, 2)):
            editor.fill_form("Refused", user, password)
            editor.click(NEXT, wait="count")
            editor.click((290, 306), wait="dialog", text=text, mode=mode, timeout=30)
            editor.click(DIALOG_CANCEL)
    finally:
        editor.close()


def test_a_reply_that_never_comes_shows_455_and_frees_the_form(seat, driver, scenario_dir, account):
    with SampleService(scenario_dir / "silent", fault="publish=close") as silent:
        add_account(silent, ACCOUNT, PASSWORD)
        editor = start_publishing_editor(seat, driver, silent.port)
        try:
            editor.page(8)
            editor.fill_form("Never answered", ACCOUNT, PASSWORD)
            editor.click(NEXT, wait="count")
            editor.click((290, 306), wait="dialog", text=455, mode=0, timeout=60)
            editor.click(DIALOG_OK_ALONE)
            # Not busy any more: the next publish asks for the price again.
            editor.click(NEXT, wait="count")
            editor.click(COUNT_CANCEL)
        finally:
            editor.close()
