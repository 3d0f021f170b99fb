"""A small anti-aliased shape rasteriser for the catalogue's pictures. Shapes are signed
distance functions (negative inside, in source units); painting them in order gives each
pixel the colour of the topmost shape covering its centre and an alpha from the union's
one-pixel soft edge, so key greys stay exact while edges stay smooth."""
import math


class Shape:
    """A signed distance function with a bounding box (x0, y0, x1, y1) in source units."""

    def __init__(self, sd, box, lipschitz=True):
        self.sd = sd
        self.box = box
        # True when the function changes by at most one unit per unit moved, so that
        # blocks of pixels may be settled by one evaluation.
        self.lipschitz = lipschitz

    def grow(self, amount):
        sd = self.sd
        x0, y0, x1, y1 = self.box
        return Shape(lambda x, y: sd(x, y) - amount,
                     (x0 - amount, y0 - amount, x1 + amount, y1 + amount), self.lipschitz)

    def __or__(self, other):
        a, b = self.sd, other.sd
        return Shape(lambda x, y: min(a(x, y), b(x, y)), _union_box(self.box, other.box),
                     self.lipschitz and other.lipschitz)

    def __and__(self, other):
        a, b = self.sd, other.sd
        return Shape(lambda x, y: max(a(x, y), b(x, y)), _meet_box(self.box, other.box),
                     self.lipschitz and other.lipschitz)

    def __sub__(self, other):
        a, b = self.sd, other.sd
        return Shape(lambda x, y: max(a(x, y), -b(x, y)), self.box,
                     self.lipschitz and other.lipschitz)


def _union_box(a, b):
    return (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3]))


def _meet_box(a, b):
    return (max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3]))


BIG = 1.0e4


def circle(cx, cy, r):
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def ellipse(cx, cy, rx, ry):
    rx = max(rx, 0.05)
    ry = max(ry, 0.05)
    m = min(rx, ry)

    def sd(x, y):
        # Scaled distance: exact on the axes, close enough elsewhere for a 1-pixel edge.
        return (math.hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * m
    return Shape(sd, (cx - rx, cy - ry, cx + rx, cy + ry))


def capsule(ax, ay, bx, by, ra, rb=None):
    """A segment from a to b with radius ra at a and rb at b."""
    if rb is None:
        rb = ra
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy

    def sd(x, y):
        px, py = x - ax, y - ay
        t = 0.0 if ll == 0 else max(0.0, min(1.0, (px * dx + py * dy) / ll))
        return math.hypot(px - dx * t, py - dy * t) - (ra + (rb - ra) * t)
    r = max(ra, rb)
    return Shape(sd, (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r))


def polygon(points, band=2.5):
    """Any simple polygon (exact distance to its edges, sign by the even-odd rule).
    Outside a convex polygon the distance is exact up to `band` units from it."""
    pts = list(points)
    n = len(pts)
    edges = []
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[(i + 1) % n]
        edges.append((ax, ay, bx - ax, by - ay, (bx - ax) ** 2 + (by - ay) ** 2))

    def exact(x, y):
        best = BIG
        inside = False
        for ax, ay, dx, dy, ll in edges:
            px, py = x - ax, y - ay
            t = 0.0 if ll == 0 else max(0.0, min(1.0, (px * dx + py * dy) / ll))
            d = (px - dx * t) ** 2 + (py - dy * t) ** 2
            if d < best:
                best = d
            if (ay > y) != (ay + dy > y):
                if x < ax + dx * (y - ay) / dy:
                    inside = not inside
        d = math.sqrt(best)
        return -d if inside else d
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    bbox = (min(xs), min(ys), max(xs), max(ys))
    lines = _convex_lines(pts)
    if lines is None:
        return Shape(exact, bbox)

    def convex(x, y):
        # Inside a convex polygon the largest edge-line distance is exact; outside it is
        # a lower bound, refined only near the edge where it matters.
        m = max(nx * x + ny * y - c for nx, ny, c in lines)
        if m <= 0.0 or m > band:
            return m
        return exact(x, y)
    return Shape(convex, bbox)


def _convex_lines(pts):
    """Outward edge lines (nx, ny, c) of a convex polygon, or None when it is not convex."""
    n = len(pts)
    area = sum(pts[i][0] * pts[(i + 1) % n][1] - pts[(i + 1) % n][0] * pts[i][1] for i in range(n))
    if abs(area) < 1e-9:
        return None
    sign = 1.0 if area > 0 else -1.0
    lines = []
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[(i + 1) % n]
        cx, cy = pts[(i + 2) % n]
        cross = (bx - ax) * (cy - by) - (by - ay) * (cx - bx)
        if cross * sign < -1e-9:
            return None
        dx, dy = bx - ax, by - ay
        ll = math.hypot(dx, dy)
        if ll == 0:
            continue
        nx, ny = dy / ll * sign, -dx / ll * sign
        lines.append((nx, ny, nx * ax + ny * ay))
    return lines


def rounded_polygon(points, r):
    return polygon(points, r + 3.0).grow(r)


def box(x0, y0, x1, y1, r=0.0):
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hx, hy = (x1 - x0) / 2.0 - r, (y1 - y0) / 2.0 - r

    def sd(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        out = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return out + min(max(qx, qy), 0.0) - r
    return Shape(sd, (x0, y0, x1, y1))


def half_plane(nx, ny, c):
    """Points with nx * x + ny * y <= c (the normal need not be unit length)."""
    n = math.hypot(nx, ny)
    nx, ny, c = nx / n, ny / n, c / n
    return Shape(lambda x, y: nx * x + ny * y - c, (-BIG, -BIG, BIG, BIG))


def stripes_y(period, width, phase=0.0):
    """Horizontal bands `width` thick every `period` units."""
    def sd(x, y):
        m = (y - phase) % period
        return abs(m - period / 2.0) - width / 2.0
    return Shape(sd, (-BIG, -BIG, BIG, BIG))


def star(cx, cy, r_out, r_in, points=5, angle=-90.0):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(angle + 180.0 * i / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


def heart(cx, cy, s):
    left = circle(cx - 0.5 * s, cy - 0.25 * s, 0.55 * s)
    right = circle(cx + 0.5 * s, cy - 0.25 * s, 0.55 * s)
    tip = polygon([(cx - 1.02 * s, cy - 0.05 * s), (cx + 1.02 * s, cy - 0.05 * s), (cx, cy + 1.1 * s)])
    return left | right | tip


class Picture:
    """One catalogue picture: size, offsets, anchor and BGRA pixels, bottom row first."""

    def __init__(self, width, height, offset_x, offset_y, pixels, anchor_x=0, anchor_y=0):
        self.width = width
        self.height = height
        self.offset_x = offset_x
        self.offset_y = offset_y
        self.anchor_x = anchor_x
        self.anchor_y = anchor_y
        self.pixels = pixels


def _rgb(colour):
    if isinstance(colour, int):
        return (colour, colour, colour)
    return colour


class Canvas:
    """A target raster of width x height pixels. A source point (x, y) lands at
    ((x - ox) * scale, (y - oy) * scale); distances are measured in target pixels."""

    def __init__(self, width, height, ox=0.0, oy=0.0, scale=1.0, soft=1.0):
        self.width = width
        self.height = height
        self.ox = ox
        self.oy = oy
        self.scale = scale
        self.soft = soft
        n = width * height
        self.alpha = [0.0] * n
        self.cover = [0.0] * n
        self.colour = [None] * n
        self.touched = [width, height, -1, -1]

    def paint(self, shape, colour, opacity=1.0):
        """Paints shape in colour; opacity below 1 makes the whole shape translucent
        (used only for pictures that are blended, never recoloured)."""
        colour = _rgb(colour)
        s = self.scale
        x0, y0, x1, y1 = shape.box
        px0 = max(0, int(math.floor((x0 - self.ox) * s - 1)))
        py0 = max(0, int(math.floor((y0 - self.oy) * s - 1)))
        px1 = min(self.width, int(math.ceil((x1 - self.ox) * s + 2)))
        py1 = min(self.height, int(math.ceil((y1 - self.oy) * s + 2)))
        sd = shape.sd
        inv = 1.0 / s
        half = 0.5 * self.soft
        width = self.width
        alpha, cover, col = self.alpha, self.cover, self.colour
        tx0, ty0, tx1, ty1 = self.touched
        ox, oy, soft = self.ox, self.oy, self.soft
        # Blocks of 4 x 4 pixels wholly inside or outside are settled by one evaluation
        # at their centre (a distance changes by at most one unit per unit moved).
        step = 4 if shape.lipschitz else 1
        reach = step * 0.7072 + half
        for by in range(py0, py1, step):
            by1 = min(by + step, py1)
            for bx in range(px0, px1, step):
                bx1 = min(bx + step, px1)
                if step > 1:
                    dc = sd((bx + step * 0.5) * inv + ox, (by + step * 0.5) * inv + oy) * s
                    if dc >= reach:
                        continue
                    if dc <= -reach:
                        a = opacity
                        for py in range(by, by1):
                            row = py * width
                            for i in range(row + bx, row + bx1):
                                if a > alpha[i]:
                                    alpha[i] = a
                                col[i] = colour
                                cover[i] = 2.0
                        tx0, ty0 = min(tx0, bx), min(ty0, by)
                        tx1, ty1 = max(tx1, bx1 - 1), max(ty1, by1 - 1)
                        continue
                for py in range(by, by1):
                    sy = (py + 0.5) * inv + oy
                    row = py * width
                    for px in range(bx, bx1):
                        d = sd((px + 0.5) * inv + ox, sy) * s
                        if d >= half:
                            continue
                        a = (half - d) / soft
                        if a > 1.0:
                            a = 1.0
                        a *= opacity
                        i = row + px
                        if px < tx0:
                            tx0 = px
                        if px > tx1:
                            tx1 = px
                        if py < ty0:
                            ty0 = py
                        if py > ty1:
                            ty1 = py
                        if a > alpha[i]:
                            alpha[i] = a
                        if d <= 0.0:
                            col[i] = colour
                            cover[i] = 2.0
                        elif a > cover[i]:
                            col[i] = colour
                            cover[i] = a
        self.touched = [tx0, ty0, tx1, ty1]

    def paint_outlined(self, shape, colour, outline=100, width=1.0):
        self.paint(shape.grow(width / self.scale), outline)
        self.paint(shape, colour)

    def picture(self, crop=True, offset_x=0, offset_y=0, firm=False):
        """The painted pixels as a Picture; cropped to what is visible, with offsets that
        keep it in place (offset_x, offset_y: where the canvas's corner lies).

        firm: for pictures that are recoloured. The engine writes such a picture's pixels
        over the canvas with their own alpha instead of blending, so a faint edge pixel
        would punch a see-through seam into what lies below. Firm edges drop the faintest
        edge pixels and keep the others at least 70 % opaque."""
        w, h = self.width, self.height
        alpha, col = self.alpha, self.colour
        if firm:
            alpha = [0.0 if a < 0.35 else 0.7 + 0.3 * (a - 0.35) / 0.65 for a in alpha]
        if crop:
            bx0, by0, bx1, by1 = w, h, -1, -1
            tx0, ty0, tx1, ty1 = self.touched
            for y in range(ty0, ty1 + 1):
                row = y * w
                for x in range(tx0, tx1 + 1):
                    if alpha[row + x] >= 0.5 / 255.0:
                        if x < bx0:
                            bx0 = x
                        if x > bx1:
                            bx1 = x
                        if y < by0:
                            by0 = y
                        if y > by1:
                            by1 = y
            if bx1 < 0:
                return None
        else:
            bx0, by0, bx1, by1 = 0, 0, w - 1, h - 1
        pw, ph = bx1 - bx0 + 1, by1 - by0 + 1
        out = bytearray(pw * ph * 4)
        o = 0
        for y in range(by1, by0 - 1, -1):  # bottom row first
            row = y * w
            for x in range(bx0, bx1 + 1):
                a = int(alpha[row + x] * 255.0 + 0.5)
                if a > 0:
                    r, g, b = col[row + x]
                    out[o] = b
                    out[o + 1] = g
                    out[o + 2] = r
                    out[o + 3] = a
                o += 4
        return Picture(pw, ph, bx0 + offset_x, by0 + offset_y, out, pw // 2, ph // 2)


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
