"""The one palette of the interface pictures, their corner radii and their shadow, shared
by the toolkit's images and the editor's panel art."""

# Accent: title bars, default buttons, chosen marks and highlights (white text on it).
ACCENT = (59, 91, 219)
ACCENT_TOP = (84, 116, 240)
ACCENT_DARK = (45, 70, 180)
ACCENT_DEEP = (36, 56, 150)
ACCENT_SOFT = (219, 228, 255)
ACCENT_PALE = (237, 242, 255)
# Neutrals, from the window's ground to the darkest line.
WHITE = (255, 255, 255)
GROUND = (244, 246, 250)
SURFACE = (250, 251, 253)
FIELD_READONLY = (241, 243, 247)
LINE = (204, 210, 221)
LINE_STRONG = (150, 159, 176)
MUTED = (108, 117, 133)
SLATE = (92, 101, 117)
SLATE_DARK = (68, 76, 90)
INK = (33, 37, 46)
# Signals.
DANGER = (224, 49, 49)
GOLD = (250, 176, 5)
GOLD_DARK = (196, 128, 0)
GREEN = (47, 158, 68)
TOOLTIP = (255, 249, 219)
TOOLTIP_LINE = (214, 182, 92)
SHADOW = (20, 28, 50)

# Corner radii: small controls, fields, panels.
RADIUS_CONTROL = 4.0
RADIUS_FIELD = 3.0
RADIUS_PANEL = 8.0
