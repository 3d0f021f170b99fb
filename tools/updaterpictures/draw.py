#!/usr/bin/env python3
"""Draws the updater's resource pictures: the button bitmaps 136-142, the background 1004 and
the icon 128, from shapes and a small stroke font, with real alpha blending.

    python3 tools/updaterpictures/draw.py --out DIR [--png DIR]"""

import argparse
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sampledata"))

import png_dump  # noqa: E402
from raster import box, capsule, polygon  # noqa: E402

DIALOG_W, DIALOG_H = 425, 274
ACTION_W, CLOSE_W, BUTTON_H = 68, 45, 20

# Capitals on a 4 x 6 grid, top-down, as polylines.
GLYPHS = {
    "A": [[(0, 6), (0, 2), (2, 0), (4, 2), (4, 6)], [(0, 4), (4, 4)]],
    "C": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5)]],
    "D": [[(0, 0), (0, 6), (2.5, 6), (4, 4.5), (4, 1.5), (2.5, 0), (0, 0)]],
    "E": [[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3, 3)]],
    "K": [[(0, 0), (0, 6)], [(4, 0), (0, 4)], [(1.4, 2.8), (4, 6)]],
    "L": [[(0, 0), (0, 6), (4, 6)]],
    "N": [[(0, 6), (0, 0), (4, 6), (4, 0)]],
    "O": [[(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0)]],
    "P": [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)]],
    "R": [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)], [(2, 3), (4, 6)]],
    "S": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 2), (1, 3), (3, 3), (4, 4), (4, 5), (3, 6), (1, 6), (0, 5)]],
    "T": [[(0, 0), (4, 0)], [(2, 0), (2, 6)]],
    "U": [[(0, 0), (0, 5), (1, 6), (3, 6), (4, 5), (4, 0)]],
    "V": [[(0, 0), (2, 6), (4, 0)]],
    "W": [[(0, 0), (1, 6), (2, 2), (3, 6), (4, 0)]],
    " ": [],
}
ADVANCE = 6.0


class Image:
    """RGB pixels with straight alpha compositing of anti-aliased shapes."""

    def __init__(self, width, height, colour=(255, 255, 255)):
        self.width = width
        self.height = height
        self.pixels = [list(colour) for _ in range(width * height)]
        self.alpha = [1.0] * (width * height)

    def paint(self, shape, colour, opacity=1.0):
        x0, y0, x1, y1 = shape.box
        for py in range(max(0, int(y0) - 1), min(self.height, int(y1) + 2)):
            for px in range(max(0, int(x0) - 1), min(self.width, int(x1) + 2)):
                d = shape.sd(px + 0.5, py + 0.5)
                a = min(1.0, max(0.0, 0.5 - d)) * opacity
                if a <= 0.0:
                    continue
                p = self.pixels[py * self.width + px]
                for k in range(3):
                    p[k] = p[k] * (1.0 - a) + colour[k] * a

    def gradient(self, shape, top, bottom, y0, y1):
        """Paints shape with a vertical gradient from top (at y0) to bottom (at y1)."""
        for py in range(self.height):
            t = min(1.0, max(0.0, (py - y0) / float(max(1, y1 - y0))))
            colour = tuple(top[k] + (bottom[k] - top[k]) * t for k in range(3))
            row = _RowClip(shape, py)
            self.paint(row, colour)

    def text(self, x, y, text, colour, unit=1.15, weight=0.62):
        for index, letter in enumerate(text.upper()):
            for line in GLYPHS[letter]:
                for (ax, ay), (bx, by) in zip(line, line[1:]):
                    self.paint(capsule(x + (index * ADVANCE + ax) * unit, y + ay * unit,
                                       x + (index * ADVANCE + bx) * unit, y + by * unit, weight), colour)

    def rows_rgba(self):
        rows = []
        for y in range(self.height):
            row = bytearray()
            for x in range(self.width):
                r, g, b = (int(c + 0.5) for c in self.pixels[y * self.width + x])
                row += bytes((r, g, b, 255))
            rows.append(bytes(row))
        return rows


class _RowClip:
    """One pixel row of a shape, so a gradient paints row by row."""

    def __init__(self, shape, y):
        self.y = y
        self.inner = shape
        x0, y0, x1, y1 = shape.box
        self.box = (x0, max(y0, y), x1, min(y1, y + 0.999))

    def sd(self, x, y):
        return self.inner.sd(x, y) if int(y) == self.y else 1.0e4


def text_width(text, unit=1.15):
    return ((len(text) - 1) * ADVANCE + 4) * unit


def button(width, label, pressed=False, tint=(58, 110, 165)):
    image = Image(width, BUTTON_H, (236, 241, 246))
    outline = box(0.5, 0.5, width - 0.5, BUTTON_H - 0.5, 4.0)
    face = box(1.5, 1.5, width - 1.5, BUTTON_H - 1.5, 3.0)
    dark = tuple(int(c * 0.7) for c in tint)
    image.paint(outline, dark)
    if pressed:
        image.gradient(face, tuple(int(c * 0.85) for c in tint), tuple(int(c * 1.0) for c in tint), 1, BUTTON_H - 2)
    else:
        light = tuple(min(255, int(c + (255 - c) * 0.45)) for c in tint)
        image.gradient(face, light, tint, 1, BUTTON_H - 2)
        image.paint(box(3, 2, width - 3, 3.2, 0.6), (255, 255, 255), 0.35)
    shift = 1 if pressed else 0
    x = (width - text_width(label)) / 2.0 + shift
    y = (BUTTON_H - 6 * 1.15) / 2.0 + shift - 0.3
    image.text(x + 0.6, y + 0.7, label, dark, weight=0.62)
    image.text(x, y, label, (255, 255, 255))
    return image


def background():
    image = Image(DIALOG_W, DIALOG_H, (226, 234, 243))
    whole = box(0, 0, DIALOG_W, DIALOG_H)
    image.gradient(whole, (240, 244, 249), (214, 225, 237), 20, DIALOG_H)
    strip = box(0, 0, DIALOG_W, 20)
    image.gradient(strip, (70, 124, 182), (44, 88, 138), 0, 20)
    image.paint(box(0, 19, DIALOG_W, 20), (30, 62, 100))
    image.text(12, 6.5, "AVATAR UPDATE", (255, 255, 255))
    # The news window's frame, the status line's well and the progress bar's groove.
    image.paint(box(14, 29, 411, 177, 2.0), (143, 168, 192))
    image.paint(box(15, 30, 410, 176, 1.5), (255, 255, 255))
    image.paint(box(13, 207, 412, 230, 2.0), (160, 180, 200))
    image.paint(box(14, 208, 411, 229, 1.5), (246, 248, 251))
    # The edge of the borderless window, inside its rounded region.
    image.paint(_ring(box(0, 0, DIALOG_W, DIALOG_H, 5.5), 1.0), (52, 86, 128))
    return image


def _ring(shape, width):
    return type(shape)(lambda x, y: abs(shape.sd(x, y) + width / 2.0) - width / 2.0, shape.box)


def icon_image(size):
    image = Image(size, size, (0, 0, 0))
    image.alpha = [0.0] * (size * size)
    s = size / 32.0
    tile = box(1 * s, 1 * s, 31 * s, 31 * s, 6 * s)
    _cover(image, tile)
    image.gradient(tile, (92, 148, 206), (38, 84, 140), 0, size)
    arrow = polygon([(16 * s, 25 * s), (7 * s, 15 * s), (12.5 * s, 15 * s), (12.5 * s, 6 * s),
                     (19.5 * s, 6 * s), (19.5 * s, 15 * s), (25 * s, 15 * s)])
    image.paint(arrow, (255, 255, 255))
    return image


def _cover(image, shape):
    """Sets the image's alpha to the shape's coverage."""
    for py in range(image.height):
        for px in range(image.width):
            d = shape.sd(px + 0.5, py + 0.5)
            image.alpha[py * image.width + px] = min(1.0, max(0.0, 0.5 - d))


def write_bmp(path, image):
    """A 24-bit bottom-up BMP."""
    stride = (image.width * 3 + 3) & ~3
    data = bytearray()
    for y in range(image.height - 1, -1, -1):
        row = bytearray()
        for x in range(image.width):
            r, g, b = (int(c + 0.5) for c in image.pixels[y * image.width + x])
            row += bytes((b, g, r))
        row += b"\0" * (stride - len(row))
        data += row
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, image.width, image.height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + data)


def icon_entry(image):
    """The BMP form of one icon image: 32-bit BGRA bottom-up, height doubled, then the mask."""
    size = image.width
    pixels = bytearray()
    for y in range(size - 1, -1, -1):
        for x in range(size):
            r, g, b = (int(c + 0.5) for c in image.pixels[y * size + x])
            a = int(image.alpha[y * size + x] * 255 + 0.5)
            pixels += bytes((b, g, r, a))
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for y in range(size - 1, -1, -1):
        row = bytearray(mask_stride)
        for x in range(size):
            if image.alpha[y * size + x] < 0.5:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    return info + pixels + mask


def write_ico(path, images):
    entries = [icon_entry(image) for image in images]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for image, entry in zip(images, entries):
        out += struct.pack("<BBBBHHII", image.width % 256, image.height % 256, 0, 0, 1, 32, len(entry), offset)
        offset += len(entry)
    with open(path, "wb") as f:
        f.write(out + b"".join(entries))


PICTURES = {
    # number: (width, label, pressed, tint)
    139: (ACTION_W, "Update", False, (58, 110, 165)),
    138: (ACTION_W, "Update", True, (58, 110, 165)),
    142: (ACTION_W, "OK", False, (60, 140, 84)),
    140: (ACTION_W, "OK", True, (60, 140, 84)),
    137: (CLOSE_W, "Close", False, (120, 130, 144)),
    136: (CLOSE_W, "Close", True, (120, 130, 144)),
}


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("--png", help="also write PNG previews here")
    args = parser.parse_args(argv)
    os.makedirs(args.out, exist_ok=True)
    images = {number: button(*spec) for number, spec in PICTURES.items()}
    images[1004] = background()
    for number, image in images.items():
        write_bmp(os.path.join(args.out, "%d.bmp" % number), image)
    icons = [icon_image(32), icon_image(16)]
    write_ico(os.path.join(args.out, "128.ico"), icons)
    if args.png:
        os.makedirs(args.png, exist_ok=True)
        for number, image in list(images.items()) + [("icon", icons[0])]:
            png_dump.write_png(os.path.join(args.png, "%s.png" % number), image.width, image.height,
                               image.rows_rgba())
    return 0


if __name__ == "__main__":
    sys.exit(main())
