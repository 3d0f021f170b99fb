"""Writes chat.dat: a header word (0) and a record count, then per record the action key,
six phrase lists (simplified Chinese, traditional Chinese, English, Japanese, French, then
the phrases for every language) and the keywords. A list is an int32 count and that many
texts; a text is a uint32 byte length and that many bytes of UTF-16LE ending in a NUL that
the length includes, at most 400 bytes."""
import struct

TEXT_MAX_BYTES = 400


def encode_text(text):
    data = (text + "\0").encode("utf-16-le")
    assert len(data) <= TEXT_MAX_BYTES, text
    return struct.pack("<I", len(data)) + data


def encode_list(texts):
    return struct.pack("<i", len(texts)) + b"".join(encode_text(t) for t in texts)


def encode_chat(records, language_file_order):
    """records: dicts of key, phrases {language: [texts]}, common [texts], keywords."""
    out = [struct.pack("<Ii", 0, len(records))]
    for rec in records:
        out.append(struct.pack("<I", rec["key"]))
        for language in language_file_order:
            out.append(encode_list(rec["phrases"].get(language, [])))
        out.append(encode_list(rec["common"]))
        out.append(encode_list(rec["keywords"]))
    return b"".join(out)
