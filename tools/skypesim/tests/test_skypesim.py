"""The simulator and its Python driver against real links: consoles that each hold one
(skypeprobe.exe) and print the link's "!!! " lines and every reply it takes."""

import pytest

from probe import Probe
from skypesim_control import SimError, SkypeSim

CONNECTED = "!!! Connected; to terminate issue #disconnect"


def test_attach_reports_the_user_and_prints_the_line(sim, probes):
    probe = probes(sim, "demo.a")
    probe.wait_line(CONNECTED)
    assert probe.command("SEARCH FRIENDS")
    probe.wait_line("<< USERS demo.b")
    command = sim.wait_command("SEARCH FRIENDS")
    assert (command.user, command.dw_data, command.cb_data, command.result) == ("demo.a", 1, 15, "ok")


@pytest.mark.parametrize("mode, line", [
    ("pending", "!!! Pending authorization"),
    ("refuse", "!!! Connection refused"),
    ("unavailable", "!!! Skype API not available"),
])
def test_attach_statuses(sim, mode, line):
    sim.attach_mode(mode)
    probe = Probe()
    try:
        probe.wait_line(line)
        if mode == "pending":
            assert sim.grant() == 1
            probe.wait_line("<< CURRENTUSERHANDLE demo.a")
    finally:
        probe.close()


def test_chat_message_chain(sim, probes):
    probe = probes(sim, "demo.a")
    number = sim.send_chat("demo.b", "hello there", "demo.a")
    probe.wait_line("<< MESSAGE %d STATUS RECEIVED" % number)
    for prop, value in [("PARTNER_HANDLE", "demo.b"), ("PARTNER_DISPNAME", "demo.b Sim"), ("BODY", "hello there")]:
        assert probe.command("GET MESSAGE %d %s" % (number, prop))
        probe.wait_line("<< MESSAGE %d %s %s" % (number, prop, value))
    # The user's own message: SENDING from the command, then SENT.
    assert probe.command("MESSAGE demo.b hi")
    probe.wait_line("<< MESSAGE %d STATUS SENT" % (number + 1))
    assert probe.command("MESSAGE nobody hi")
    probe.wait_line("<< ERROR 8 Invalid user handle")


def test_spontaneous_notifications(sim, probes):
    probe = probes(sim, "demo.a")
    assert probe.command('CREATE MENU_ITEM PimloIntro CONTEXT chat CAPTION "Say "hi"" ICON C:\\a b.png ENABLED true')
    probe.wait_line("<< CREATE MENU_ITEM PimloIntro")
    assert sim.click_menu("demo.a", "PimloIntro", "demo.b") == 1
    probe.wait_line("<< MENU_ITEM PimloIntro CLICKED demo.b CONTEXT chat")
    sim.set_language("demo.a", "ja")
    probe.wait_line("<< UI_LANGUAGE ja")
    sim.befriend("demo.a", "carol")
    sim.send_friends("demo.a")
    probe.wait_line("<< USERS carol, demo.b")
    sim.send_chat("demo.a", "x", "demo.b")
    sim.send_chats("demo.a")
    probe.wait_line("<< CHATS #demo.a/$demo.b;1")
    sim.error("demo.a", 7, "Invalid WHAT")
    probe.wait_line("<< ERROR 7 Invalid WHAT")


def test_faulty_replies(sim, probes):
    probe = probes(sim, "demo.a")
    assert sim.notify("demo.a", "USERS x, y", zero=False) == 1
    probe.wait_line("<< USERS x, y")
    sim.notify("demo.a", b"MESSAGE 5 BODY \xc3\x28")
    probe.wait_line("<< MESSAGE 5 BODY \\xc3(")
    # A reply from another window is not the client's: the link leaves it alone.
    sim.notify("demo.a", "CURRENTUSERHANDLE mallory", foreign=True)
    sim.notify("demo.a", "UI_LANGUAGE fr")
    at = probe.wait_line("<< UI_LANGUAGE fr")
    assert "<< CURRENTUSERHANDLE mallory" not in probe.lines[:at]
    big = "ERROR 9 " + "x" * 20000
    sim.notify("demo.a", big)
    probe.wait_line("<< " + big)


def test_refused_send_is_retried_then_disconnects(sim, probes):
    probe = probes(sim, "demo.a")
    since = len(sim.commands())
    sim.fail_sends(1)
    assert probe.command("PING")
    assert [c.result for c in sim.commands(since)] == ["refused", "ok"]
    sim.fail_sends(2)
    mark = len(probe.lines)
    assert not probe.command("PING")
    probe.wait_line("!!! Disconnected", since=mark)


def test_two_users_exchange_datagrams(sim, probes):
    a = probes(sim, "demo.a")
    b = probes(sim, "demo.b")
    for probe in (a, b):
        assert probe.command("CREATE APPLICATION Lunket")
        probe.wait_line("<< CREATE APPLICATION Lunket")
    a.wait_line("<< APPLICATION Lunket CONNECTABLE demo.b")
    assert a.command("ALTER APPLICATION Lunket CONNECT demo.b")
    a.wait_line("<< APPLICATION Lunket CONNECTING demo.b")
    a.wait_line("<< APPLICATION Lunket STREAMS demo.b:1")
    b.wait_line("<< APPLICATION Lunket STREAMS demo.a:1")
    assert a.command("ALTER APPLICATION Lunket DATAGRAM demo.b:1 QUERYCONFIGTIME:")
    b.wait_line("<< APPLICATION Lunket DATAGRAM demo.a:1 QUERYCONFIGTIME:")
    assert b.command("ALTER APPLICATION Lunket DATAGRAM demo.a:1 CONFIGTIME:0")
    a.wait_line("<< APPLICATION Lunket DATAGRAM demo.b:1 CONFIGTIME:0")
    assert b.command("ALTER APPLICATION Lunket DATAGRAM demo.b:1 wrong way")
    b.wait_line("<< ERROR 543 Invalid stream")
    # B's program ends: A hears that the stream closed and B left.
    b.close()
    a.wait_line("<< APPLICATION Lunket STREAMS")
    a.wait_line("<< APPLICATION Lunket CONNECTABLE")


def test_a_program_elsewhere_is_bridged_by_the_caller(sim, probes):
    a = probes(sim, "demo.a")
    assert a.command("CREATE APPLICATION Lunket")
    a.wait_line("<< CREATE APPLICATION Lunket")
    assert not sim.deliver("demo.b", "Lunket", "early", "demo.a"), "no stream yet"
    sim.run_elsewhere("demo.b", "Lunket")
    a.wait_line("<< APPLICATION Lunket CONNECTABLE demo.b")
    assert a.command("ALTER APPLICATION Lunket CONNECT demo.b")
    a.wait_line("<< APPLICATION Lunket STREAMS demo.b:1")
    assert a.command("ALTER APPLICATION Lunket DATAGRAM demo.b:1 CONFIG:1,2 with blanks")
    a.wait_line("<< ALTER APPLICATION Lunket DATAGRAM demo.b:1")
    relayed = sim.relayed()
    assert [(r.sender, r.to, r.application, r.text) for r in relayed] == [
        ("demo.a", "demo.b", "Lunket", b"CONFIG:1,2 with blanks")]
    assert sim.relayed(since=1) == []
    assert sim.deliver("demo.b", "Lunket", "CONFIGTIME:0 and blanks", "demo.a")
    a.wait_line("<< APPLICATION Lunket DATAGRAM demo.b:1 CONFIGTIME:0 and blanks")
    # The program elsewhere ends: the stream closes and demo.b is no longer connectable.
    sim.run_elsewhere("demo.b", "Lunket", running=False)
    a.wait_line("<< APPLICATION Lunket STREAMS")
    a.wait_line("<< APPLICATION Lunket CONNECTABLE")


def test_client_dies_and_comes_back(sim, probes):
    probe = probes(sim, "demo.a")
    sim.die()
    mark = len(probe.lines)
    assert not probe.command("PING")
    probe.wait_line("!!! Disconnected", since=mark)
    sim.come_back()
    probe.wait_line("!!! Try connect now (API available); issue #connect", since=mark)
    assert probe.command("PING")
    probe.wait_line("<< PONG", since=mark)


def test_one_simulator_per_wineserver(sim):
    with pytest.raises(SimError, match="another simulator"):
        SkypeSim.start()
