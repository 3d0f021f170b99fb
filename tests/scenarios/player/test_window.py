"""The player Lunket under Wine with the stage, the Skype simulator signing in demo.a and the
sample data server: its layered window and what the screen shows of it, a chat message through
the simulator answered with the keyword action, its bubble and the report, a second start that
hands over its outfit id, dragging, the hide key and the tray icon, a second start that shows
the hidden window with a live avatar, the updater's message, and a missing catalogue."""

import re
import shutil
import subprocess
import sys
import time

import pytest

from support.player import CLASS, PLAYER, SIDE, frame_pixel, opaque_pixel, stable_frame, start_player
from support import paths
from support.waiting import LogFile, wait_until

sys.path.insert(0, str(paths.SOURCE_DIR / "tools" / "servicesim"))
import advertisers  # noqa: E402
import outfit_writer  # noqa: E402

MSG_TRAY_NOTIFY = 0x405
TRAY_ICON_ID = 105
WM_LBUTTONDBLCLK = 0x203
# demo.a's outfit: the cap and the long-sleeved shirt of advertiser 101 (Tea House, English).
OWN_OUTFIT = dict(timeStamp=1, backdropA=8, backdropB=9, colourIndex=20, item0=(5, 0), item1=(19, 14),
                  item2=(0, 255), item3=(12, 41), item4=(14, 31), accessory=6)
INK = (37, 37, 37)  # the bubble text's grey 38, premultiplied by alpha 254


def expect_on_screen(seat, driver, player, name, wanted=lambda frame: True, quiet=0.3):
    """Checks that the screen shows a frame as handed over (the first still one that `wanted`
    takes); the screenshot. Without a compositor the screen shows the premultiplied picture over
    black. The avatar plays on, so a shot counts only when the frame file still holds the same
    frame after it: a frame that moved on during the shot is looked at again."""
    for _ in range(5):
        frame = wait_until(lambda: (lambda f: f if wanted(f) else None)(stable_frame(player.frame_file, quiet=quiet)),
                           10, "a frame to look at")
        shot = driver.screenshot(seat.root / name, window=player.window)
        if stable_frame(player.frame_file, quiet=0.3) == frame:
            break
    else:
        pytest.fail("the avatar never held one frame through a screenshot")
    assert (shot.width, shot.height) == (SIDE, SIDE)
    covered = matching = 0
    for y in range(SIDE):
        for x in range(SIDE):
            r, g, b, a = frame_pixel(frame, x, y)
            if a == 0:
                continue
            covered += 1
            sr, sg, sb = shot.pixel(x, y)[:3]
            matching += abs(sr - r) <= 3 and abs(sg - g) <= 3 and abs(sb - b) <= 3
    assert covered > 3000, "the avatar and its bubble cover part of the window"
    assert matching >= covered * 0.98, "%d of %d avatar pixels on the screen as handed over" % (matching, covered)
    return shot


@pytest.fixture(scope="module")
def player(seat, skype, data_server):
    """Lunket signed in as demo.a in the advertiser's outfit."""
    skype.set_language("demo.a", "en")
    program = start_player(seat, data_server.data_base, OWN_OUTFIT)
    yield program
    program.kill()


def test_the_window_shows_the_avatar_layered_and_top_most(seat, driver, player, skype, diagnostics):
    width, height = driver.screen_size()
    expected = (width - 300, height - 300, SIDE, SIDE)
    # The first frame output shrinks the window from 300 x 380 to 256 x 256 where it stands.
    # Within 3 s of the window's making (Wine's own start of the process comes before it).
    info = wait_until(lambda: (lambda w: w if w.rect == expected else None)(driver.window(player.window)),
                      max(0.1, player.found + 3.0 - time.monotonic()), "the window at %r" % (expected,))
    assert info.topmost and info.layered and info.visible, info
    skype.wait_session("demo.a")
    diagnostics.wait_for("user", program="Lunket", handle="demo.a")

    shot = expect_on_screen(seat, driver, player, "player.png", quiet=1.0)
    assert shot.pixel(2, 2)[:3] == (0, 0, 0), "a transparent corner shows black"


def test_a_chat_message_is_answered_with_the_keyword_action_bubble_and_report(seat, driver, player, skype,
                                                                              diagnostics, data_server):
    log = LogFile(data_server.log.path)
    log.wait_for("report pull_on_clothes cid=101", timeout=10)
    mark = diagnostics.mark()
    skype.send_chat("demo.b", "Tea? A green tea and a teapot!", "demo.a")
    reaction = diagnostics.wait_for("reaction", program="Lunket", after=mark, timeout=20)
    assert reaction["action"] == str(advertisers.ADVERTISERS[0]["key_action"])
    assert "teapot" in reaction["bubble"]
    log.wait_for("report key_play cid=101", timeout=10)
    assert len([line for line in log.lines() if "report key_play" in line]) == 1, "one report for the three hits"
    frame = stable_frame(player.frame_file, quiet=0.3)
    assert any(frame_pixel(frame, x, y)[:3] == INK for y in range(SIDE) for x in range(SIDE)), "the bubble's text"
    driver.screenshot(seat.root / "reaction.png", window=player.window)


def test_a_double_click_opens_the_advertisers_page(seat, driver, player, diagnostics, data_server):
    """demo.a wears advertiser 101's shirt: its page opens, as one quoted address, whoever shows."""
    frame = stable_frame(player.frame_file, quiet=0.3)
    x, y = opaque_pixel(frame)
    mark = diagnostics.mark()
    driver.double_click(x, y, window=player.window)
    page = data_server.data_base + "ad/101"
    assert diagnostics.wait_for("double-click", program="Lunket", after=mark)["page"] == page
    browser = LogFile(seat.browser_log)
    browser.wait_for(re.escape(page), timeout=10)
    assert '"%s"' % page in browser.lines()


def test_a_second_start_hands_over_its_outfit_id_and_ends(seat, driver, player, skype, diagnostics, data_server):
    mark = diagnostics.mark()
    # Through the address scheme the player registered, as a web page starts it.
    started = subprocess.run(["wine", "start", "/wait", "pimlo:reload:4321"], env=seat.environment(),
                             cwd=str(seat.stage), timeout=20, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    assert started.returncode == 0
    diagnostics.wait_for("handover", program="Lunket", after=mark, outfit=4321, advertiser=0)
    LogFile(data_server.log.path).wait_for("lookup fid=4321", timeout=10)
    own = seat.stage / "Pimlo" / "demo.a.cfg"
    expected = advertisers.LOOKUP_OUTFITS[4321]

    def written():
        data = own.read_bytes()
        fields = outfit_writer.OUTFIT.unpack(data) if len(data) == 44 else None
        return fields if fields and tuple(fields[1:]) == expected else None

    wait_until(written, 10, "the looked-up outfit in %s" % own)
    assert player.running()

    # The new outfit is no advertiser's: a double click on the user's own avatar opens the contacts.
    since = len(skype.commands())
    x, y = opaque_pixel(stable_frame(player.frame_file, quiet=0.3))
    driver.double_click(x, y, window=player.window)
    skype.wait_command("OPEN CONTACTS", since=since, timeout=10)


def test_dragging_moves_the_window(driver, player):
    frame = stable_frame(player.frame_file, quiet=0.3)
    x, y = opaque_pixel(frame)
    before = driver.window(player.window)
    driver.drag(x, y, x - 150, y - 100, window=player.window)
    wait_until(lambda: driver.window(player.window).left <= before.left - 140, 5, "the window dragged")
    after = driver.window(player.window)
    assert abs(after.left - (before.left - 150)) <= 3 and abs(after.top - (before.top - 100)) <= 3, (before, after)


def test_the_hot_key_hides_the_window_and_the_tray_icon_shows_it(driver, player):
    driver.focus(player.window)
    driver.key("ctrl+q")
    wait_until(lambda: not driver.window(player.window).visible, 5, "the window hidden")
    driver.post(player.window, MSG_TRAY_NOTIFY, TRAY_ICON_ID, WM_LBUTTONDBLCLK)
    wait_until(lambda: driver.window(player.window).visible, 5, "the window shown again")


def test_a_second_start_while_hidden_shows_a_live_avatar(seat, driver, player, skype, diagnostics):
    driver.focus(player.window)
    driver.key("ctrl+q")
    wait_until(lambda: not driver.window(player.window).visible, 5, "the window hidden")
    assert seat.run(PLAYER, timeout=20) == 0, "the second start brings the first to the front and ends"
    wait_until(lambda: driver.window(player.window).visible, 5, "the window shown again")
    before = stable_frame(player.frame_file, quiet=0.3)
    mark = diagnostics.mark()
    skype.send_chat("demo.b", "yes hello", "demo.a")
    diagnostics.wait_for("reaction", program="Lunket", after=mark, timeout=20)
    # New frames reach the screen: the reaction's, as handed over.
    expect_on_screen(seat, driver, player, "second-start.png", wanted=lambda frame: frame != before)


def test_the_updaters_message_ends_the_player_in_order(driver, player, diagnostics):
    mark = diagnostics.mark()
    driver.broadcast("PimloVersionUpdateMsg")
    assert player.wait(2.0) == 0
    assert diagnostics.find("tray", program="Lunket", after=mark, op="delete", ok=1), "the tray icon is deleted"
    assert not diagnostics.find("dialog", program="Lunket", after=mark)


def test_a_missing_catalogue_ends_the_player_silently(seat, driver, diagnostics, player):
    assert not player.running()
    folder = seat.root / "no-catalogue"
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(seat.stage, folder)
    (folder / "data" / "pimlo.dat").unlink()
    mark = diagnostics.mark()
    assert seat.run(folder / PLAYER, cwd=folder, timeout=20) == 0
    assert not diagnostics.find("dialog", after=mark), "no message"
    assert not driver.windows(class_name=CLASS)
