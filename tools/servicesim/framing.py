"""Framing of the service's TCP protocol: every packet starts with its total length (uint16,
little-endian, header included) and its type (uint32). A packet is 6 to 4096 bytes long."""

import struct

HEADER_SIZE = 6
MAX_PACKET = 4096


class FrameError(Exception):
    """The stream holds a length field no packet can have; it cannot be resynchronised.
    packet_type is the type field that followed the length, or None when none came."""

    def __init__(self, message, packet_type=None):
        super().__init__(message)
        self.packet_type = packet_type


def header(packet):
    """(length, type) of a packet of at least 6 bytes."""
    return struct.unpack_from("<HI", packet, 0)


def read_exactly(sock, count):
    """count bytes from the socket, or None when the stream ends first."""
    chunks = []
    while count > 0:
        chunk = sock.recv(count)
        if not chunk:
            return None
        chunks.append(chunk)
        count -= len(chunk)
    return b"".join(chunks)


def read_frame(sock):
    """The next whole packet, or None at the end of the stream (also in mid-packet)."""
    head = read_exactly(sock, 2)
    if head is None:
        return None
    (length,) = struct.unpack("<H", head)
    if length < HEADER_SIZE or length > MAX_PACKET:
        type_bytes = read_exactly(sock, 4)
        packet_type = struct.unpack("<I", type_bytes)[0] if type_bytes else None
        raise FrameError("length field %d outside %d..%d" % (length, HEADER_SIZE, MAX_PACKET), packet_type)
    rest = read_exactly(sock, length - 2)
    if rest is None:
        return None
    return head + rest


def frame(packet_type, body):
    """A whole packet of the type around the body; refuses one over 4096 bytes."""
    length = HEADER_SIZE + len(body)
    if length > MAX_PACKET:
        raise ValueError("packet of %d bytes exceeds %d" % (length, MAX_PACKET))
    return struct.pack("<HI", length, packet_type) + body
