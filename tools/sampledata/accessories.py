"""The held accessories in real colours (never recoloured), drawn around the hand that
holds them."""
import math

from raster import capsule, circle, ellipse, polygon, star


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
