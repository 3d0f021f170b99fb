"""Draws every picture of the sample catalogue and names it by its image key: the body's
layer pictures, the garments, hair and hats in key greys, the held accessories, the
backdrops, the body parts (shadow and effects), the thumbnails, the badges, the bubble
sprites and the cell frame. Each distinct picture is drawn once, in parallel."""
import os

import accessories as A
import content as C
import decorations as D
import figure as F
import garments as G
from imagekey import make_image_key
from raster import capsule, circle, render

DIRECTIONS = range(8)


def _geometry_pose(layer, pose):
    """Poses whose garment outline is the same share their pictures (a blink does not
    change the hair)."""
    if layer == 0:
        return F.head_centre(pose)
    return pose


# --- Figure and garments ------------------------------------------------------------

# The figure is drawn a little smaller than its joints say, around the point between its
# feet, so that the top of the frame stays free for the name tag the avatar shows there.
FIGURE_SCALE = 0.86


def _figure_render(shapes, firm):
    s = FIGURE_SCALE
    return render(shapes, 128, 128, F.CX - F.CX / s, F.GROUND - F.GROUND / s, s,
                  offset_x=0, offset_y=0, firm=firm)


def body_picture(layer, pose, direction):
    return _figure_render(F.body_shapes(layer, pose, direction), True)


def item_picture(style, layer, pose, direction):
    return _figure_render(G.item_shapes(style, layer, pose, direction), True)


def accessory_picture(style, layer, pose, direction):
    hand = F.hand_point(F.View(direction), F.side_of(layer), pose)
    return _figure_render(A.accessory_shapes(style, (hand[0], hand[1] + 1.0)), False)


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
        return _fit(A.accessory_shapes(task[1], (40.0, 60.0)), max_scale=2.0)
    if kind == "backdrop":
        return D.backdrop_picture(task[1], task[2])
    if kind == "part":
        return D.body_part_picture(*task[1:])
    if kind == "badge":
        return D.badge_picture(task[1])
    if kind == "bubble":
        return D.bubble_sprites()[task[1]]
    if kind == "cell":
        return D.cell_frame_picture()
    raise ValueError(kind)


def thumb_shapes(styles):
    """An item's thumbnail: its (style, slot) garments in a three-quarter view."""
    direction = 1
    shapes = []
    for st, slot in styles:
        if slot in (0, 1):
            shapes += mannequin_head(direction)
        for layer in _thumb_layers(slot):
            shapes += G.item_shapes(st, layer, _standard_pose(layer), direction)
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
        # Only the hands' layers compose an accessory; the others have a thumbnail alone.
        for pose in C.LAYER_POSES[layer] if layer in (8, 9) else ():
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
