"""The player's Skype link against the simulator: the commands of the first attach in their
order, the chat menu entry made again in a new interface language, the invitation a click
on that entry sends, in the table's language and with the user's account name, and a contact
whose handle names no file, connected and answered like any other."""

import os
import re
import sys

import pytest

from support import paths
from support.player import start_player
from support.waiting import wait_until

sys.path.insert(0, str(paths.SOURCE_DIR / "tools" / "sampledata"))
import outfit_writer  # noqa: E402
import ui_texts  # noqa: E402

OWN_OUTFIT = dict(timeStamp=7, backdropA=1, backdropB=1, colourIndex=4, item0=(1, 30), item1=(19, 14),
                  item2=(0, 255), item3=(10, 24), item4=(13, 2), accessory=0)
ENGLISH, JAPANESE = 2, 3


def text(number, language):
    return ui_texts.PLAYER[number][language]


@pytest.fixture(scope="module")
def player(seat, skype, data_server):
    skype.set_language("demo.a", "en")
    (seat.stage / "Pimlo" / "demo.a.dat").write_bytes(outfit_writer.encode_ack_file("acct.a", {}))
    program = start_player(seat, data_server.data_base, OWN_OUTFIT)
    program.session = skype.wait_session("demo.a")[0].id
    skype.wait_command("SEARCH FRIENDS")
    yield program
    program.kill()


# The question the player asks about its channel every 2.5 s while attached, between the
# commands a test waits for.
UPKEEP = "GET APPLICATION Lunket CONNECTABLE"


def sent(skype, player, since=0):
    return [c.text for c in skype.commands(since) if c.session == player.session]


def sent_but_upkeep(skype, player, since=0):
    return [text for text in sent(skype, player, since) if text != UPKEEP]


def menu_entry(caption, folder):
    return 'CREATE MENU_ITEM PimloIntro CONTEXT chat CAPTION "%s" ICON %s\\data\\invite.png ENABLED true' % (
        caption, folder)


def icon_folder(command):
    """The folder of the icon a CREATE MENU_ITEM names: the player's program folder."""
    match = re.search(r" ICON (.*)\\data\\invite\.png ENABLED true$", command)
    assert match, command
    return match.group(1)


def test_the_first_attach_creates_the_channel_and_the_menu_entry(skype, player, diagnostics):
    commands = sent(skype, player)
    folder = icon_folder(commands[2])
    assert commands[:4] == ["CREATE APPLICATION Lunket", "GET UI_LANGUAGE", menu_entry(text(11, ENGLISH), folder),
                            "SEARCH FRIENDS"], commands
    assert folder.lower().endswith("stage"), folder
    # Skype's answers: the channel asks who can be connected; the user's handle, for the streams.
    skype.wait_command("GET APPLICATION Lunket CONNECTABLE")
    diagnostics.wait_for("user", program="Lunket", handle="demo.a", timeout=20)
    skype.wait_command("GET APPLICATION Lunket STREAMS")
    assert sent(skype, player).count("CREATE APPLICATION Lunket") == 1


def test_the_menu_entry_follows_the_interface_language(skype, player):
    folder = icon_folder(sent(skype, player)[2])
    # Each step: the codes Skype reports, then the caption the entry is made again with. "de"
    # counts as English; the "en" after it changes nothing, so only one entry follows.
    for codes, language in ((["ja"], JAPANESE), (["de"], ENGLISH), (["en", "zh-Hans"], 1), (["en"], ENGLISH)):
        mark = len(skype.commands())
        for code in codes:
            skype.set_language("demo.a", code)
        entry = menu_entry(text(11, language), folder)
        skype.wait_command(entry, since=mark)
        assert sent_but_upkeep(skype, player, mark) == ["DELETE MENU_ITEM PimloIntro", entry], codes
def test_a_click_on_the_entry_sends_the_invitation(skype, player, data_server):
    folder = icon_folder(sent(skype, player)[2])
    for code, language in (("en", ENGLISH), ("ja", JAPANESE)):
        mark = len(skype.commands())
        skype.set_language("demo.a", code)
        if language != ENGLISH:
            # A new language makes the entry again; a click in between would find no entry.
            skype.wait_command(menu_entry(text(11, language), folder), since=mark)
        mark = len(skype.commands())
        assert skype.click_menu("demo.a", "PimloIntro", "demo.b") > 0, code
        expected = "MESSAGE demo.b %s\n%s?c=join&u=acct.a" % (text(12, language), data_server.data_base)
        skype.wait_command(lambda c: c.text.startswith("MESSAGE demo.b "), since=mark)
        assert [t for t in sent(skype, player, mark) if t.startswith("MESSAGE ")] == [expected], code


def test_a_contact_whose_handle_names_no_file_is_connected_and_answered(seat, skype, player):
    pimlo = seat.stage / "Pimlo"
    files = sorted(os.listdir(pimlo))
    read = len(skype.relayed())
    skype.add_user("live:bob")
    skype.run_elsewhere("live:bob", "Lunket")
    skype.wait_command("ALTER APPLICATION Lunket CONNECT live:bob")

    def answers():
        return [r.text for r in skype.relayed(read) if r.to == "live:bob"]

    # Once connected it is asked for its copy of demo.a's outfit, and its questions are answered.
    wait_until(lambda: b"QUERYCONFIGTIME:" in answers(), 20, "demo.a's question to live:bob")
    assert skype.deliver("live:bob", "Lunket", "QUERYCONFIGTIME:", "demo.a")
    wait_until(lambda: b"CONFIGTIME:0" in answers(), 10, "the answer to live:bob's question")
    assert skype.deliver("live:bob", "Lunket", "CONFIGTIME:0", "demo.a")
    config = wait_until(lambda: [t for t in answers() if t.startswith(b"CONFIG:")], 10, "demo.a's outfit to live:bob")
    assert config[0].startswith(b"CONFIG:%d," % OWN_OUTFIT["timeStamp"]), config

    # Its own outfit is kept nowhere: no file, no acknowledgement. A question after it shows that
    # it was handled, and that no copy was kept.
    numbers = ",".join(["1"] * 15)
    assert skype.deliver("live:bob", "Lunket", "CONFIG:" + numbers, "demo.a")
    asked = len(answers())
    assert skype.deliver("live:bob", "Lunket", "QUERYCONFIGTIME:", "demo.a")
    wait_until(lambda: b"CONFIGTIME:0" in answers()[asked:], 10, "the answer after live:bob's outfit")
    assert not [t for t in answers() if t.startswith(b"CONFIGVECEIVED")]
    assert sorted(os.listdir(pimlo)) == files
