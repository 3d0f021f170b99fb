"""The editor panel worked as a user works it: pages 0 to 8 walked with the next button while
the avatar is dressed (two backdrops and a skin colour, hair, a top, a jacket, trousers,
shoes, something to hold and then something else), each choice worn as the editor reports it
(the item's id and colour in the place the publish request gives it, the accessory, the total
price) and changing the avatar on screen; three chat entries added on page 7, one in Chinese
and one in Japanese, their actions' prices added to the total, listed and played one after the
other; every page saved as build/screenshots/pages/page-N.png, pages 0 and 7 again in Japanese
after a language change as page-N-ja.png, and every page in French as page-N-fr.png."""

import pytest

from support import paths, sample
from support.editor import (LANGUAGE_BUTTON, LANGUAGE_LIST, LANGUAGE_OK, editor_window, start_editor, use_service,
                            wait_started)
from support.publishing import ADD_ENTRY, CHAT_TEXT, NEXT, action_row, backdrop_cell, item_cell, palette_cell
from support.waiting import wait_until

SHOTS = paths.SCREENSHOTS_DIR / "pages"

PLAY_ON_CHAT_PAGE = (421, 367)
AVATAR_VIEW = (372, 150, 203, 214)  # inside the frame of the view on pages 0 to 6
AVATAR_VIEW_CHAT = (308, 135, 203, 214)  # page 7
CHAT_ROWS = (313, 424, 169, 57)  # the first three rows of the chat sequence
TAB_Y = 96


def tab(page):
    return (39 + 50 * page, TAB_Y)


@pytest.fixture(scope="module")
def editor(seat, service):
    use_service(seat, service.port)
    mark = seat.diagnostics.mark()
    program = start_editor(seat)
    wait_started(seat, mark)
    seat.diagnostics.wait_for("drawn", program="Ostrel", after=mark, timeout=30)
    yield program
    program.kill()


class Screen:
    """The editor's client area, read once a change has been drawn."""

    def __init__(self, seat, driver):
        self.seat, self.driver = seat, driver
        self.window = editor_window(driver)
        self.count = 0

    def click(self, point, page=None):
        mark = self.seat.diagnostics.mark()
        self.driver.click(*point, window=self.window)
        fields = {} if page is None else {"page": page}
        self.seat.diagnostics.wait_for("drawn", program="Ostrel", after=mark, timeout=20, **fields)

    def shot(self, name=None):
        self.count += 1
        path = (SHOTS / name) if name else (self.seat.root / ("shot-%d.png" % self.count))
        path.parent.mkdir(parents=True, exist_ok=True)
        return self.driver.screenshot(path, window=self.window, client=True)

    def choose(self, point, outfit, area=AVATAR_VIEW, what="choice"):
        """Clicks, then waits until the editor reports the avatar wearing `outfit` (its
        diagnostics "outfit" line) and the avatar on screen shows more than its own
        animation."""
        before = self.shot()
        mark = self.seat.diagnostics.mark()
        self.click(point)
        self.seat.diagnostics.wait_for("outfit", program="Ostrel", after=mark, **outfit.fields())
        wait_until(lambda: _share_in(self.shot(), before, area) > 0.004, timeout=10,
                   what="the avatar to show the %s" % what)


def _share_in(now, before, rect):
    x0, y0, w, h = rect
    differing = 0
    for y in range(y0, y0 + h):
        for x in range(x0, x0 + w):
            a, b = now.pixel(x, y), before.pixel(x, y)
            if any(abs(a[c] - b[c]) > 24 for c in range(3)):
                differing += 1
    return differing / float(w * h)


# Page by page: the cell clicked, and the colour cell chosen for it after (None: none).
CHOICES = ((1, 1, 8), (2, 0, 9), (3, 1, 10), (4, 0, 11), (5, 1, 12), (6, 3, None), (6, 1, None))


def test_walk_dress_and_compose(editor, seat, driver):
    screen = Screen(seat, driver)
    diagnostics = seat.diagnostics
    worn = sample.Outfit()

    # Page 0: the two backdrops and the skin.
    for grid, cell in ((1, 1), (2, 2)):
        worn.wear_backdrop(grid, cell)
        screen.choose(backdrop_cell(grid, cell), worn, what="backdrop of grid %d" % grid)
    worn.colour = 20
    screen.choose(palette_cell(20), worn, what="skin colour")
    screen.shot("page-0.png")

    # Pages 1 to 6: hair, a top, a jacket, trousers and shoes, each in a colour of its own;
    # on page 6 a red balloon, then an ice cream in its place.
    page = 0
    for chosen_page, cell, colour in CHOICES:
        if chosen_page != page:
            page = chosen_page
            screen.click(NEXT, page=page)
        worn.wear(page, sample.entries(page)[cell]["id"])
        screen.choose(item_cell(cell), worn, what="choice of page %d" % page)
        if colour is not None:
            worn.recolour(page, colour)
            screen.choose(palette_cell(colour), worn, what="colour of page %d" % page)
        screen.shot("page-%d.png" % page)

    # Page 7: three entries, in English, Chinese and Japanese, each adding its action's price.
    screen.click(NEXT, page=7)
    empty_rows = screen.shot()
    rows = sample.action_rows()
    for k, said in enumerate(("Hello!", "\u4f60\u597d\uff0c\u670b\u53cb", "\u3053\u3093\u306b\u3061\u306f")):
        screen.click(action_row(1 + 2 * k))
        screen.click(CHAT_TEXT)
        driver.type_text(said)
        mark = diagnostics.mark()
        screen.click(ADD_ENTRY)
        diagnostics.wait_for("chat", program="Ostrel", after=mark, entries=k + 1)
        worn.say(rows[1 + 2 * k])
        diagnostics.wait_for("outfit", program="Ostrel", **worn.fields())
    assert worn.chat_price > 0, "the entries chosen have no price"
    listed = screen.shot("page-7.png")
    assert _share_in(listed, empty_rows, CHAT_ROWS) > 0.05, "page 7 does not list the entries"

    mark = diagnostics.mark()
    screen.click(PLAY_ON_CHAT_PAGE)
    for row in range(3):
        diagnostics.wait_for("playing", program="Ostrel", after=mark, row=row, timeout=20)
    diagnostics.wait_for("playing", program="Ostrel", after=mark, row=-1, timeout=20)

    screen.click(NEXT, page=8)
    screen.shot("page-8.png")
    outfits = diagnostics.find("outfit", program="Ostrel")
    assert outfits[-1].fields == {k: str(v) for k, v in worn.fields().items()}, outfits[-1]


def choose_language(screen, index):
    mark = screen.seat.diagnostics.mark()
    screen.driver.click(*LANGUAGE_BUTTON, window=screen.window)
    screen.driver.sync(screen.window)
    screen.driver.click(*LANGUAGE_LIST, window=screen.window)
    for _ in range(index):
        screen.driver.key("down")
    screen.driver.key("enter")
    screen.driver.click(*LANGUAGE_OK, window=screen.window)
    screen.seat.diagnostics.wait_for("language", program="Ostrel", index=index, after=mark)


def test_pages_in_japanese_and_french(editor, seat, driver):
    screen = Screen(seat, driver)
    choose_language(screen, 3)
    for page in (0, 7):
        screen.click(tab(page), page=page)
        screen.shot("page-%d-ja.png" % page)
    choose_language(screen, 4)
    for page in range(8):
        screen.click(tab(page), page=page)
        screen.shot("page-%d-fr.png" % page)
    screen.click(NEXT, page=8)
    screen.shot("page-8-fr.png")
