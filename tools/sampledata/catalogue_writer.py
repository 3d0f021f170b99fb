"""Writes the catalogue table file (avatar.dat, and the player's pimlo.dat): a header of
three section offsets, then the backdrops and actions, the accessories and the items.
All integers little-endian, records packed; bytes the programs never read are 0."""
import struct

import content

# Backdrop record, 16 bytes: kind, id, shown (uint8), 3 bytes not read, price.
BACKDROP = struct.Struct("<iiB3xi")
# Action header, 17 bytes: id, frame count, a byte not used, price, a word not used, key.
ACTION_HEADER = struct.Struct("<IiBiHH")
# Frame head, 16 bytes: duration, body turn, a word not used, body-part count; then ten
# 20-byte layers (a word not used, image, turn, x, y) and the body parts (image, a word
# not used, x, y, direction mask).
FRAME_HEAD = struct.Struct("<IiiI")
FRAME_LAYER = struct.Struct("<iiiii")
BODY_PART = struct.Struct("<iiiiI")
# Accessory record, 24 bytes: slot, 4 + 1 + 3 bytes not read, variant, price,
# 2 bytes not read, id (uint16).
ACCESSORY = struct.Struct("<i4xB3xii2xH")
# Item record, 40 bytes: 4 bytes not read, slot, colour, kind, the three set parts,
# shown (uint8), 3 bytes not read, price, 2 bytes not read, id (uint16).
ITEM = struct.Struct("<4xiiiiiiB3xi2xH")

assert BACKDROP.size == 16 and ACTION_HEADER.size == 17 and FRAME_HEAD.size == 16
assert FRAME_LAYER.size == 20 and BODY_PART.size == 20
assert ACCESSORY.size == 24 and ITEM.size == 40


def frame_layers(fr):
    """The ten (image, turn, x, y) layers of one content frame. Only layer 0's x and y
    place the frame; the other layers' x and y are never read and are written as 0."""
    layers = [(0, 0, 0, 0)] * 10
    x, y = content.FRAME_X + fr["dx"], content.FRAME_Y + fr["dy"]
    turn = fr["turn"]
    if fr["empty"]:
        return layers
    if fr["hidden"]:
        layers[0] = (content.HEAD_HIDDEN, turn, x, y)
        return layers
    near_arm, far_arm = fr["arms"]
    near_leg, far_leg = fr["legs"]
    backdrop = content.BACKDROP_ON if fr["backdrop"] else 0
    layers[0] = (fr["head"], turn + fr["head_turn"], x, y)
    layers[1] = (backdrop, turn, 0, 0)
    layers[2] = (backdrop, turn, 0, 0)
    layers[3] = (content.TORSO_NORMAL, turn, 0, 0)
    layers[4] = (near_arm, turn, 0, 0)
    layers[5] = (far_arm, turn, 0, 0)
    layers[6] = (near_leg, turn, 0, 0)
    layers[7] = (far_leg, turn, 0, 0)
    layers[8] = (near_arm, turn, 0, 0)
    layers[9] = (far_arm, turn, 0, 0)
    return layers


def frame_body_parts(fr):
    """(image, x, y, mask) of the frame's body parts: the ground shadow first, then the
    frame's effects, all placed relative to the avatar's origin like the frame."""
    x, y = content.FRAME_X + fr["dx"], content.FRAME_Y + fr["dy"]
    parts = []
    if fr["shadow"]:
        # The shadow stays on the ground when the figure jumps.
        parts.append((content.SHADOW, content.FRAME_X + fr["dx"], content.FRAME_Y,
                      content.MASK_BEHIND))
    for image, px, py, mask in fr["parts"]:
        parts.append((image, x + px, y + py, mask))
    return parts


def encode_frame(fr):
    parts = frame_body_parts(fr)
    out = [FRAME_HEAD.pack(fr["ms"], fr["body_turn"], 0, len(parts))]
    for image, turn, x, y in frame_layers(fr):
        out.append(FRAME_LAYER.pack(0, image, turn, x, y))
    for image, x, y, mask in parts:
        out.append(BODY_PART.pack(image, 0, x, y, mask))
    return b"".join(out)


def encode_section_a(backdrops, actions):
    out = [struct.pack("<i", len(backdrops))]
    for b in backdrops:
        out.append(BACKDROP.pack(b["kind"], b["id"], b["shown"], b["price"]))
    out.append(struct.pack("<i", len(actions)))
    for a in actions:
        out.append(ACTION_HEADER.pack(a["id"], len(a["frames"]), 0, a["price"], 0, a["key"]))
        out.extend(encode_frame(fr) for fr in a["frames"])
    return b"".join(out)


def encode_section_b(accessories):
    out = [struct.pack("<i", len(accessories))]
    for a in accessories:
        out.append(ACCESSORY.pack(a["slot"], 0, a["variant"], a["price"], a["id"]))
    return b"".join(out)


def encode_section_c(items):
    out = [struct.pack("<i", len(items))]
    for it in items:
        parts = it.get("parts", (0, 0, 0))
        out.append(ITEM.pack(it["slot"], it["colour"], it.get("kind", 0), parts[0], parts[1],
                             parts[2], it.get("shown", 1), it["price"], it["id"]))
    return b"".join(out)


def encode_catalogue(backdrops, actions, accessories, items):
    a = encode_section_a(backdrops, actions)
    b = encode_section_b(accessories)
    c = encode_section_c(items)
    header = struct.Struct("<III")
    off_a = header.size
    off_b = off_a + len(a)
    off_c = off_b + len(b)
    return header.pack(off_a, off_b, off_c) + a + b + c
