"""Self-check of the sample catalogue generator: parses the generated files back with a
minimal reader of its own, written from the file formats rather than from the writers,
and checks that counts, offsets and sizes agree and that what other parts rely on is
there. Run: python3 -m unittest test_sampledata (STAGE_DIR may name a staged copy)."""
import os
import struct
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import content  # noqa: E402
import sampledata  # noqa: E402
from imagekey import make_image_key  # noqa: E402


class Reader:
    """A bounds-checked little-endian cursor over bytes."""

    def __init__(self, data, pos=0):
        self.data = data
        self.pos = pos

    def take(self, fmt):
        size = struct.calcsize("<" + fmt)
        if self.pos + size > len(self.data):
            raise AssertionError("read of %d bytes at %d runs past the end (%d)"
                                 % (size, self.pos, len(self.data)))
        vals = struct.unpack_from("<" + fmt, self.data, self.pos)
        self.pos += size
        return vals if len(vals) > 1 else vals[0]


def read_table(data):
    """Sections A, B and C of avatar.dat as plain dicts, read field by field."""
    r = Reader(data)
    off_a, off_b, off_c = r.take("I"), r.take("I"), r.take("I")
    r = Reader(data, off_a)
    backdrops = []
    for _ in range(max(0, r.take("i"))):
        kind = r.take("i")
        ident = r.take("i")
        shown = r.take("B")
        pad = r.take("3s")
        price = r.take("i")
        backdrops.append(dict(kind=kind, id=ident, shown=shown, pad=pad, price=price))
    actions = []
    for _ in range(max(0, r.take("i"))):
        ident = r.take("I")
        count = r.take("i")
        unused1 = r.take("B")
        price = r.take("i")
        unused2 = r.take("H")
        key = r.take("H")
        frames = []
        for _ in range(count):
            duration, body_turn, unused3, part_count = r.take("I"), r.take("i"), r.take("i"), r.take("I")
            layers = [r.take("iiiii") for _ in range(10)]
            parts = [r.take("iiiiI") for _ in range(part_count)]
            frames.append(dict(duration=duration, body_turn=body_turn, unused=unused3,
                               layers=layers, parts=parts))
        actions.append(dict(id=ident, price=price, key=key, frames=frames,
                            unused=(unused1, unused2)))
    end_a = r.pos
    r = Reader(data, off_b)
    accessories = []
    for _ in range(max(0, r.take("i"))):
        slot = r.take("i")
        skipped = r.take("8s")
        variant = r.take("i")
        price = r.take("i")
        skipped2 = r.take("2s")
        ident = r.take("H")
        accessories.append(dict(slot=slot, variant=variant, price=price, id=ident,
                                skipped=skipped + skipped2))
    end_b = r.pos
    r = Reader(data, off_c)
    items = []
    for _ in range(max(0, r.take("i"))):
        skipped = r.take("4s")
        slot, colour, kind, p1, p2, p3 = (r.take("i") for _ in range(6))
        shown = r.take("B")
        skipped2 = r.take("3s")
        price = r.take("i")
        skipped3 = r.take("2s")
        ident = r.take("H")
        items.append(dict(slot=slot, colour=colour, kind=kind, parts=(p1, p2, p3), shown=shown,
                          price=price, id=ident, skipped=skipped + skipped2 + skipped3))
    return dict(offsets=(off_a, off_b, off_c), ends=(end_a, end_b, r.pos), backdrops=backdrops,
                actions=actions, accessories=accessories, items=items)


def read_index(data):
    r = Reader(data)
    n = r.take("I")
    entries = [(r.take("q"), r.take("I"), r.take("I")) for _ in range(n)]
    if r.pos != len(data):
        raise AssertionError("index has %d bytes after its %d entries" % (len(data) - r.pos, n))
    return entries


def read_palette(data):
    r = Reader(data)
    n = r.take("I")
    recs = [[r.take("iii") for _ in range(6)] for _ in range(n)]
    if r.pos != len(data):
        raise AssertionError("palette has trailing bytes")
    return recs


class SampleCatalogueTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.files = sampledata.build()
        cls.table = read_table(cls.files["data/avatar.dat"])
        cls.index = read_index(cls.files["data/avatar.inx"])
        cls.keys = {k: (o, s) for k, o, s in cls.index}

    def test_table_sections_follow_each_other_and_fill_the_file(self):
        off_a, off_b, off_c = self.table["offsets"]
        end_a, end_b, end_c = self.table["ends"]
        self.assertEqual(off_a, 12)
        self.assertEqual(end_a, off_b)
        self.assertEqual(end_b, off_c)
        self.assertEqual(end_c, len(self.files["data/avatar.dat"]))
        self.assertEqual(self.files["data/avatar.dat"], self.files["data/pimlo.dat"])

    def test_records_match_the_content_definition(self):
        t = self.table
        self.assertEqual([(b["kind"], b["id"], b["shown"], b["price"]) for b in t["backdrops"]],
                         [(b["kind"], b["id"], b["shown"], b["price"]) for b in content.BACKDROPS])
        self.assertEqual([(a["id"], a["key"], a["price"], len(a["frames"])) for a in t["actions"]],
                         [(a["id"], a["key"], a["price"], len(a["frames"])) for a in content.ACTIONS])
        self.assertEqual([(a["slot"], a["variant"], a["price"], a["id"]) for a in t["accessories"]],
                         [(a["slot"], a["variant"], a["price"], a["id"]) for a in content.ACCESSORIES])
        self.assertEqual([(i["id"], i["slot"], i["colour"], i["kind"]) for i in t["items"]],
                         [(i["id"], i["slot"], i["colour"], i.get("kind", 0)) for i in content.ITEMS])

    def test_bytes_never_read_are_zero(self):
        t = self.table
        for b in t["backdrops"]:
            self.assertEqual(b["pad"], b"\0\0\0", b)
        for a in t["actions"]:
            self.assertEqual(a["unused"], (0, 0), a["key"])
            for fr in a["frames"]:
                self.assertEqual(fr["unused"], 0)
                for layer in fr["layers"]:
                    self.assertEqual(layer[0], 0)
                for part in fr["parts"]:
                    self.assertEqual(part[1], 0)
        for rec in t["accessories"] + t["items"]:
            self.assertEqual(set(rec["skipped"]), {0}, rec["id"])

    def test_what_other_parts_rely_on_is_there(self):
        t = self.table
        keys = [a["key"] for a in t["actions"]]
        for key in (content.ACTION_STAND, content.ACTION_SWITCH, content.ACTION_UNINTERRUPTED):
            self.assertIn(key, keys)
        # The editor drops action 1360: it must not be the last, so later ones move up.
        self.assertLess(keys.index(content.ACTION_SWITCH), len(keys) - 1)
        self.assertTrue(any(fr["body_turn"] != 0 for a in t["actions"] for fr in a["frames"]))
        # A negative turn, which the engine reduces into 0..7.
        self.assertTrue(any(fr["body_turn"] < 0 for a in t["actions"] for fr in a["frames"]))
        self.assertTrue(any(layer[2] != 0 for a in t["actions"] for fr in a["frames"]
                            for layer in fr["layers"]))
        slots = {i["slot"] for i in t["items"] if i["shown"] in (1, 2, 3)}
        self.assertEqual(slots, set(range(7)))
        self.assertEqual({i["kind"] for i in t["items"]}, {0, 1, 2})
        self.assertEqual({a["slot"] for a in t["accessories"]}, set(range(10)))
        self.assertEqual({b["kind"] for b in t["backdrops"] if b["shown"]}, {1, 2})
        self.assertGreaterEqual(len(read_palette(self.files["skin.dat"])), 44)
        self.assertGreaterEqual(len(read_palette(self.files["color.dat"])), 46)
        for ident in content.BADGE_IDS + content.BUBBLE_SPRITE_IDS:
            self.assertIn(make_image_key(ident, 5, 0, 0, 0, 0), self.keys, ident)
        self.assertIn(make_image_key(content.CELL_FRAME_ID, 0, 0, 0, 0, 0), self.keys)

    def test_set_parts_are_items_of_the_right_slots(self):
        by_id = {i["id"]: i for i in self.table["items"]}
        for it in self.table["items"]:
            if it["kind"] == 0:
                continue
            p1, p2, p3 = it["parts"]
            self.assertEqual(it["slot"], 6)
            self.assertEqual(by_id[p1]["slot"], 6)
            self.assertEqual(by_id[p2]["slot"], 3 if it["kind"] == 1 else 5)
            self.assertEqual(by_id[p3]["slot"], 4)

    def test_every_index_entry_names_a_whole_picture(self):
        iso = self.files["data/avatar.iso"]
        self.assertEqual(len(self.keys), len(self.index), "duplicate keys")
        for key, off, size in self.index:
            self.assertLessEqual(off + size, len(iso), key)
            w, h, ox, oy, ax, ay = struct.unpack_from("<6i", iso, off)
            self.assertGreater(w, 0, key)
            self.assertGreater(h, 0, key)
            self.assertEqual(size, 24 + 4 * w * h, key)
            self.assertLessEqual(4 * w * h, 524288, key)

    def test_pictures_exist_for_every_layer_key_the_actions_name(self):
        """Every worn item and body layer has a picture for each frame's image numbers in
        every direction, as the frame composition forms their keys."""
        items = self.table["items"]
        # A garment may have no picture at all on one of its layers (a top without
        # sleeves); then none is expected there.
        drawn = set()
        for it in items:
            for n in content.SLOT_LAYERS[it["slot"]]:
                for image in content.LAYER_POSES[n]:
                    for d in range(8):
                        if make_image_key(it["id"], 1, n, d, it["slot"], image) in self.keys:
                            drawn.add((it["id"], n))
        missing = []
        for a in self.table["actions"]:
            for fr in a["frames"]:
                for direction in range(8):
                    for n, (_, image, turn, _, _) in enumerate(fr["layers"]):
                        if image == 0 or n in (1, 2) or (n == 0 and image == 3):
                            continue
                        d = (direction + turn) % 8
                        if make_image_key(image, 0, n, d, 0, 0) not in self.keys:
                            missing.append(("body", a["key"], n, image, d))
                        for it in items:
                            if (it["id"], n) in drawn:
                                key = make_image_key(it["id"], 1, n, d, it["slot"], image)
                                if key not in self.keys:
                                    missing.append(("item", it["id"], n, image, d))
                    for image, _, _, _, _ in fr["parts"]:
                        d = (direction + fr["body_turn"]) % 8
                        if make_image_key(image, 3, 0, d, 0, 0) not in self.keys:
                            missing.append(("part", image, d))
        self.assertEqual(missing, [])

    def test_key_grey_pictures_use_exact_greys(self):
        """Garment pictures are recoloured: every visible pixel must be a key grey or one
        of the few fixed colours, never an in-between grey."""
        iso = self.files["data/avatar.iso"]
        greys = {100, 180, 218, 238, 242, 255}
        it = next(i for i in self.table["items"] if i["id"] == 18)
        key = make_image_key(it["id"], 1, 3, 0, it["slot"], content.TORSO_NORMAL)
        off, size = self.keys[key]
        px = iso[off + 24:off + size]
        seen = set()
        for i in range(0, len(px), 4):
            b, g, r, a = px[i:i + 4]
            if a:
                seen.add((r, g, b))
        self.assertTrue(seen)
        for colour in seen:
            self.assertTrue(colour[0] == colour[1] == colour[2] and colour[0] in greys, colour)

    def header(self, key):
        off, _ = self.keys[key]
        return struct.unpack_from("<6i", self.files["data/avatar.iso"], off)

    def test_pictures_sit_where_the_editor_draws_them(self):
        """Offsets place thumbnails inside their list cells, backdrops inside the
        backdrop cell and the bubble sprites edge to edge."""
        def inside(key, left, top, right, bottom):
            w, h, ox, oy, _, _ = self.header(key)
            self.assertGreaterEqual(ox, left, key)
            self.assertGreaterEqual(oy, top, key)
            self.assertLessEqual(ox + w, right, key)
            self.assertLessEqual(oy + h, bottom, key)
        # An item cell is 103 x 114 with the thumbnail drawn 29 right of its left edge
        # and 4 above its top; the price sits from 86 below the draw point on.
        for it in self.table["items"]:
            inside(make_image_key(it["id"], 4, 0, 0, it["slot"], 0), -29, 4, 74, 86)
        for a in self.table["accessories"]:
            inside(make_image_key(a["id"], 4, a["slot"], 0, a["variant"], 0), -29, 4, 74, 86)
        # A backdrop cell is 61 x 75, 35 right and 13 below the point its pictures are
        # drawn at; the cell frame fills it.
        for b in self.table["backdrops"]:
            inside(make_image_key(b["id"], 0, b["kind"], 0, 0, 0), 35, 13, 96, 88)
        self.assertEqual(self.header(make_image_key(content.CELL_FRAME_ID, 0, 0, 0, 0, 0))[:4],
                         (61, 75, 35, 13))
        # Bubble sprites: middle sprites 2 wide, the left cap ending where they start (2 to
        # the right of its own point), the right cap starting at its point.
        for first in (10, 18):
            for variant in (0, 1):
                left = self.header(make_image_key(first + variant, 5, 0, 0, 0, 0))
                middle = self.header(make_image_key(first + 2 + variant, 5, 0, 0, 0, 0))
                right = self.header(make_image_key(first + 6 + variant, 5, 0, 0, 0, 0))
                self.assertEqual(middle[0], 2)
                self.assertEqual(left[2] + left[0], 2)
                self.assertEqual(right[2], 0)
                self.assertEqual(left[1], middle[1])
                self.assertEqual(right[1], middle[1])

    # --- Where the avatar sits in its 256 x 256 canvas --------------------------------
    # A frame layer's picture covers frame rows oy .. oy + h - 1 (from the frame's top) and
    # columns ox .. ox + w - 1; the frame lands at canvas column x - 40 and row y + 14 of
    # its layer 0; body parts are placed by their own x and y the same way.

    def opaque_box(self, key):
        """(left, top, right, bottom) of the picture's visible pixels in its frame, or None."""
        off, _ = self.keys[key]
        w, h, ox, oy, _, _ = self.header(key)
        pixels = self.files["data/avatar.iso"][off + 24:off + 24 + w * h * 4]
        rows = [h - 1 - r for r in range(h) if any(pixels[(r * w + c) * 4 + 3] for c in range(w))]
        cols = [c for c in range(w) if any(pixels[(r * w + c) * 4 + 3] for r in range(h))]
        if not rows:
            return None
        return ox + min(cols), oy + min(rows), ox + max(cols), oy + max(rows)

    @staticmethod
    def in_canvas(box, x, y):
        left, top, right, bottom = box
        return left + x - 40, top + y + 14, right + x - 40, bottom + y + 14

    def test_the_snapshot_holds_the_head_and_upper_body(self):
        """In every direction of the standing action, the editor's snapshot holds the whole
        head with any hair or hat in its upper half and is cut by the legs."""
        left, top, side = content.SNAPSHOT_LEFT, content.SNAPSHOT_TOP, content.SNAPSHOT_SIDE
        stand = next(a for a in self.table["actions"] if a["key"] == content.ACTION_STAND)
        worn = [it for it in self.table["items"] if it["slot"] in (content.SLOT_HAIR, content.SLOT_HAT)]
        for f, fr in enumerate(stand["frames"]):
            _, head, turn, x, y = fr["layers"][0]
            for direction in range(8):
                d = (direction + turn) % 8
                case = "frame %d direction %d" % (f, d)
                hl, ht, hr, hb = self.in_canvas(self.opaque_box(make_image_key(head, 0, 0, d, 0, 0)), x, y)
                self.assertTrue(left <= hl and hr < left + side, case + ": head across the snapshot")
                self.assertTrue(top <= ht and hb < top + side // 2, case + ": head in the upper half")
                for it in worn:
                    key = make_image_key(it["id"], 1, 0, d, it["slot"], head)
                    if key in self.keys:
                        wl, wt, wr, _ = self.in_canvas(self.opaque_box(key), x, y)
                        self.assertTrue(left <= wl and wr < left + side and top <= wt,
                                        "%s: item %d inside the snapshot" % (case, it["id"]))
                _, leg, leg_turn, _, _ = fr["layers"][6]
                feet = self.in_canvas(self.opaque_box(make_image_key(leg, 0, 6, (direction + leg_turn) % 8, 0, 0)), x, y)
                self.assertGreaterEqual(feet[3], top + side, case + ": the feet below the snapshot")

    def test_every_frame_its_bubble_and_name_tag_fit_the_canvas(self):
        """The whole 128 x 128 frame and every body part of every action lie in the canvas,
        and so do the widest two-line bubble above the frame and the name tag."""
        sprite = lambda ident: self.header(make_image_key(ident, 5, 0, 0, 0, 0))  # noqa: E731
        cap_left, middle, tail, cap_right = (sprite(i) for i in (18, 20, 22, 24))
        half = 81  # a first line of at most 160 pixels, plus 2, halved
        s = 2 * ((half + 1) // 2)
        for a in self.table["actions"]:
            for f, fr in enumerate(a["frames"]):
                _, head, _, x, y = fr["layers"][0]
                case = "action %d frame %d" % (a["key"], f)
                frame = self.in_canvas((0, 0, 127, 127), x, y)
                self.assertTrue(all(layer[1] == 0 for layer in fr["layers"]) or frame[0] >= 0 and frame[1] >= 0 and frame[2] < 256 and frame[3] < 256,
                                "%s: frame at %s" % (case, frame))
                for image, _, px, py, _ in fr["parts"]:
                    for d in range(8):
                        key = make_image_key(image, 3, 0, d, 0, 0)
                        box = self.opaque_box(key) if key in self.keys else None
                        if box:
                            left, top, right, bottom = self.in_canvas(box, px, py)
                            self.assertTrue(left >= 0 and top >= 0 and right < 256 and bottom < 256,
                                            "%s: body part %d direction %d" % (case, image, d))
                if head == 0:
                    continue
                # Bubble pieces go to column x - 40 + their place, top row y - 22 + their offset.
                for piece, column in ((cap_left, x - 40 - s + 58), (middle, x - 40 - s + 60),
                                      (middle, x - 40 + s + 60), (tail, x - 40 + 61), (cap_right, x - 40 + s + 62)):
                    w, h, _, oy, _, _ = piece
                    self.assertTrue(column >= 0 and column + w <= 256 and y - 22 + oy >= 0,
                                    "%s: bubble piece at column %d" % (case, column))
                # The player's name tag: glyphs of at most 16 rows ending on row y + 39.
                self.assertGreaterEqual(y + 39 - 16, 0, case + ": name tag")

    def test_default_outfit_names_catalogue_records(self):
        cfg = self.files["pimlo.cfg"]
        self.assertEqual(len(cfg), 44)
        stamp, bd_a, bd_b, colour = struct.unpack_from("<iiib", cfg, 0)
        items = [struct.unpack_from("<iB", cfg, 13 + 5 * k) for k in range(5)]
        (accessory,) = struct.unpack_from("<i", cfg, 40)
        self.assertEqual(cfg[38:40], b"\0\0")
        kinds = {(b["kind"], b["id"]) for b in self.table["backdrops"] if b["shown"]}
        self.assertIn((1, bd_a), kinds)
        self.assertIn((2, bd_b), kinds)
        ids = {i["id"] for i in self.table["items"]}
        for item, _ in items:
            self.assertTrue(item == 0 or item in ids, item)
        self.assertTrue(0 <= colour < 44)
        self.assertIn(accessory, {a["id"] for a in self.table["accessories"]})

    def test_output_is_deterministic_and_matches_the_stage(self):
        again = sampledata.build()
        self.assertEqual(again, self.files)
        stage = os.environ.get("STAGE_DIR")
        if stage and os.path.exists(os.path.join(stage, "data", "avatar.inx")):
            for rel, data in self.files.items():
                with open(os.path.join(stage, *rel.split("/")), "rb") as f:
                    self.assertEqual(f.read(), data, rel)

    def test_scaled_catalogue_multiplies_the_items(self):
        with tempfile.TemporaryDirectory() as tmp:
            sampledata.main(["--out", tmp, "--scale", "3"])
            with open(os.path.join(tmp, "data", "avatar.dat"), "rb") as f:
                table = read_table(f.read())
            with open(os.path.join(tmp, "data", "avatar.inx"), "rb") as f:
                index = read_index(f.read())
        self.assertGreater(len(table["items"]), 3 * (len(content.ITEMS) - 1) - 1)
        self.assertEqual(len({i["id"] for i in table["items"]}), len(table["items"]))
        self.assertGreater(len(index), 2 * len(self.index))

    def test_names_exist_in_every_language_once_per_string_id(self):
        names = content.catalogue_names()
        ids = [(cat, ident) for cat, ident, _ in names]
        self.assertEqual(len(ids), len(set(ids)))
        for cat, ident, texts in names:
            self.assertEqual(len(texts), 5, (cat, ident))
            for text in texts:
                self.assertTrue(text and len(text) < 40, (cat, ident, text))
        self.assertIn((3, content.ACTION_STAND), ids)
        item = next(i for i in content.ITEMS if i["slot"] == 6)
        self.assertIn((1, 100000 + 9000 * 6 + item["id"]), ids)

    def test_image_key_table(self):
        cases = [
            ((1001, 3, 0, 2, 0, 0), 1030200001),
            ((2148, 1, 0, 0, 0, 0), -2146957296000),
            ((1, 5, 0, 0, 0, 0), 1050000000),
            ((12345, 3, 0, 6, 0, 0), 345030600012),
            ((-1500, 3, 0, 0, 0, 0), -499970000001),
        ]
        for args, want in cases:
            self.assertEqual(make_image_key(*args), want, args)


if __name__ == "__main__":
    unittest.main()
