"""The players when demo.a's Skype ends and runs again: demo.a's player attaches to the new
Skype and makes its channel and its chat menu entry again, the two players exchange outfits
again without a restart of either, and the player's error log stays as it is while nothing
happens."""

import sys

import pytest

from support import paths
from support.exchange import start_two_players
from support.waiting import wait_until

sys.path.insert(0, str(paths.SOURCE_DIR / "tools" / "sampledata"))
import outfit_writer  # noqa: E402

OUTFIT_A = dict(timeStamp=1111, backdropA=8, backdropB=9, colourIndex=20, item0=(5, 0), item1=(19, 14),
                item2=(0, 255), item3=(12, 41), item4=(14, 31), accessory=6)
OUTFIT_B = dict(timeStamp=2222, backdropA=1, backdropB=1, colourIndex=4, item0=(1, 30), item1=(0, 255),
                item2=(0, 255), item3=(10, 24), item4=(13, 2), accessory=0)
NEW_OUTFIT_A = dict(OUTFIT_A, timeStamp=3333, item0=(1, 30))
CONNECTABLE = "GET APPLICATION Lunket CONNECTABLE"


def sent(side, since):
    """The texts of the commands side's player sent, from transcript index since on."""
    return [c.text for c in side.skype.commands(since) if c.user == side.user]


def error_log_size(side):
    """The player's error_log.txt (in its current folder, the stage), or None while it has none."""
    try:
        return (side.seat.stage / "error_log.txt").stat().st_size
    except OSError:
        return None


@pytest.fixture(scope="module")
def players(seat, second_seat, skype, second_skype, data_server):
    a, b, bridge = start_two_players(seat, second_seat, skype, second_skype, data_server.data_base, OUTFIT_A,
                                     OUTFIT_B)
    bridge.wait_until(lambda: b.file("demo.a.cfg") == outfit_writer.encode_outfit(OUTFIT_A), 20,
                      "the first exchange")
    yield a, b, bridge
    for side in (a, b):
        side.program.kill()


def test_after_skype_runs_again_the_player_is_whole(players, driver, data_server):
    a, b, bridge = players
    mark = len(a.skype.commands())
    a.skype.die()
    a.skype.come_back()
    # The player finds the new Skype and makes its channel and its menu entry there again.
    a.skype.wait_session("demo.a", timeout=30)
    a.skype.wait_command("CREATE APPLICATION Lunket", since=mark, timeout=30)
    a.skype.wait_command(lambda c: c.text.startswith("CREATE MENU_ITEM PimloIntro CONTEXT chat"), since=mark)
    made = a.skype.wait_command(CONNECTABLE, since=mark).index

    # The entry works again: a click sends the invitation.
    assert a.skype.click_menu("demo.a", "PimloIntro", "demo.b") == 1
    a.skype.wait_command(lambda c: c.text.startswith("MESSAGE demo.b "), since=made)

    # The players exchange again: demo.a's new outfit reaches demo.b, whose acknowledgement comes back.
    (a.pimlo / "demo.a.cfg").write_bytes(outfit_writer.encode_outfit(NEW_OUTFIT_A))
    driver.broadcast("PimloUpdateMsg")
    bridge.wait_until(lambda: b.file("demo.a.cfg") == outfit_writer.encode_outfit(NEW_OUTFIT_A), 20,
                      "demo.a's new outfit at demo.b")
    bridge.wait_until(lambda: a.acks() == ("acct.a", {"demo.b": 3333}), 10, "demo.b's acknowledgement of it")

    # Nothing happens for three rounds of the upkeep's question: the error log stays as it is.
    size = error_log_size(a)
    since = len(a.skype.commands())
    wait_until(lambda: sent(a, since).count(CONNECTABLE) >= 3, 20, "three rounds of the upkeep")
    assert error_log_size(a) == size
    assert sent(a, since).count("CREATE APPLICATION Lunket") == 0, "made once per run of Skype"
