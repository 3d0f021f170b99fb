"""Drawing of the interface pictures: an RGBA canvas that composites anti-aliased shapes
(the signed distance functions of raster.py, in pixel units) over what is there, with
flat colours, vertical gradients and soft shadows, and cuts nine-image frames out of a
drawn sample. Colours are (r, g, b) or (r, g, b, a) with 0..255 components."""
import raster


def _rgba(c):
    return (c[0], c[1], c[2], c[3] if len(c) > 3 else 255)


def mix(a, b, t):
    """The colour t of the way from a to b."""
    a, b = _rgba(a), _rgba(b)
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def _smooth(t):
    t = 0.0 if t < 0.0 else 1.0 if t > 1.0 else t
    return t * t * (3.0 - 2.0 * t)


class Image:
    """width x height pixels, top row first, straight (not premultiplied) alpha 0..1."""

    def __init__(self, width, height, colour=None):
        self.width, self.height = width, height
        c = _rgba(colour) if colour else (0, 0, 0, 0)
        self.px = [[c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, c[3] / 255.0] for _ in range(width * height)]

    # --- compositing -------------------------------------------------------------------
    def blend(self, x, y, colour, coverage):
        """Paints colour (0..255 components) over pixel (x, y) with the given coverage."""
        if coverage <= 0.0:
            return
        p = self.px[y * self.width + x]
        sa = (colour[3] / 255.0) * min(coverage, 1.0)
        da = p[3]
        oa = sa + da * (1.0 - sa)
        if oa <= 0.0:
            return
        for i in range(3):
            p[i] = (colour[i] / 255.0 * sa + p[i] * da * (1.0 - sa)) / oa
        p[3] = oa

    def _area(self, shape, grow=1.0):
        x0, y0, x1, y1 = shape.box
        return (max(0, int(x0 - grow)), max(0, int(y0 - grow)),
                min(self.width, int(x1 + grow) + 1), min(self.height, int(y1 + grow) + 1))

    def fill(self, shape, colour, opacity=1.0):
        """Fills a shape; colour is a colour or a function (x, y) -> colour."""
        paint = colour if callable(colour) else (lambda x, y, c=_rgba(colour): c)
        ax0, ay0, ax1, ay1 = self._area(shape)
        for y in range(ay0, ay1):
            for x in range(ax0, ax1):
                cov = 0.5 - shape.sd(x + 0.5, y + 0.5)
                if cov > 0.0:
                    self.blend(x, y, _rgba(paint(x + 0.5, y + 0.5)), min(cov, 1.0) * opacity)

    def stroke(self, shape, width, colour, opacity=1.0):
        """A line of the given width centred on the shape's outline."""
        half = width / 2.0
        ring = raster.Shape(lambda x, y, sd=shape.sd: abs(sd(x, y)) - half,
                            (shape.box[0] - half, shape.box[1] - half,
                             shape.box[2] + half, shape.box[3] + half))
        self.fill(ring, colour, opacity)

    def inner_stroke(self, shape, width, colour, opacity=1.0):
        """A line of the given width just inside the shape's outline."""
        ring = raster.Shape(lambda x, y, sd=shape.sd: max(sd(x, y), -sd(x, y) - width), shape.box)
        self.fill(ring, colour, opacity)

    def shadow(self, shape, blur, colour, opacity=1.0):
        """A soft shadow: full inside the shape shrunk by blur, fading to nothing outside
        it grown by blur."""
        c = _rgba(colour)
        ax0, ay0, ax1, ay1 = self._area(shape, blur + 1.0)
        for y in range(ay0, ay1):
            for x in range(ax0, ax1):
                d = shape.sd(x + 0.5, y + 0.5)
                a = 1.0 - _smooth((d + blur) / (2.0 * blur))
                if a > 0.0:
                    self.blend(x, y, c, a * opacity)

    # --- output ------------------------------------------------------------------------
    def crop(self, x0, y0, x1, y1):
        out = Image(x1 - x0, y1 - y0)
        for y in range(y0, y1):
            for x in range(x0, x1):
                out.px[(y - y0) * out.width + (x - x0)] = list(self.px[y * self.width + x])
        return out

    def bgra_bottom_up(self):
        out = bytearray()
        for y in range(self.height - 1, -1, -1):
            for x in range(self.width):
                r, g, b, a = self.px[y * self.width + x]
                out += bytes((int(round(b * 255)), int(round(g * 255)), int(round(r * 255)),
                              int(round(a * 255))))
        return bytes(out)


def vertical(top, bottom, y0, y1):
    """A colour function running from top at y0 to bottom at y1."""
    span = float(max(y1 - y0, 1e-6))
    return lambda x, y: mix(top, bottom, (y - y0) / span)


class Picture:
    """An image with the anchors the UI image store records for it."""

    def __init__(self, image, anchor_x=None, anchor_y=None):
        self.image = image
        self.anchor_x = image.width if anchor_x is None else anchor_x
        self.anchor_y = image.height if anchor_y is None else anchor_y


def nine(sample, body_w, body_h, corner, top, bottom, side, full_band=False):
    """Cuts the nine frame images (frame order: top-left, top, top-right, left, centre,
    right, bottom-left, bottom, bottom-right) out of a drawn sample whose body fills
    (0, 0, body_w, body_h) and whose shadow may reach to the right and below it.

    corner: width of the four corners; top, bottom: heights of the top and bottom rows;
    side: width of the left and right edges; full_band: the edges and the centre take every
    row between the top and bottom rows (for a vertical gradient) instead of one. The
    anchors are set so the frame lays out with the body filling the widget's rectangle
    and the shadow outside it."""
    W, H = sample.width, sample.height
    mx = body_w // 2
    band = body_h - top - bottom if full_band else 1
    my = top if full_band else top + (body_h - top - bottom) // 2
    cells = [
        Picture(sample.crop(0, 0, corner, top), corner, top),
        Picture(sample.crop(mx, 0, mx + 1, top), 1, top),
        Picture(sample.crop(body_w - corner, 0, W, top), corner, top),
        Picture(sample.crop(0, my, side, my + band), side, band),
        Picture(sample.crop(mx, my, mx + 1, my + band), 1, band),
        Picture(sample.crop(body_w - side, my, W, my + band), side, band),
        Picture(sample.crop(0, body_h - bottom, corner, H), corner, bottom),
        Picture(sample.crop(mx, body_h - bottom, mx + 1, H), 1, bottom),
        Picture(sample.crop(body_w - corner, body_h - bottom, W, H), corner, bottom),
    ]
    return cells
