"""Writes a 44-byte outfit record (.cfg file): time stamp, backdrops A and B, the body
colour (int8), five item places of an item id and a colour byte, 2 reserved bytes, and the
accessory id."""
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
