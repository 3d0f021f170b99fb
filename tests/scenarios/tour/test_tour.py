"""The whole tour of the editor on one machine, worked with the input driver as a newcomer
would: an avatar dressed on pages 0 to 6, a chat show composed on page 7, published from
page 8's form to the sample service, the profile panel with its snippet copied, the snapshot
set as the Skype picture and the outfit handed to the player, then the avatar loaded back
for editing from its edit address and published again. Run it with `RUN_SCENARIO=tour
./run.sh`; it leaves its screenshots and logs in build/tour/."""

import shutil
import sys

import pytest

from support import paths
from support.player import stable_frame, start_player
from support.publishing import (DIALOG_OK, DIALOG_OK_ALONE, DIALOG_YES_OF_THREE, NEXT, PROFILE_DONE,
                                PROFILE_FIRST_CODE, PROFILE_SKYPE_LINK, add_account, backdrop_cell, item_cell,
                                outfit_numbers_of, read_outfit_record, start_publishing_editor, stored_avatar,
                                stored_numbers)
from support.editor import start_editor
from support.service import SampleService
from support.waiting import wait_for_file, wait_until

sys.path.insert(0, str(paths.SOURCE_DIR / "tools" / "servicesim"))
from store import outfit_of  # noqa: E402

TOUR_DIR = paths.BUILD_DIR / "tour"
ACCOUNT, PASSWORD = "tour.guide", "a tour of the editor"
HANDLE = "demo.a"


def palette_cell(c):
    return (373 + 22 * (c % 9) + 11, 411 + 17 * (c // 9) + 8)


@pytest.fixture(scope="module")
def tour_service(scenario_dir):
    port_file = scenario_dir / "service" / "data.port"
    with SampleService(scenario_dir / "service", data_port=0, data_port_file=port_file) as service:
        wait_for_file(port_file, 10, min_size=2)
        service.data_base = "http://127.0.0.1:%d/" % int(port_file.read_text())
        add_account(service, ACCOUNT, PASSWORD)
        yield service


@pytest.fixture(scope="module")
def player(seat, skype, tour_service):
    program = start_player(seat, tour_service.data_base)
    yield program
    program.kill()


@pytest.fixture(scope="module")
def tour_dir():
    shutil.rmtree(TOUR_DIR, ignore_errors=True)
    TOUR_DIR.mkdir(parents=True)
    return TOUR_DIR


def keep_logs(seat, service, skype, folder):
    logs = folder / "logs"
    logs.mkdir(exist_ok=True)
    shutil.copy(seat.diagnostics.path, logs / "diagnostics.log")
    shutil.copy(service.log.path, logs / "service.log")
    (logs / "skype-commands.log").write_text("".join("%s %s\n" % (c.user, c.text) for c in skype.commands()),
                                             encoding="utf-8")


def test_tour(seat, driver, skype, player, tour_service, tour_dir):
    diagnostics = seat.diagnostics
    editor = start_publishing_editor(seat, driver, tour_service.port)
    try:
        # Dressing: two backdrops and a skin colour on page 0, then one choice and its colour
        # on each of pages 1 to 6.
        editor.click(backdrop_cell(1, 1), wait="drawn")
        editor.click(backdrop_cell(2, 2), wait="drawn")
        editor.click(palette_cell(20), wait="drawn")
        for page, cell in ((1, 1), (2, 0), (3, 1), (4, 0), (5, 1), (6, 3)):
            editor.click(NEXT, wait="drawn", page=page)
            editor.click(item_cell(cell), wait="drawn")
            if page <= 5:
                editor.click(palette_cell(7 + page), wait="drawn")
        editor.screenshot(tour_dir / "1-dressed.png")

        # Composing: a chat show of two entries on page 7.
        editor.click(NEXT, wait="drawn", page=7)
        editor.compose("Hello, I am new here!", row=1)
        editor.compose("\u4f60\u597d\uff01", row=3)
        editor.screenshot(tour_dir / "2-composed.png")

        # Publishing from the form on page 8.
        editor.click(NEXT, wait="drawn", page=8)
        editor.fill_form("Tour avatar", ACCOUNT, PASSWORD)
        editor.screenshot(tour_dir / "3-form.png")
        mark = diagnostics.mark()
        editor.publish_from_form()
        diagnostics.wait_for("photo", program="Ostrel", after=mark, saved=1)
        published = stored_numbers(tour_service)[-1]
        editor.screenshot(tour_dir / "4-profile.png")

        # The profile panel: the web page snippet to the clipboard, then the Skype picture and
        # the hand-over to the player.
        editor.click(PROFILE_FIRST_CODE, wait="dialog", text=523)
        assert "MiniPimlo/default_%s.aspx" % ACCOUNT in driver.clipboard_text()
        editor.click(DIALOG_OK_ALONE)
        skype.wait_session(HANDLE, timeout=60)
        before = stable_frame(player.frame_file)
        mark = diagnostics.mark()
        editor.click(PROFILE_SKYPE_LINK, wait="dialog", text=504)
        editor.click(DIALOG_OK, wait="handover", result="done", timeout=30)
        skype.wait_command(lambda c: c.text.startswith("SET AVATAR 1 "))
        record = read_outfit_record(seat.stage / "Pimlo" / (HANDLE + ".cfg"))
        assert record == outfit_numbers_of(stored_avatar(tour_service, published))
        # The running player wears the outfit now.
        wait_until(lambda: stable_frame(player.frame_file) != before, 30, "the player to show the new outfit")
        driver.screenshot(tour_dir / "5-handed-over.png")

        # Done: back to the first page.
        editor.click(PROFILE_DONE, wait="dialog", text=509)
        editor.click(DIALOG_YES_OF_THREE, wait="drawn", page=0)

        # Loading back: the avatar's edit address reaches the running editor, which asks
        # before it replaces the avatar still on screen.
        mark = diagnostics.mark()
        second = start_editor(seat, '"avatar:edit:%d"' % published)
        assert second.wait(60) == 0
        diagnostics.wait_for("dialog", program="Ostrel", after=mark, text=484, timeout=30)
        editor.click(DIALOG_OK, wait="loaded")
        editor.screenshot(tour_dir / "6-loaded.png")
        editor.page(8, said=None)
        editor.fill_form("Tour avatar again", ACCOUNT, PASSWORD)
        editor.publish_from_form()
        again = stored_numbers(tour_service)[-1]
        assert outfit_of(stored_avatar(tour_service, again)) == outfit_of(stored_avatar(tour_service, published))
    finally:
        keep_logs(seat, tour_service, skype, tour_dir)
        editor.close()
