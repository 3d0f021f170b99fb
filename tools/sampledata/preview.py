"""Debug aid: composes frames of the generated catalogue the way the avatar engine stacks
its layers and writes them, with thumbnails and sprites, as PNG files to look at. It reads
the generated files back, so it also shows what a reader of them would see."""
import os
import struct

import content as C
from imagekey import make_image_key
from png_dump import write_png

KEY_GREYS = (100, 180, 218, 238, 242, 255)


class Catalogue:
    def __init__(self, files):
        inx = files["data/avatar.inx"]
        (n,) = struct.unpack_from("<I", inx, 0)
        self.index = {}
        for i in range(n):
            key, off, size = struct.unpack_from("<qII", inx, 4 + 16 * i)
            self.index.setdefault(key, (off, size))
        self.iso = files["data/avatar.iso"]
        self.palettes = [self._palette(files["color.dat"]), self._palette(files["skin.dat"])]

    @staticmethod
    def _palette(data):
        (n,) = struct.unpack_from("<I", data, 0)
        out = []
        for i in range(n):
            vals = struct.unpack_from("<18i", data, 4 + 72 * i)
            out.append([tuple(v & 255 for v in vals[g * 3:g * 3 + 3]) for g in range(6)])
        return out

    def picture(self, key):
        place = self.index.get(key)
        if place is None:
            return None
        off, size = place
        w, h, ox, oy, ax, ay = struct.unpack_from("<6i", self.iso, off)
        return w, h, ox, oy, self.iso[off + 24:off + size]

    def draw(self, canvas, key, kind, colour, size=128):
        """Draws a picture into a size x size BGRA canvas (bottom row first), recolouring
        key greys over the canvas or blending, as the engine's canvas drawing does."""
        pic = self.picture(key)
        if pic is None:
            return
        w, h, ox, oy, px = pic
        rec = None
        if colour >= 0:
            pal = self.palettes[kind]
            if colour >= len(pal):
                return
            rec = pal[colour]
        for r in range(h):
            cr = size - h - oy + r
            if cr < 0 or cr >= size:
                continue
            for c in range(w):
                cc = ox + c
                if cc < 0 or cc >= size:
                    continue
                s = (r * w + c) * 4
                b, g, rr, a = px[s:s + 4]
                if a == 0:
                    continue
                t = (cr * size + cc) * 4
                if rec is not None:
                    if b == g == rr and b in KEY_GREYS:
                        nr, ng, nb = rec[KEY_GREYS.index(b)]
                        canvas[t:t + 4] = bytes((nb, ng, nr, a))
                    else:
                        canvas[t:t + 4] = bytes((b, g, rr, a))
                elif canvas[t + 3] == 0:
                    canvas[t:t + 4] = bytes((b, g, rr, a))
                else:
                    for k, p in enumerate((b, g, rr, a)):
                        canvas[t + k] = (p * a + canvas[t + k] * (255 - a)) // 255


def compose(cat, outfit, fr, direction, body_colour=C.DEFAULT_BODY_COLOUR):
    """A 128 x 128 frame for an outfit {slot: (item, colour)}, backdrops (7, 8) and held
    accessories {slot: accessory}, following the engine's stacking order."""
    import catalogue_writer
    layers = catalogue_writer.frame_layers(fr)
    fdir = (direction + fr["body_turn"]) % 8
    ldir = [(direction + t) % 8 for (_, t, _, _) in layers]
    img = [i for (i, _, _, _) in layers]
    canvas = bytearray(128 * 128 * 4)
    items = outfit.get("items", {})
    acc = outfit.get("accessories", {})

    def B(n):
        cat.draw(canvas, make_image_key(img[n], 0, n, ldir[n], 0, 0), 1, body_colour)

    def I(slot, n):
        if slot not in items:
            return
        item, colour, item_slot = items[slot]
        cat.draw(canvas, make_image_key(item, 1, n, ldir[n], item_slot, img[n]), 0, colour)

    def A(n):
        if n in acc:
            a = acc[n]
            cat.draw(canvas, make_image_key(a["id"], 2, n, ldir[n], a["variant"], img[n]), 0, -1)

    def backdrop(slot, n):
        bid = outfit.get("backdrops", {}).get(slot)
        if bid and img[n]:
            cat.draw(canvas, make_image_key(bid, 0, n, ldir[n], 0, 0), 0, -1)

    def legs3or5(n):
        if 3 in items:
            I(3, n)

    def G5():
        B(5); I(6, 5); I(2, 5)

    def G9():
        B(9); A(9)

    def G3():
        B(3); I(6, 3); I(2, 3)

    def G4():
        B(4); I(6, 4); I(2, 4)

    def G8():
        B(8); A(8)

    def G0():
        if img[0] == 3:
            return
        B(0); backdrop(8, 2); backdrop(7, 1); I(0, 0); I(1, 0)

    def leg7():
        B(7); legs3or5(7); I(4, 7)

    def skirt(first, second):
        if 5 in items and 3 not in items:
            I(5, first); I(5, second)

    def leg6(order):
        B(6)
        if order == "a":
            skirt(7, 6); legs3or5(6)
        else:
            legs3or5(6); skirt(6, 7)
        I(4, 6)

    def leg6_only():
        B(6); legs3or5(6); I(4, 6)

    def leg7_skirt():
        B(7); legs3or5(7); skirt(6, 7); I(4, 7)

    if fdir in (0, 1):
        G5(); G9(); leg7(); leg6("a"); G3(); G0(); G4(); G8()
    elif fdir == 2:
        G5(); G9(); leg7(); leg6("b"); G3(); G0(); B(4); B(8); I(6, 4); I(2, 4); A(8)
    elif fdir == 3:
        leg6_only(); leg7_skirt(); G3(); G4(); G8(); B(5); B(9); I(6, 5); I(2, 5); A(9); G0()
    elif fdir == 4:
        G4(); G8(); leg6_only(); leg7_skirt(); G3(); G0(); B(5); B(9); I(6, 5); I(2, 5); A(9)
    elif fdir in (5, 6):
        G4(); G8(); leg6_only(); leg7_skirt(); G3(); G0(); G5(); G9()
    else:
        B(7); legs3or5(7); I(4, 7); B(6); legs3or5(6); skirt(7, 6); I(4, 6); G3(); G0(); G5(); G9(); G4(); G8()
    return canvas


def _rows(canvas, w, h, background=(255, 255, 255)):
    rows = []
    for y in range(h - 1, -1, -1):
        line = bytearray()
        for x in range(w):
            b, g, r, a = canvas[(y * w + x) * 4:(y * w + x) * 4 + 4]
            line += bytes((int((r * a + background[0] * (255 - a)) / 255),
                           int((g * a + background[1] * (255 - a)) / 255),
                           int((b * a + background[2] * (255 - a)) / 255), 255))
        rows.append(bytes(line))
    return rows


def _sheet(path, tiles, tile_w, tile_h, cols, scale=2, background=(236, 240, 246)):
    """Writes tiles (BGRA bottom-up canvases) side by side, enlarged."""
    rows_n = (len(tiles) + cols - 1) // cols
    W, H = cols * tile_w * scale, rows_n * tile_h * scale
    out = [bytearray(b"\xff" * (W * 4)) for _ in range(H)]
    for t, canvas in enumerate(tiles):
        tr, tc = divmod(t, cols)
        rows = _rows(canvas, tile_w, tile_h, background)
        for y, row in enumerate(rows):
            line = bytearray()
            for x in range(tile_w):
                line += row[x * 4:x * 4 + 4] * scale
            for k in range(scale):
                o = (tr * tile_h + y) * scale + k
                out[o][tc * tile_w * scale * 4:(tc + 1) * tile_w * scale * 4] = line
    write_png(path, W, H, [bytes(r) for r in out])


def _dress(items_list, backdrops=None, accessories=()):
    items = {}
    by_id = {it["id"]: it for it in C.ITEMS}
    for item_id, colour in items_list:
        it = by_id[item_id]
        if it.get("kind", 0):
            p1, p2, p3 = it["parts"]
            for p in (p1, p2, p3):
                items[by_id[p]["slot"]] = (p, colour, by_id[p]["slot"])
        else:
            items[it["slot"]] = (item_id, colour, it["slot"])
    accs = {a["slot"]: a for a in C.ACCESSORIES if a["id"] in accessories}
    return dict(items=items, backdrops=backdrops or {}, accessories=accs)


OUTFITS = {
    "casual": _dress([(1, 30), (18, 0), (10, 24), (13, 2)], {7: 1, 8: 1}, (1,)),
    "bare": _dress([]),
    "jacket": _dress([(2, 32), (19, 14), (8, 22), (12, 41), (14, 31)], {7: 2, 8: 2}, (4,)),
    "sailor": _dress([(5, 0), (28, 22)], {7: 3, 8: 3}, (5,)),
    "uniform": _dress([(4, 31), (29, 3)], {7: 5, 8: 7}, (2,)),
    "mixed": _dress([(3, 4), (20, 26), (9, 9), (16, 6), (15, 12)], {}, (6,)),
    "hats": _dress([(7, 44), (21, 8), (11, 36), (13, 2)], {}, (3,)),
    "hoodie": _dress([(6, 20), (2200, 10), (17, 16), (14, 31)], {}, ()),
    "ponytail": _dress([(30, 29), (33, 5), (16, 6), (13, 2)], {7: 8, 8: 9}, (4,)),
    "curly": _dress([(31, 27), (21, 8), (10, 24), (15, 12)], {7: 9, 8: 10}, ()),
    "beret": _dress([(32, 23), (20, 26), (11, 36), (14, 31)], {7: 10, 8: 8}, (2,)),
}


def dump(out_dir, files):
    os.makedirs(out_dir, exist_ok=True)
    cat = Catalogue(files)
    stand = C.ACTIONS[0]["frames"][0]
    for name, outfit in OUTFITS.items():
        tiles = [compose(cat, outfit, stand, d) for d in range(8)]
        _sheet(os.path.join(out_dir, "outfit_%s.png" % name), tiles, 128, 128, 8)
    dump_actions(out_dir, files)
    # Thumbnails of every item and accessory with their default colours.
    tiles = []
    for it in C.ITEMS:
        canvas = bytearray(128 * 128 * 4)
        cat.draw(canvas, make_image_key(it["id"], 4, 0, 0, it["slot"], 0), 0, it["colour"])
        tiles.append(canvas)
    for a in C.ACCESSORIES:
        canvas = bytearray(128 * 128 * 4)
        cat.draw(canvas, make_image_key(a["id"], 4, a["slot"], 0, a["variant"], 0), 0, -1)
        tiles.append(canvas)
    for bd in C.BACKDROPS:
        canvas = bytearray(128 * 128 * 4)
        cat.draw(canvas, make_image_key(C.CELL_FRAME_ID, 0, 0, 0, 0, 0), 1, C.CELL_FRAME_SKIN)
        cat.draw(canvas, make_image_key(bd["id"], 0, bd["kind"], 0, 0, 0), 0, -1)
        tiles.append(canvas)
    for ident in C.BADGE_IDS + C.BUBBLE_SPRITE_IDS:
        canvas = bytearray(128 * 128 * 4)
        cat.draw(canvas, make_image_key(ident, 5, 0, 0, 0, 0), 0, -1)
        tiles.append(canvas)
    _sheet(os.path.join(out_dir, "thumbnails.png"), tiles, 128, 128, 8)
    # Body colours: the casual outfit in a few skin records.
    tiles = [compose(cat, OUTFITS["casual"], stand, 0, body_colour=k) for k in range(0, 44, 3)]
    _sheet(os.path.join(out_dir, "body_colours.png"), tiles, 128, 128, 8)


def _blit(canvas, pixels, x, y, w, h, size=256):
    """Blends a bottom-up block into a bottom-up canvas as the avatar's canvas does."""
    for j in range(h):
        ty = y + j
        if ty < 0 or ty >= size:
            continue
        for i in range(w):
            tx = x + i
            if tx < 0 or tx >= size:
                continue
            s = (j * w + i) * 4
            t = (ty * size + tx) * 4
            sb, sg, sr, sa = pixels[s:s + 4]
            if canvas[t + 3] == 0:
                canvas[t:t + 4] = bytes((sb, sg, sr, sa))
            else:
                for k, p in enumerate((sb, sg, sr)):
                    canvas[t + k] = (p * sa + canvas[t + k] * (255 - sa)) // 255
                canvas[t + 3] = (canvas[t + 3] * (255 - sa) + sa * sa) // 255


def render_frame(cat, outfit, fr, direction):
    """A 256 x 256 frame with its body parts, as the player renders it."""
    import catalogue_writer
    layers = catalogue_writer.frame_layers(fr)
    lx, ly = layers[0][2], layers[0][3]
    canvas = bytearray(256 * 256 * 4)
    fdir = (direction + fr["body_turn"]) % 8
    parts = catalogue_writer.frame_body_parts(fr)

    def part(p):
        image, px, py, mask = p
        pic = cat.picture(make_image_key(image, 3, 0, fdir, 0, 0))
        if pic:
            w, h, ox, oy, pix = pic
            _blit(canvas, pix, ox + px - 40, 242 - h - oy - py, w, h)
    for p in parts:
        if p[3] & (1 << direction):
            part(p)
    _blit(canvas, compose(cat, outfit, fr, direction), lx - 40, 114 - ly, 128, 128)
    for p in parts:
        if not p[3] & (1 << direction):
            part(p)
    return canvas


def dump_actions(out_dir, files, outfit="casual", direction=1):
    cat = Catalogue(files)
    for action in C.ACTIONS:
        tiles = [render_frame(cat, OUTFITS[outfit], fr, direction) for fr in action["frames"]]
        _sheet(os.path.join(out_dir, "action_%d.png" % action["key"]), tiles, 256, 256, 9, scale=1)
