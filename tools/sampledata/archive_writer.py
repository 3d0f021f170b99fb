"""Writes the picture archive (avatar.iso, a plain concatenation of pictures) and its index
(avatar.inx: an entry count, then per entry the 64-bit key, the picture's offset in the
archive and its size). Identical pictures are stored once and shared by their keys."""
import struct

INDEX_ENTRY = struct.Struct("<qII")
PICTURE_HEADER = struct.Struct("<iiiiii")


def encode_picture(pic):
    """A picture: width, height, offsetX, offsetY, anchorX, anchorY, then the pixels
    (blue, green, red, alpha; bottom row first, the order textures are made from).
    The programs place catalogue pictures by their offsets alone; the anchor is written
    as the picture's centre."""
    assert len(pic.pixels) == pic.width * pic.height * 4
    return PICTURE_HEADER.pack(pic.width, pic.height, pic.offset_x, pic.offset_y,
                               pic.anchor_x, pic.anchor_y) + bytes(pic.pixels)


class ArchiveBuilder:
    def __init__(self):
        self.blobs = []          # archive parts in order
        self.size = 0
        self.by_content = {}     # picture bytes -> (offset, size)
        self.entries = {}        # key -> (offset, size)

    def add(self, key, pic):
        data = encode_picture(pic)
        place = self.by_content.get(data)
        if place is None:
            place = (self.size, len(data))
            self.by_content[data] = place
            self.blobs.append(data)
            self.size += len(data)
        old = self.entries.get(key)
        if old is not None and old != place:
            raise ValueError("two different pictures for key %d" % key)
        self.entries[key] = place

    def archive_bytes(self):
        return b"".join(self.blobs)

    def index_bytes(self):
        """Every key once, in ascending (signed) order."""
        out = [struct.pack("<I", len(self.entries))]
        for key in sorted(self.entries):
            offset, size = self.entries[key]
            out.append(INDEX_ENTRY.pack(key, offset, size))
        return b"".join(out)
