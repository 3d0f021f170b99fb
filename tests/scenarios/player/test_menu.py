"""The player's pop-up menu driven through its menu window: it opens on a right click on the
avatar, a click outside closes it, and its entries work - Chat with on the user's own avatar
opens the contacts, Always on top and an angle by the keyboard, the fitting room makes the
interface language's advertiser's outfit the user's own and asks the contacts again, Share
sends the join message to the contact shown, and Exit ends the player."""

import sys

import pytest

from support import paths
from support.player import opaque_pixel, stable_frame, start_player
from support.waiting import wait_until

sys.path.insert(0, str(paths.SOURCE_DIR / "tools" / "sampledata"))
sys.path.insert(0, str(paths.SOURCE_DIR / "tools" / "servicesim"))
import advertisers  # noqa: E402
import outfit_writer  # noqa: E402
import ui_texts  # noqa: E402

OWN_OUTFIT = dict(timeStamp=7, backdropA=1, backdropB=1, colourIndex=4, item0=(1, 30), item1=(0, 255),
                  item2=(0, 255), item3=(10, 24), item4=(13, 2), accessory=0)
MENU = "#32768"


@pytest.fixture(scope="module")
def player(seat, skype, data_server):
    skype.set_language("demo.a", "en")
    (seat.stage / "Pimlo" / "demo.a.dat").write_bytes(outfit_writer.encode_ack_file("acct.a", {"demo.b": 3}))
    program = start_player(seat, data_server.data_base, OWN_OUTFIT)
    program.session = skype.wait_session("demo.a")[0].id
    yield program
    if program.running():
        program.kill()


@pytest.fixture(scope="module")
def signed_in(player, diagnostics):
    diagnostics.wait_for("user", program="Lunket", handle="demo.a", timeout=20)
    return player


def open_menu(driver, player, diagnostics, own=True):
    """Right-clicks the avatar; the menu window, once the player says it opened."""
    mark = diagnostics.mark()
    x, y = opaque_pixel(stable_frame(player.frame_file, quiet=0.3))
    driver.right_click(x, y, window=player.window)
    opened = diagnostics.wait_for("menu", program="Lunket", after=mark, kind="open")
    assert opened["own"] == ("1" if own else "0")
    return driver.window(driver.find_window(class_name=MENU, timeout=5))


def choose(driver, diagnostics, keys):
    """Presses the keys in the open menu; the command it sent."""
    mark = diagnostics.mark()
    for key in keys:
        driver.key(key)
    return int(diagnostics.wait_for("command", program="Lunket", after=mark)["id"])


def test_a_click_outside_closes_the_menu(seat, driver, signed_in, diagnostics):
    menu = open_menu(driver, signed_in, diagnostics)
    shot = driver.screenshot(seat.root / "menu.png", window=menu.handle)
    assert menu.width > 100 and menu.height > 150, menu
    assert shot.fraction_near((0, 0, 0), 10) < 0.5, "the menu is drawn"
    mark = diagnostics.mark()
    driver.click(5, 5)  # the screen's corner, far from the menu at the avatar
    diagnostics.wait_for("menu", program="Lunket", after=mark, kind="closed")
    driver.wait_gone(menu.handle, timeout=5)
    assert diagnostics.find("command", program="Lunket", after=mark) == []


def test_chat_with_on_the_own_avatar_opens_the_contacts(driver, skype, signed_in, diagnostics):
    menu = open_menu(driver, signed_in, diagnostics)
    mark = diagnostics.mark()
    since = len(skype.commands())
    driver.click(menu.width // 2, 10, window=menu.handle)  # the first entry
    assert diagnostics.wait_for("command", program="Lunket", after=mark)["id"] == "40010"
    skype.wait_command("OPEN CONTACTS", since=since)


def test_always_on_top_and_an_angle_by_the_keyboard(driver, signed_in, diagnostics):
    assert driver.window(signed_in.window).topmost
    open_menu(driver, signed_in, diagnostics)
    # Chat with, Share (greyed), Fitting Room, Create, Angles, Always on top.
    assert choose(driver, diagnostics, ["down"] * 6 + ["enter"]) == 40001
    wait_until(lambda: not driver.window(signed_in.window).topmost, 5, "the window no longer top-most")
    open_menu(driver, signed_in, diagnostics)
    assert choose(driver, diagnostics, ["down"] * 6 + ["enter"]) == 40001
    wait_until(lambda: driver.window(signed_in.window).topmost, 5, "the window top-most again")

    before = stable_frame(signed_in.frame_file, quiet=0.3)
    open_menu(driver, signed_in, diagnostics)
    assert choose(driver, diagnostics, ["down"] * 5 + ["right", "down", "down", "enter"]) == 40017
    wait_until(lambda: (lambda f: f != before and f)(stable_frame(signed_in.frame_file, quiet=0.3)), 10,
               "the avatar turned")


def test_the_fitting_room_dresses_the_user_and_tells_the_contacts(seat, driver, skype, signed_in, diagnostics):
    cfg = seat.stage / "Pimlo" / "demo.a.cfg"
    since = len(skype.commands())
    open_menu(driver, signed_in, diagnostics)
    # Fitting Room holds the English advertiser (Tea House, the feed's first) and the account page.
    assert choose(driver, diagnostics, ["down"] * 3 + ["right", "enter"]) == 30001
    tea = advertisers.ADVERTISERS[0]
    wait_until(lambda: outfit_writer.decode_outfit(cfg.read_bytes())["item1"] == (tea["body"][5], tea["body"][6]),
               10, "demo.a wearing the Tea House's outfit")
    outfit = outfit_writer.decode_outfit(cfg.read_bytes())
    assert (outfit["backdropA"], outfit["item0"], outfit["accessory"]) == (1, (5, 0), 0)
    # The acknowledgements are emptied just after the outfit is written.
    ack = seat.stage / "Pimlo" / "demo.a.dat"
    wait_until(lambda: outfit_writer.decode_ack_file(ack.read_bytes()) == ("", {}), 5, "no contact has the new outfit")
    skype.wait_command("GET APPLICATION Lunket STREAMS", since=since)


def test_share_sends_the_join_message_to_the_contact_shown(driver, skype, signed_in, diagnostics, data_server):
    mark = diagnostics.mark()
    skype.send_chat("demo.b", "hello", "demo.a")
    diagnostics.wait_for("reaction", program="Lunket", after=mark, timeout=20)
    open_menu(driver, signed_in, diagnostics, own=False)
    since = len(skype.commands())
    assert choose(driver, diagnostics, ["down", "down", "enter"]) == 40008
    # The fitting room emptied the account name, as every replaced outfit does.
    expected = "MESSAGE demo.b %s\n%s?c=join&u=" % (ui_texts.PLAYER[12][2], data_server.data_base)
    skype.wait_command(expected, since=since)


def test_exit_ends_the_player(driver, signed_in, diagnostics):
    menu = open_menu(driver, signed_in, diagnostics, own=False)
    driver.click(menu.width // 2, menu.height - 10, window=menu.handle)  # the last entry
    signed_in.wait(timeout=15)
    assert not signed_in.running()
