"""The catalogue's decorations in real colours (never recoloured): the backdrops around the
figure, the body parts drawn beside it (its ground shadow and the actions' effects), the
badges, the speech-bubble sprites and the cell frame behind backdrop thumbnails."""
import math

import content as C
import figure as F
from raster import box, capsule, circle, ellipse, half_plane, heart, polygon, render, star


# --- Backdrops (around the figure, inside the thumbnail window) ------------------------

def backdrop_shapes(style, part):
    """Decorations that leave the figure free: the sky ones in the upper corners of the
    window (35..96 x 13..88 of the frame), the ground ones along its sides and bottom."""
    twinkle = part == 1
    out = []
    if style == "sun":
        # In the upper left corner, clear of the head.
        sx, sy = 44.5, 23.0
        sun = circle(sx, sy, 5.0)
        for k in range(8):
            a = math.radians(k * 45.0 + (22.5 if twinkle else 0.0))
            ray = capsule(sx + 7.0 * math.cos(a), sy + 7.0 * math.sin(a),
                          sx + 9.3 * math.cos(a), sy + 9.3 * math.sin(a), 1.0)
            out.append((ray, (250, 190, 40)))
        out += [(sun.grow(1.0), (236, 150, 30)), (sun, (255, 214, 70)),
                (circle(sx - 1.6, sy - 1.6, 1.6), (255, 240, 170))]
        out += cloud(86.0, 25.0, 1.0)
    elif style == "moon":
        moon = circle(45.0, 24.0, 8.0) - circle(49.0, 21.0, 7.0)
        out += [(moon.grow(0.9), (200, 170, 60)), (moon, (250, 236, 150))]
        for i, (sx, sy, r) in enumerate(((84.0, 20.0, 3.5), (91.0, 32.0, 2.5), (40.0, 42.0, 2.2))):
            rr = r * (1.3 if twinkle and i % 2 == 0 else 1.0)
            s = star(sx, sy, rr, rr * 0.45)
            out += [(s.grow(0.6), (200, 170, 60)), (s, (255, 244, 170))]
    elif style == "clouds":
        out += cloud(47.0, 25.0, 1.0 if not twinkle else 1.08)
        out += cloud(87.0, 32.0, 0.8)
        out += cloud(89.0, 19.5, 0.55 if not twinkle else 0.6)
    elif style == "hearts":
        for i, (hx, hy, s) in enumerate(((42.0, 22.0, 4.5), (88.0, 20.0, 3.5), (92.0, 38.0, 2.6),
                                         (40.5, 40.0, 2.4))):
            dy = -1.5 if twinkle and i % 2 else 0.0
            h = heart(hx, hy + dy, s)
            out += [(h.grow(0.8), (180, 40, 80)), (h, (246, 110, 150))]
    elif style == "grass":
        for gx in (42.0, 49.0, 81.0, 88.0):
            out += tuft(gx, 86.5, 1.0 if not twinkle else 1.1)
        out += flower(43.0, 74.0, (250, 240, 120), twinkle)
    elif style == "flowers":
        for i, (fx, fy) in enumerate(((42.0, 78.0), (50.0, 80.0), (83.0, 79.0), (90.0, 74.0),
                                      (42.0, 63.0), (90.0, 58.0))):
            colour = ((250, 120, 160), (250, 200, 70), (160, 140, 250))[i % 3]
            out += flower(fx, fy, colour, twinkle)
    elif style == "snow":
        for i, (sx, sy) in enumerate(((41.0, 50.0), (90.0, 44.0), (41.0, 70.0), (89.0, 66.0),
                                      (45.0, 30.0), (86.0, 26.0))):
            out += snowflake(sx, sy + (2.0 if twinkle else 0.0), 3.2)
        drift = ellipse(45.0, 83.5, 7.5, 3.2) | ellipse(86.0, 83.5, 8.0, 3.5)
        out += [(drift.grow(0.8), (160, 180, 210)), (drift, (246, 250, 255))]
    elif style == "stars":
        for i, (sx, sy, r) in enumerate(((41.0, 60.0, 3.0), (89.0, 54.0, 3.5), (41.0, 78.0, 2.2),
                                         (90.0, 76.0, 2.6), (47.0, 84.0, 1.8), (85.0, 84.0, 2.0))):
            rr = r * (1.35 if twinkle == (i % 2 == 0) else 1.0)
            s = star(sx, sy, rr, rr * 0.42)
            out += [(s.grow(0.6), (150, 120, 230)), (s, (230, 220, 255))]
    elif style == "rainbow":
        for k, colour in enumerate(((230, 70, 70), (246, 160, 50), (246, 220, 70), (90, 190, 90),
                                    (80, 140, 230), (150, 100, 210))):
            r = 14.0 - 1.6 * k
            band = (circle(50.0, 40.0, r) - circle(50.0, 40.0, r - 1.6)) & \
                half_plane(0, 1, 40.0 - (0.0 if not twinkle else 0.6))
            band = band & half_plane(1, 0, 49.0)
            out.append((band, colour))
        out += cloud(40.0, 38.0, 0.55)
        out += cloud(88.0, 22.0, 0.7)
    elif style == "birds":
        for i, (bx, by, w) in enumerate(((41.0, 22.0, 4.0), (47.0, 31.0, 3.0), (84.0, 18.0, 3.5),
                                         (90.0, 28.0, 4.0), (40.0, 40.0, 2.6))):
            lift = 1.6 if twinkle == (i % 2 == 0) else -0.6
            wing = capsule(bx - w, by - lift, bx, by + 1.0, 0.7) | capsule(bx, by + 1.0, bx + w, by - lift, 0.7)
            out.append((wing, (60, 60, 80)))
    elif style == "balloons":
        for i, (bx, by, colour) in enumerate(((40.5, 22.0, (240, 90, 110)), (47.5, 28.0, (90, 170, 240)),
                                              (88.0, 20.0, (250, 200, 60)), (91.0, 33.0, (130, 200, 110)))):
            dy = -1.0 if twinkle == (i % 2 == 0) else 0.0
            ball = ellipse(bx, by + dy, 3.6, 4.4)
            edge = tuple(int(c * 0.6) for c in colour)
            out += [(capsule(bx, by + dy + 4.4, bx + 0.8, by + dy + 11.0, 0.35), (110, 110, 110)),
                    (ball.grow(0.7), edge), (ball, colour),
                    (circle(bx - 1.2, by + dy - 1.6, 0.9), (255, 255, 255))]
    elif style == "bubbles":
        for i, (bx, by, r) in enumerate(((40.0, 52.0, 3.5), (45.0, 66.0, 2.5), (39.0, 80.0, 3.0),
                                         (90.0, 50.0, 3.0), (87.0, 64.0, 3.8), (92.0, 80.0, 2.4))):
            rr = r * (1.15 if twinkle == (i % 2 == 0) else 1.0)
            ring = circle(bx, by, rr) - circle(bx, by, rr - 0.9)
            out += [(circle(bx, by, rr), (200, 230, 255), 0.35), (ring, (110, 170, 230)),
                    (circle(bx - rr * 0.4, by - rr * 0.4, rr * 0.25), (255, 255, 255))]
    elif style == "butterflies":
        for i, (bx, by, colour) in enumerate(((42.0, 56.0, (250, 150, 60)), (88.0, 62.0, (170, 110, 230)),
                                              (44.0, 78.0, (90, 180, 230)), (86.0, 82.0, (240, 110, 160)))):
            span = 3.2 if twinkle == (i % 2 == 0) else 2.0
            wings = ellipse(bx - span * 0.8, by - 1.0, span, 2.6) | ellipse(bx + span * 0.8, by - 1.0, span, 2.6) | \
                ellipse(bx - span * 0.6, by + 2.0, span * 0.7, 1.8) | ellipse(bx + span * 0.6, by + 2.0, span * 0.7, 1.8)
            edge = tuple(int(c * 0.55) for c in colour)
            out += [(wings.grow(0.6), edge), (wings, colour),
                    (capsule(bx, by - 2.5, bx, by + 3.0, 0.6), (50, 40, 40))]
    elif style == "leaves":
        for i, (lx, ly, colour) in enumerate(((40.0, 70.0, (220, 120, 40)), (46.0, 84.0, (200, 70, 40)),
                                              (38.0, 52.0, (230, 180, 50)), (90.0, 60.0, (210, 90, 40)),
                                              (86.0, 80.0, (230, 160, 40)), (92.0, 84.0, (180, 70, 40)))):
            tilt = 1.5 if twinkle == (i % 2 == 0) else -1.5
            leaf = capsule(lx - 2.6, ly - tilt, lx + 2.6, ly + tilt, 1.9, 1.3)
            edge = tuple(int(c * 0.6) for c in colour)
            out += [(leaf.grow(0.6), edge), (leaf, colour),
                    (capsule(lx - 2.6, ly - tilt * 0.9, lx + 2.4, ly + tilt * 0.8, 0.3), edge)]
    return out


BACKDROP_WINDOW = (35, 13, 96, 88)


def backdrop_picture(style, part):
    """A backdrop drawn into the window that its thumbnail shows in the editor's list cell
    (the drawings keep inside it; the window only guards against a stray pixel)."""
    x0, y0, x1, y1 = BACKDROP_WINDOW
    return render(backdrop_shapes(style, part), x1 - x0, y1 - y0, x0, y0)


def cloud(x, y, s):
    c = (circle(x - 5.0 * s, y + 1.0 * s, 4.0 * s) | circle(x, y - 2.0 * s, 5.0 * s) |
         circle(x + 5.0 * s, y + 1.0 * s, 3.6 * s) | box(x - 8.0 * s, y, x + 8.0 * s, y + 4.6 * s, 2.0 * s))
    return [(c.grow(0.9), (170, 190, 220)), (c, (252, 252, 255))]


def tuft(x, y, s):
    blades = None
    for k, (dx, h) in enumerate(((-3.0, 8.0), (0.0, 11.0), (3.0, 7.0))):
        b = polygon([(x + dx - 1.6, y), (x + dx + 1.6, y), (x + dx * 1.6, y - h * s)])
        blades = b if blades is None else blades | b
    return [(blades.grow(0.7), (50, 110, 40)), (blades, (100, 186, 80))]


def flower(x, y, colour, twinkle):
    stem = capsule(x, y, x, y + 7.0, 0.8)
    out = [(stem, (70, 150, 60))]
    r = 2.6 if not twinkle else 2.9
    for k in range(5):
        a = math.radians(k * 72.0 + (36.0 if twinkle else 0.0))
        p = circle(x + 2.6 * math.cos(a), y + 2.6 * math.sin(a), r * 0.8)
        edge = tuple(int(c * 0.6) for c in colour)
        out += [(p.grow(0.6), edge), (p, colour)]
    out.append((circle(x, y, 1.4), (250, 230, 120)))
    return out


def snowflake(x, y, r):
    arms = None
    for k in range(3):
        a = math.radians(k * 60.0)
        seg = capsule(x - r * math.cos(a), y - r * math.sin(a), x + r * math.cos(a), y + r * math.sin(a), 0.6)
        arms = seg if arms is None else arms | seg
    return [(arms.grow(0.6), (140, 170, 210)), (arms, (255, 255, 255))]


# --- Body parts (drawn outside the frame, relative to the figure) ----------------------

def body_part_shapes(style, frame, direction):
    view = F.View(direction)
    mirror = -1.0 if view.sin < -0.1 else 1.0
    out = []
    if style == "shadow":
        for rx, ry, o in ((24.0, 5.5, 0.10), (20.0, 4.5, 0.16), (15.0, 3.4, 0.22)):
            out.append((ellipse(F.CX, F.GROUND, rx, ry), (30, 24, 40), o))
    elif style == "sparkle":
        hx, hy = F.hand_point(view, 1.0, C.ARM_WAVE)
        for i, (dx, dy, r) in enumerate(((-7.0, -6.0, 3.2), (6.0, -9.0, 2.4), (8.0, 3.0, 2.0))):
            rr = r * (1.3 if (i + frame) % 2 else 0.9)
            s = star(hx + dx, hy + dy, rr, rr * 0.35, 4, -90.0)
            out += [(s.grow(0.6), (230, 170, 30)), (s, (255, 236, 120))]
    elif style == "dust":
        spread = 1.0 if frame == 1 else 1.6
        for dx in (-1.0, 1.0):
            for k, r in enumerate((3.6, 2.6, 1.8)):
                cx = F.CX + dx * (12.0 + k * 5.0) * spread
                out.append((circle(cx, F.GROUND - 2.0 - k, r), (200, 190, 180), 0.7))
    elif style == "notes":
        for i, (dx, dy) in enumerate(((22.0, 12.0), (30.0, 26.0), (-26.0, 20.0))):
            x = F.CX + dx * mirror
            y = dy - (3.0 if (i + frame) % 2 else 0.0)
            out += music_note(x, y)
    elif style == "hearts":
        for i, (dx, dy, s) in enumerate(((-20.0, 8.0, 3.6), (18.0, 4.0, 4.2), (26.0, 20.0, 2.8))):
            y = dy - (4.0 if (i + frame) % 2 else 0.0)
            h = heart(F.CX + dx * mirror, y, s)
            out += [(h.grow(0.8), (190, 40, 80)), (h, (250, 100, 140))]
    elif style == "smoke":
        if frame == 1:
            puff = None
            for dx, dy, r in ((0.0, 70.0, 22.0), (-16.0, 56.0, 14.0), (16.0, 58.0, 15.0),
                              (-14.0, 88.0, 15.0), (15.0, 90.0, 14.0), (0.0, 40.0, 14.0),
                              (0.0, 104.0, 13.0)):
                c = circle(F.CX + dx, dy, r)
                puff = c if puff is None else puff | c
            out += [(puff.grow(1.2), (170, 170, 190)), (puff, (236, 236, 244)),
                    (circle(F.CX - 8.0, 60.0, 7.0), (250, 250, 255))]
        else:
            for i, (dx, dy, r) in enumerate(((0.0, 60.0, 7.0), (-14.0, 80.0, 4.5), (15.0, 44.0, 5.0),
                                             (12.0, 96.0, 4.0), (-12.0, 36.0, 3.5))):
                s = star(F.CX + dx, dy, r, r * 0.35, 4, -90.0)
                out += [(s.grow(0.6), (150, 110, 220)), (s, (240, 230, 255))]
    return out


def music_note(x, y):
    head = ellipse(x, y + 8.0, 2.8, 2.1)
    stem = capsule(x + 2.3, y + 8.0, x + 2.3, y - 2.0, 0.6)
    flag = polygon([(x + 2.0, y - 2.5), (x + 6.5, y + 0.5), (x + 2.6, y + 1.2)])
    note = head | stem | flag
    return [(note.grow(0.8), (255, 255, 255)), (note, (60, 50, 110))]


def body_part_picture(style, frame, direction):
    # Body parts may reach outside the frame: draw on a 192 x 192 area around it.
    return render(body_part_shapes(style, frame, direction), 192, 192, -32.0, -32.0)


# --- Fixed pictures ------------------------------------------------------------------

def badge_picture(ident):
    gold = ((200, 140, 30), (255, 206, 70)) if ident == 1 else ((90, 120, 190), (150, 190, 250))
    medal = circle(11.0, 12.0, 9.0)
    ribbon = polygon([(6.0, 0.0), (16.0, 0.0), (13.0, 6.0), (9.0, 6.0)])
    st = star(11.0, 12.5, 6.0, 2.6)
    shapes = [(ribbon.grow(0.7), (150, 40, 50)), (ribbon, (220, 70, 80)),
              (medal.grow(1.0), gold[0]), (medal, gold[1]), (st, (255, 248, 210))]
    return render(shapes, 22, 22, 0.0, 0.0, crop=False)


BUBBLE_STYLES = {0: ((255, 255, 255), (84, 84, 96)), 1: ((255, 244, 196), (196, 142, 40))}
BUBBLE_BODY = {False: 19, True: 33}   # body height for one and two lines
CAP = 6


def bubble_sprites():
    """{id: picture} of the 16 speech-bubble sprites."""
    sprites = {}
    for two in (False, True):
        base = 18 if two else 10
        h = BUBBLE_BODY[two]
        for variant in (0, 1):
            fill, edge = BUBBLE_STYLES[variant]
            left = _bubble_sprite(box(0.0, 0.0, 24.0, h, 6.0), CAP, h, fill, edge, -4)
            middle = _bubble_sprite(box(-12.0, 0.0, 14.0, h, 6.0), 2, h, fill, edge, 0)
            right = _bubble_sprite(box(-18.0, 0.0, CAP, h, 6.0), CAP, h, fill, edge, 0)
            tail = _bubble_tail(h, fill, edge)
            sprites[base + variant] = left
            sprites[base + 2 + variant] = middle
            sprites[base + 4 + variant] = tail
            sprites[base + 6 + variant] = right
    return sprites


def _bubble_sprite(shape, width, height, fill, edge, offset_x):
    shapes = [(shape, edge), (shape.grow(-1.2), fill)]
    return render(shapes, width, height, 0.0, 0.0, crop=False, offset_x=offset_x, offset_y=0)


def _bubble_tail(body_height, fill, edge):
    tri = polygon([(1.5, -2.0), (9.5, -2.0), (0.5, 8.0)])
    shapes = [(tri.grow(1.1), edge), (tri, fill), (box(1.2, -3.0, 10.0, 1.8), fill)]
    return render(shapes, 12, 10, -0.5, -1.0, crop=False, offset_x=-5, offset_y=body_height - 2)


def cell_frame_picture():
    """Behind every backdrop thumbnail: a light panel (grey 255, recoloured with the body
    palette record the editor uses) with a fixed-colour border, filling the list cell."""
    panel = box(0.0, 0.0, 61.0, 75.0, 5.0)
    shapes = [(panel, (170, 180, 204)), (panel.grow(-1.3), 255),
              (box(3.0, 58.0, 58.0, 72.0, 3.0), (232, 238, 248))]
    return render(shapes, 61, 75, 0.0, 0.0, crop=False, offset_x=35, offset_y=13)
