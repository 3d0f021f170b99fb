"""Writes and reads a 44-byte outfit record (.cfg file): time stamp, backdrops A and B, the
body colour (int8), five item places of an item id and a colour byte, 2 reserved bytes, and
the accessory id; and the account file (.dat) beside it."""
import struct

OUTFIT = struct.Struct("<iiib" + "iB" * 5 + "2xi")
assert OUTFIT.size == 44


def encode_outfit(outfit):
    """outfit: the record's fields by name; item places as (item id, colour). An empty
    place is (0, 0), as the editor writes it."""
    fields = [outfit["timeStamp"], outfit["backdropA"], outfit["backdropB"],
              outfit["colourIndex"]]
    for n in range(5):
        item, colour = outfit["item%d" % n]
        fields += [item, colour]
    fields.append(outfit["accessory"])
    return OUTFIT.pack(*fields)


def decode_outfit(data):
    """The fields of a 44-byte outfit record, as encode_outfit takes them."""
    values = OUTFIT.unpack(data[:OUTFIT.size])
    outfit = dict(timeStamp=values[0], backdropA=values[1], backdropB=values[2], colourIndex=values[3],
                  accessory=values[14])
    for n in range(5):
        outfit["item%d" % n] = (values[4 + 2 * n], values[5 + 2 * n])
    return outfit


# The account file (.dat): a 32-bit length and the account name's bytes, a 32-bit count, then
# for each acknowledgement a 32-bit length, the contact's handle and the 32-bit signed time
# stamp of the user's outfit that contact has; all little-endian.
def encode_ack_file(account, acks):
    """account: bytes or str (UTF-8); acks: {handle: time stamp}, written in key order."""
    def text(value):
        data = value.encode("utf-8") if isinstance(value, str) else bytes(value)
        return struct.pack("<I", len(data)) + data
    out = text(account) + struct.pack("<I", len(acks))
    for handle in sorted(acks, key=lambda h: h.encode("utf-8") if isinstance(h, str) else h):
        out += text(handle) + struct.pack("<i", acks[handle])
    return out


def decode_ack_file(data):
    """(account name, {handle: time stamp}) of an account file; raises ValueError when cut short."""
    at = 0

    def take(n):
        nonlocal at
        if at + n > len(data):
            raise ValueError("account file cut short")
        at += n
        return data[at - n:at]

    account = take(struct.unpack("<I", take(4))[0]).split(b"\0")[0].decode("utf-8")
    acks = {}
    for _ in range(struct.unpack("<I", take(4))[0]):
        handle = take(struct.unpack("<I", take(4))[0]).split(b"\0")[0].decode("utf-8")
        acks.setdefault(handle, struct.unpack("<i", take(4))[0])
    return account, acks
