"""The staged sample catalogue as the editor panel lists it (tools/sampledata/content.py): the
backdrops of its two grids, the entries of each item page in their cells, their prices and
default colours, the action rows of page 7; and the avatar's outfit as the editor's
diagnostics "outfit" line states it."""

import sys

from . import paths

sys.path.insert(0, str(paths.SOURCE_DIR / "tools" / "sampledata"))
import content  # noqa: E402

# The slots each item page (1 to 5) lists; page 6 lists every accessory.
PAGE_SLOTS = {1: (0, 1), 2: (6,), 3: (2,), 4: (3, 5), 5: (4,)}
NO_COLOUR = 255  # the colour byte of an empty place, and of an item that keeps its colours


def listed(record):
    return record.get("shown", 1) in (1, 2, 3)


def backdrops(grid):
    """The entries of backdrop grid 1 or 2 (page 0), in cell order."""
    return [b for b in content.BACKDROPS if b["kind"] == grid and listed(b)]


def entries(page):
    """The entries of item page 1 to 6, in cell order."""
    if page == 6:
        return list(content.ACCESSORIES)
    return [it for it in content.ITEMS if it["slot"] in PAGE_SLOTS[page] and listed(it)]


def cell_of(page, item_id):
    """The cell (index in the page's list) of the item or accessory with that id."""
    return next(i for i, e in enumerate(entries(page)) if e["id"] == item_id)


def item(item_id):
    return next(it for it in content.ITEMS if it["id"] == item_id)


def accessory(accessory_id):
    return next(a for a in content.ACCESSORIES if a["id"] == accessory_id)


def action_rows():
    """The keys of page 7's action rows, in row order (the editor drops the switch action)."""
    return [a["key"] for a in content.ACTIONS if a["id"] != content.ACTION_SWITCH]


def action_price(key):
    return next(a["price"] for a in content.ACTIONS if a["key"] == key)


class Outfit:
    """What the avatar wears as the editor's "outfit" line says it: the five item places of
    the publish request (id, colour), the accessory, both backdrops, the body colour, and the
    total price the panel shows. The choices below keep it as the editor must."""

    def __init__(self):
        self.places = [(0, NO_COLOUR)] * 5
        self.accessory = 0
        self.backdrops = [0, 0]
        self.colour = content.DEFAULT_BODY_COLOUR
        self.prices = {}  # of what is worn, by what it is worn as
        self.chat_price = 0

    @property
    def total(self):
        return sum(self.prices.values()) + self.chat_price

    def wear_backdrop(self, grid, cell):
        backdrop = backdrops(grid)[cell]
        self.backdrops[grid - 1] = backdrop["id"]
        self.prices["backdrop %d" % grid] = backdrop["price"]

    def wear(self, page, entry_id):
        """The item or accessory with that id, chosen on page 1 to 6, in its own colour; a set
        takes the places of the jacket, the trousers and the shoes."""
        if page == 6:
            self.accessory = entry_id
            self.prices["accessory"] = accessory(entry_id)["price"]
            return
        record = item(entry_id)
        place = page - 1
        self.places[place] = (entry_id, record["colour"] if record["colour"] >= 0 else NO_COLOUR)
        self.prices[place] = record["price"]
        if record.get("kind"):
            for other in (2, 3, 4):
                self.places[other] = (0, NO_COLOUR)
                self.prices.pop(other, None)

    def recolour(self, page, colour):
        place = page - 1
        self.places[place] = (self.places[place][0], colour)

    def say(self, action_key):
        self.chat_price += action_price(action_key)

    def fields(self):
        return dict(items=",".join("%d:%d" % p for p in self.places), accessory=self.accessory,
                    backdrop1=self.backdrops[0], backdrop2=self.backdrops[1], colour=self.colour,
                    total=self.total)

    def stored_items(self):
        """The item entries as the sample service stores them."""
        return [{"id": i, "colour": c} for i, c in self.places]
