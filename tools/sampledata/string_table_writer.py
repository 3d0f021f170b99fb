"""lang.bin and pimloLang.bin: records one after the other, no header and no count. One
record: five strings (languages 0 to 4, each a uint16 count of UTF-16 code units and the
units, no terminator), then the uint32 id and the uint32 category (0..7), little-endian."""
import struct

import content
import ui_texts

MAX_UNITS = 2047  # the longest string a reader keeps


def encode_string(text):
    units = text.encode("utf-16-le")
    count = len(units) // 2
    if count > MAX_UNITS:
        raise ValueError("text of %d code units is longer than %d" % (count, MAX_UNITS))
    if "\0" in text:
        raise ValueError("a text may not hold U+0000")
    return struct.pack("<H", count) + units


def encode_record(ident, category, texts):
    if len(texts) != 5:
        raise ValueError("text %d has %d languages, not 5" % (ident, len(texts)))
    if not 0 <= category <= 7:
        raise ValueError("category %d of text %d is outside 0..7" % (category, ident))
    return b"".join(encode_string(s) for s in texts) + struct.pack("<II", ident, category)


def encode_table(records):
    """records: (category, id, five texts), written in the order given."""
    return b"".join(encode_record(ident, category, texts) for category, ident, texts in records)


def editor_records():
    """lang.bin: the interface texts in category 0, then the catalogue's names."""
    records = [(0, ident, texts) for ident, texts in sorted(ui_texts.EDITOR.items())]
    records.extend(content.catalogue_names())
    return records


def player_records():
    return [(0, ident, texts) for ident, texts in sorted(ui_texts.PLAYER.items())]


def encode_lang_bin():
    return encode_table(editor_records())


def encode_pimlo_lang_bin():
    return encode_table(player_records())
