"""The message codec against byte vectors written out by hand from the message tables."""

import unittest

from helpers import TEST_DIGEST  # noqa: F401  (puts the modules on the path)

import messages
from framing import frame


class RequestVectors(unittest.TestCase):
    def test_version_request_is_the_header_alone(self):
        self.assertEqual(messages.encode_version_request(), bytes.fromhex("060003010000"))
        self.assertEqual(messages.decode_version_request(bytes.fromhex("060003010000")), {})

    def test_load_request_carries_low_then_high_half(self):
        packet = bytes.fromhex("0e0005010000" "02000000" "01000000")
        self.assertEqual(messages.encode_load_request(4294967298), packet)
        self.assertEqual(messages.decode_load_request(packet), {"avatar_id": 4294967298})

    def test_publish_request_with_one_empty_chat_entry_is_198_bytes(self):
        packet = messages.encode_publish_request("ab", "0" * 32, [{"key": 1353, "text": ""}])
        self.assertEqual(len(packet), 198)
        self.assertEqual(packet[:2], bytes.fromhex("c600"))
        self.assertEqual(packet[6:10], bytes.fromhex("61006200"))
        self.assertEqual(packet[98], 4)
        self.assertEqual(packet[99:104], bytes.fromhex("00000000ff"))
        self.assertEqual(packet[128:142], bytes.fromhex("01000000" "49050000" "02000000" "0000"))
        decoded = messages.decode_publish_request(packet)
        self.assertEqual(decoded["user"], "ab")
        self.assertEqual(decoded["chat"], [{"key": 1353, "text": ""}])

    def test_publish_request_fields_at_their_offsets(self):
        # Values of its own (not those of the C++ codec's vector), so one misreading of the
        # table cannot pass both: two chat entries, a non-ASCII name, the publish digest absent.
        packet = bytes.fromhex(
            "000001010000" + "5100e900" + "00" * 44 + "0000" + "3966" * 16 + "00" + "06" + "02010000"
            + "feffffff" + "09" + "00000000ff" + "0d0c0b0ac8" + "00000000ff" + "4d00000001" + "00000000ff"
            + "00000100" + "02000000" + "50050000" "06000000" "6f006b000000" + "07000000" "02000000" "0000"
            + "020000000000" + "08000000530069006700" "0000" + "020000000000"
            + "0300010000" + "00" * 33)
        packet = bytes([len(packet) & 0xFF, len(packet) >> 8]) + packet[2:]
        self.assertEqual(len(packet), 132 + 14 + 10 + 6 + 12 + 6 + 38)
        r = messages.decode_publish_request(packet)
        self.assertEqual(r["user"], "Q\u00e9")
        self.assertEqual(r["digest"], "9f" * 16)
        self.assertEqual((r["direction"], r["backdrop1"], r["backdrop2"], r["colour"]), (6, 0x102, 0xFFFFFFFE, 9))
        self.assertEqual(r["items"][0], {"id": 0, "colour": 255})
        self.assertEqual(r["items"][1], {"id": 0x0A0B0C0D, "colour": 200})
        self.assertEqual(r["items"][3], {"id": 77, "colour": 1})
        self.assertEqual(r["accessory"], 0x10000)
        self.assertEqual(r["chat"], [{"key": 1360, "text": "ok"}, {"key": 7, "text": ""}])
        self.assertEqual((r["nickname"], r["signature"], r["third_text"]), ("", "Sig", ""))
        self.assertEqual((r["list608"], r["list609"], r["publish_type"], r["language"]), (3, 0, 1, 0))
        self.assertEqual(r["publish_digest"], "")
        self.assertEqual(messages.encode_publish_request(
            "Q\u00e9", "9f" * 16, r["chat"], direction=6, backdrop1=0x102, backdrop2=0xFFFFFFFE, colour=9,
            items=r["items"], accessory=0x10000, signature="Sig", list608=3, publish_type=1), packet)


class ReplyVectors(unittest.TestCase):
    def test_publish_replies(self):
        self.assertEqual(messages.encode_publish_reply(1), bytes.fromhex("07000201000001"))
        self.assertEqual(messages.encode_publish_reply(0, 7, "ab"),
                         bytes.fromhex("1100020100000007000000020000006162"))

    def test_version_reply(self):
        self.assertEqual(messages.encode_version_reply(9, "u", ""),
                         bytes.fromhex("130004010000" "09000000" "0100000075" "00000000"))
        reply = messages.decode_version_reply(bytes.fromhex(
            "1b0004010000" "0a000000" "05000000616263 0000" "040000006e657773".replace(" ", "")))
        self.assertEqual(reply, {"version": 10, "updater_argument": "abc", "news": "news"})

    def test_load_reply(self):
        avatar = {"direction": 5, "backdrop1": 11, "backdrop2": 12, "colour": 3,
                  "items": [{"id": 0x65, "colour": 1}], "accessory": 5000,
                  "chat": [{"key": 1353, "text": "O"}]}
        packet = messages.encode_load_reply(0, avatar)
        self.assertEqual(packet, bytes.fromhex(
            "3e0006010000" "00" "05" "0b000000" "0c000000" "03" "6500000001" + "00000000ff" * 4 + "88130000"
            "01000000" "49050000" "04000000" "4f000000"))
        self.assertEqual(messages.encode_load_reply(2), bytes.fromhex("07000601000002"))


class Refusals(unittest.TestCase):
    def test_counts_past_the_end_are_refused(self):
        cases = {
            "chat count too big": frame(messages.LOAD_REPLY, bytes(1 + 1 + 4 + 4 + 1 + 25 + 4) + b"\xff\xff\xff\xff"),
            "text count too big": frame(messages.PUBLISH_REPLY, b"\0" + bytes(4) + b"\x10\0\0\0ab"),
            "cut publish request": messages.encode_publish_request("a", "b", [])[:-1],
            "wrong type": messages.encode_version_request()[:2] + b"\x02\x01\0\0",
        }
        decoders = {"chat count too big": messages.decode_load_reply,
                    "text count too big": messages.decode_publish_reply,
                    "cut publish request": messages.decode_publish_request,
                    "wrong type": messages.decode_version_request}
        for name, packet in cases.items():
            if name == "cut publish request":
                packet = bytes([len(packet) & 0xFF, len(packet) >> 8]) + packet[2:]
            with self.subTest(name):
                with self.assertRaises(messages.MessageError):
                    decoders[name](packet)

    def test_a_user_name_over_23_characters_does_not_fit(self):
        with self.assertRaises(ValueError):
            messages.encode_publish_request("x" * 24, "", [])


if __name__ == "__main__":
    unittest.main()
