"""The player with a feed whose current advertiser's address is "javascript:": a double click on
the avatar never hands it to the browser."""

import re

import pytest

from support.player import opaque_pixel, stable_frame, start_player
from support.waiting import LogFile

# demo.a's outfit: the long-sleeved shirt of advertiser 101, whose address the feed spoils.
OWN_OUTFIT = dict(timeStamp=1, backdropA=1, backdropB=1, colourIndex=4, item0=(1, 30), item1=(19, 14),
                  item2=(0, 255), item3=(10, 24), item4=(13, 2), accessory=0)


@pytest.fixture(scope="module")
def player(seat, skype, data_server):
    skype.set_language("demo.a", "en")
    program = start_player(seat, data_server.data_base + "v/javascript/", OWN_OUTFIT)
    yield program
    program.kill()


def test_a_javascript_address_never_reaches_the_browser(seat, driver, player, diagnostics, data_server):
    diagnostics.wait_for("user", program="Lunket", handle="demo.a", timeout=20)
    LogFile(data_server.log.path).wait_for("report pull_on_clothes cid=101", timeout=10)  # 101 is current
    mark = diagnostics.mark()
    x, y = opaque_pixel(stable_frame(player.frame_file, quiet=0.3))
    driver.double_click(x, y, window=player.window)
    clicked = diagnostics.wait_for("double-click", program="Lunket", after=mark)
    assert clicked["page"] == "", "the advertiser's address was dropped when the feed was read"
    browser = LogFile(seat.browser_log)
    browser.wait_for(re.escape("skype:?chat"), timeout=10)  # the start-up's own browser start
    assert not [line for line in browser.lines() if "javascript" in line.lower()]
