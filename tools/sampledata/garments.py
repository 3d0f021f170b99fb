"""The garments, hair styles and hats, drawn in key greys over the figure's joints so that
every colour of the item palette recolours them: one set of shapes per item style, frame
layer, pose and facing direction."""
import math

import content as C
from figure import (BASE, CX, DETAIL, HEAD_R, HIDDEN_HAIR, LIGHT, OUT, SHADE, TRIM, View,
                    arm_joints, head_centre, leg_joints, outlined, side_of, torso_outline)
from raster import (Shape, box, capsule, circle, ellipse, half_plane, polygon, rounded_polygon,
                    star, stripes_y)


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
    "top_tshirt": "short", "top_polo": "short", "top_longsleeve": "long", "top_sweater": "long", "top_tank": "none",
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
    if style == "top_polo":
        if front_strip:
            for side in (-1.0, 1.0):
                wing = polygon([(cx, 49.0), (cx + side * 6.5, 45.5), (cx + side * 4.5, 52.5)])
                out += [(wing.grow(0.7), OUT), (wing, TRIM)]
            out.append((capsule(cx, 50.0, cx, 58.0, 0.6), OUT))
            for by in (52.5, 56.0):
                out.append((circle(cx + 1.6, by, 0.9), DETAIL))
        else:
            out.append((box(CX - 8.0, 45.5, CX + 8.0, 50.0, 1.5) & body, TRIM))
        out.append((body & half_plane(0, -1, -80.5), LIGHT))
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
    elif style == "hair_ponytail":
        def rule(u, v, dy, dist):
            line = 5.0 - 13.0 * _smooth(-6.0, 11.0, v)
            return dy - line
        cap = _HeadCap(view, pose, HEAD_R + 1.4, rule).shape()
        u, v, y = head_centre(pose)
        hx = view.x(u, v)
        # The tail hangs from the back of the head; seen from the front the head hides it.
        tx = view.x(0.0, -13.0) + (hx - CX)
        if view.facing < 0.3:
            extra.append(circle(tx, y - 4.0, 4.0))
            extra.append(capsule(tx, y - 3.0, tx - view.sin * 2.0, y + 20.0, 3.6, 2.0))
    elif style == "hair_curly":
        def rule(u, v, dy, dist):
            line = 8.0 - 15.0 * _smooth(4.0, 10.5, v)
            return dy - line
        cap = _HeadCap(view, pose, HEAD_R + 1.5, rule).shape()
        u, v, y = head_centre(pose)
        hx = view.x(u, v)
        for k in range(9):
            a = math.radians(180.0 + k * 22.5)
            extra.append(circle(hx + math.cos(a) * 14.0, y + math.sin(a) * 13.5 - 1.0, 3.4))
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
    elif style == "hat_beret":
        tilt = 3.0 * (1.0 if view.sin >= 0 else -1.0) * abs(view.sin) + 2.0 * view.cos
        beret = ellipse(hx + tilt, y - 10.0, 15.5, 6.5)
        band = ellipse(hx, y - 6.0, 13.0, 3.0)
        out += outlined([band], SHADE)
        out += outlined([beret], BASE)
        out.append((beret & half_plane(0, 1, y - 12.0) & circle(hx + tilt - 5.0, y - 13.0, 6.0), LIGHT))
        out += outlined([capsule(hx + tilt, y - 16.0, hx + tilt + 1.0, y - 19.0, 1.0)], BASE)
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
