"""What the service answers: version, publish against the account list, load from the store."""

import json
import os
import tempfile
import unittest

from helpers import TEST_DIGEST, TEST_USER

import messages
from server import Service, ServiceConfig
from store import OUTFIT_FIELDS, outfit_of


class ServiceTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.service = Service(ServiceConfig(self.folder.name, 12, "http://127.0.0.1/dl/", "http://127.0.0.1/news",
                                             "http://127.0.0.1/site/"))
        self.service.accounts.add(TEST_USER, TEST_DIGEST)

    def tearDown(self):
        self.folder.cleanup()

    def publish(self, user=TEST_USER, digest=TEST_DIGEST, **fields):
        chat = fields.pop("chat", [{"key": 1353, "text": "hello"}])
        packet = messages.encode_publish_request(user, digest, chat, **fields)
        return messages.decode_publish_reply(self.service.answer(packet))

    def load(self, avatar_id):
        return messages.decode_load_reply(self.service.answer(messages.encode_load_request(avatar_id)))

    def test_version_reply_is_configured(self):
        reply = messages.decode_version_reply(self.service.answer(messages.encode_version_request()))
        self.assertEqual(reply, {"version": 12, "updater_argument": "http://127.0.0.1/dl/",
                                 "news": "http://127.0.0.1/news"})

    def test_publish_checks_the_account(self):
        cases = [
            ("right digest", TEST_USER, TEST_DIGEST, 0),
            ("digest in upper case", TEST_USER, TEST_DIGEST.upper(), 0),
            ("wrong digest", TEST_USER, "0" * 32, 3),
            ("unknown user", "nobody", TEST_DIGEST, 2),
            ("user name of another case", TEST_USER.upper(), TEST_DIGEST, 2),
        ]
        for name, user, digest, status in cases:
            with self.subTest(name):
                self.assertEqual(self.publish(user, digest)["status"], status)

    def test_published_avatars_get_numbers_folders_and_load_back(self):
        first = self.publish(direction=2, backdrop1=11, backdrop2=12, colour=3,
                             items=[{"id": 101, "colour": 1}, {"id": 0, "colour": 255}, {"id": 102, "colour": 2}],
                             accessory=5000, chat=[{"key": 1353, "text": "hi"}, {"key": 1354, "text": ""}],
                             nickname="Nick")
        second = self.publish()
        self.assertEqual((first["status"], first["number"]), (0, 1))
        self.assertEqual(first["address"], "http://127.0.0.1/site/?c=show&f=1,1,0")
        self.assertEqual(second["number"], 2)
        folder = os.path.join(self.folder.name, "avatars", "1")
        with open(os.path.join(folder, "avatar.json"), encoding="utf-8") as source:
            stored = json.load(source)
        self.assertNotIn("digest", stored, "the password digest is not kept with the avatar")
        # Nothing the store keeps holds the digest, in any form.
        for root, _, files in os.walk(os.path.join(self.folder.name, "avatars")):
            for name in files:
                with open(os.path.join(root, name), "rb") as source:
                    content = source.read()
                self.assertNotIn(TEST_DIGEST.encode(), content, name)
                self.assertNotIn(TEST_DIGEST.upper().encode(), content, name)
        reply = self.load(1)
        self.assertEqual(reply["status"], 0)
        self.assertEqual((reply["direction"], reply["backdrop1"], reply["backdrop2"], reply["colour"]), (2, 11, 12, 3))
        self.assertEqual(reply["items"][0], {"id": 101, "colour": 1})
        self.assertEqual(reply["items"][2], {"id": 102, "colour": 2})
        self.assertEqual(reply["items"][4], {"id": 0, "colour": 255})
        self.assertEqual(reply["accessory"], 5000)
        self.assertEqual(reply["chat"], [{"key": 1353, "text": "hi"}, {"key": 1354, "text": ""}])

    def test_an_avatar_loaded_and_published_again_is_stored_alike(self):
        self.publish(direction=7, backdrop1=21, backdrop2=22, colour=40,
                     items=[{"id": 0, "colour": 255}, {"id": 300, "colour": 255}, {"id": 0, "colour": 255},
                            {"id": 0, "colour": 255}, {"id": 0, "colour": 255}],
                     accessory=9, chat=[{"key": 1400, "text": "\u4e2d\u6587 \u00e9"}, {"key": 1353, "text": ""}],
                     nickname="first", publish_type=1)
        loaded = self.load(1)
        again = {field: loaded[field] for field in OUTFIT_FIELDS}
        self.assertEqual(self.publish(nickname="second", publish_type=4, **again)["number"], 2)
        first, second = self.service.store.get(1), self.service.store.get(2)
        self.assertEqual(outfit_of(second), outfit_of(first))
        self.assertEqual((first["nickname"], second["nickname"]), ("first", "second"))

    def test_load_refusals(self):
        self.publish()
        with open(os.path.join(self.folder.name, "avatars", "1", "avatar.json"), "w") as broken:
            broken.write("{not json")
        cases = [("unknown number", 99, 2), ("id 0", 0, 2), ("id beyond 32 bits", 1 << 40, 2), ("unreadable", 1, 1)]
        for name, avatar_id, status in cases:
            with self.subTest(name):
                self.assertEqual(self.load(avatar_id), {"status": status})

    def test_a_malformed_publish_is_refused_and_nothing_stored(self):
        packet = bytearray(messages.encode_publish_request(TEST_USER, TEST_DIGEST, []))
        packet[128:132] = b"\xff\xff\xff\xff"  # chat count
        reply = messages.decode_publish_reply(self.service.answer(bytes(packet)))
        self.assertEqual(reply, {"status": 1})
        self.assertEqual(os.listdir(os.path.join(self.folder.name, "avatars")), [])

    def test_requests_of_other_types_get_no_reply(self):
        self.assertIsNone(self.service.answer(messages.encode_publish_reply(0, 1, "x")))

    def test_accounts_file_holds_digests_only(self):
        with open(os.path.join(self.folder.name, "accounts.json"), encoding="utf-8") as source:
            self.assertEqual(json.load(source), {TEST_USER: TEST_DIGEST})


if __name__ == "__main__":
    unittest.main()
