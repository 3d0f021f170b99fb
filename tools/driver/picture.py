"""Pictures read back from PNG and BMP files, for pixel checks with a tolerance.

    shot = picture.load("shot.png")
    shot.pixel(10, 20)                                  -> (r, g, b)
    shot.fraction_near((255, 0, 0), 16, (0, 0, 50, 50))  share of pixels within 16 per channel
    shot.mean((0, 0, 50, 50))                            -> average (r, g, b)

Reads 8-bit RGB and RGBA PNGs (not interlaced, any filter) and 24- or 32-bit BMPs; alpha is
dropped. Standard library only."""

import struct
import zlib


class Picture:
    def __init__(self, width, height, rows):
        self.width = width
        self.height = height
        self.rows = rows  # one bytes object of r, g, b triples per row, top row first

    def pixel(self, x, y):
        row = self.rows[y]
        return row[x * 3], row[x * 3 + 1], row[x * 3 + 2]

    def _area(self, rect):
        left, top, width, height = rect or (0, 0, self.width, self.height)
        right = min(self.width, left + width)
        bottom = min(self.height, top + height)
        return max(0, left), max(0, top), right, bottom

    def pixels(self, rect=None):
        left, top, right, bottom = self._area(rect)
        for y in range(top, bottom):
            row = self.rows[y]
            for x in range(left, right):
                yield row[x * 3], row[x * 3 + 1], row[x * 3 + 2]

    def mean(self, rect=None):
        total = [0, 0, 0]
        count = 0
        for pixel in self.pixels(rect):
            for i in range(3):
                total[i] += pixel[i]
            count += 1
        return tuple(t / count for t in total) if count else (0.0, 0.0, 0.0)

    def fraction_near(self, colour, tolerance, rect=None):
        near = count = 0
        for pixel in self.pixels(rect):
            count += 1
            if all(abs(pixel[i] - colour[i]) <= tolerance for i in range(3)):
                near += 1
        return near / count if count else 0.0

    def differs_from(self, other, tolerance=0):
        """The share of pixels that differ by more than `tolerance` in a channel (1.0 when the
        sizes differ)."""
        if (self.width, self.height) != (other.width, other.height):
            return 1.0
        differing = 0
        for mine, theirs in zip(self.rows, other.rows):
            if mine == theirs:
                continue
            for i in range(0, len(mine), 3):
                if any(abs(mine[i + c] - theirs[i + c]) > tolerance for c in range(3)):
                    differing += 1
        return differing / (self.width * self.height)


def load(path):
    with open(path, "rb") as source:
        data = source.read()
    if data.startswith(b"\x89PNG\r\n\x1a\n"):
        return _read_png(data, path)
    if data.startswith(b"BM"):
        return _read_bmp(data, path)
    raise ValueError("%s: neither PNG nor BMP" % path)


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def _unfilter(kind, line, previous, bpp):
    if kind == 0:
        return bytearray(line)
    out = bytearray(line)
    for i in range(len(out)):
        left = out[i - bpp] if i >= bpp else 0
        up = previous[i]
        if kind == 1:
            out[i] = (out[i] + left) & 255
        elif kind == 2:
            out[i] = (out[i] + up) & 255
        elif kind == 3:
            out[i] = (out[i] + (left + up) // 2) & 255
        elif kind == 4:
            out[i] = (out[i] + _paeth(left, up, previous[i - bpp] if i >= bpp else 0)) & 255
    return out


def _read_png(data, path):
    position = 8
    header = None
    packed = bytearray()
    while position + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        position += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            packed += body
        elif kind == b"IEND":
            break
    if not header:
        raise ValueError("%s: no PNG header" % path)
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError("%s: only 8-bit RGB or RGBA without interlace is read" % path)
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(bytes(packed))
    stride = width * bpp
    rows = []
    previous = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        line = _unfilter(raw[start], raw[start + 1:start + 1 + stride], previous, bpp)
        previous = line
        if bpp == 4:
            del line[3::4]
        rows.append(bytes(line))
    return Picture(width, height, rows)


def _read_bmp(data, path):
    offset, = struct.unpack("<I", data[10:14])
    width, height, _, bits = struct.unpack("<iiHH", data[18:30])
    if bits not in (24, 32):
        raise ValueError("%s: only 24- or 32-bit BMPs are read" % path)
    bpp = bits // 8
    stride = (width * bpp + 3) & ~3
    rows = []
    for y in range(abs(height)):
        start = offset + y * stride
        line = data[start:start + width * bpp]
        rgb = bytearray()
        for x in range(width):
            b, g, r = line[x * bpp:x * bpp + 3]
            rgb += bytes((r, g, b))
        rows.append(bytes(rgb))
    if height > 0:
        rows.reverse()
    return Picture(width, abs(height), rows)
