#!/usr/bin/env python3
"""Converts the gallery's 32-bit bottom-up BMP screenshot into a PNG: bmp_to_png.py IN OUT"""
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sampledata"))

import png_dump  # noqa: E402


def main(argv):
    with open(argv[1], "rb") as f:
        data = f.read()
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    bits = struct.unpack_from("<H", data, 28)[0]
    step = bits // 8
    stride = (width * step + 3) & ~3
    rows = []
    for y in range(abs(height)):
        src = (abs(height) - 1 - y) if height > 0 else y
        row = bytearray()
        base = offset + src * stride
        for x in range(width):
            b, g, r = data[base + x * step:base + x * step + 3]
            row += bytes((r, g, b, 255))
        rows.append(bytes(row))
    png_dump.write_png(argv[2], width, abs(height), rows)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
