"""The six service messages, written from the protocol's message tables. Requests come from the
editor (publish 257, version 259, load 261); the service answers each with one reply (258, 260,
262). Both directions are here so tests can play the editor's part."""

import struct

from framing import HEADER_SIZE, frame, header

PUBLISH_REQUEST = 257
PUBLISH_REPLY = 258
VERSION_REQUEST = 259
VERSION_REPLY = 260
LOAD_REQUEST = 261
LOAD_REPLY = 262

NO_COLOUR = 255
ITEM_ENTRIES = 5
USER_NAME_BYTES = 48
DIGEST_BYTES = 32
PUBLISH_PASSWORD_BYTES = 33
PRIVATE_PASSWORD_TYPE = 2


class MessageError(Exception):
    """A packet whose fields do not fit its length, or of an unexpected type."""


class Reader:
    """Little-endian reads over one packet; every read is checked against its end."""

    def __init__(self, data, offset=0):
        self.data = data
        self.offset = offset

    def take(self, count):
        if count < 0 or self.offset + count > len(self.data):
            raise MessageError("field of %d bytes at offset %d runs past the packet's %d bytes"
                               % (count, self.offset, len(self.data)))
        piece = self.data[self.offset:self.offset + count]
        self.offset += count
        return piece

    def u8(self):
        return self.take(1)[0]

    def u32(self):
        return struct.unpack("<I", self.take(4))[0]

    def fixed_ansi(self, count):
        return self.take(count).split(b"\0", 1)[0].decode("latin-1")

    def fixed_wide(self, count):
        raw = self.take(count)
        raw = raw[:len(raw) // 2 * 2]
        units = [raw[i:i + 2] for i in range(0, len(raw), 2)]
        text = b""
        for unit in units:
            if unit == b"\0\0":
                break
            text += unit
        return text.decode("utf-16-le", errors="replace")

    def counted_wide(self):
        return self.fixed_wide(self.u32())

    def counted_ansi(self):
        return self.fixed_ansi(self.u32())


def wide_fixed(text, count):
    raw = text.encode("utf-16-le")
    if len(raw) > count - 2:
        raise ValueError("text %r does not fit %d bytes" % (text, count))
    return raw + b"\0" * (count - len(raw))


def wide_counted(text):
    raw = text.encode("utf-16-le") + b"\0\0"
    return struct.pack("<I", len(raw)) + raw


def ansi_counted(text):
    raw = text.encode("latin-1")
    return struct.pack("<I", len(raw)) + raw


def ansi_fixed(text, count):
    raw = text.encode("latin-1")
    if len(raw) > count:
        raise ValueError("text %r does not fit %d bytes" % (text, count))
    return raw + b"\0" * (count - len(raw))


def _check_type(packet, expected):
    if len(packet) < HEADER_SIZE:
        raise MessageError("packet shorter than its header")
    length, packet_type = header(packet)
    if length != len(packet):
        raise MessageError("length field %d, packet %d bytes" % (length, len(packet)))
    if packet_type != expected:
        raise MessageError("type %d where %d was expected" % (packet_type, expected))
    return Reader(packet, HEADER_SIZE)


def _read_items(reader):
    return [{"id": reader.u32(), "colour": reader.u8()} for _ in range(ITEM_ENTRIES)]


def _read_chat(reader):
    count = reader.u32()
    if count > (len(reader.data) - reader.offset) // 8:
        raise MessageError("%d chat entries cannot fit the packet" % count)
    return [{"key": reader.u32(), "text": reader.counted_wide()} for _ in range(count)]


def _items_bytes(items):
    items = list(items) + [{"id": 0, "colour": NO_COLOUR}] * (ITEM_ENTRIES - len(items))
    return b"".join(struct.pack("<IB", item["id"], item["colour"]) for item in items[:ITEM_ENTRIES])


def _chat_bytes(chat):
    return struct.pack("<I", len(chat)) + b"".join(
        struct.pack("<I", entry["key"]) + wide_counted(entry["text"]) for entry in chat)


def message_type(packet):
    return header(packet)[1]


# Publish (257 / 258)

def decode_publish_request(packet):
    r = _check_type(packet, PUBLISH_REQUEST)
    request = {"user": r.fixed_wide(USER_NAME_BYTES)}
    r.take(2)
    request["digest"] = r.fixed_ansi(DIGEST_BYTES)
    r.take(1)
    request["direction"] = r.u8()
    request["backdrop1"] = r.u32()
    request["backdrop2"] = r.u32()
    request["colour"] = r.u8()
    request["items"] = _read_items(r)
    request["accessory"] = r.u32()
    request["chat"] = _read_chat(r)
    request["nickname"] = r.counted_wide()
    request["signature"] = r.counted_wide()
    request["third_text"] = r.counted_wide()
    request["list608"] = r.u8()
    request["list609"] = r.u8()
    request["publish_type"] = r.u8()
    request["language"] = r.u8()
    r.take(1)
    request["publish_digest"] = r.fixed_ansi(PUBLISH_PASSWORD_BYTES)
    return request


def encode_publish_request(user, digest, chat, direction=0, backdrop1=0, backdrop2=0, colour=4,
                           items=(), accessory=0, nickname="", signature="", third_text="",
                           list608=0, list609=0, publish_type=0, language=0, publish_digest=""):
    body = (wide_fixed(user, USER_NAME_BYTES) + b"\0\0" + ansi_fixed(digest, DIGEST_BYTES) + b"\0"
            + struct.pack("<BIIB", direction, backdrop1, backdrop2, colour) + _items_bytes(items)
            + struct.pack("<I", accessory) + _chat_bytes(chat)
            + wide_counted(nickname) + wide_counted(signature) + wide_counted(third_text)
            + struct.pack("<BBBBB", list608, list609, publish_type, language, 0))
    if publish_type == PRIVATE_PASSWORD_TYPE:
        body += ansi_fixed(publish_digest, DIGEST_BYTES) + b"\0"
    else:
        body += b"\0" * PUBLISH_PASSWORD_BYTES
    return frame(PUBLISH_REQUEST, body)


def encode_publish_reply(status, number=0, address=""):
    body = struct.pack("<B", status)
    if status == 0:
        body += struct.pack("<I", number) + ansi_counted(address)
    return frame(PUBLISH_REPLY, body)


def decode_publish_reply(packet):
    r = _check_type(packet, PUBLISH_REPLY)
    reply = {"status": r.u8()}
    if reply["status"] == 0:
        reply["number"] = r.u32()
        reply["address"] = r.counted_ansi()
    return reply


# Version (259 / 260)

def decode_version_request(packet):
    _check_type(packet, VERSION_REQUEST)
    return {}


def encode_version_request():
    return frame(VERSION_REQUEST, b"")


def encode_version_reply(version, updater_argument, news_address):
    return frame(VERSION_REPLY, struct.pack("<I", version) + ansi_counted(updater_argument)
                 + ansi_counted(news_address))


def decode_version_reply(packet):
    r = _check_type(packet, VERSION_REPLY)
    return {"version": r.u32(), "updater_argument": r.counted_ansi(), "news": r.counted_ansi()}


# Load (261 / 262)

def decode_load_request(packet):
    r = _check_type(packet, LOAD_REQUEST)
    low = r.u32()
    high = r.u32()
    return {"avatar_id": (high << 32) | low}


def encode_load_request(avatar_id):
    return frame(LOAD_REQUEST, struct.pack("<II", avatar_id & 0xFFFFFFFF, avatar_id >> 32))


def encode_load_reply(status, avatar=None):
    body = struct.pack("<B", status)
    if status == 0:
        body += (struct.pack("<BIIB", avatar["direction"], avatar["backdrop1"], avatar["backdrop2"],
                             avatar["colour"])
                 + _items_bytes(avatar["items"]) + struct.pack("<I", avatar["accessory"])
                 + _chat_bytes(avatar["chat"]))
    return frame(LOAD_REPLY, body)


def decode_load_reply(packet):
    r = _check_type(packet, LOAD_REPLY)
    reply = {"status": r.u8()}
    if reply["status"] == 0:
        reply["direction"] = r.u8()
        reply["backdrop1"] = r.u32()
        reply["backdrop2"] = r.u32()
        reply["colour"] = r.u8()
        reply["items"] = _read_items(r)
        reply["accessory"] = r.u32()
        reply["chat"] = _read_chat(r)
    return reply
