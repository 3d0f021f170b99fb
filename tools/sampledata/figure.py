"""The little figure: joint positions for every pose and facing direction, and the shapes of
its body and of every garment, hair style and held accessory, in frame coordinates
(128 x 128, y downward). Direction d turns the figure by 45 degrees per step: 0 faces the
viewer, 2 shows its near side (arm and leg layers 4 and 6), 4 its back, 6 its far side."""
import math

import content as C
from raster import (box, capsule, circle, ellipse, half_plane, heart, polygon,
                    rounded_polygon, star, stripes_y)

# Key greys: outline, shade, base, light, detail, trim.
OUT, SHADE, BASE, LIGHT, DETAIL, TRIM = 100, 180, 218, 238, 242, 255

CX = 64.0
GROUND = 121.0

# Fixed colours that no palette changes (none equals a key grey).
EYE = (44, 38, 56)
MOUTH = (178, 70, 84)
UNDERWEAR = (226, 232, 246)
UNDERWEAR_EDGE = (150, 160, 186)
MANNEQUIN = (236, 226, 218)
MANNEQUIN_EDGE = (170, 160, 156)
HIDDEN_HAIR = (96, 64, 44)


class View:
    """Projection for one facing direction."""

    def __init__(self, direction):
        self.direction = direction % 8
        phi = math.radians(45.0 * self.direction)
        self.cos = math.cos(phi)
        self.sin = math.sin(phi)

    def x(self, u, v):
        return CX - u * self.cos + v * self.sin

    def depth(self, u, v):
        return u * self.sin + v * self.cos

    def point(self, joint):
        u, v, y = joint
        return (self.x(u, v), y)

    @property
    def facing(self):
        """How much the figure faces the viewer: 1 front, 0 profile, -1 back."""
        return self.cos

    def width(self, across, deep):
        """Projected half-width of a body of half-width `across` and half-depth `deep`."""
        return abs(across * self.cos) + abs(deep * self.sin)


# --- Joints ------------------------------------------------------------------------

HEAD_R = 13.0
SHOULDER = (10.0, 0.0, 51.0)
HIP = (5.5, 0.0, 82.0)

ARM_POSES = {  # elbow, hand (u for the near side; the far side mirrors u)
    C.ARM_DOWN: ((12.5, 0.0, 65.0), (13.5, 1.0, 78.0)),
    C.ARM_FORWARD: ((12.5, 4.0, 64.0), (9.0, 12.0, 62.0)),
    C.ARM_UP: ((17.0, 0.0, 42.0), (19.0, 1.0, 28.0)),
    C.ARM_WAVE: ((17.0, 0.0, 42.0), (25.0, 1.0, 33.0)),
}
LEG_POSES = {  # knee, ankle
    C.LEG_STAND: ((6.0, 0.0, 101.0), (6.0, 0.0, 117.0)),
    C.LEG_FORWARD: ((6.0, 5.0, 100.0), (6.0, 8.0, 116.0)),
    C.LEG_BACK: ((6.0, -3.0, 101.0), (6.0, -8.0, 116.0)),
    C.LEG_TUCK: ((7.0, 8.0, 94.0), (7.0, 1.0, 106.0)),
}


def side_of(layer):
    """+1 for the near layers (4, 6, 8), -1 for the far ones (5, 7, 9)."""
    return 1.0 if layer in (4, 6, 8) else -1.0


def _mirror(joint, side):
    u, v, y = joint
    return (u * side, v, y)


def head_centre(pose):
    if pose == C.HEAD_NOD:
        return (0.0, 2.0, 31.5)
    return (0.0, 0.0, 29.0)


def arm_joints(view, side, pose):
    elbow, hand = ARM_POSES[pose]
    return (view.point(_mirror(SHOULDER, side)), view.point(_mirror(elbow, side)),
            view.point(_mirror(hand, side)))


def hand_point(view, side, pose):
    return arm_joints(view, side, pose)[2]


def leg_joints(view, side, pose):
    knee, ankle = LEG_POSES[pose]
    hip = view.point(_mirror(HIP, side))
    k = view.point(_mirror(knee, side))
    a = _mirror(ankle, side)
    ankle_pt = view.point(a)
    toe = view.point((a[0], a[1] + 5.0, a[2]))
    return hip, k, ankle_pt, (toe[0], a[2] + 2.5)


def torso_outline(view, grow=0.0, top=47.0, bottom=85.0):
    wt = view.width(11.0, 8.0) + grow
    wb = view.width(9.5, 7.5) + grow
    lean = view.sin * 1.0
    return rounded_polygon([(CX - wt + 3 + lean, top + 3 - grow), (CX + wt - 3 + lean, top + 3 - grow),
                            (CX + wb - 3, bottom - 3 + grow), (CX - wb + 3, bottom - 3 + grow)], 3.0)


# --- Body (recoloured with the body colour) -----------------------------------------

def body_shapes(layer, pose, direction):
    """[(shape, colour)] of a body layer picture, bottom first."""
    view = View(direction)
    if layer == 0:
        return head_shapes(view, pose)
    if layer == 3:
        return torso_shapes(view)
    if layer in (4, 5):
        s, e, h = arm_joints(view, side_of(layer), pose)
        return outlined([capsule(s[0], s[1], e[0], e[1], 3.8, 3.4),
                         capsule(e[0], e[1], h[0], h[1], 3.4, 3.0)], BASE)
    if layer in (8, 9):
        h = hand_point(view, side_of(layer), pose)
        return outlined([circle(h[0], h[1] + 1.0, 3.9)], BASE)
    if layer in (6, 7):
        return leg_shapes(view, side_of(layer), pose)
    return []


def outlined(shapes, colour, outline=OUT, width=1.0):
    """Outline rings under each of the shapes, then the fills."""
    out = [(s.grow(width), outline) for s in shapes]
    out += [(s, colour) for s in shapes]
    return out


def head_shapes(view, pose):
    u, v, y = head_centre(pose)
    hx = view.x(u, v)
    shapes = []
    # Ears on the sides that face the viewer, behind the head's outline.
    for side in (1.0, -1.0):
        if view.depth(side * 12.5, 0.0) > -6.0:
            ex = view.x(side * 12.5, 0.0) + (hx - CX)
            shapes += outlined([ellipse(ex, y + 2.0, 3.0, 3.6)], SHADE)
    head = circle(hx, y, HEAD_R)
    shapes += outlined([head], BASE)
    # Soft shade on the lower side away from the light.
    shapes.append(((head - circle(hx - 1.8, y - 1.8, HEAD_R)) & circle(hx, y, HEAD_R - 0.8), SHADE))
    shapes += face_shapes(view, pose, hx, y)
    return shapes


def _feature(view, hx, u, v):
    """Screen x of a point on the head's surface and whether it faces the viewer."""
    return hx + (-u * view.cos + v * view.sin), view.depth(u, v)


def face_shapes(view, pose, hx, hy):
    out = []
    nod = 2.0 if pose == C.HEAD_NOD else 0.0
    for side in (1.0, -1.0):
        ex, depth = _feature(view, hx, side * 5.0, 12.0)
        if depth < 3.0:
            continue
        squash = min(1.0, depth / 12.0)
        ey = hy + 1.5 + nod
        if pose == C.HEAD_BLINK:
            out.append((capsule(ex - 1.6 * squash, ey + 0.5, ex + 1.6 * squash, ey + 0.5, 0.7), EYE))
        elif pose == C.HEAD_HAPPY:
            out.append((capsule(ex - 1.8 * squash, ey + 1.0, ex, ey - 0.8, 0.7), EYE))
            out.append((capsule(ex, ey - 0.8, ex + 1.8 * squash, ey + 1.0, 0.7), EYE))
        else:
            out.append((ellipse(ex, ey, 1.5 * squash + 0.2, 2.2), EYE))
            out.append((circle(ex - 0.5 * squash, ey - 0.9, 0.55), TRIM))
        cx, cdepth = _feature(view, hx, side * 7.5, 10.0)
        if cdepth > 2.0:
            out.append((ellipse(cx, hy + 6.0 + nod, 2.2 * min(1.0, cdepth / 10.0) + 0.3, 1.3), DETAIL))
    mx, mdepth = _feature(view, hx, 0.0, 13.0)
    if mdepth > 4.0:
        my = hy + 7.5 + nod
        w = 2.2 * min(1.0, mdepth / 13.0) + 0.4
        if pose == C.HEAD_HAPPY:
            out.append((ellipse(mx, my + 0.4, w, 1.7) & half_plane(0, -1, -(my - 0.6)), MOUTH))
        else:
            out.append((capsule(mx - w, my, mx + w, my, 0.65), MOUTH))
    return out


def torso_shapes(view):
    neck = capsule(CX, 40.0, CX, 48.0, 4.2)
    body = torso_outline(view)
    out = outlined([neck], SHADE) + outlined([body], BASE)
    # Simple underwear in fixed colours, so an undressed figure stays decent.
    shorts = torso_outline(view, 0.0) & half_plane(0, -1, -76.0)
    out += [(shorts.grow(0.6), UNDERWEAR_EDGE), (shorts, UNDERWEAR)]
    return out


def leg_shapes(view, side, pose):
    hip, knee, ankle, toe = leg_joints(view, side, pose)
    thigh = capsule(hip[0], hip[1], knee[0], knee[1], 4.8, 4.2)
    shin = capsule(knee[0], knee[1], ankle[0], ankle[1], 4.2, 3.4)
    foot = capsule(ankle[0], ankle[1] + 1.5, toe[0], toe[1], 2.9, 2.6)
    out = outlined([thigh, shin, foot], BASE)
    top = thigh & half_plane(0, 1, hip[1] + 8.0)
    out += [(top.grow(0.6), UNDERWEAR_EDGE), (top, UNDERWEAR)]
    return out


# --- Garments (in key greys, recoloured with the chosen item colour) ------------------

def _shade_side(view, shape, y0=0.0):
    """The part of a shape on the side away from the light (right and below)."""
    return shape & half_plane(-1.0, -0.35, -(CX + 2.0) - 0.35 * y0)


def top_shapes(style, layer, pose, direction):
    view = View(direction)
    if layer == 3:
        return top_torso(view, style)
    side = side_of(layer)
    s, e, h = arm_joints(view, side, pose)
    sleeve = SLEEVES.get(style, "short")
    if sleeve == "none":
        return []
    if sleeve == "short":
        mid = (s[0] + (e[0] - s[0]) * 0.55, s[1] + (e[1] - s[1]) * 0.55)
        shapes = [capsule(s[0], s[1], mid[0], mid[1], 5.2, 4.8)]
    else:
        grow = 1.6 if style in ("jacket", "cardigan", "top_hoodie") else 1.2
        wrist = (e[0] + (h[0] - e[0]) * 0.82, e[1] + (h[1] - e[1]) * 0.82)
        shapes = [capsule(s[0], s[1], e[0], e[1], 3.8 + grow, 3.4 + grow),
                  capsule(e[0], e[1], wrist[0], wrist[1], 3.4 + grow, 3.1 + grow)]
    out = outlined(shapes, BASE)
    if sleeve == "long":
        wrist = (e[0] + (h[0] - e[0]) * 0.82, e[1] + (h[1] - e[1]) * 0.82)
        out.append((circle(wrist[0], wrist[1], 3.6) & shapes[-1], LIGHT))
    if style == "top_sweater":
        for sh in shapes:
            out.append((sh & stripes_y(6.0, 2.2, 1.0), LIGHT))
    if style == "top_sailor" and sleeve == "short":
        out.append((shapes[0] & circle(mid[0], mid[1], 2.2), TRIM))
    return out


SLEEVES = {
    "top_tshirt": "short", "top_longsleeve": "long", "top_sweater": "long", "top_tank": "none",
    "top_sailor": "short", "top_uniform": "long", "top_hoodie": "long",
    "jacket": "long", "cardigan": "long",
}


def top_torso(view, style):
    jacket = style in ("jacket", "cardigan")
    bottom = 92.0 if jacket else (88.0 if style == "top_hoodie" else 83.0)
    grow = 2.0 if jacket else 1.2
    body = torso_outline(view, grow, top=46.5, bottom=bottom)
    front = view.facing > -0.3
    neck_x = CX + view.sin * 2.0
    if style == "top_tank":
        body = body - ellipse(neck_x, 46.0, view.width(7.0, 3.0) + 1.0, 7.0)
    elif front:
        body = body - ellipse(neck_x, 45.0, view.width(5.0, 2.0) + 1.0, 4.5)
    out = outlined([body], BASE)
    out.append((_shade_side(view, body), SHADE))
    front_strip = view.facing > 0.3
    cx = CX + view.sin * 6.5
    if style == "top_sweater":
        out.append((body & stripes_y(6.0, 2.2, 1.0), LIGHT))
    if style == "top_tshirt" and front_strip:
        out.append((star(cx, 62.0, 5.0, 2.2) & body, TRIM))
    if style == "top_hoodie":
        if front_strip:
            out.append((box(cx - 6.0, 70.0, cx + 6.0, 80.0, 2.0) & body, SHADE))
            out.append((capsule(cx - 2.0, 48.0, cx - 2.5, 58.0, 0.6), TRIM))
            out.append((capsule(cx + 2.0, 48.0, cx + 2.5, 58.0, 0.6), TRIM))
        else:
            out.append((ellipse(CX - view.sin * 3.0, 50.0, 9.0, 5.0) & body, LIGHT))
    if style == "top_sailor":
        if front_strip:
            collar = polygon([(cx - 9.0, 47.0), (cx + 9.0, 47.0), (cx, 62.0)])
            out.append((collar.grow(0.8), OUT))
            out.append((collar, TRIM))
            out.append((polygon([(cx - 3.0, 56.0), (cx + 3.0, 56.0), (cx, 61.5)]), DETAIL))
        else:
            out.append((box(CX - 9.0, 47.0, CX + 9.0, 57.0, 1.0) & body, TRIM))
    if style == "top_uniform" and front_strip:
        out.append((capsule(cx, 48.0, cx, 82.0, 0.7), OUT))
        for by in (56.0, 64.0, 72.0):
            out.append((circle(cx + 2.2, by, 1.1), DETAIL))
        out.append((polygon([(cx - 4.0, 47.5), (cx + 4.0, 47.5), (cx, 54.0)]), TRIM))
    if jacket:
        if front_strip:
            gap = polygon([(cx - 1.0, 46.0), (cx + 1.0, 46.0), (cx + 4.5, 95.0), (cx - 4.5, 95.0)])
            if style == "jacket":
                lapel = polygon([(cx - 7.0, 47.0), (cx - 1.0, 47.0), (cx - 2.0, 64.0)]) | \
                    polygon([(cx + 7.0, 47.0), (cx + 1.0, 47.0), (cx + 2.0, 64.0)])
                out.append((lapel & body, LIGHT))
            else:
                for by in (60.0, 70.0, 80.0):
                    out.append((circle(cx - 3.5, by, 1.0), DETAIL))
            # The open front shows what is worn below.
            out = [(sh - gap, c) for sh, c in out]
            out.append((capsule(cx - 1.3, 48.0, cx - 4.6, 92.0, 0.6), OUT))
            out.append((capsule(cx + 1.3, 48.0, cx + 4.6, 92.0, 0.6), OUT))
        if style == "cardigan":
            out.append((body & half_plane(0, -1, -88.5), LIGHT))
    return out


def trousers_shapes(style, layer, pose, direction):
    view = View(direction)
    side = side_of(layer)
    hip, knee, ankle, toe = leg_joints(view, side, pose)
    wide = style == "trousers_wide"
    waist = box(min(hip[0], CX) - view.width(4.5, 3.0), 76.0,
                max(hip[0], CX) + view.width(4.5, 3.0), 90.0, 3.0)
    thigh = capsule(hip[0], hip[1], knee[0], knee[1], 6.0, 5.4)
    if style == "trousers_short":
        end = (hip[0] + (knee[0] - hip[0]) * 0.75, hip[1] + (knee[1] - hip[1]) * 0.75)
        thigh = capsule(hip[0], hip[1], end[0], end[1], 6.0, 5.6)
        shapes = [waist, thigh]
    else:
        r = 6.8 if wide else 5.2
        low = (knee[0] + (ankle[0] - knee[0]) * 0.92, knee[1] + (ankle[1] - knee[1]) * 0.92)
        shin = capsule(knee[0], knee[1], low[0], low[1], 5.4, r)
        shapes = [waist, thigh, shin]
    out = outlined(shapes, BASE)
    out.append((waist & half_plane(0, 1, 79.5), SHADE))
    leg = shapes[1] if len(shapes) == 2 else shapes[1] | shapes[2]
    out.append((_shade_side(view, leg), SHADE))
    if style == "trousers_long":
        seam = capsule(hip[0] + 1.0, 90.0, (ankle[0] + knee[0]) / 2 + 1.0, 110.0, 0.5)
        out.append((seam & leg, LIGHT))
    return out


def skirt_shapes(style, layer, pose, direction):
    view = View(direction)
    hem = 100.0 if style == "skirt_short" else 114.0
    flare = 8.0 if style == "skirt_short" else 10.0
    if pose == C.LEG_TUCK:
        hem -= 6.0
        flare += 3.0
    wt = view.width(9.5, 7.5) + 1.5
    wb = view.width(9.5 + flare, 7.5 + flare * 0.6)
    shape = rounded_polygon([(CX - wt + 1.5, 77.5), (CX + wt - 1.5, 77.5),
                             (CX + wb - 1.5, hem - 1.5), (CX - wb + 1.5, hem - 1.5)], 1.5)
    out = outlined([shape], BASE)
    out.append((_shade_side(view, shape), SHADE))
    out.append((shape & half_plane(0, -1, -(hem - 3.0)), LIGHT))
    if style == "skirt_pleated":
        for k in range(-3, 4):
            x = CX + k * wb / 3.5
            out.append((capsule(CX + k * wt / 3.5, 82.0, x, hem - 2.0, 0.45) & shape, OUT))
    out.append((box(CX - wt, 77.0, CX + wt, 81.0, 1.0) & shape, SHADE))
    return out


def shoe_shapes(style, layer, pose, direction):
    view = View(direction)
    side = side_of(layer)
    hip, knee, ankle, toe = leg_joints(view, side, pose)
    foot = capsule(ankle[0], ankle[1] + 1.5, toe[0], toe[1], 3.8, 3.6)
    if style == "shoes_sandals":
        sole = capsule(ankle[0], ankle[1] + 3.8, toe[0], toe[1] + 1.6, 1.6, 1.6)
        strap = foot & (half_plane(0, 1, ankle[1] + 1.2) | stripes_y(4.0, 1.4, 0.0)) & \
            half_plane(0, -1, -(ankle[1] - 0.5))
        return outlined([sole], BASE) + [(strap.grow(0.5), OUT), (strap, LIGHT)]
    shapes = [foot]
    if style == "shoes_boots":
        shapes.append(capsule(knee[0] + (ankle[0] - knee[0]) * 0.35, knee[1] + (ankle[1] - knee[1]) * 0.35,
                              ankle[0], ankle[1] + 1.0, 5.0, 4.6))
    out = outlined(shapes, BASE)
    whole = shapes[0] if len(shapes) == 1 else shapes[0] | shapes[1]
    out.append((whole & half_plane(0, -1, -(toe[1] + 1.8)), OUT))
    if style == "shoes_sneakers":
        out.append((foot & half_plane(0, -1, -(toe[1] + 0.3)) & half_plane(0, 1, toe[1] + 1.8), TRIM))
        out.append((capsule(ankle[0], ankle[1] - 0.5, (ankle[0] + toe[0]) / 2, ankle[1] + 0.5, 0.6), TRIM))
    if style == "shoes_boots":
        top = knee[1] + (ankle[1] - knee[1]) * 0.35
        out.append((shapes[1] & half_plane(0, 1, top + 2.5), LIGHT))
    return out


# --- Hair and hats (layer 0) ---------------------------------------------------------

class _HeadCap:
    """Shapes on the head sphere: a pixel inside the sphere's disc is mapped back to the
    point of the sphere it shows, in the figure's own frame (u across, v forward, dy
    down from the centre), and `rule` says how far it lies inside the covered part."""

    def __init__(self, view, pose, radius, rule):
        self.view = view
        u, v, y = head_centre(pose)
        self.hx = view.x(u, v)
        self.hy = y
        self.radius = radius
        self.rule = rule

    def shape(self):
        from raster import Shape
        view, hx, hy, r, rule = self.view, self.hx, self.hy, self.radius, self.rule

        def sd(x, y):
            dx, dy = x - hx, y - hy
            dist = math.hypot(dx, dy)
            rim = dist - r
            dz = math.sqrt(max(0.0, HEAD_R * HEAD_R - dx * dx - dy * dy))
            u = -dx * view.cos + dz * view.sin
            v = dx * view.sin + dz * view.cos
            return max(rim, rule(u, v, dy, dist))
        return Shape(sd, (hx - r - 1, hy - r - 1, hx + r + 1, hy + r + 1), lipschitz=False)


def _smooth(a, b, t):
    if t <= a:
        return 0.0
    if t >= b:
        return 1.0
    t = (t - a) / (b - a)
    return t * t * (3 - 2 * t)


def hair_shapes(style, layer, pose, direction):
    view = View(direction)
    cap = None
    extra = []
    if style == "hair_short":
        def rule(u, v, dy, dist):
            line = 6.0 - 14.0 * _smooth(-6.0, 11.0, v)
            return dy - line
        cap = _HeadCap(view, pose, HEAD_R + 1.6, rule).shape()
    elif style == "hair_bob":
        def rule(u, v, dy, dist):
            line = 11.0 - 17.0 * _smooth(5.0, 10.5, v)
            return dy - line
        cap = _HeadCap(view, pose, HEAD_R + 2.2, rule).shape()
    elif style == "hair_spiky":
        def rule(u, v, dy, dist):
            line = 5.0 - 12.0 * _smooth(-6.0, 11.0, v)
            return dy - line
        cap = _HeadCap(view, pose, HEAD_R + 1.6, rule).shape()
        u, v, y = head_centre(pose)
        hx = view.x(u, v)
        for k in range(-2, 3):
            a = math.radians(-90.0 + k * 32.0)
            bx, by = hx + math.cos(a) * 10.0, y + math.sin(a) * 10.0
            tx, ty = hx + math.cos(a) * 19.0, y + math.sin(a) * 19.0
            nx, ny = -math.sin(a) * 4.5, math.cos(a) * 4.5
            extra.append(polygon([(bx + nx, by + ny), (tx, ty), (bx - nx, by - ny)]))
    elif style == "hair_long":
        def rule(u, v, dy, dist):
            line = 12.0 - 19.0 * _smooth(5.0, 10.5, v)
            return dy - line
        cap = _HeadCap(view, pose, HEAD_R + 2.0, rule).shape()
        u, v, y = head_centre(pose)
        hx = view.x(u, v)
        if view.facing < 0.2:
            extra.append(box(hx - view.width(12.0, 6.0), y, hx + view.width(12.0, 6.0), y + 30.0, 5.0))
        else:
            for side in (1.0, -1.0):
                sx = view.x(side * 12.0, -2.0) + (hx - CX)
                if view.depth(side * 12.0, -2.0) > -8.0:
                    extra.append(capsule(sx, y + 2.0, sx - side * view.cos * 1.5, y + 27.0, 4.2, 3.2))
    shapes = [cap] + extra
    whole = shapes[0]
    for s in shapes[1:]:
        whole = whole | s
    out = [(whole.grow(1.0), OUT), (whole, BASE)]
    u, v, y = head_centre(pose)
    hx = view.x(u, v)
    out.append((whole & circle(hx - 4.0, y - 8.0, 5.0), LIGHT))
    out.append((whole & half_plane(0, -1, -(y + 4.0)), SHADE))
    return out


def hat_shapes(style, layer, pose, direction):
    view = View(direction)
    u, v, y = head_centre(pose)
    hx = view.x(u, v)
    out = []
    # Hair peeking out under every hat, in a fixed colour.
    def under_rule(u_, v_, dy, dist):
        return dy - (3.0 - 9.0 * _smooth(-2.0, 11.0, v_))
    under = _HeadCap(view, pose, HEAD_R + 1.2, under_rule).shape()
    out += [(under.grow(0.8), (70, 46, 32)), (under, HIDDEN_HAIR)]
    if style == "hat_cap":
        dome = _HeadCap(view, pose, HEAD_R + 1.8, lambda u_, v_, dy, d: dy + 4.0).shape()
        bx, bdepth = view.x(0.0, 15.0) + (hx - CX), view.depth(0.0, 15.0)
        brim = ellipse(bx, y - 4.0, 3.0 + 7.0 * abs(view.sin) + 7.0 * abs(view.cos) * 0.9,
                       2.2 + 1.2 * max(0.0, view.cos))
        parts = [dome, brim] if bdepth > -6.0 else [brim, dome]
        for p in parts:
            out += outlined([p], BASE if p is dome else SHADE)
        out.append((dome & circle(hx - 4.0, y - 12.0, 4.0), LIGHT))
        out.append((circle(hx, y - HEAD_R - 1.4, 1.6), TRIM))
    elif style == "hat_beanie":
        dome = _HeadCap(view, pose, HEAD_R + 2.2, lambda u_, v_, dy, d: dy + 1.5).shape()
        out += outlined([dome], BASE)
        out.append((dome & half_plane(0, -1, -(y - 4.0)), LIGHT))
        out.append((dome & stripes_y(3.0, 0.9, y - 3.2) & half_plane(0, -1, -(y - 4.0)), SHADE))
        out += outlined([circle(hx, y - HEAD_R - 3.0, 3.6)], TRIM)
    elif style == "hat_top":
        w = 10.5
        crown = box(hx - w, y - 34.0, hx + w, y - 8.0, 1.5)
        brim = ellipse(hx, y - 8.0, 17.0, 3.2 + 1.5 * abs(view.cos))
        out += outlined([brim], BASE)
        out += outlined([crown], BASE)
        out.append((crown & half_plane(0, -1, -(y - 15.0)) & half_plane(0, 1, y - 11.0), DETAIL))
        out.append((crown & half_plane(-1, 0, -(hx + 5.0)), SHADE))
    return out


def item_shapes(style, layer, pose, direction):
    if style.startswith("top_") or style in ("jacket", "cardigan"):
        return top_shapes(style, layer, pose, direction)
    if style.startswith("trousers_"):
        return trousers_shapes(style, layer, pose, direction)
    if style.startswith("skirt_"):
        return skirt_shapes(style, layer, pose, direction)
    if style.startswith("shoes_"):
        return shoe_shapes(style, layer, pose, direction)
    if style.startswith("hair_"):
        return hair_shapes(style, layer, pose, direction)
    if style.startswith("hat_"):
        return hat_shapes(style, layer, pose, direction)
    raise ValueError("unknown item style " + style)


# --- Accessories (real colours, never recoloured) -----------------------------------

def accessory_shapes(style, hand):
    """[(shape, colour)] of an accessory held with the hand at `hand`."""
    hx, hy = hand
    dark = (60, 50, 50)
    if style == "flower":
        stem = capsule(hx, hy + 2.0, hx + 1.5, hy - 13.0, 0.9)
        leaf = ellipse(hx + 3.0, hy - 5.0, 2.6, 1.3)
        out = [(stem.grow(0.6), (40, 90, 40)), (stem, (70, 160, 70)), (leaf, (80, 170, 80))]
        fx, fy = hx + 1.5, hy - 16.0
        for k in range(5):
            a = math.radians(k * 72.0 - 90.0)
            p = circle(fx + 3.0 * math.cos(a), fy + 3.0 * math.sin(a), 2.4)
            out += [(p.grow(0.7), (190, 60, 110)), (p, (250, 120, 170))]
        out.append((circle(fx, fy, 1.8), (250, 210, 60)))
        return out
    if style == "icecream":
        cone = polygon([(hx - 4.0, hy - 6.0), (hx + 4.0, hy - 6.0), (hx, hy + 4.0)])
        out = [(cone.grow(0.8), (140, 90, 40)), (cone, (226, 170, 96))]
        for sx, sy, c in ((hx - 2.0, hy - 8.5, (250, 236, 220)), (hx + 2.0, hy - 9.0, (246, 160, 190)),
                          (hx, hy - 12.5, (150, 100, 70))):
            s = circle(sx, sy, 3.3)
            out += [(s.grow(0.7), dark), (s, c)]
        out.append((circle(hx + 0.5, hy - 16.0, 1.4), (220, 40, 50)))
        return out
    if style == "wand":
        stick = capsule(hx - 1.0, hy + 4.0, hx + 3.0, hy - 14.0, 1.0)
        st = star(hx + 3.5, hy - 17.0, 5.5, 2.4)
        return [(stick.grow(0.6), (40, 30, 40)), (stick, (90, 70, 110)),
                (st.grow(0.8), (180, 130, 20)), (st, (255, 220, 60)),
                (circle(hx + 2.5, hy - 18.0, 1.0), (255, 255, 230))]
    if style in ("balloon_red", "balloon_blue"):
        colour = (230, 60, 70) if style == "balloon_red" else (70, 120, 230)
        edge = tuple(int(c * 0.55) for c in colour)
        bx, by = hx + 6.0, max(hy - 40.0, 11.0)  # the string shortens to keep it in the frame
        string = capsule(hx, hy, bx - 0.5, by + 10.0, 0.45)
        ball = ellipse(bx, by, 8.0, 9.5)
        knot = polygon([(bx - 1.5, by + 10.5), (bx + 1.5, by + 10.5), (bx, by + 8.5)])
        return [(string, (90, 90, 90)), (ball.grow(0.9), edge), (ball, colour), (knot, edge),
                (ellipse(bx - 3.0, by - 4.0, 1.6, 2.6), (255, 255, 255))]
    if style == "teddy":
        brown, edge = (176, 122, 76), (96, 62, 36)
        bx, by = hx, hy + 3.0
        body = ellipse(bx, by + 5.0, 5.0, 6.0)
        head = circle(bx, by - 4.0, 4.6)
        ears = circle(bx - 3.8, by - 8.0, 1.9) | circle(bx + 3.8, by - 8.0, 1.9)
        whole = body | head | ears
        return [(whole.grow(0.9), edge), (whole, brown),
                (ellipse(bx, by - 2.6, 2.0, 1.5), (230, 200, 160)),
                (circle(bx - 1.6, by - 5.0, 0.7), (30, 20, 20)),
                (circle(bx + 1.6, by - 5.0, 0.7), (30, 20, 20)),
                (ellipse(bx, by + 6.0, 3.0, 3.4), (214, 160, 110))]
    raise ValueError("unknown accessory style " + style)
