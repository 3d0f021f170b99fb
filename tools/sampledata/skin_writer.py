"""inter.inx and inter.dat, the UI image store's pair. inter.inx: uint32 count, then per
image uint32 id, uint32 offset of its entry in inter.dat, uint32 size of the entry.
inter.dat: the entries one after the other, each int32 anchorX, anchorY, width, height,
then width x height pixels of blue, green, red, alpha, bottom row first. Little-endian."""
import struct


def encode_entry(picture):
    image = picture.image
    return struct.pack("<iiii", picture.anchor_x, picture.anchor_y, image.width, image.height) + \
        image.bgra_bottom_up()


class SkinBuilder:
    def __init__(self):
        self.entries = []  # (id, bytes) in the order added
        self.ids = set()

    def add(self, ident, picture):
        if ident in self.ids:
            raise ValueError("image %d is drawn twice" % ident)
        self.ids.add(ident)
        self.entries.append((ident, encode_entry(picture)))

    def data_bytes(self):
        return b"".join(data for _, data in self.entries)

    def index_bytes(self):
        out = [struct.pack("<I", len(self.entries))]
        offset = 0
        rows = []
        for ident, data in self.entries:
            rows.append((ident, offset, len(data)))
            offset += len(data)
        for ident, off, size in sorted(rows):
            out.append(struct.pack("<III", ident, off, size))
        return b"".join(out)
