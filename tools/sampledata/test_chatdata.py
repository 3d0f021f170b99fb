"""Self-check of the sample chat dictionary: data/chat.dat read back with a reader of its
own, written from the file format, against what the content promises: phrases in all five
languages for actions of the catalogue, lower-case keywords, equal-length phrases one after
the other and a key that comes twice. Run: python3 -m unittest test_chatdata."""
import os
import struct
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import content  # noqa: E402
import sampledata  # noqa: E402


def read_chat(data):
    pos = 0

    def take(fmt):
        nonlocal pos
        size = struct.calcsize("<" + fmt)
        assert pos + size <= len(data), "read past the end at %d" % pos
        value = struct.unpack_from("<" + fmt, data, pos)[0]
        pos += size
        return value

    def text():
        nonlocal pos
        length = take("I")
        assert 2 <= length <= 400 and length % 2 == 0, length
        raw = data[pos:pos + length]
        pos += length
        assert raw[-2:] == b"\0\0", raw
        return raw[:-2].decode("utf-16-le")

    def texts():
        return [text() for _ in range(take("i"))]

    header, count = take("I"), take("i")
    records = []
    for _ in range(count):
        key = take("I")
        lists = [texts() for _ in range(6)]  # languages 1, 0, 2, 3, 4, then all
        records.append(dict(key=key, lists=lists, keywords=texts()))
    assert pos == len(data), "bytes after the last record"
    return header, records


class SampleChatTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.header, cls.records = read_chat(sampledata.build()["data/chat.dat"])

    def test_header_and_records_for_catalogue_actions(self):
        self.assertEqual(self.header, 0)
        keys = {a["key"] for a in content.ACTIONS}
        for rec in self.records:
            self.assertIn(rec["key"], keys)
            for n, phrases in enumerate(rec["lists"][:5]):
                self.assertTrue(phrases, "key %d list %d" % (rec["key"], n))

    def test_keywords_are_lower_case(self):
        for rec in self.records:
            for word in rec["keywords"]:
                self.assertEqual(word, word.lower(), rec["key"])

    def test_edge_cases_the_reader_is_tested_on(self):
        seen = [rec["key"] for rec in self.records]
        self.assertTrue(any(seen.count(k) > 1 for k in seen), "a key that comes twice")
        equal_neighbours = any(len(a) == len(b) for rec in self.records for phrases in rec["lists"]
                               for a, b in zip(phrases, phrases[1:]))
        self.assertTrue(equal_neighbours, "two phrases of equal length one after the other")
        capitals = any(p != p.lower() for rec in self.records for phrases in rec["lists"] for p in phrases)
        self.assertTrue(capitals, "a phrase with capitals")

    def test_stage_copy_matches(self):
        stage = os.environ.get("STAGE_DIR")
        path = os.path.join(stage or "", "data", "chat.dat")
        if stage and os.path.exists(path):
            with open(path, "rb") as f:
                self.assertEqual(f.read(), sampledata.build()["data/chat.dat"])


if __name__ == "__main__":
    unittest.main()
