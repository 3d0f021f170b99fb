"""The player's invitation icon, data/invite.png: the picture the player gives its entry in
Skype's chat menu. 16 x 16 with alpha, drawn here: an orange face beside a plus."""
import math

import png_dump

SIZE = 16


def _pixel(x, y):
    """(red, green, blue, alpha), sampled 4 x 4."""
    acc = [0.0, 0.0, 0.0]
    covered = 0
    for sy in range(4):
        for sx in range(4):
            px, py = x + (sx + 0.5) / 4.0, y + (sy + 0.5) / 4.0
            colour = None
            if math.hypot(px - 6.5, py - 8.5) < 6.0:
                colour = (247, 176, 64)
                for ex in (4.5, 8.5):
                    if math.hypot(px - ex, py - 7.0) < 1.0:
                        colour = (60, 40, 30)
                if 7.0 < math.hypot(px - 6.5, py - 8.0) + 3.0 < 7.8 and py > 9.0:
                    colour = (60, 40, 30)
            if (abs(px - 13.0) < 0.9 and 1.0 < py < 7.0) or (abs(py - 4.0) < 0.9 and 10.0 < px < 16.0):
                colour = (40, 150, 70)
            if colour is not None:
                covered += 1
                for i in range(3):
                    acc[i] += colour[i]
    if covered == 0:
        return (0, 0, 0, 0)
    return tuple(int(round(v / covered)) for v in acc) + (int(round(covered * 255 / 16.0)),)


def encode_invite_png():
    rows = [b"".join(bytes(_pixel(x, y)) for x in range(SIZE)) for y in range(SIZE)]
    return png_dump.encode_png(SIZE, SIZE, rows, level=9)
