#!/usr/bin/env python3
"""Writes the player's icon (16 x 16 and 32 x 32, 32-bit with alpha): a small round face in
the program's colours, drawn here so that no picture file is kept in the sources.

    python3 make_icon.py OUT.ico
"""
import math
import struct
import sys


def pixel(size, x, y):
    """(blue, green, red, alpha) of one pixel, sampled 4 x 4 for soft edges."""
    acc = [0.0, 0.0, 0.0, 0.0]
    r = size * 0.44
    c = size / 2.0
    for sy in range(4):
        for sx in range(4):
            px = x + (sx + 0.5) / 4.0
            py = y + (sy + 0.5) / 4.0
            d = math.hypot(px - c, py - c)
            if d > r:
                continue
            colour = (64, 176, 247)  # face: warm orange (blue, green, red)
            if d > r - size * 0.07:
                colour = (20, 80, 150)  # outline
            ex = size * 0.16
            for eye_x in (c - ex, c + ex):
                if math.hypot(px - eye_x, py - (c - size * 0.08)) < size * 0.07:
                    colour = (40, 30, 30)
            mouth = math.hypot(px - c, py - (c + size * 0.02))
            if size * 0.2 < mouth < size * 0.27 and py > c + size * 0.08:
                colour = (40, 30, 30)
            acc[0] += colour[0]
            acc[1] += colour[1]
            acc[2] += colour[2]
            acc[3] += 255
    n = 16.0
    a = acc[3] / n
    if a == 0:
        return (0, 0, 0, 0)
    return tuple(int(round(v / (acc[3] / 255.0))) for v in acc[:3]) + (int(round(a)),)


def image(size):
    """One icon image: BITMAPINFOHEADER, bottom-up 32-bit pixels, then the AND mask."""
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = []
    for y in range(size - 1, -1, -1):
        rows.append(b"".join(struct.pack("<BBBB", *pixel(size, x, y)) for x in range(size)))
    mask_row = ((size + 31) // 32) * 4
    mask = b"\0" * (mask_row * size)
    return header + b"".join(rows) + mask


def icon():
    sizes = (16, 32)
    images = [image(s) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for size, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b"".join(images)


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: make_icon.py OUT.ico\n")
        return 2
    with open(argv[1], "wb") as f:
        f.write(icon())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
