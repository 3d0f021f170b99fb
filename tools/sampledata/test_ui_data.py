"""Self-check of the interface files: reads lang.bin and pimloLang.bin back with a reader
of its own written from the record table, and checks that every text number the editor
and the player ask for is there in all five languages, that message texts fit the message
dialog and that the one format text has exactly its two conversions; reads inter.inx and
inter.dat back from their tables and checks that every image the toolkit names is a whole
entry and that each frame set lays out.
Run: python3 -m unittest test_ui_data"""
import os
import re
import struct
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import content  # noqa: E402
import ui_data  # noqa: E402
import ui_texts  # noqa: E402


def read_string_table(data):
    """[(category, id, [five texts])] in file order; fails on a record cut short."""
    out, pos = [], 0
    while pos < len(data):
        texts = []
        for _ in range(5):
            if pos + 2 > len(data):
                raise AssertionError("string count runs past the end at %d" % pos)
            (n,) = struct.unpack_from("<H", data, pos)
            pos += 2
            if pos + 2 * n > len(data):
                raise AssertionError("string of %d units runs past the end at %d" % (n, pos))
            texts.append(data[pos:pos + 2 * n].decode("utf-16-le"))
            pos += 2 * n
        if pos + 8 > len(data):
            raise AssertionError("id and category run past the end at %d" % pos)
        ident, category = struct.unpack_from("<II", data, pos)
        pos += 8
        out.append((category, ident, texts))
    return out


# Text numbers the editor's panels ask for (title frame, dialogs, panels, the editor
# panel's pages and messages) and those the player asks for.
EDITOR_IDS = set([87, 111, 112, 115, 356, 400, 401, 402, 405, 406, 407, 409, 411, 413, 414,
                  415, 417, 418, 419, 420, 421, 423] + list(range(424, 450)) +
                 [450, 451, 452, 453, 454, 455, 456, 457] + list(range(458, 487)) +
                 list(range(487, 495)) + [496, 497, 498, 499, 500, 501, 502, 504, 506, 507,
                                          509, 510, 511, 512, 513, 514, 515, 516, 517, 518,
                                          520, 521, 522, 523, 524, 525, 526, 527, 528, 529,
                                          530, 531, 533, 534, 535, 536, 537, 538, 539, 540])
PLAYER_IDS = {3, 6, 8, 9, 11, 12, 13, 14}
# Texts shown by the message dialog: at most five lines from x 35 to the frame.
MESSAGE_IDS = {450, 454, 455, 456, 457, 473, 475, 480, 484, 500, 501, 502, 504, 509, 512, 515,
               523, 524, 526, 539}
MESSAGE_LINE_PIXELS = 206


def rough_width(line):
    """An upper estimate at 12 pixels: full-width characters 12, others 7."""
    return sum(12 if ord(c) >= 0x2E80 else 7 for c in line)


class StringTableFiles(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.files = ui_data.build()
        cls.editor = read_string_table(cls.files["data/lang.bin"])
        cls.player = read_string_table(cls.files["data/pimloLang.bin"])

    def test_every_asked_number_is_there_in_five_languages(self):
        for name, records, wanted in (("lang.bin", self.editor, EDITOR_IDS),
                                      ("pimloLang.bin", self.player, PLAYER_IDS)):
            ui = {ident: texts for cat, ident, texts in records if cat == 0}
            self.assertEqual(set(ui), wanted, name)
            for ident, texts in ui.items():
                for lang, text in enumerate(texts):
                    self.assertTrue(text.strip(), "%s text %d language %d is empty" % (name, ident, lang))

    def test_catalogue_names_follow_the_interface_texts(self):
        names = [(cat, ident, tuple(texts)) for cat, ident, texts in self.editor if cat != 0]
        self.assertEqual(names, [(c, i, tuple(t)) for c, i, t in content.catalogue_names()])
        self.assertTrue(all(1 <= cat <= 7 for cat, _, _ in names))

    def test_messages_fit_the_dialog(self):
        texts = dict(ui_texts.EDITOR)
        joined = {ident: texts[ident] for ident in MESSAGE_IDS}
        joined[452474] = tuple(a + b for a, b in zip(texts[452], texts[474]))
        for ident, columns in joined.items():
            for lang, text in enumerate(columns):
                lines = text.split("\n")
                self.assertLessEqual(len(lines), 5, (ident, lang))
                for line in lines:
                    self.assertLessEqual(rough_width(line), MESSAGE_LINE_PIXELS, (ident, lang, line))
        for ident in (515,):  # also drawn as one line of the login panel
            self.assertFalse(any("\n" in s for s in texts[ident]), ident)
        # The help panel's text beside its picture, on baselines 70 + 20 i: four lines leave
        # the link on baseline 160 clear (a fifth would run into it).
        for lang, text in enumerate(texts[525]):
            lines = text.split("\n")
            self.assertLessEqual(len(lines), 4, lang)
            for line in lines:
                self.assertLessEqual(rough_width(line), 190, (lang, line))

    def test_the_format_text_has_exactly_its_two_conversions(self):
        for lang, text in enumerate(ui_texts.EDITOR[400]):
            self.assertEqual(re.findall(r"%[-+ #0-9.]*[a-zA-Z%]", text), ["%.1f", "%d"], lang)
        for ident, texts in list(ui_texts.EDITOR.items()) + list(ui_texts.PLAYER.items()):
            if ident != 400:
                self.assertFalse(any("%" in s for s in texts), ident)


def read_skin(index, data):
    """{id: (anchorX, anchorY, width, height, pixels)}, each entry checked to lie inside data."""
    (count,) = struct.unpack_from("<I", index, 0)
    if len(index) != 4 + 12 * count:
        raise AssertionError("index of %d bytes for %d entries" % (len(index), count))
    out = {}
    for i in range(count):
        ident, offset, size = struct.unpack_from("<III", index, 4 + 12 * i)
        if ident in out:
            raise AssertionError("image %d is in the index twice" % ident)
        ax, ay, w, h = struct.unpack_from("<iiii", data, offset)
        if w <= 0 or h <= 0 or size != 16 + 4 * w * h or offset + size > len(data):
            raise AssertionError("image %d: %d x %d at %d, size %d" % (ident, w, h, offset, size))
        out[ident] = (ax, ay, w, h, data[offset + 16:offset + size])
    return out


def ids(first, last=None, count=9):
    return list(range(first, (last if last else first + count - 1) + 1))


# Frame sets in frame order, by the family of images the toolkit names.
FRAME_SETS = [ids(1001001), ids(1001010), ids(1004001), [1004010] + ids(1004012, 1004019),
              ids(1006001), ids(1006010), ids(1007001), ids(1007010), ids(4001001), ids(4002001),
              ids(6001001), ids(11004001), ids(12001001), ids(14004001), ids(16001094),
              [16001075] + ids(16001067, 16001074)]
SINGLE_IMAGES = [1002001, 1002002, 2001001, 2001002, 2001003, 3001001, 3001004, 3001005, 7001001,
                 7001002, 8001001, 8001004] + ids(8001005, 8001019)


# The editor's own pictures (title strip, tool buttons, tabs, panel frames, page buttons,
# icons, palettes, busy indicator, the About, help and profile panels' pictures).
EDITOR_IMAGES = (ids(1006001, 1006018) + ids(1007001, 1007018) + ids(4002001) +
                 [5001010, 5001011, 5006008, 5010001, 5010002, 500007005, 500007006, 500013001, 500013002] +
                 ids(16001001, 16001010) + ids(16001013, 16001016) + ids(16001019, 16001043) +
                 [16001046, 16001047, 16001052, 16001053, 16001054, 16001059, 16001060, 16001061, 16001062,
                  16001065, 16001066] + ids(16001067, 16001077) + [16001088, 16001089, 16001090] +
                 ids(16001094, 16001107) + [16001109, 16001110] + ids(16001113, 16001127) +
                 ids(16001129, 16001136))
# Sizes the editor's layout relies on: (width, height) per image number.
EDITOR_SIZES = {16001040: (32, 32), 16001041: (32, 32), 16001046: (32, 32), 16001047: (32, 32),
                16001052: (32, 32), 16001053: (32, 32), 16001001: (32, 32), 16001002: (32, 32),
                16001015: (46, 32), 16001033: (46, 32), 16001042: (41, 30), 16001133: (70, 30),
                16001065: (37, 37), 16001003: (18, 17), 16001131: (33, 22), 16001005: (24, 22),
                16001121: (108, 108), 500013002: (128, 32), 500013001: (16, 16), 500007005: (16, 16),
                5001010: (20, 15), 5010001: (20, 15)}


class SkinFiles(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        files = ui_data.build()
        cls.skin = read_skin(files["data/inter.inx"], files["data/inter.dat"])

    def test_every_toolkit_image_is_a_whole_entry(self):
        for ident in [i for s in FRAME_SETS for i in s] + SINGLE_IMAGES:
            self.assertIn(ident, self.skin)

    def test_every_editor_image_is_there_with_the_size_its_layout_needs(self):
        for ident in EDITOR_IMAGES:
            self.assertIn(ident, self.skin)
        for ident, size in EDITOR_SIZES.items():
            self.assertEqual(self.skin[ident][2:4], size, ident)
        strip = [self.skin[i] for i in (16001103, 16001104, 16001105)]
        self.assertEqual({e[3] for e in strip}, {70}, "the title strip is the 70 pixels that move the window")
        # Palettes hold their cells of 22 x 17 in rows of nine from (1, 2).
        for ident, cells in ((16001059, 44), (16001054, 46)):
            w, h = self.skin[ident][2:4]
            self.assertGreaterEqual(w, 1 + 9 * 22, ident)
            self.assertGreaterEqual(h, 2 + (cells + 8) // 9 * 17, ident)
        # Pictures placed by their anchorX are centred on it.
        for ident in (16001109, 16001110, 500013002):
            self.assertEqual(self.skin[ident][0], self.skin[ident][2], ident)

    def test_frame_sets_lay_out_without_gaps(self):
        # With a frame laid over W x H, the edges meet the corners and the centre fills
        # the space between the edges; the centre's anchors are never 0.
        for frame in FRAME_SETS:
            e = [self.skin[i] for i in frame]
            ax = [x[0] for x in e]
            ay = [x[1] for x in e]
            w = [x[2] for x in e]
            h = [x[3] for x in e]
            self.assertTrue(ax[4] > 0 and ay[4] > 0, frame[0])
            self.assertEqual(w[4], ax[4], frame[0])
            self.assertEqual(h[4], ay[4], frame[0])
            self.assertEqual(ay[1], ay[0], (frame[0], "top row"))
            self.assertEqual(ay[7], ay[8], (frame[0], "bottom row"))
            self.assertEqual((ax[0], ax[6]), (w[0], w[6]), frame[0])

    def test_scroll_parts_leave_their_outer_pixels_clear(self):
        # Parts are drawn one pixel wider than the bar on each side; those pixels stay clear.
        for ident in ids(8001015, 8001019) + [8001001, 8001004, 8001005, 8001006]:
            ax, ay, w, h, px = self.skin[ident]
            self.assertEqual(w, 16, ident)
            alpha = [px[4 * (row * w + col) + 3] for row in range(h) for col in (0, 15)]
            self.assertEqual(max(alpha), 0, ident)


if __name__ == "__main__":
    unittest.main()
