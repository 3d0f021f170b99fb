"""PNG encoding for the generated data, and a debug aid that writes catalogue pictures (BGRA,
bottom row first) as PNG files to look at."""
import struct
import zlib


def encode_png(width, height, rgba_rows, level=6):
    """The bytes of an 8-bit RGBA PNG. rgba_rows: top row first, each a bytes object of
    width * 4 (red, green, blue, alpha); level: zlib's compression level."""
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data))
    raw = b"".join(b"\x00" + bytes(row) for row in rgba_rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, level)) + chunk(b"IEND", b""))


def write_png(path, width, height, rgba_rows):
    with open(path, "wb") as f:
        f.write(encode_png(width, height, rgba_rows))


def picture_rows(width, height, bgra_bottom_up):
    rows = []
    for y in range(height - 1, -1, -1):
        row = bytearray(width * 4)
        src = bgra_bottom_up[y * width * 4:(y + 1) * width * 4]
        for x in range(width):
            b, g, r, a = src[x * 4:x * 4 + 4]
            row[x * 4:x * 4 + 4] = bytes((r, g, b, a))
        rows.append(bytes(row))
    return rows


def write_picture_png(path, pic, scale=1, background=(255, 255, 255)):
    """The picture over an opaque background, enlarged `scale` times."""
    rows = picture_rows(pic.width, pic.height, pic.pixels)
    out = []
    for row in rows:
        line = bytearray()
        for x in range(pic.width):
            r, g, b, a = row[x * 4:x * 4 + 4]
            px = bytes((int((r * a + background[0] * (255 - a)) / 255),
                        int((g * a + background[1] * (255 - a)) / 255),
                        int((b * a + background[2] * (255 - a)) / 255), 255))
            line += px * scale
        for _ in range(scale):
            out.append(bytes(line))
    write_png(path, pic.width * scale, pic.height * scale, out)
