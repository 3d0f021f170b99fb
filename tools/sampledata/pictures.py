"""Draws every picture of the sample catalogue and names it by its image key: the body's
layer pictures, the garments, hair and hats in key greys, the held accessories, the
backdrops, the body parts (shadow and effects), the thumbnails, the badges, the bubble
sprites and the cell frame. Pictures that come out identical are drawn once."""
import math
import os

import content as C
import figure as F
from imagekey import make_image_key
from raster import Canvas, box, capsule, circle, ellipse, heart, polygon, star

DIRECTIONS = range(8)


def render(shapes, width=128, height=128, ox=0.0, oy=0.0, scale=1.0, crop=True,
           offset_x=None, offset_y=None, soft=1.0, firm=False):
    """Paints (shape, colour[, opacity]) in order on a canvas whose corner is the source
    point (ox, oy); the picture's offsets are in source units unless given."""
    canvas = Canvas(width, height, ox, oy, scale, soft)
    for entry in shapes:
        if len(entry) == 3:
            canvas.paint(entry[0], entry[1], entry[2])
        else:
            canvas.paint(entry[0], entry[1])
    return canvas.picture(crop, int(round(ox)) if offset_x is None else offset_x,
                          int(round(oy)) if offset_y is None else offset_y, firm)


class Memo:
    def __init__(self):
        self.cache = {}

    def get(self, key, make):
        if key not in self.cache:
            self.cache[key] = make()
        return self.cache[key]


_memo = Memo()


def _geometry_pose(layer, pose):
    """Poses whose garment outline is the same share their pictures."""
    if layer == 0:
        return F.head_centre(pose)
    return pose


# --- Figure and garments ------------------------------------------------------------

def body_picture(layer, pose, direction):
    return _memo.get(("body", layer, pose, direction),
                     lambda: render(F.body_shapes(layer, pose, direction), firm=True))


def item_picture(style, layer, pose, direction):
    geo = _geometry_pose(layer, pose)
    if style.startswith("skirt_"):
        geo = pose == C.LEG_TUCK
    return _memo.get(("item", style, layer, geo, direction),
                     lambda: render(F.item_shapes(style, layer, pose, direction), firm=True))


def accessory_picture(style, layer, pose, direction):
    def make():
        hand = F.hand_point(F.View(direction), F.side_of(layer), pose)
        return render(F.accessory_shapes(style, (hand[0], hand[1] + 1.0)))
    return _memo.get(("acc", style, layer, pose, direction), make)


# --- Thumbnails (80 x 80, drawn at the list cell's point) ------------------------------

THUMB = 80
THUMB_OFFSET = (-17, 6)


def _bounds(shapes):
    x0 = y0 = 1e9
    x1 = y1 = -1e9
    for entry in shapes:
        bx0, by0, bx1, by1 = entry[0].box
        if bx1 - bx0 > 1000 or by1 - by0 > 1000:
            continue
        x0, y0, x1, y1 = min(x0, bx0), min(y0, by0), max(x1, bx1), max(y1, by1)
    return x0, y0, x1, y1


def _fit(shapes, max_scale=2.2, margin=6):
    x0, y0, x1, y1 = _bounds(shapes)
    s = min((THUMB - 2 * margin) / max(1.0, x1 - x0), (THUMB - 2 * margin) / max(1.0, y1 - y0),
            max_scale)
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    return render(shapes, THUMB, THUMB, cx - THUMB / 2.0 / s, cy - THUMB / 2.0 / s, s,
                  crop=True, offset_x=THUMB_OFFSET[0], offset_y=THUMB_OFFSET[1])


def _thumb_layers(slot):
    if slot in (0, 1):
        return [0]
    if slot in (2, 6):
        return [5, 3, 4]
    return [7, 6]


def _standard_pose(layer):
    return C.LAYER_POSES[layer][0]


def mannequin_head(direction):
    view = F.View(direction)
    u, v, y = F.head_centre(C.HEAD_NORMAL)
    hx = view.x(u, v)
    head = circle(hx, y, F.HEAD_R) | capsule(F.CX, y, F.CX, y + 20.0, 4.5)
    return [(head.grow(1.0), F.MANNEQUIN_EDGE), (head, F.MANNEQUIN)]


# --- Backdrops (around the figure, inside the thumbnail window) ------------------------

SKY_BLUE = (120, 180, 240)


def backdrop_shapes(style, part):
    """Decorations that leave the figure free: the sky ones in the upper corners of the
    window (35..96 x 13..88 of the frame), the ground ones along its sides and bottom."""
    twinkle = part == 1
    out = []
    if style == "sun":
        sun = circle(48.5, 27.0, 6.5)
        for k in range(8):
            a = math.radians(k * 45.0 + (22.5 if twinkle else 0.0))
            ray = capsule(48.5 + 8.5 * math.cos(a), 27.0 + 8.5 * math.sin(a),
                          48.5 + 11.5 * math.cos(a), 27.0 + 11.5 * math.sin(a), 1.1)
            out.append((ray, (250, 190, 40)))
        out += [(sun.grow(1.0), (236, 150, 30)), (sun, (255, 214, 70)),
                (circle(46.5, 25.0, 2.0), (255, 240, 170))]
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
    def make():
        # Body parts may reach outside the frame: draw on a 192 x 192 area around it.
        return render(body_part_shapes(style, frame, direction), 192, 192, -32.0, -32.0)
    return _memo.get(("part", style, frame, direction), make)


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


# --- Everything, by key -------------------------------------------------------------

def _task_picture(task):
    """Draws the picture that a task tuple names (run in worker processes)."""
    kind = task[0]
    if kind == "body":
        return body_picture(*task[1:])
    if kind == "item":
        return item_picture(*task[1:])
    if kind == "acc":
        return accessory_picture(*task[1:])
    if kind == "thumb":
        return _fit(thumb_shapes(task[1]))
    if kind == "athumb":
        return _fit(F.accessory_shapes(task[1], (40.0, 60.0)), max_scale=2.0)
    if kind == "backdrop":
        return backdrop_picture(task[1], task[2])
    if kind == "part":
        return body_part_picture(*task[1:])
    if kind == "badge":
        return badge_picture(task[1])
    if kind == "bubble":
        return bubble_sprites()[task[1]]
    if kind == "cell":
        return cell_frame_picture()
    raise ValueError(kind)


def thumb_shapes(styles):
    """An item's thumbnail: its (style, slot) garments in a three-quarter view."""
    direction = 1
    shapes = []
    for st, slot in styles:
        if slot in (0, 1):
            shapes += mannequin_head(direction)
        for layer in _thumb_layers(slot):
            shapes += F.item_shapes(st, layer, _standard_pose(layer), direction)
    return shapes


def _thumb_task(item, items_by_id):
    styles = [(item["style"], item["slot"])]
    if item.get("kind", 0) in (1, 2):
        p1, p2, p3 = item["parts"]
        styles = [(items_by_id[p]["style"], items_by_id[p]["slot"]) for p in (p2, p3, p1)]
    return ("thumb", tuple(styles))


def catalogue_tasks(items):
    """[(key, task)] for every picture of the catalogue, in a fixed order."""
    out = []
    for layer, poses in C.LAYER_POSES.items():
        for pose in poses:
            for d in DIRECTIONS:
                out.append((make_image_key(pose, 0, layer, d, 0, 0), ("body", layer, pose, d)))
    items_by_id = {it["id"]: it for it in items}
    for it in items:
        for layer in C.SLOT_LAYERS[it["slot"]]:
            for pose in C.LAYER_POSES[layer]:
                for d in DIRECTIONS:
                    geo = _geometry_pose(layer, pose)
                    if it["style"].startswith("skirt_"):
                        geo = pose == C.LEG_TUCK
                    # The drawing depends on the pose only through its outline.
                    rep = _representative_pose(layer, geo, pose)
                    out.append((make_image_key(it["id"], 1, layer, d, it["slot"], pose),
                                ("item", it["style"], layer, rep, d)))
        out.append((make_image_key(it["id"], 4, 0, 0, it["slot"], 0), _thumb_task(it, items_by_id)))
    for acc in C.ACCESSORIES:
        layer = acc["slot"]
        for pose in C.LAYER_POSES[layer]:
            for d in DIRECTIONS:
                out.append((make_image_key(acc["id"], 2, layer, d, acc["variant"], pose),
                            ("acc", acc["style"], layer, pose, d)))
        out.append((make_image_key(acc["id"], 4, acc["slot"], 0, acc["variant"], 0),
                    ("athumb", acc["style"])))
    for bd in C.BACKDROPS:
        for part in (0, 1):
            for d in DIRECTIONS:
                out.append((make_image_key(bd["id"], 0, bd["kind"], d, part, 0),
                            ("backdrop", bd["style"], part)))
    for ident, part in C.BODY_PARTS.items():
        for frame in part["frames"]:
            for d in DIRECTIONS:
                out.append((make_image_key(frame * 1000 + ident, 3, 0, d, 0, 0),
                            ("part", part["style"], frame, d)))
    for ident in C.BADGE_IDS:
        out.append((make_image_key(ident, 5, 0, 0, 0, 0), ("badge", ident)))
    for ident in C.BUBBLE_SPRITE_IDS:
        out.append((make_image_key(ident, 5, 0, 0, 0, 0), ("bubble", ident)))
    out.append((make_image_key(C.CELL_FRAME_ID, 0, 0, 0, 0, 0), ("cell",)))
    return out


def _representative_pose(layer, geo, pose):
    """The first pose of the layer with the same outline, so equal pictures share a task."""
    for p in C.LAYER_POSES[layer]:
        g = _geometry_pose(layer, p)
        if layer in (6, 7) and isinstance(geo, bool):
            g = p == C.LEG_TUCK
        if g == geo:
            return p
    return pose


def draw_all(tasks, workers=None):
    """{task: picture} for the distinct tasks, drawn in parallel when that helps."""
    unique = sorted(set(t for _, t in tasks), key=repr)
    if workers is None:
        workers = min(16, os.cpu_count() or 1)
    results = None
    if workers > 1 and len(unique) > 50:
        try:
            import multiprocessing
            with multiprocessing.get_context("fork").Pool(workers) as pool:
                results = pool.map(_task_picture, unique, chunksize=8)
        except (OSError, ValueError, ImportError):
            results = None
    if results is None:
        results = [_task_picture(t) for t in unique]
    return dict(zip(unique, results))


def catalogue_pictures(items, add, workers=None):
    """Calls add(key, picture) for every picture of the catalogue, in a fixed order."""
    tasks = catalogue_tasks(items)
    drawn = draw_all(tasks, workers)
    for key, task in tasks:
        pic = drawn[task]
        if pic is not None:
            add(key, pic)
