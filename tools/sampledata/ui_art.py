"""The toolkit's own interface pictures, drawn procedurally in one palette (ui_palette):
push-button frames normal and pressed, the close button, check boxes and radio marks, the
drop-down button and highlight, the field, list, label, tooltip and panel frames, and the
scroll-bar parts. toolkit_pictures() gives {image number: Picture}."""
from raster import box, capsule, circle
from ui_palette import (ACCENT, ACCENT_DARK, ACCENT_DEEP, ACCENT_SOFT, ACCENT_TOP, DANGER, FIELD_READONLY,
                        LINE, LINE_STRONG, MUTED, RADIUS_CONTROL, RADIUS_FIELD, RADIUS_PANEL, SHADOW,
                        SLATE, SLATE_DARK, SURFACE, TOOLTIP, TOOLTIP_LINE, WHITE)
from ui_raster import Image, Picture, mix, nine, vertical

FIELD_LINE = (186, 193, 206)


def frame_ids(first, count=9):
    return [first + k for k in range(count)]


# --- Push buttons ---------------------------------------------------------------------
BUTTON_W, BUTTON_H = 24, 20


def button_sample(top, bottom, line, highlight=0.0, lip=None):
    """A rounded button body with a vertical gradient, a line around it, a faint light line
    along its top inside and an optional darker lip along its bottom."""
    img = Image(BUTTON_W, BUTTON_H)
    body = box(0.5, 0.5, BUTTON_W - 0.5, BUTTON_H - 0.5, RADIUS_CONTROL)
    img.fill(body, vertical(top, bottom, 1, BUTTON_H - 1))
    if lip:
        img.fill(box(1.0, BUTTON_H - 3.5, BUTTON_W - 1.0, BUTTON_H - 1.0, RADIUS_CONTROL - 1.0), lip, 0.55)
    if highlight:
        img.fill(box(1.5, 1.0, BUTTON_W - 1.5, 2.0), WHITE, highlight)
    img.inner_stroke(body, 1.0, line)
    return img


def button_frames(style):
    """(frame, pressed frame), nine Pictures each, for one button style."""
    normal, pressed = style
    cut = dict(body_w=BUTTON_W, body_h=BUTTON_H, corner=5, top=5, bottom=6, side=5, full_band=True)
    return nine(button_sample(*normal), **cut), nine(button_sample(*pressed), **cut)


# (top colour, bottom colour, line, highlight, lip) for normal and pressed.
BUTTON_STYLES = {
    # Default push buttons: white caption on the accent.
    "accent": ((ACCENT_TOP, ACCENT, ACCENT_DARK, 0.35, ACCENT_DARK),
               (ACCENT_DARK, ACCENT_DEEP, ACCENT_DEEP, 0.0, None)),
    # The second button of a dialog (id 3): white caption on slate.
    "slate": (((122, 131, 148), SLATE, SLATE_DARK, 0.3, SLATE_DARK),
              (SLATE_DARK, (56, 63, 76), (50, 56, 68), 0.0, None)),
    # Buttons with a black caption: light neutral.
    "light": ((WHITE, (236, 239, 244), LINE_STRONG, 0.0, (214, 219, 228)),
              ((222, 226, 233), (232, 235, 240), LINE_STRONG, 0.0, None)),
    # A quiet button with a black caption that reads as a link to more: accent outline.
    "outline": ((WHITE, (244, 247, 255), ACCENT, 0.0, ACCENT_SOFT),
                (ACCENT_SOFT, (230, 236, 255), ACCENT_DARK, 0.0, None)),
}


def add_button_family(add, first_frame_ids, first_pressed_ids, style):
    frame, pressed = button_frames(BUTTON_STYLES[style])
    for ident, pic in zip(first_frame_ids, frame):
        add(ident, pic)
    for ident, pic in zip(first_pressed_ids, pressed):
        add(ident, pic)


# --- Small marks ----------------------------------------------------------------------
def close_button(pressed):
    """The close button of a window or panel (16 x 16): a cross, on red when pressed."""
    img = Image(16, 16)
    if pressed:
        img.fill(circle(8, 8, 7.5), DANGER)
        colour = WHITE
    else:
        img.fill(circle(8, 8, 7.5), mix(SLATE, WHITE, 0.82))
        colour = SLATE_DARK
    for a, b in (((5.2, 5.2), (10.8, 10.8)), ((10.8, 5.2), (5.2, 10.8))):
        img.fill(capsule(a[0], a[1], b[0], b[1], 0.85), colour)
    return Picture(img)


def check_mark(img, colour, width=0.95):
    for a, b in (((4.2, 8.2), (6.8, 10.9)), ((6.8, 10.9), (11.9, 5.0))):
        img.fill(capsule(a[0], a[1], b[0], b[1], width), colour)


def check_box(checked):
    img = Image(16, 16)
    square = box(1.5, 1.5, 14.5, 14.5, RADIUS_FIELD)
    if checked:
        img.fill(square, vertical(ACCENT_TOP, ACCENT, 2, 14))
        img.inner_stroke(square, 1.0, ACCENT_DARK)
        check_mark(img, WHITE)
    else:
        img.fill(square, vertical(WHITE, (243, 245, 249), 2, 14))
        img.inner_stroke(square, 1.0, LINE_STRONG)
    return Picture(img)


def radio_mark(checked):
    img = Image(16, 16)
    disc = circle(8, 8, 6.6)
    if checked:
        img.fill(disc, vertical(ACCENT_TOP, ACCENT, 2, 14))
        img.inner_stroke(disc, 1.0, ACCENT_DARK)
        img.fill(circle(8, 8, 2.6), WHITE)
    else:
        img.fill(disc, vertical(WHITE, (243, 245, 249), 2, 14))
        img.inner_stroke(disc, 1.0, LINE_STRONG)
    return Picture(img)


def clear_picture(size=4):
    """Nothing to see: the check box's background and the window frame's open sides."""
    return Picture(Image(size, size))


def chevron(img, cx, cy, direction, colour, size=3.2, width=0.9):
    """An open arrow head pointing up, down, left or right, centred on (cx, cy)."""
    s = size
    if direction == "down":
        pts = ((cx - s, cy - s / 2), (cx, cy + s / 2), (cx + s, cy - s / 2))
    elif direction == "up":
        pts = ((cx - s, cy + s / 2), (cx, cy - s / 2), (cx + s, cy + s / 2))
    elif direction == "left":
        pts = ((cx + s / 2, cy - s), (cx - s / 2, cy), (cx + s / 2, cy + s))
    else:
        pts = ((cx - s / 2, cy - s), (cx + s / 2, cy), (cx - s / 2, cy + s))
    for a, b in zip(pts, pts[1:]):
        img.fill(capsule(a[0], a[1], b[0], b[1], width), colour)


def drop_button(pressed):
    """The drop-down list's button (16 x 16), stretched over the square right of the box."""
    img = Image(16, 16)
    body = box(0.5, 0.5, 15.5, 15.5, RADIUS_FIELD)
    if pressed:
        img.fill(body, vertical(ACCENT_SOFT, (206, 218, 255), 1, 15))
        img.inner_stroke(body, 1.0, ACCENT)
        chevron(img, 8, 8.5, "down", ACCENT_DARK)
    else:
        img.fill(body, vertical(WHITE, (233, 237, 243), 1, 15))
        img.inner_stroke(body, 1.0, FIELD_LINE)
        chevron(img, 8, 8.5, "down", SLATE_DARK)
    return Picture(img)


def flat(colour, size=4):
    img = Image(size, size, colour)
    return Picture(img)


# --- Frames ---------------------------------------------------------------------------
def field_frame(fill, line=FIELD_LINE, inset_shadow=True):
    """A field: a light box with a thin line and a faint shade along its inner top."""
    w = h = 16
    img = Image(w, h)
    body = box(0.5, 0.5, w - 0.5, h - 0.5, RADIUS_FIELD)
    img.fill(body, fill)
    if inset_shadow:
        img.fill(box(1.0, 1.0, w - 1.0, 2.0), SHADOW, 0.06)
    img.inner_stroke(body, 1.0, line)
    return nine(img, w, h, corner=4, top=4, bottom=4, side=4)


def label_frame():
    w = h = 16
    img = Image(w, h)
    img.fill(box(0.5, 0.5, w - 0.5, h - 0.5, RADIUS_FIELD), (236, 240, 246))
    return nine(img, w, h, corner=4, top=4, bottom=4, side=4)


def tooltip_frame():
    """The tooltip: a warm light box with a thin line and a small soft shadow."""
    w, h, over = 16, 16, 2
    img = Image(w + over, h + over)
    body = box(0.5, 0.5, w - 0.5, h - 0.5, RADIUS_FIELD)
    img.shadow(box(1.5, 1.8, w + 0.6, h + 0.9, RADIUS_FIELD), 1.2, SHADOW, 0.22)
    img.fill(body, TOOLTIP)
    img.inner_stroke(body, 1.0, TOOLTIP_LINE)
    return nine(img, w, h, corner=4, top=4, bottom=4, side=4)


PANEL_TITLE = 24  # height of a panel's title bar


def panel_frame():
    """A panel: an accent title bar over a light body, rounded corners, a soft shadow to the
    right and below."""
    w, h, over = 64, 64, 5
    img = Image(w + over, h + over)
    outline = box(0.5, 0.5, w - 0.5, h - 0.5, RADIUS_PANEL)
    img.shadow(box(2.0, 3.0, w + 1.5, h + 2.0, RADIUS_PANEL), 2.6, SHADOW, 0.28)
    img.fill(outline, SURFACE)
    bar = box(0.5, 0.5, w - 0.5, PANEL_TITLE + RADIUS_PANEL, RADIUS_PANEL)
    img.fill(bar, vertical(ACCENT_TOP, ACCENT, 1, PANEL_TITLE))
    img.fill(box(0.5, PANEL_TITLE, w - 0.5, PANEL_TITLE + RADIUS_PANEL + 1), SURFACE)
    img.fill(box(1.0, PANEL_TITLE - 1.0, w - 1.0, PANEL_TITLE), ACCENT_DARK, 0.8)
    img.fill(box(1.5, 1.0, w - 1.5, 2.0), WHITE, 0.25)
    img.inner_stroke(outline, 1.0, mix(LINE_STRONG, ACCENT_DARK, 0.35))
    return nine(img, w, h, corner=10, top=PANEL_TITLE, bottom=10, side=6)


# --- Scroll bar -----------------------------------------------------------------------
# Parts are 16 pixels across and drawn one pixel wider than the 14-pixel bar on each side;
# the outermost pixel on each side is left clear, so the bar shows 14 pixels.
TRACK = (236, 239, 244)
TRACK_LINE = (221, 226, 234)
THUMB = (160, 169, 186)
THUMB_LINE = (138, 148, 166)


def _bar_image(length, vertical_bar):
    return Image(16, length) if vertical_bar else Image(length, 16)


def _along(vertical_bar, a0, a1, c0=1.0, c1=15.0, r=0.0):
    """A box from a0 to a1 along the bar and from c0 to c1 across it."""
    return box(c0, a0, c1, a1, r) if vertical_bar else box(a0, c0, a1, c1, r)


def scroll_track(vertical_bar, framed=False):
    img = _bar_image(1, vertical_bar)
    img.fill(_along(vertical_bar, -1, 2), TRACK)
    if framed:
        img.fill(_along(vertical_bar, -1, 2, 1.0, 2.0), TRACK_LINE)
        img.fill(_along(vertical_bar, -1, 2, 14.0, 15.0), TRACK_LINE)
    return Picture(img)


def scroll_arrow(vertical_bar, first, pressed):
    img = _bar_image(16, vertical_bar)
    img.fill(_along(vertical_bar, 1.0, 15.0), TRACK)
    direction = ("up" if first else "down") if vertical_bar else ("left" if first else "right")
    if pressed:
        img.fill(_along(vertical_bar, 2.0, 14.0, 2.0, 14.0, RADIUS_FIELD), ACCENT_SOFT)
        chevron(img, 8, 8, direction, ACCENT_DARK, 3.0, 0.9)
    else:
        chevron(img, 8, 8, direction, MUTED, 3.0, 0.9)
    return Picture(img)


def scroll_thumb(vertical_bar):
    """(start cap, middle, end cap) of the thumb: a slim rounded bar."""
    length = 9
    sample = _bar_image(length, vertical_bar)
    pill = _along(vertical_bar, 0.5, length - 0.5, 4.0, 12.0, 2.6)
    sample.fill(pill, THUMB)
    sample.inner_stroke(pill, 0.8, THUMB_LINE)
    if vertical_bar:
        return (Picture(sample.crop(0, 0, 16, 2)), Picture(sample.crop(0, 4, 16, 5)),
                Picture(sample.crop(0, length - 2, 16, length)))
    return (Picture(sample.crop(0, 0, 2, 16)), Picture(sample.crop(4, 0, 5, 16)),
            Picture(sample.crop(length - 2, 0, length, 16)))


def add_scroll_bar(add):
    # Vertical: track, first arrow, pressed, second arrow, pressed, thumb start, middle, end.
    add(8001001, scroll_track(True))
    add(8001004, scroll_track(True, framed=True))
    add(8001018, scroll_arrow(True, True, False))
    add(8001019, scroll_arrow(True, True, True))
    add(8001005, scroll_arrow(True, False, False))
    add(8001006, scroll_arrow(True, False, True))
    for ident, pic in zip((8001015, 8001016, 8001017), scroll_thumb(True)):
        add(ident, pic)
    # Horizontal.
    add(8001007, scroll_track(False))
    add(8001011, scroll_arrow(False, True, False))
    add(8001012, scroll_arrow(False, True, True))
    add(8001013, scroll_arrow(False, False, False))
    add(8001014, scroll_arrow(False, False, True))
    for ident, pic in zip((8001008, 8001009, 8001010), scroll_thumb(False)):
        add(ident, pic)


def add_frame(add, first, pictures):
    for ident, pic in zip(frame_ids(first), pictures):
        add(ident, pic)


def toolkit_pictures():
    pics = {}

    def add(ident, pic):
        if ident in pics:
            raise ValueError("image %d is drawn twice" % ident)
        pics[ident] = pic

    add_button_family(add, frame_ids(1004001), [1004010] + frame_ids(1004012, 8), "accent")
    add_button_family(add, frame_ids(1001001), frame_ids(1001010), "slate")
    add_button_family(add, frame_ids(1006001), frame_ids(1006010), "light")
    add_button_family(add, frame_ids(1007001), frame_ids(1007010), "outline")
    add(1002001, close_button(True))
    add(1002002, close_button(False))
    add(2001001, clear_picture())
    add(2001002, check_box(False))
    add(2001003, check_box(True))
    add(7001001, radio_mark(False))
    add(7001002, radio_mark(True))
    add(3001001, drop_button(False))
    add(3001004, drop_button(True))
    add(3001005, flat(ACCENT))
    add_frame(add, 4001001, field_frame(WHITE))
    add_frame(add, 4002001, field_frame(FIELD_READONLY, inset_shadow=False))
    add_frame(add, 6001001, field_frame(WHITE, inset_shadow=False))
    add_frame(add, 11004001, label_frame())
    add_frame(add, 12001001, tooltip_frame())
    add_frame(add, 14004001, panel_frame())
    add_scroll_bar(add)
    return pics
