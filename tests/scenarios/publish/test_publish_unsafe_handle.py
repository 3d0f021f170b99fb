"""A Skype handle that cannot name a file: signed in to the Skype simulator as "CON", the
editor publishes for the player, writes nothing in the program folder but the snapshot, and
says it could not hand the avatar over (502)."""

import pytest

from support.publishing import COUNT_OK, PUBLISH_PLAYER, add_account, start_publishing_editor
from support.skype import start_skype_simulator

ACCOUNT, PASSWORD = "tester", "unsafe-handle test"
HANDLE = "CON"


@pytest.fixture(scope="module")
def unsafe_skype(seat):
    simulator = start_skype_simulator(seat, users=(HANDLE,))
    yield simulator
    simulator.stop()


def files_under(folder):
    return {p.relative_to(folder) for p in folder.rglob("*") if p.is_file()}


def test_unsafe_handle_writes_nothing_and_says_502(seat, driver, service, unsafe_skype):
    add_account(service, ACCOUNT, PASSWORD)
    editor = start_publishing_editor(seat, driver, service.port)
    try:
        unsafe_skype.wait_session(HANDLE, timeout=60)
        for page in range(1, 7):
            editor.click((604, 473), wait="drawn", page=page)
        before = files_under(seat.stage)
        editor.click(PUBLISH_PLAYER, wait="login")
        editor.log_in(ACCOUNT, PASSWORD)
        mark = seat.diagnostics.mark()
        editor.click(COUNT_OK, wait="dialog", text=502, mode=0, timeout=30)
        assert seat.diagnostics.find("handover", program="Ostrel", after=mark, result="no-handle")
        added = {p for p in files_under(seat.stage) - before if p.parts[0] != "photo"}
        assert not added, "the hand-over wrote %s" % sorted(map(str, added))
    finally:
        editor.close()
