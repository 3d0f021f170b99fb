"""An outfit dressed, published, loaded back from its edit address and published again, under
Wine, for every category of the sample: first a hat, the sailor suit (a set) and two
accessories held one after the other; then hair, a single top, a jacket, a skirt and shoes.
The count dialog asks the price of what is worn, the service stores a set by its own id with
its parts' places empty and only the last accessory, the loaded set skips pages 3 to 5 again,
and the two stored avatars are alike."""

import sys

import pytest

from support import paths, sample
from support.publishing import (COUNT_OK, NEXT, add_account, backdrop_cell, item_cell, palette_cell,
                                start_publishing_editor, stored_avatar, stored_numbers)

sys.path.insert(0, str(paths.SOURCE_DIR / "tools" / "servicesim"))
from store import outfit_of  # noqa: E402

SHOTS = paths.SCREENSHOTS_DIR / "publish"
ACCOUNT, PASSWORD = "round.trip", "pw of the round trip"
SAILOR_SUIT = 28
CHAT_ROW = 3  # an action with a price


@pytest.fixture(scope="module")
def account(service):
    add_account(service, ACCOUNT, PASSWORD)


def wait_outfit(editor, mark, worn):
    return editor.diagnostics.wait_for("outfit", program="Ostrel", after=mark, **worn.fields())


def choose(editor, point, worn):
    """Clicks and waits for the editor to report the avatar wearing `worn`."""
    mark = editor.diagnostics.mark()
    editor.click(point)
    wait_outfit(editor, mark, worn)


def walk_to(editor, pages):
    """The next button until each page of `pages` in turn is drawn."""
    for page in pages:
        editor.click(NEXT, wait="drawn", page=page)


def dress(editor, picks):
    """Page 0 (both backdrops, a skin colour), then for each page of `picks` its cells in
    order, each followed by a colour cell where it names one; the pages are walked with the
    next button. Returns the outfit the editor must report."""
    worn = sample.Outfit()
    for grid, cell in ((1, 3), (2, 1)):
        worn.wear_backdrop(grid, cell)
        choose(editor, backdrop_cell(grid, cell), worn)
    worn.colour = 11
    choose(editor, palette_cell(11), worn)
    for page, ids in picks:
        walk_to(editor, [page])
        for item_id, colour in ids:
            worn.wear(page, item_id)
            choose(editor, item_cell(sample.cell_of(page, item_id)), worn)
            if colour is not None:
                worn.recolour(page, colour)
                choose(editor, palette_cell(colour), worn)
    return worn


def compose_and_publish(editor, service, worn, nickname, compose=True):
    """Page 7 (one priced chat entry unless the sequence is there already), page 8's form,
    the price asked: the count dialog's entry and the new avatar's number. The profile panel
    with its snapshot goes to build/screenshots/publish/round-trip-<nickname>.png."""
    walk_to(editor, [7])
    if compose:
        mark = editor.diagnostics.mark()
        editor.compose("Ahoy!", row=CHAT_ROW)
        worn.say(sample.action_rows()[CHAT_ROW])
        wait_outfit(editor, mark, worn)
    walk_to(editor, [8])
    editor.fill_form(nickname, ACCOUNT, PASSWORD)
    count = editor.click(NEXT, wait="count")
    mark = editor.diagnostics.mark()
    editor.click(COUNT_OK, wait="panel", id=104, timeout=30)
    editor.diagnostics.wait_for("photo", program="Ostrel", after=mark, saved=1)
    editor.screenshot(SHOTS / ("round-trip-%s.png" % nickname.replace(" ", "-").lower()))
    return count, stored_numbers(service)[-1]


def load_back(seat, driver, service, number):
    mark = seat.diagnostics.mark()
    editor = start_publishing_editor(seat, driver, service.port, command_line='"avatar:edit:%d"' % number)
    seat.diagnostics.wait_for("loaded", program="Ostrel", after=mark, timeout=30)
    return editor, mark


def round_trip(seat, driver, service, picks, pages_after_load, nickname):
    """Dresses, publishes, loads back, publishes again; both stored avatars and the two
    prices asked."""
    editor = start_publishing_editor(seat, driver, service.port)
    try:
        worn = dress(editor, picks)
        count, first = compose_and_publish(editor, service, worn, nickname)
        assert int(count["count"]) == worn.total, "the count dialog asks %s, the avatar costs %d" % (
            count["count"], worn.total)
    finally:
        editor.close()

    editor, mark = load_back(seat, driver, service, first)
    try:
        wait_outfit(editor, mark, worn)
        walk_to(editor, pages_after_load)
        count_again, again = compose_and_publish(editor, service, worn, nickname + " again", compose=False)
        assert count_again["count"] == count["count"]
    finally:
        editor.close()
    return stored_avatar(service, first), stored_avatar(service, again), worn


def test_a_set_and_two_accessories_come_back_as_published(seat, driver, service, account):
    hat = sample.entries(1)[6]["id"]
    balloon, ice_cream = 4, 2  # held in the far hand, then in the near one
    picks = [(1, [(hat, 14)]), (2, [(SAILOR_SUIT, 30)]), (6, [(balloon, None), (ice_cream, None)])]
    # The set skips pages 3 to 5, when dressed and when loaded back.
    first, again, worn = round_trip(seat, driver, service, picks, [1, 2, 6], "Sailor")
    assert first["items"][1] == {"id": SAILOR_SUIT, "colour": 30}, first["items"]
    assert [it["id"] for it in first["items"][2:]] == [0, 0, 0], "the set's parts went: %s" % first["items"]
    assert first["accessory"] == ice_cream, "only the last accessory is held"
    assert first["items"] == worn.stored_items()
    assert outfit_of(again) == outfit_of(first)


def test_single_items_of_every_other_category_come_back_as_published(seat, driver, service, account):
    hair, top = sample.entries(1)[3]["id"], sample.entries(2)[2]["id"]
    jacket, skirt, shoes = sample.entries(3)[4]["id"], 16, sample.entries(5)[5]["id"]
    picks = [(1, [(hair, 3)]), (2, [(top, 5)]), (3, [(jacket, 6)]), (4, [(skirt, 7)]), (5, [(shoes, 8)]),
             (6, [(sample.entries(6)[5]["id"], None)])]
    first, again, worn = round_trip(seat, driver, service, picks, [1, 2, 3, 4, 5, 6], "Singles")
    assert [it["id"] for it in first["items"]] == [hair, top, jacket, skirt, shoes]
    assert first["items"] == worn.stored_items()
    assert outfit_of(again) == outfit_of(first)
