"""Writes a palette file (color.dat, skin.dat): a record count, then 72-byte records of
six colours, each colour three 32-bit integers red, green, blue."""
import struct


def encode_palette(records):
    out = [struct.pack("<I", len(records))]
    for rec in records:
        assert len(rec) == 6
        for r, g, b in rec:
            out.append(struct.pack("<iii", r, g, b))
    return b"".join(out)
