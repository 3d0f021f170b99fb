"""Two players exchanging their outfits: demo.a's player in one seat and demo.b's in another,
each with its own stage and Skype simulator, the simulators bridged for the channel "Lunket".
A contact's first message shows them in their own outfit; each Pimlo folder comes to hold the
other's .cfg and an account file that records the other's acknowledgement; a fitting-room
change reaches the other side again; a hostile CONFIG writes nothing."""

import sys
import time

import pytest

from support import paths
from support.exchange import start_two_players
from support.player import opaque_pixel, stable_frame

sys.path.insert(0, str(paths.SOURCE_DIR / "tools" / "sampledata"))
sys.path.insert(0, str(paths.SOURCE_DIR / "tools" / "servicesim"))
import advertisers  # noqa: E402
import outfit_writer  # noqa: E402

OUTFIT_A = dict(timeStamp=1111, backdropA=8, backdropB=9, colourIndex=20, item0=(5, 0), item1=(19, 14),
                item2=(0, 255), item3=(12, 41), item4=(14, 31), accessory=6)
OUTFIT_B = dict(timeStamp=2222, backdropA=1, backdropB=1, colourIndex=4, item0=(1, 30), item1=(0, 255),
                item2=(0, 255), item3=(10, 24), item4=(13, 2), accessory=0)
EXCHANGE_SECONDS = 15


@pytest.fixture(scope="module")
def players(seat, second_seat, skype, second_skype, data_server):
    """(a, b, bridge, started): demo.a's player in the first seat and demo.b's in the second."""
    started = time.monotonic()
    a, b, bridge = start_two_players(seat, second_seat, skype, second_skype, data_server.data_base, OUTFIT_A,
                                     OUTFIT_B)
    yield a, b, bridge, started
    for side in (a, b):
        side.program.kill()


def test_a_contacts_first_message_shows_them_in_their_own_outfit(players, diagnostics, scenario_dir):
    a, b, bridge, started = players
    a.skype.wait_session("demo.a")
    b.skype.wait_session("demo.b")
    mark = diagnostics.mark()
    sent = time.monotonic()
    a.skype.send_chat("demo.b", "hello", "demo.a")
    seen = {}

    def shown():
        now = time.monotonic()
        for key, event, fields in (("reaction", "reaction", {}), ("outfit", "outfit", dict(stamp=2222))):
            if key not in seen and diagnostics.find(event, program="Lunket", after=mark if key == "reaction" else 0,
                                                    **fields):
                seen[key] = now
        return len(seen) == 2

    bridge.wait_until(shown, EXCHANGE_SECONDS, "demo.b shown on demo.a's player in demo.b's outfit")
    # Shown and dressed: the later of the two, whichever came first.
    figure = max(seen.values()) - sent
    (scenario_dir / "first_message_to_outfit.txt").write_text("%.3f s\n" % figure)
    print("a contact's first message to their outfit shown: %.3f s" % figure)
    entry = diagnostics.find("outfit", program="Lunket", stamp=2222)[0]
    assert entry["from"] == "demo.b"


def test_each_folder_holds_the_others_outfit_and_the_acknowledgements_match(players, scenario_dir):
    a, b, bridge, started = players
    expected = {
        "demo.a's copy of demo.b": (a, "demo.b.cfg", outfit_writer.encode_outfit(OUTFIT_B)),
        "demo.b's copy of demo.a": (b, "demo.a.cfg", outfit_writer.encode_outfit(OUTFIT_A)),
    }
    left = max(1.0, started + EXCHANGE_SECONDS - time.monotonic())
    for what, (side, name, data) in expected.items():
        bridge.wait_until(lambda: side.file(name) == data, left, what)
    bridge.wait_until(lambda: a.acks() == ("acct.a", {"demo.b": 1111}), 5, "demo.b's acknowledgement in demo.a.dat")
    bridge.wait_until(lambda: b.acks() == ("acct.b", {"demo.a": 2222}), 5, "demo.a's acknowledgement in demo.b.dat")
    figure = time.monotonic() - started
    (scenario_dir / "start_to_exchanged.txt").write_text("%.3f s\n" % figure)
    print("both players started to both outfits exchanged and acknowledged: %.3f s" % figure)


def test_a_fitting_room_change_reaches_the_other_side(players, second_seat, diagnostics):
    a, b, bridge, started = players
    driver = second_seat.driver
    before = b.file("demo.b.cfg")
    mark = second_seat.diagnostics.mark()
    x, y = opaque_pixel(stable_frame(b.program.frame_file, quiet=0.3))
    driver.right_click(x, y, window=b.program.window)
    second_seat.diagnostics.wait_for("menu", program="Lunket", after=mark, kind="open")
    driver.find_window(class_name="#32768", timeout=5)
    for key in ["down"] * 3 + ["right", "enter"]:  # Fitting Room, its first entry: the Tea House
        driver.key(key)
    assert second_seat.diagnostics.wait_for("command", program="Lunket", after=mark)["id"] == "30001"
    bridge.wait_until(lambda: b.file("demo.b.cfg") not in (None, before), 10, "demo.b's new outfit")
    new = outfit_writer.decode_outfit(b.file("demo.b.cfg"))
    tea = advertisers.ADVERTISERS[0]["body"]
    assert new["item1"] == (tea[5], tea[6]) and new["timeStamp"] != OUTFIT_B["timeStamp"], new
    bridge.wait_until(lambda: a.file("demo.b.cfg") == b.file("demo.b.cfg"), 10, "demo.b's new outfit at demo.a")
    bridge.wait_until(lambda: b.acks() == ("", {"demo.a": new["timeStamp"]}), 5, "demo.a's acknowledgement of it")
    # demo.b is shown on demo.a's player since its message: dressed again at once.
    diagnostics.wait_for("outfit", program="Lunket", stamp=new["timeStamp"])


def test_a_hostile_config_writes_nothing(players, diagnostics):
    a, b, bridge, started = players
    bridge.pump()
    kept = a.file("demo.b.cfg")
    written = (a.pimlo / "demo.b.cfg").stat().st_mtime_ns
    mark = diagnostics.mark()
    read = len(a.skype.relayed())
    numbers = "1,2,3,4,5,6,7,8,9,10,11,12,13,14"
    for text in ("CONFIG:" + numbers, "CONFIG:99999999999," + numbers, "CONFIG:1," + numbers[:-3] + ",4294967296",
                 "CONFIG;1," + numbers):
        assert a.skype.deliver("demo.b", "Lunket", text, "demo.a"), text
    # A question after them: once it is answered, the ones before it were handled.
    assert a.skype.deliver("demo.b", "Lunket", "QUERYCONFIGTIME:", "demo.a")
    answers = bridge.wait_until(lambda: [r.text for r in a.skype.relayed(read)], 10, "demo.a's answer")
    assert answers == [b"CONFIGTIME:%d" % outfit_writer.decode_outfit(kept)["timeStamp"]], answers
    assert a.file("demo.b.cfg") == kept and (a.pimlo / "demo.b.cfg").stat().st_mtime_ns == written
    assert diagnostics.find("outfit", program="Lunket", after=mark) == []
