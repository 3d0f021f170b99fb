"""A contact sheet of the interface pictures as a PNG: every frame laid out over a few
sizes the way the toolkit lays nine-image frames out (corners at their anchors, edges and
centre stretched with nearest sampling), the marks and parts at four times their size.

    python3 tools/sampledata/ui_preview.py OUT.png [EDITOR.png]

The second sheet holds the editor's pictures, each at its own size (small ones twice), with
the title strip laid over the editor's width."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import png_dump  # noqa: E402
import ui_data  # noqa: E402
from ui_palette import GROUND  # noqa: E402


class Sheet:
    def __init__(self, width, height, ground=GROUND):
        self.width, self.height = width, height
        self.px = [[ground[0] / 255.0, ground[1] / 255.0, ground[2] / 255.0] for _ in range(width * height)]

    def draw(self, pic, left, top, right, bottom):
        """The picture stretched over the cell with nearest sampling, blended by alpha."""
        img = pic.image
        w, h = right - left, bottom - top
        if w <= 0 or h <= 0 or img.width == 0 or img.height == 0:
            return
        for y in range(max(0, top), min(self.height, bottom)):
            sy = min(img.height - 1, (y - top) * img.height // h)
            for x in range(max(0, left), min(self.width, right)):
                sx = min(img.width - 1, (x - left) * img.width // w)
                r, g, b, a = img.px[sy * img.width + sx]
                p = self.px[y * self.width + x]
                for i, c in enumerate((r, g, b)):
                    p[i] = c * a + p[i] * (1.0 - a)

    def frame(self, pics, ids, x, y, w, h):
        cells = layout([pics[i] for i in ids], w, h)
        for pic, (l, t, r, b) in zip([pics[i] for i in ids], cells):
            self.draw(pic, x + l, y + t, x + r, y + b)

    def save(self, path):
        rows = []
        for y in range(self.height):
            row = bytearray()
            for x in range(self.width):
                r, g, b = self.px[y * self.width + x]
                row += bytes((int(r * 255 + 0.5), int(g * 255 + 0.5), int(b * 255 + 0.5), 255))
            rows.append(bytes(row))
        png_dump.write_png(path, self.width, self.height, rows)


def layout(p, W, H):
    """The nine cells for a W x H area, in frame order."""
    ax = [q.anchor_x for q in p]
    ay = [q.anchor_y for q in p]
    w = [q.image.width for q in p]
    h = [q.image.height for q in p]
    c = [None] * 9
    c[0] = (0, 0, w[0], h[0])
    c[2] = (W - ax[2], 0, W - ax[2] + w[2], h[2])
    c[6] = (0, H - ay[6], w[6], H - ay[6] + h[6])
    c[8] = (W - ax[8], H - ay[8], W - ax[8] + w[8], H - ay[8] + h[8])
    c[1] = (ax[0], 0, c[2][0], h[1])
    c[3] = (0, ay[0], w[3], H - ay[6])
    c[5] = (W - ax[5], ay[2], W - ax[5] + w[5], H - ay[8])
    c[7] = (ax[6], H - ay[7], c[8][0], H - ay[7] + h[7])
    bottom = H - ay[7]
    top = bottom - int((H - ay[7] - ay[1]) * h[4] / ay[4])
    right = ax[3] + int((W - ax[5] - ax[3]) * w[4] / ax[4])
    c[4] = (ax[3], top, right, bottom)
    return c


def ids(first, count=9):
    return [first + k for k in range(count)]


def main(argv):
    pics = ui_data.interface_pictures()
    sheet = Sheet(720, 420)
    sheet.frame(pics, ids(14004001), 16, 16, 254, 136)
    sheet.frame(pics, ids(14004001), 290, 16, 160, 90)
    x = 480
    for first in (1004001, 1001001, 1006001, 1007001):
        sheet.frame(pics, ids(first), x, 16, 64, 20)
        x += 72
    x = 480
    for pressed in ([1004010] + ids(1004012, 8), ids(1001010), ids(1006010), ids(1007010)):
        sheet.frame(pics, pressed, x, 44, 64, 20)
        x += 72
    sheet.frame(pics, ids(4001001), 480, 80, 120, 22)
    sheet.frame(pics, ids(4002001), 610, 80, 90, 22)
    sheet.frame(pics, ids(6001001), 480, 112, 104, 16)
    sheet.draw(pics[3001001], 586, 112, 602, 128)
    sheet.draw(pics[3001004], 606, 112, 622, 128)
    sheet.frame(pics, ids(6001001), 480, 128, 106, 64)
    sheet.draw(pics[3001005], 486, 134, 580, 147)
    sheet.frame(pics, ids(11004001), 610, 140, 90, 20)
    sheet.frame(pics, ids(12001001), 610, 170, 80, 18)
    x = 16
    for ident in (2001002, 2001003, 7001001, 7001002, 1002002, 1002001):
        sheet.draw(pics[ident], x, 170, x + 16, 186)
        sheet.draw(pics[ident], x, 196, x + 64, 260)
        x += 72
    # A vertical scroll bar, 14 x 120, drawn as the toolkit draws its parts.
    bx, by, length = 470, 220, 120
    sheet.draw(pics[8001001], bx - 1, by, bx + 15, by + length)
    sheet.draw(pics[8001018], bx - 1, by - 1, bx + 15, by + 15)
    sheet.draw(pics[8001005], bx - 1, by + length - 15, bx + 15, by + length + 1)
    t0, t1 = by + 40, by + 70
    sheet.draw(pics[8001015], bx - 1, t0, bx + 15, t0 + 2)
    sheet.draw(pics[8001016], bx - 1, t0 + 2, bx + 15, t1 - 2)
    sheet.draw(pics[8001017], bx - 1, t1 - 2, bx + 15, t1)
    # Horizontal, 160 x 14.
    hx, hy, length = 500, 320, 160
    sheet.draw(pics[8001007], hx, hy - 1, hx + length, hy + 15)
    sheet.draw(pics[8001012], hx - 1, hy - 1, hx + 15, hy + 15)
    sheet.draw(pics[8001013], hx + length - 15, hy - 1, hx + length + 1, hy + 15)
    t0, t1 = hx + 50, hx + 90
    sheet.draw(pics[8001008], t0, hy - 1, t0 + 2, hy + 15)
    sheet.draw(pics[8001009], t0 + 2, hy - 1, t1 - 2, hy + 15)
    sheet.draw(pics[8001010], t1 - 2, hy - 1, t1, hy + 15)
    sheet.save(argv[1] if len(argv) > 1 else "ui-preview.png")
    if len(argv) > 2:
        editor_sheet(pics).save(argv[2])
    return 0


def editor_sheet(pics):
    import editor_art
    own = editor_art.editor_pictures()
    sheet = Sheet(700, 1000)
    left, middle, right = pics[16001103], pics[16001104], pics[16001105]
    sheet.draw(left, 0, 0, left.image.width, left.image.height)
    sheet.draw(middle, left.image.width, 0, 654 - right.image.width, middle.image.height)
    sheet.draw(right, 654 - right.image.width, 0, 654, right.image.height)
    logo = pics[16001109]
    sheet.draw(logo, 327 - logo.anchor_x // 2, 15, 327 - logo.anchor_x // 2 + logo.image.width, 15 + logo.image.height)
    x, y, row = 8, 80, 0
    for ident in sorted(own):
        if ident in (16001103, 16001104, 16001105) or 16001094 <= ident <= 16001102 or 16001067 <= ident <= 16001075:
            continue
        p = own[ident]
        scale = 2 if p.image.width <= 48 and p.image.height <= 48 else 1
        w, h = p.image.width * scale, p.image.height * scale
        if x + w > 692:
            x, y, row = 8, y + row + 8, 0
        sheet.draw(p, x, y, x + w, y + h)
        x += w + 8
        row = max(row, h)
    return sheet


if __name__ == "__main__":
    sys.exit(main(sys.argv))
