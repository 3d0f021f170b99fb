#!/usr/bin/env python3
"""The editor's own resource pictures, drawn at build time in the interface palette: the
program icon (101, also the tray icon), the pointing-hand cursor (102) and the pictures of
the tray menu's two commands (104 quit, 105 show).

    python3 draw.py --out DIR      writes DIR/101.ico, 102.cur, 104.bmp, 105.bmp"""
import argparse
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sampledata"))

from raster import box, capsule, circle  # noqa: E402
from ui_palette import ACCENT, ACCENT_DARK, ACCENT_TOP, DANGER, INK, WHITE  # noqa: E402
from ui_raster import Image, vertical  # noqa: E402

MENU_GROUND = (240, 240, 240)
HAND_HOTSPOT = (9, 2)


def emblem(size):
    """A rounded square of the accent with a white figure and a small speech bubble."""
    s = size / 32.0
    img = Image(size, size)
    body = box(1.0 * s, 1.0 * s, 31.0 * s, 31.0 * s, 7.0 * s)
    img.fill(body, vertical(ACCENT_TOP, ACCENT_DARK, 0, size))
    img.inner_stroke(body, max(1.0, 0.8 * s), ACCENT_DARK, 0.6)
    img.fill(circle(13.0 * s, 12.0 * s, 5.2 * s), WHITE)
    img.fill(box(5.5 * s, 19.0 * s, 20.5 * s, 30.0 * s, 6.0 * s) - box(0, 29.0 * s, size, size), WHITE)
    bubble = box(19.0 * s, 4.0 * s, 29.0 * s, 11.5 * s, 3.0 * s) | capsule(21.0 * s, 11.0 * s, 20.0 * s, 14.0 * s,
                                                                            1.2 * s, 0.4 * s)
    img.fill(bubble, WHITE, 0.95)
    for dx in (21.8, 24.0, 26.2):
        img.fill(circle(dx * s, 7.7 * s, 0.9 * s), ACCENT)
    return img


def pointing_hand():
    """A white pointing hand with a dark outline; the tip of the index finger at the hot spot."""
    img = Image(32, 32)
    finger = capsule(10.0, 4.0, 10.0, 15.0, 2.3)
    fist = box(7.7, 12.0, 19.8, 24.0, 3.2)
    knuckles = capsule(13.2, 13.5, 13.2, 16.0, 2.0) | capsule(15.6, 14.0, 15.6, 16.5, 2.0) | \
        capsule(17.8, 14.8, 17.8, 17.0, 1.9)
    thumb = capsule(8.4, 17.0, 5.0, 14.0, 1.9)
    cuff = box(9.0, 23.5, 18.5, 28.0, 1.0)
    hand = finger | fist | knuckles | thumb
    img.fill(hand.grow(1.2), INK)
    img.fill(cuff.grow(1.2), INK)
    img.fill(hand, WHITE)
    img.fill(cuff, (206, 214, 228))
    return img


def quit_picture():
    img = Image(13, 13, MENU_GROUND)
    img.fill(circle(6.5, 6.5, 5.6), DANGER)
    img.fill(capsule(4.3, 4.3, 8.7, 8.7, 0.85) | capsule(8.7, 4.3, 4.3, 8.7, 0.85), WHITE)
    return img


def show_picture():
    img = Image(13, 13, MENU_GROUND)
    frame = box(0.8, 1.5, 12.2, 11.5, 1.8)
    img.fill(frame, ACCENT)
    img.fill(box(2.0, 4.0, 11.0, 10.3, 0.6), WHITE)
    img.fill(circle(6.5, 7.2, 1.8), ACCENT)
    return img


def dib(img, with_mask=True):
    """A BITMAPINFOHEADER and 32-bit pixels bottom-up, with the AND mask when asked (icons)."""
    w, h = img.width, img.height
    pixels = img.bgra_bottom_up()
    mask_row = ((w + 31) // 32) * 4
    mask = bytes(mask_row * h) if with_mask else b""
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2 if with_mask else h, 1, 32, 0, len(pixels) + len(mask),
                         0, 0, 0, 0)
    return header + pixels + mask


def icon_file(images, kind=1, hotspot=(0, 0)):
    """An .ico (kind 1) or .cur (kind 2) holding the images."""
    entries = b""
    data = b""
    offset = 6 + 16 * len(images)
    for img in images:
        blob = dib(img)
        planes, bits = (1, 32) if kind == 1 else hotspot
        entries += struct.pack("<BBBBHHII", img.width % 256, img.height % 256, 0, 0, planes, bits, len(blob), offset)
        data += blob
        offset += len(blob)
    return struct.pack("<HHH", 0, kind, len(images)) + entries + data


def bmp_file(img):
    """A 24-bit .bmp (menu pictures are drawn opaque over the menu's ground)."""
    w, h = img.width, img.height
    row = (w * 3 + 3) & ~3
    pixels = bytearray()
    for y in range(h - 1, -1, -1):
        line = bytearray()
        for x in range(w):
            r, g, b, _ = img.px[y * w + x]
            line += bytes((int(round(b * 255)), int(round(g * 255)), int(round(r * 255))))
        line += bytes(row - len(line))
        pixels += line
    header = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return struct.pack("<2sIHHI", b"BM", 14 + len(header) + len(pixels), 0, 0, 14 + len(header)) + header + pixels


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    args = parser.parse_args(argv)
    os.makedirs(args.out, exist_ok=True)
    files = {
        "101.ico": icon_file([emblem(48), emblem(32), emblem(16)]),
        "102.cur": icon_file([pointing_hand()], kind=2, hotspot=HAND_HOTSPOT),
        "104.bmp": bmp_file(quit_picture()),
        "105.bmp": bmp_file(show_picture()),
    }
    for name, data in files.items():
        with open(os.path.join(args.out, name), "wb") as out:
            out.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
