#!/usr/bin/env python3
"""Draws the player's menu bitmaps (16 x 16, 32-bit BMP files with alpha, named <id>.bmp):
one small picture for each menu entry, so that no picture file is kept in the sources. The
player lays them over the menu's own colour when it shows the menu.

    python3 make_menu_bitmaps.py OUT_FOLDER
"""
import math
import os
import struct
import sys

SIZE = 16


# Shapes: signed distances in pixel units, negative inside.
def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2.0


def box(x0, y0, x1, y1, radius=0.0):
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hx, hy = (x1 - x0) / 2.0 - radius, (y1 - y0) / 2.0 - radius

    def sd(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    return sd


def segment(ax, ay, bx, by, width):
    def sd(x, y):
        px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
        return math.hypot(px - dx * t, py - dy * t) - width / 2.0
    return sd


def polygon(points):
    def sd(x, y):
        inside = False
        best = float("inf")
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            best = min(best, segment(ax, ay, bx, by, 0.0)(x, y))
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return -best if inside else best
    return sd


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def minus(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def arrow(direction, colour):
    """An arrow from the centre towards one of eight directions (0 points down, turning
    clockwise as seen on screen: the way the avatar faces)."""
    angle = math.pi / 2 + direction * math.pi / 4
    dx, dy = math.cos(angle), math.sin(angle)
    cx = cy = 7.5
    tip = (cx + dx * 6.0, cy + dy * 6.0)
    tail = (cx - dx * 5.0, cy - dy * 5.0)
    base = (cx + dx * 1.5, cy + dy * 1.5)
    nx, ny = -dy, dx
    head = polygon([tip, (base[0] + nx * 4.0, base[1] + ny * 4.0), (base[0] - nx * 4.0, base[1] - ny * 4.0)])
    return [(union(head, segment(tail[0], tail[1], base[0], base[1], 2.6)), colour)]


BLUE = (40, 96, 200)
DARK = (36, 44, 72)
RED = (200, 52, 44)
GREEN = (44, 150, 72)
ORANGE = (236, 140, 36)
GOLD = (232, 184, 40)
WHITE = (252, 252, 250)
PURPLE = (132, 72, 180)
TEAL = (30, 140, 150)


def star(cx, cy, outer, inner):
    pts = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


PICTURES = {
    # Exit: a red disc with a white cross.
    102: [(circle(7.5, 7.5, 7.0), RED),
          (union(segment(4.5, 4.5, 10.5, 10.5, 2.2), segment(10.5, 4.5, 4.5, 10.5, 2.2)), WHITE)],
    # Create: a green disc with a white plus.
    106: [(circle(7.5, 7.5, 7.0), GREEN),
          (union(segment(7.5, 3.5, 7.5, 11.5, 2.4), segment(3.5, 7.5, 11.5, 7.5, 2.4)), WHITE)],
    # About: a blue disc with a white "i".
    107: [(circle(7.5, 7.5, 7.0), BLUE),
          (union(circle(7.5, 4.3, 1.4), segment(7.5, 7.0, 7.5, 11.5, 2.4)), WHITE)],
    # Minimize: a window with a bar at its foot.
    112: [(box(1.0, 2.0, 15.0, 14.0, 1.5), DARK), (box(2.5, 4.5, 13.5, 12.5), WHITE),
          (box(4.0, 9.5, 12.0, 11.5), BLUE)],
    # Always on top: a pin, pale when off and coloured when on.
    113: [(union(circle(7.5, 5.5, 4.5), segment(7.5, 8.0, 7.5, 15.0, 1.6)), (150, 160, 190))],
    114: [(union(circle(7.5, 5.5, 4.5), segment(7.5, 8.0, 7.5, 15.0, 1.6)), RED),
          (circle(6.2, 4.3, 1.3), WHITE)],
    # Show: a window with a title bar.
    115: [(box(1.0, 2.0, 15.0, 14.0, 1.5), DARK), (box(2.5, 5.5, 13.5, 12.5), WHITE),
          (box(2.5, 3.3, 13.5, 4.8), BLUE)],
    # Share: an orange disc with an arrow out of it.
    116: [(circle(6.0, 9.0, 5.5), ORANGE),
          (union(segment(6.0, 9.0, 12.5, 2.5, 2.0),
                 polygon([(14.5, 0.8), (14.5, 6.8), (8.5, 0.8)])), TEAL)],
    # Chat with: a speech bubble.
    117: [(union(box(0.5, 1.5, 15.5, 11.0, 3.0), polygon([(3.5, 9.0), (8.0, 9.0), (3.0, 15.0)])), BLUE),
          (union(circle(4.5, 6.2, 1.2), circle(8.0, 6.2, 1.2), circle(11.5, 6.2, 1.2)), WHITE)],
    # Angle selection: a turning arrow.
    118: [(minus(ring(7.5, 8.0, 5.0, 2.4), polygon([(7.5, 8.0), (16.0, 0.0), (16.0, 8.0)])), PURPLE),
          (polygon([(9.0, 0.5), (15.5, 3.5), (10.0, 7.5)]), PURPLE)],
    # Advertiser: a gold star.
    127: [(star(7.5, 8.0, 7.5, 3.2), GOLD)],
    # Fitting room: a shirt on a hanger.
    128: [(ring(7.5, 2.0, 1.3, 1.0), DARK),
          (polygon([(1.0, 6.0), (5.0, 3.5), (10.0, 3.5), (14.0, 6.0), (12.5, 8.5), (11.0, 7.5),
                    (11.0, 15.0), (4.0, 15.0), (4.0, 7.5), (2.5, 8.5)]), TEAL)],
}
# Angles A..G are 120..126, H is 119.
for d in range(7):
    PICTURES[120 + d] = arrow(d, PURPLE)
PICTURES[119] = arrow(7, PURPLE)


def pixel(layers, x, y):
    """(red, green, blue, alpha) of one pixel, sampled 4 x 4: each sample takes the topmost
    layer covering it; the colour is not premultiplied."""
    acc = [0.0, 0.0, 0.0]
    covered = 0
    for sy in range(4):
        for sx in range(4):
            px, py = x + (sx + 0.5) / 4.0, y + (sy + 0.5) / 4.0
            colour = None
            for shape, fill in layers:
                if shape(px, py) <= 0.0:
                    colour = fill
            if colour is not None:
                covered += 1
                for i in range(3):
                    acc[i] += colour[i]
    if covered == 0:
        return (0, 0, 0, 0)
    return tuple(int(round(v / covered)) for v in acc) + (int(round(covered * 255 / 16.0)),)


def bmp(layers):
    pixels = bytearray()
    for y in range(SIZE - 1, -1, -1):
        for x in range(SIZE):
            r, g, b, a = pixel(layers, x, y)
            pixels += bytes((b, g, r, a))
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 32, 0, SIZE * SIZE * 4, 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return header + info + bytes(pixels)


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: make_menu_bitmaps.py OUT_FOLDER\n")
        return 2
    os.makedirs(argv[1], exist_ok=True)
    for number, layers in sorted(PICTURES.items()):
        with open(os.path.join(argv[1], "%d.bmp" % number), "wb") as f:
            f.write(bmp(layers))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
