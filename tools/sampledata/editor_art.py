"""The editor's own interface pictures, in the palette of the toolkit's (ui_palette): the
window's title strip and logo, the tool buttons, the page tabs in their three looks, the
editor and profile panel frames, the chat and publish buttons, the small link icons, the
colour palettes (from the sample palettes), the coin and free badge, the busy indicator and
the pictures of the About, help and profile panels. editor_pictures() gives
{image number: Picture}."""
import math

import content
from raster import box, capsule, circle, ellipse, polygon
from ui_palette import (ACCENT, ACCENT_DARK, ACCENT_DEEP, ACCENT_PALE, ACCENT_SOFT, ACCENT_TOP, DANGER, GOLD,
                        GOLD_DARK, GREEN, GROUND, LINE, LINE_STRONG, MUTED, RADIUS_CONTROL, RADIUS_PANEL,
                        SHADOW, SLATE, SLATE_DARK, SURFACE, WHITE)
from ui_raster import Image, Picture, mix, nine, vertical

WINDOW_WIDTH = 654
TITLE_HEIGHT = 70
SKY = (125, 180, 240)
LEAF = (88, 178, 110)
WARM = (246, 166, 77)
ROSE = (236, 112, 140)
SKIN = (246, 208, 176)


# --- Strokes ------------------------------------------------------------------------
def line(img, points, width, colour, opacity=1.0):
    """A polyline of round-capped strokes."""
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        img.fill(capsule(ax, ay, bx, by, width / 2.0), colour, opacity)


def arc(cx, cy, r, a0, a1, steps=18):
    """Points along a circle from angle a0 to a1 (degrees, 0 = right, clockwise on screen)."""
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


# Capital letters for the word mark and the free badge, on a 6 x 10 grid (x0, y0 at the top left).
GLYPHS = {
    "O": [[(3 + 3 * math.cos(math.radians(a * 10)), 5 + 5 * math.sin(math.radians(a * 10))) for a in range(37)]],
    "S": [arc(3, 2.5, 2.6, -35, -270, 14) + arc(3, 7.5, 2.6, -90, 145, 14)],
    "T": [[(0, 0), (6, 0)], [(3, 0), (3, 10)]],
    "R": [[(0, 10), (0, 0), (3.4, 0)] + arc(3.4, 2.6, 2.6, -90, 90, 10) + [(0, 5.2)], [(3, 5.2), (6, 10)]],
    "E": [[(5.6, 0), (0, 0), (0, 10), (5.6, 10)], [(0, 5), (4.6, 5)]],
    "L": [[(0, 0), (0, 10), (5.6, 10)]],
    "F": [[(5.6, 0), (0, 0), (0, 10)], [(0, 5), (4.6, 5)]],
}


def word(img, text, x, y, height, colour, weight=None, spacing=1.8):
    """Capital letters `height` pixels tall from (x, y), left to right; returns the end x."""
    s = height / 10.0
    weight = weight or max(1.2, height * 0.16)
    for ch in text:
        for stroke in GLYPHS[ch]:
            line(img, [(x + px * s, y + py * s) for px, py in stroke], weight, colour)
        x += (6 + spacing) * s
    return x


# --- Small icons, drawn on a 16 x 16 grid around a centre ----------------------------
def icon_user(img, cx, cy, s, colour):
    img.fill(circle(cx, cy - 2.6 * s, 2.8 * s), colour)
    img.fill(ellipse(cx, cy + 5.4 * s, 5.0 * s, 4.0 * s) - box(cx - 8 * s, cy + 5.6 * s, cx + 8 * s, cy + 12 * s), colour)


def icon_plus(img, cx, cy, s, colour, width=None):
    w = width or 1.7 * s
    line(img, [(cx - 4 * s, cy), (cx + 4 * s, cy)], w, colour)
    line(img, [(cx, cy - 4 * s), (cx, cy + 4 * s)], w, colour)


def icon_key(img, cx, cy, s, colour):
    ring = circle(cx - 3 * s, cy - 1 * s, 3 * s)
    img.inner_stroke(ring, 1.6 * s, colour)
    line(img, [(cx - 0.6 * s, cy + 1.2 * s), (cx + 5 * s, cy + 5.5 * s)], 1.6 * s, colour)
    line(img, [(cx + 3 * s, cy + 4 * s), (cx + 4.6 * s, cy + 2.4 * s)], 1.4 * s, colour)


def icon_magnifier(img, cx, cy, s, colour):
    img.inner_stroke(circle(cx - 1.2 * s, cy - 1.2 * s, 4.4 * s), 1.7 * s, colour)
    line(img, [(cx + 2.2 * s, cy + 2.2 * s), (cx + 5.6 * s, cy + 5.6 * s)], 2.2 * s, colour)


def icon_globe(img, cx, cy, s, colour):
    r = 6 * s
    img.inner_stroke(circle(cx, cy, r), 1.4 * s, colour)
    img.inner_stroke(ellipse(cx, cy, 2.6 * s, r), 1.2 * s, colour)
    line(img, [(cx - r, cy), (cx + r, cy)], 1.2 * s, colour)
    line(img, arc(cx, cy - 9.4 * s, 7.6 * s, 55, 125, 10), 1.1 * s, colour)
    line(img, arc(cx, cy + 9.4 * s, 7.6 * s, -55, -125, 10), 1.1 * s, colour)


def icon_info(img, cx, cy, s, colour):
    img.inner_stroke(circle(cx, cy, 6.2 * s), 1.4 * s, colour)
    img.fill(circle(cx, cy - 3 * s, 1.1 * s), colour)
    line(img, [(cx, cy - 0.5 * s), (cx, cy + 3.6 * s)], 1.8 * s, colour)


def icon_question(img, cx, cy, s, colour, ground=None):
    img.fill(circle(cx, cy, 6.2 * s), colour)
    mark = ground or WHITE
    line(img, arc(cx, cy - 1.8 * s, 2.2 * s, 180, 400, 12) + [(cx, cy + 1.4 * s)], 1.5 * s, mark)
    img.fill(circle(cx, cy + 3.6 * s, 0.95 * s), mark)


def icon_sparkle(img, cx, cy, s, colour):
    pts = []
    for i in range(8):
        r = (6 if i % 2 == 0 else 1.8) * s
        a = math.radians(-90 + 45 * i)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    img.fill(polygon(pts), colour)


def icon_new_avatar(img, cx, cy, s, colour):
    icon_user(img, cx - 1.5 * s, cy + 0.5 * s, s * 0.95, colour)
    icon_sparkle(img, cx + 5 * s, cy - 4.5 * s, s * 0.55, GOLD)


def icon_arrow(img, cx, cy, s, colour, direction, width=None):
    w = width or 1.9 * s
    d = {"up": (0, -1), "down": (0, 1), "left": (-1, 0), "right": (1, 0)}[direction]
    px, py = -d[1], d[0]
    tip = (cx + d[0] * 4.5 * s, cy + d[1] * 4.5 * s)
    tail = (cx - d[0] * 4.5 * s, cy - d[1] * 4.5 * s)
    line(img, [tail, tip], w, colour)
    line(img, [(tip[0] - d[0] * 3.4 * s + px * 3.4 * s, tip[1] - d[1] * 3.4 * s + py * 3.4 * s), tip,
               (tip[0] - d[0] * 3.4 * s - px * 3.4 * s, tip[1] - d[1] * 3.4 * s - py * 3.4 * s)], w, colour)


def icon_play(img, cx, cy, s, colour):
    img.fill(polygon([(cx - 3.2 * s, cy - 5 * s), (cx + 5 * s, cy), (cx - 3.2 * s, cy + 5 * s)]), colour)


def icon_cross(img, cx, cy, s, colour):
    line(img, [(cx - 3.6 * s, cy - 3.6 * s), (cx + 3.6 * s, cy + 3.6 * s)], 1.8 * s, colour)
    line(img, [(cx + 3.6 * s, cy - 3.6 * s), (cx - 3.6 * s, cy + 3.6 * s)], 1.8 * s, colour)


def icon_check(img, cx, cy, s, colour, width=None):
    line(img, [(cx - 4.4 * s, cy + 0.2 * s), (cx - 1.4 * s, cy + 3.4 * s), (cx + 4.6 * s, cy - 3.6 * s)],
         width or 2.0 * s, colour)


def icon_copy(img, cx, cy, s, colour, ground=WHITE):
    back = box(cx - 5 * s, cy - 5.5 * s, cx + 2 * s, cy + 2.5 * s, 1.2 * s)
    front = box(cx - 2 * s, cy - 2.5 * s, cx + 5 * s, cy + 5.5 * s, 1.2 * s)
    img.inner_stroke(back, 1.3 * s, colour)
    img.fill(front, ground)
    img.inner_stroke(front, 1.3 * s, colour)


def icon_folder(img, cx, cy, s, colour):
    img.fill(box(cx - 6 * s, cy - 4.5 * s, cx - 1 * s, cy - 1 * s, 1 * s), mix(colour, WHITE, 0.25))
    img.fill(box(cx - 6 * s, cy - 2.8 * s, cx + 6 * s, cy + 4.8 * s, 1.2 * s), colour)


def icon_speech(img, cx, cy, s, colour):
    img.fill(ellipse(cx, cy - 1 * s, 6.6 * s, 4.8 * s), colour)
    img.fill(polygon([(cx - 3.6 * s, cy + 1.8 * s), (cx - 0.8 * s, cy + 3 * s), (cx - 4.8 * s, cy + 6.2 * s)]), colour)


def icon_upload(img, cx, cy, s, colour, arrow=None):
    img.fill(circle(cx - 2.4 * s, cy + 0.6 * s, 3.4 * s) | circle(cx + 1.8 * s, cy - 1.2 * s, 4.2 * s) |
             box(cx - 5.6 * s, cy + 0.6 * s, cx + 5.8 * s, cy + 4 * s, 1.8 * s), colour)
    if arrow is None:
        arrow = ACCENT if colour == WHITE else WHITE
    icon_arrow(img, cx + 0.2 * s, cy + 0.8 * s, s * 0.6, arrow, "up", 1.4 * s)


def icon_portrait(img, cx, cy, s, colour, inner):
    frame = box(cx - 5.5 * s, cy - 6 * s, cx + 5.5 * s, cy + 6 * s, 1.4 * s)
    img.fill(frame, colour)
    img.fill(circle(cx, cy - 1.6 * s, 2.2 * s), inner)
    img.fill(ellipse(cx, cy + 4.2 * s, 3.8 * s, 2.4 * s), inner)
    img.fill(box(cx - 6 * s, cy + 4.8 * s, cx + 6 * s, cy + 7 * s), colour)


def icon_screen(img, cx, cy, s, colour, inner):
    img.fill(box(cx - 6.5 * s, cy - 5 * s, cx + 6.5 * s, cy + 3.5 * s, 1.2 * s), colour)
    img.fill(box(cx - 5 * s, cy - 3.6 * s, cx + 5 * s, cy + 2.2 * s, 0.6 * s), inner)
    img.fill(circle(cx, cy - 1.6 * s, 1.4 * s), colour)
    img.fill(ellipse(cx, cy + 1.6 * s, 2.4 * s, 1.4 * s), colour)
    line(img, [(cx - 3 * s, cy + 6 * s), (cx + 3 * s, cy + 6 * s)], 1.5 * s, colour)
    line(img, [(cx, cy + 3.5 * s), (cx, cy + 6 * s)], 1.5 * s, colour)


def icon_turn(img, cx, cy, s, colour):
    line(img, arc(cx, cy, 4.6 * s, -60, 220, 20), 1.6 * s, colour)
    end = arc(cx, cy, 4.6 * s, -60, -60, 1)[0]
    img.fill(polygon([(end[0] + 2.6 * s, end[1] - 2.0 * s), (end[0] - 1.2 * s, end[1] - 3.2 * s),
                      (end[0] + 0.6 * s, end[1] + 1.6 * s)]), colour)


def icon_eraser(img, cx, cy, s, colour):
    pts = [(cx - 6 * s, cy + 2 * s), (cx - 1 * s, cy - 3.8 * s), (cx + 5.5 * s, cy + 1.6 * s), (cx + 1.4 * s, cy + 5.6 * s),
           (cx - 3.2 * s, cy + 5.6 * s)]
    img.fill(polygon(pts), colour)
    line(img, [(cx - 3.2 * s, cy - 1.2 * s), (cx + 2.4 * s, cy + 4.4 * s)], 1.0 * s, WHITE)


def icon_card(img, cx, cy, s, colour):
    card = box(cx - 6.5 * s, cy - 4.5 * s, cx + 6.5 * s, cy + 4.5 * s, 1.4 * s)
    img.fill(card, colour)
    img.fill(circle(cx - 3 * s, cy - 0.8 * s, 1.8 * s), WHITE)
    img.fill(ellipse(cx - 3 * s, cy + 2.6 * s, 2.6 * s, 1.4 * s), WHITE)
    for i, w in enumerate((5.0, 3.6, 4.4)):
        line(img, [(cx + 0.6 * s, cy + (-2 + 2 * i) * s), (cx + (0.6 + w) * s, cy + (-2 + 2 * i) * s)], 1.0 * s, WHITE)


def icon_home(img, cx, cy, s, colour):
    img.fill(polygon([(cx - 6.5 * s, cy - 0.5 * s), (cx, cy - 6.5 * s), (cx + 6.5 * s, cy - 0.5 * s)]), colour)
    img.fill(box(cx - 4.6 * s, cy - 1.5 * s, cx + 4.6 * s, cy + 5.8 * s, 0.6 * s), colour)
    img.fill(box(cx - 1.4 * s, cy + 1.4 * s, cx + 1.4 * s, cy + 5.8 * s, 0.4 * s), WHITE)


def icon_code(img, cx, cy, s, colour):
    line(img, [(cx - 2.4 * s, cy - 4 * s), (cx - 6 * s, cy), (cx - 2.4 * s, cy + 4 * s)], 1.6 * s, colour)
    line(img, [(cx + 2.4 * s, cy - 4 * s), (cx + 6 * s, cy), (cx + 2.4 * s, cy + 4 * s)], 1.6 * s, colour)
    line(img, [(cx + 1.2 * s, cy - 5 * s), (cx - 1.2 * s, cy + 5 * s)], 1.4 * s, colour)


def icon_tray(img, cx, cy, s, colour):
    line(img, [(cx - 5 * s, cy + 4 * s), (cx + 5 * s, cy + 4 * s)], 1.8 * s, colour)
    icon_arrow(img, cx, cy - 1 * s, s * 0.75, colour, "down", 1.6 * s)


# --- Pictures of clothes and things for the page tabs, on a 20 x 20 grid --------------
def tab_backdrop(img, cx, cy, s, colour):
    img.fill(circle(cx + 4 * s, cy - 4 * s, 2.6 * s), GOLD)
    ground = box(cx - 9 * s, cy - 9 * s, cx + 9 * s, cy + 6.5 * s)
    img.fill(ellipse(cx - 2.5 * s, cy + 6.5 * s, 8 * s, 7 * s) & ground, colour)
    img.fill(ellipse(cx + 5 * s, cy + 8 * s, 6 * s, 5 * s) & ground, mix(colour, WHITE, 0.3))


def tab_hat(img, cx, cy, s, colour):
    img.fill(ellipse(cx, cy + 3.2 * s, 8.6 * s, 2.6 * s), colour)
    img.fill(box(cx - 4.8 * s, cy - 5 * s, cx + 4.8 * s, cy + 3.2 * s, 2.6 * s), colour)
    img.fill(box(cx - 4.8 * s, cy - 0.2 * s, cx + 4.8 * s, cy + 1.6 * s), ROSE)


def tab_top(img, cx, cy, s, colour):
    pts = [(cx - 3 * s, cy - 6 * s), (cx - 8 * s, cy - 3.4 * s), (cx - 6 * s, cy + 0.6 * s), (cx - 4.2 * s, cy - 0.6 * s),
           (cx - 4.2 * s, cy + 6.5 * s), (cx + 4.2 * s, cy + 6.5 * s), (cx + 4.2 * s, cy - 0.6 * s),
           (cx + 6 * s, cy + 0.6 * s), (cx + 8 * s, cy - 3.4 * s), (cx + 3 * s, cy - 6 * s)]
    img.fill(polygon(pts), colour)
    img.fill(ellipse(cx, cy - 6 * s, 2.6 * s, 1.8 * s), WHITE)


def tab_jacket(img, cx, cy, s, colour):
    tab_top(img, cx, cy, s, colour)
    line(img, [(cx, cy - 4.6 * s), (cx, cy + 6.4 * s)], 1.0 * s, WHITE)
    line(img, [(cx - 3 * s, cy - 6 * s), (cx, cy - 1.5 * s), (cx + 3 * s, cy - 6 * s)], 1.2 * s, WHITE)


def tab_trousers(img, cx, cy, s, colour):
    pts = [(cx - 5 * s, cy - 6.5 * s), (cx + 5 * s, cy - 6.5 * s), (cx + 6 * s, cy + 7 * s), (cx + 1.6 * s, cy + 7 * s),
           (cx, cy - 1 * s), (cx - 1.6 * s, cy + 7 * s), (cx - 6 * s, cy + 7 * s)]
    img.fill(polygon(pts), colour)
    line(img, [(cx - 5 * s, cy - 4.6 * s), (cx + 5 * s, cy - 4.6 * s)], 1.0 * s, WHITE)


def tab_shoe(img, cx, cy, s, colour):
    upper = (ellipse(cx - 2.5 * s, cy + 0.5 * s, 4.8 * s, 5.2 * s) | ellipse(cx + 2.5 * s, cy + 2.6 * s, 5.6 * s, 3.2 * s))
    img.fill(upper & box(cx - 8 * s, cy - 6 * s, cx + 9 * s, cy + 4.6 * s), colour)
    img.fill(box(cx - 7.6 * s, cy + 3.8 * s, cx + 8.4 * s, cy + 6.2 * s, 1.2 * s), mix(colour, (60, 40, 30), 0.5))
    line(img, [(cx - 2.4 * s, cy - 1.4 * s), (cx + 0.4 * s, cy - 0.2 * s)], 0.9 * s, WHITE)
    line(img, [(cx - 1.6 * s, cy + 0.6 * s), (cx + 1.2 * s, cy + 1.8 * s)], 0.9 * s, WHITE)


def tab_balloon(img, cx, cy, s, colour):
    img.fill(ellipse(cx + 0.5 * s, cy - 2.5 * s, 4.6 * s, 5.4 * s), colour)
    img.fill(polygon([(cx - 0.6 * s, cy + 3.4 * s), (cx + 1.6 * s, cy + 3.4 * s), (cx + 0.5 * s, cy + 1.8 * s)]), colour)
    line(img, [(cx + 0.5 * s, cy + 3.4 * s), (cx - 1.5 * s, cy + 6 * s), (cx + 0.5 * s, cy + 8 * s)], 0.9 * s, SLATE)
    img.fill(ellipse(cx - 1.2 * s, cy - 4.6 * s, 1.2 * s, 1.8 * s), WHITE, 0.7)


def tab_chat(img, cx, cy, s, colour):
    icon_speech(img, cx, cy, s * 1.1, colour)
    for dx in (-2.8, 0, 2.8):
        img.fill(circle(cx + dx * s, cy - 1.1 * s, 0.9 * s), ACCENT if colour == WHITE else WHITE)


def tab_publish(img, cx, cy, s, colour):
    icon_upload(img, cx, cy, s * 1.15, colour)


TAB_PICTURES = [tab_backdrop, tab_hat, tab_top, tab_jacket, tab_trousers, tab_shoe, tab_balloon, tab_chat, tab_publish]
TAB_COLOURS = [LEAF, (164, 104, 200), ROSE, (70, 130, 200), (56, 84, 150), WARM, (226, 72, 72), ACCENT, ACCENT]


# --- Pieces ---------------------------------------------------------------------------
def pic(w, h):
    return Image(w, h)


def soft_button(w, h, radius, pressed, style="accent"):
    """A rounded button body; accent, light or clear."""
    img = pic(w, h)
    body = box(0.5, 0.5, w - 0.5, h - 0.5, radius)
    if style == "accent":
        top, bottom, edge = (ACCENT_DARK, ACCENT_DEEP, ACCENT_DEEP) if pressed else (ACCENT_TOP, ACCENT, ACCENT_DARK)
    else:
        top, bottom, edge = (((222, 227, 236), (232, 236, 243), LINE_STRONG) if pressed
                             else (WHITE, (236, 239, 244), LINE_STRONG))
    img.fill(body, vertical(top, bottom, 1, h - 1))
    if not pressed and style == "accent":
        img.fill(box(1.5, 1.0, w - 1.5, 2.0), WHITE, 0.3)
    img.inner_stroke(body, 1.0, edge)
    return img


def tool_button(draw, pressed):
    """A 32 x 32 tool button of the title strip: an accent picture, a soft square when pressed."""
    img = pic(32, 32)
    if pressed:
        img.fill(box(1, 1, 31, 31, 7), ACCENT_SOFT)
        img.inner_stroke(box(1, 1, 31, 31, 7), 1.0, mix(ACCENT_SOFT, ACCENT, 0.35))
    else:
        img.fill(box(2, 2, 30, 30, 7), ACCENT_PALE)
    draw(img, 16, 16 + (1 if pressed else 0), 1.45, ACCENT_DARK if pressed else ACCENT)
    return Picture(img)


def tab(index, look):
    """A page tab, 46 x 32: "normal", "pressed" or "current"."""
    img = pic(46, 32)
    body = box(0.5, 0.5, 45.5, 33, 7)
    if look == "current":
        img.fill(body, vertical(ACCENT_TOP, ACCENT, 1, 31))
        img.fill(box(1.5, 1.0, 44.5, 2.0), WHITE, 0.3)
        img.inner_stroke(body, 1.0, ACCENT_DARK)
        tint = WHITE
    else:
        fill = (ACCENT_SOFT, (210, 221, 255)) if look == "pressed" else (WHITE, (240, 243, 248))
        img.fill(body, vertical(fill[0], fill[1], 1, 31))
        img.inner_stroke(body, 1.0, ACCENT if look == "pressed" else LINE_STRONG)
        tint = None
    colour = tint or TAB_COLOURS[index]
    TAB_PICTURES[index](img, 23, 16 + (1 if look == "pressed" else 0), 1.05, colour)
    return Picture(img)


def small_button(draw, w, h, pressed, colour=None):
    """A light button with a picture in the middle (the chat list's, the search)."""
    img = soft_button(w, h, 4, pressed, "light")
    draw(img, w / 2.0, h / 2.0 + (0.5 if pressed else 0), min(w, h) / 18.0, colour or SLATE_DARK)
    return Picture(img)


def accent_button(draw, w, h, pressed, scale=None):
    img = soft_button(w, h, RADIUS_CONTROL + 1, pressed, "accent")
    draw(img, w / 2.0, h / 2.0 + (1 if pressed else 0), scale or min(w, h) / 18.0, WHITE)
    return Picture(img)


def link_icon(draw, pressed=False, size=14):
    img = pic(size, size)
    draw(img, size / 2.0, size / 2.0, size / 16.0, ACCENT_DARK if pressed else ACCENT)
    return Picture(img)


# --- Strips, frames and pictures -----------------------------------------------------
def title_strip():
    """The window's title strip, 70 pixels: light, an accent line at the very top and a
    line along its foot. Left and right corners and the middle that is stretched."""
    w = 80
    img = pic(w, TITLE_HEIGHT)
    img.fill(box(0, 0, w, TITLE_HEIGHT), vertical(WHITE, (246, 248, 252), 0, TITLE_HEIGHT))
    img.fill(box(0, 0, w, 3), vertical(ACCENT_TOP, ACCENT, 0, 3))
    img.fill(box(0, TITLE_HEIGHT - 1, w, TITLE_HEIGHT), LINE)
    img.fill(box(0, TITLE_HEIGHT - 2, w, TITLE_HEIGHT - 1), SHADOW, 0.04)
    img.fill(box(0, 3, 1, TITLE_HEIGHT), LINE_STRONG)
    img.fill(box(w - 1, 3, w, TITLE_HEIGHT), LINE_STRONG)
    left = Picture(img.crop(0, 0, 40, TITLE_HEIGHT), 40, TITLE_HEIGHT)
    middle = Picture(img.crop(40, 0, 41, TITLE_HEIGHT), 1, TITLE_HEIGHT)
    right = Picture(img.crop(40, 0, 80, TITLE_HEIGHT), 40, TITLE_HEIGHT)
    return left, middle, right


def logo():
    """The editor's logo: a round avatar mark and the word mark, 132 x 40."""
    img = pic(132, 40)
    mark = circle(20, 20, 18.5)
    img.fill(mark, vertical(ACCENT_TOP, ACCENT_DARK, 2, 38))
    img.fill(ellipse(20, 33, 11, 8) & mark, WHITE)
    img.fill(circle(20, 16, 6.5), SKIN)
    img.fill(ellipse(20, 10.6, 7.4, 3.6), (92, 60, 40))
    img.fill(circle(17.6, 16.6, 0.9), SLATE_DARK)
    img.fill(circle(22.4, 16.6, 0.9), SLATE_DARK)
    line(img, arc(20, 17.8, 2.4, 30, 150, 8), 0.9, (200, 90, 90))
    img.inner_stroke(mark, 1.5, ACCENT_DEEP, 0.6)
    end = word(img, "OSTREL", 46, 12, 16, ACCENT_DARK, 2.6, 2.2)
    assert end < 132
    return Picture(img)


def about_picture():
    """Three avatar faces side by side, 168 x 44."""
    img = pic(168, 44)
    img.fill(box(0.5, 30, 167.5, 43.5, 6), ACCENT_PALE)
    people = [((92, 60, 40), ACCENT, 44), ((230, 176, 70), ROSE, 84), ((60, 44, 36), LEAF, 124)]
    for hair, shirt, x in people:
        img.fill(ellipse(x, 40, 14, 9), shirt)
        img.fill(circle(x, 22, 10), SKIN)
        img.fill(ellipse(x, 14.5, 10.6, 5.2), hair)
        img.fill(circle(x - 3.4, 22.5, 1.2), SLATE_DARK)
        img.fill(circle(x + 3.4, 22.5, 1.2), SLATE_DARK)
        line(img, arc(x, 24.2, 3.4, 30, 150, 8), 1.1, (200, 90, 90))
    return Picture(img)


def help_picture():
    """A web page with the avatar on it and the code that puts it there, 176 x 150."""
    img = pic(176, 150)
    page = box(4.5, 4.5, 171.5, 145.5, 8)
    img.shadow(box(6, 7, 173, 148, 8), 2.5, SHADOW, 0.2)
    img.fill(page, WHITE)
    img.inner_stroke(page, 1.0, LINE_STRONG)
    img.fill(box(5, 5, 171, 24, 8) | box(5, 14, 171, 24), ACCENT_PALE)
    for i, c in enumerate((DANGER, GOLD, GREEN)):
        img.fill(circle(17 + 10 * i, 14.5, 3), c)
    img.fill(box(56, 10, 160, 19, 4.5), WHITE)
    for i in range(5):
        img.fill(box(16, 36 + 12 * i, 16 + (80, 64, 74, 52, 70)[i], 41 + 12 * i, 2.5), (226, 230, 238))
    img.fill(circle(134, 58, 24), ACCENT_SOFT)
    img.fill(circle(134, 52, 9), SKIN)
    img.fill(ellipse(134, 46, 9.5, 4.6), (92, 60, 40))
    img.fill(ellipse(134, 76, 15, 10), ACCENT)
    img.fill(box(16, 102, 160, 134, 6), (40, 46, 60))
    icon_code(img, 34, 118, 1.4, (140, 200, 255))
    for i, w in enumerate((90, 66)):
        img.fill(box(52, 110 + 11 * i, 52 + w, 114 + 11 * i, 2), (150, 160, 180))
    return Picture(img)


def colour_palette(colours):
    """Swatches in rows of nine, each in a 22 x 17 cell starting at (1, 2)."""
    rows = (len(colours) + 8) // 9
    img = pic(1 + 9 * 22 + 1, 2 + rows * 17 + 2)
    for c, colour in enumerate(colours):
        x = 1 + 22 * (c % 9)
        y = 2 + 17 * (c // 9)
        swatch = box(x + 2.5, y + 2.5, x + 19.5, y + 14.5, 3)
        img.fill(swatch, colour)
        img.inner_stroke(swatch, 1.0, mix(colour, (0, 0, 0), 0.22))
    return Picture(img)


# The coin and the free badge sit 12 pixels tall above a price or a name whose letters begin
# 12 pixels lower, and above the line under an action row.
def coin(size=12):
    img = pic(size, size)
    r = size / 2.0 - 0.5
    img.fill(circle(size / 2.0, size / 2.0, r), vertical((255, 214, 90), GOLD, 0, size))
    img.inner_stroke(circle(size / 2.0, size / 2.0, r), 1.0, GOLD_DARK)
    img.inner_stroke(circle(size / 2.0, size / 2.0, r - 2.2), 0.8, (255, 236, 170))
    return Picture(img)


def free_badge():
    img = pic(32, 12)
    body = box(0.5, 0.5, 31.5, 11.5, 6)
    img.fill(body, GREEN)
    word(img, "FREE", 5.6, 2.4, 7.2, WHITE, 1.15, 2.1)
    return Picture(img)


def busy_box():
    img = pic(128, 32)
    img.fill(box(0.5, 0.5, 127.5, 31.5, 10), (34, 40, 56), 0.86)
    return Picture(img)


def busy_dot():
    img = pic(16, 16)
    img.fill(circle(8, 8, 4), WHITE)
    return Picture(img)


def snapshot_frame():
    """The frame around the 96 x 96 snapshot, 108 x 108 with the picture's place inside it."""
    img = pic(108, 108)
    outer = box(0.5, 0.5, 107.5, 107.5, 6)
    img.fill(outer, WHITE)
    img.inner_stroke(outer, 1.0, LINE_STRONG)
    img.fill(box(5.5, 5.5, 102.5, 102.5), (232, 236, 244))
    return Picture(img)


def profile_row_picture(draw, colour):
    """One of the four 56 x 56 pictures beside the profile panel's rows."""
    img = pic(56, 56)
    tile = box(0.5, 0.5, 55.5, 55.5, 12)
    img.fill(tile, vertical(mix(colour, WHITE, 0.82), mix(colour, WHITE, 0.7), 0, 56))
    img.inner_stroke(tile, 1.0, mix(colour, WHITE, 0.45))
    draw(img, 28, 28, 2.2, colour)
    return Picture(img)


def panel_frame(body, top_band=None):
    """The editor window's own frame: a flat body with a thin line around it."""
    w = h = 24
    img = pic(w, h)
    img.fill(box(0, 0, w, h), body)
    if top_band:
        img.fill(box(0, 0, w, 6), top_band)
    img.inner_stroke(box(0, 0, w, h), 1.0, LINE_STRONG)
    return nine(img, w, h, corner=6, top=6, bottom=6, side=6)


def strip_under_tabs():
    """The band behind each page's heading, 274 x 18: over the left column only, so that it
    ends before the avatar view, which reaches up to it on the chat and publish pages."""
    img = pic(274, 18)
    band = box(0.5, 0.5, 273.5, 17.5, 6)
    img.fill(band, vertical(ACCENT_PALE, (229, 236, 255), 0, 18))
    img.fill(box(0.5, 0.5, 5, 17.5, 3), ACCENT)
    return Picture(img)


def add_pairs(add, pairs):
    for normal_id, pressed_id, make in pairs:
        add(normal_id, make(False))
        add(pressed_id, make(True))


def editor_pictures():
    pics = {}

    def add(ident, picture):
        if ident in pics:
            raise ValueError("image %d is drawn twice" % ident)
        pics[ident] = picture

    # Title strip, logo, About and help pictures.
    for ident, part in zip((16001103, 16001104, 16001105), title_strip()):
        add(ident, part)
    add(16001109, logo())
    add(16001110, about_picture())
    add(16001130, help_picture())
    # Tool buttons of the title strip (normal, pressed) and the tray button.
    add_pairs(add, [
        (16001041, 16001040, lambda p: tool_button(icon_new_avatar, p)),
        (16001053, 16001052, lambda p: tool_button(icon_magnifier, p)),
        (16001047, 16001046, lambda p: tool_button(icon_globe, p)),
        (16001002, 16001001, lambda p: tool_button(icon_info, p)),
        (500007006, 500007005, lambda p: small_icon_button(icon_tray, p)),
    ])
    # Page tabs: normal and pressed of tabs 401 to 408, and the current tab of pages 0 to 8.
    tabs = [(16001016, 16001015), (16001020, 16001019), (16001030, 16001029), (16001022, 16001021),
            (16001024, 16001023), (16001026, 16001025), (16001028, 16001027), (16001014, 16001013)]
    for page, (normal, pressed) in enumerate(tabs):
        add(normal, tab(page, "normal"))
        add(pressed, tab(page, "pressed"))
    for page, ident in enumerate((16001032, 16001034, 16001039, 16001035, 16001036, 16001037, 16001038,
                                  16001031, 16001033)):
        add(ident, tab(page, "current"))
    # Frames: the editor panel over the whole window, the profile panel below the strip.
    for k, part in enumerate(panel_frame(GROUND)):
        add(16001094 + k, part)
    profile = panel_frame(SURFACE)
    add(16001075, profile[0])
    for k in range(1, 9):
        add(16001067 + k - 1, profile[k])
    add(16001060, strip_under_tabs())
    # Buttons of the pages.
    add_pairs(add, [
        (5001011, 5001010, lambda p: small_button(icon_eraser, 20, 15, p, SLATE)),
        (5010002, 5010001, lambda p: small_button(icon_turn, 20, 15, p, SLATE)),
        (16001043, 16001042, lambda p: accent_button(lambda i, x, y, s, c: icon_arrow(i, x, y, s, c, "right"), 41, 30, p, 1.25)),
        (16001135, 16001136, lambda p: accent_button(lambda i, x, y, s, c: icon_portrait(i, x, y, s, c, ACCENT), 70, 30, p, 1.5)),
        (16001133, 16001134, lambda p: accent_button(lambda i, x, y, s, c: icon_screen(i, x, y, s, c, ACCENT), 70, 30, p, 1.5)),
        (16001065, 16001066, lambda p: round_add_button(p)),
        (16001006, 16001005, lambda p: accent_button(icon_play, 24, 22, p, 1.0)),
        (16001003, 16001004, lambda p: small_button(lambda i, x, y, s, c: icon_arrow(i, x, y, s, c, "up", 1.5), 18, 17, p)),
        (16001010, 16001009, lambda p: small_button(lambda i, x, y, s, c: icon_arrow(i, x, y, s, c, "down", 1.5), 18, 17, p)),
        (16001008, 16001007, lambda p: small_button(icon_cross, 18, 17, p, DANGER)),
        (16001131, 16001132, lambda p: small_button(icon_magnifier, 33, 22, p, ACCENT)),
        (16001077, 16001076, lambda p: small_button(icon_copy, 18, 17, p, ACCENT)),
        (16001106, 16001107, lambda p: small_button(icon_folder, 16, 13, p, WARM)),
        (16001118, 16001117, lambda p: accent_button(icon_home, 46, 32, p, 1.5)),
        (16001116, 16001115, lambda p: accent_button(lambda i, x, y, s, c: icon_check(i, x, y, s, c), 46, 32, p, 1.5)),
    ])
    # Link icons and the login's image buttons.
    add(16001090, link_icon(icon_user))
    add(16001113, link_icon(lambda i, x, y, s, c: register_icon(i, x, y, s, c)))
    add(16001114, link_icon(lambda i, x, y, s, c: register_icon(i, x, y, s, c), True))
    add(16001120, link_icon(icon_key))
    add(16001119, link_icon(icon_key, True))
    add(16001089, link_icon(lambda i, x, y, s, c: icon_question(i, x, y, s, c), size=13))
    add(16001061, link_icon(icon_sparkle, size=16))
    add(16001062, link_icon(icon_user, size=16))
    add(16001088, link_icon(icon_upload, size=16))
    add(16001123, link_icon(icon_card, size=16))
    add(16001129, link_icon(lambda i, x, y, s, c: icon_portrait(i, x, y, s, c, WHITE), size=16))
    # Palettes from the sample catalogue's colours, the coin, the free badge, the busy box.
    add(16001059, colour_palette([rec[2] for rec in content.skin_records()]))
    add(16001054, colour_palette([rec[2] for rec in content.item_records()]))
    add(5006008, coin())
    add(16001122, free_badge())
    add(500013002, busy_box())
    add(500013001, busy_dot())
    # The profile panel's pictures.
    add(16001121, snapshot_frame())
    add(16001126, profile_row_picture(icon_code, ACCENT))
    add(16001125, profile_row_picture(icon_speech, (200, 90, 160)))
    add(16001127, profile_row_picture(lambda i, x, y, s, c: coin_in(i, x, y, s), GOLD_DARK))
    add(16001124, profile_row_picture(icon_card, (46, 150, 120)))
    return pics


def register_icon(img, cx, cy, s, colour):
    icon_user(img, cx - 1.5 * s, cy + 0.4 * s, s * 0.85, colour)
    icon_plus(img, cx + 4.6 * s, cy - 3.4 * s, s * 0.55, GREEN, 1.6 * s)


def coin_in(img, cx, cy, s):
    r = 6.5 * s
    img.fill(circle(cx, cy, r), vertical((255, 214, 90), GOLD, cy - r, cy + r))
    img.inner_stroke(circle(cx, cy, r), 1.2 * s / 2, GOLD_DARK)
    img.inner_stroke(circle(cx, cy, r - 2.4 * s), 0.9, (255, 236, 170))


def small_icon_button(draw, pressed):
    img = pic(16, 16)
    if pressed:
        img.fill(circle(8, 8, 7.5), ACCENT_SOFT)
    else:
        img.fill(circle(8, 8, 7.5), mix(SLATE, WHITE, 0.82))
    draw(img, 8, 8 + (0.5 if pressed else 0), 0.85, ACCENT_DARK if pressed else SLATE_DARK)
    return Picture(img)


def round_add_button(pressed):
    img = pic(37, 37)
    disc = circle(18.5, 18.5, 17.5)
    img.shadow(circle(19.5, 20.5, 16.5), 1.6, SHADOW, 0.25)
    img.fill(disc, vertical(ACCENT_DARK, ACCENT_DEEP, 1, 36) if pressed else vertical(ACCENT_TOP, ACCENT, 1, 36))
    img.inner_stroke(disc, 1.0, ACCENT_DEEP)
    icon_plus(img, 18.5, 18.5 + (1 if pressed else 0), 1.7, WHITE, 3.0)
    return Picture(img)
