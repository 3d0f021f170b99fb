"""The little figure: joint positions for every pose and facing direction, and the shapes of
its body and of every garment, hair style and held accessory, in frame coordinates
(128 x 128, y downward). Direction d turns the figure by 45 degrees per step: 0 faces the
viewer, 2 shows its near side (arm and leg layers 4 and 6), 4 its back, 6 its far side."""
import math

import content as C
from raster import capsule, circle, ellipse, half_plane, rounded_polygon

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
