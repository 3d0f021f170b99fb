"""The news and download host: the feed variants as an RSS reader sees them, and the download
modes over a real socket."""

import http.client
import logging
import os
import tempfile
import threading
import unittest
import xml.etree.ElementTree as ElementTree

import helpers  # noqa: F401 - puts the module folder on the path

import feeds
from newshttp import NewsHostConfig, NewsHostServer

DC_DATE = "{%s}date" % feeds.DC
ENCODED = "{%s}encoded" % feeds.CONTENT


def items_of(document):
    return ElementTree.fromstring(document).findall("./channel/item")


class FeedTest(unittest.TestCase):
    def test_every_language_has_its_regular_items(self):
        for language in feeds.LANGUAGES:
            items = items_of(feeds.render_feed("rss", language))
            self.assertEqual(len(items), 3, language)
            for item in items:
                for child in ("title", "link", DC_DATE, ENCODED):
                    self.assertTrue(item.findtext(child), "%s: %s" % (language, child))
        self.assertEqual(items_of(feeds.render_feed("rss", "xx"))[0].findtext("title"), "New summer outfits")

    def test_variants_hold_what_they_probe(self):
        script = items_of(feeds.render_feed("script"))
        self.assertIn("<script>", script[0].findtext(ENCODED))
        self.assertTrue(script[0].findtext("link").startswith("javascript:"))
        long_item = items_of(feeds.render_feed("long"))[0]
        self.assertEqual(len(long_item.findtext("title")), 400)
        self.assertGreater(len(long_item.findtext(ENCODED)), 3072)
        astral = items_of(feeds.render_feed("astral"))[0].findtext("title")
        self.assertEqual(astral[298], "\U0001F600", "the pair straddles the title's last unit")
        missing = items_of(feeds.render_feed("missing"))
        self.assertIsNone(missing[2].find(DC_DATE))
        dates = [item.findtext(DC_DATE) for item in items_of(feeds.render_feed("unordered"))]
        self.assertEqual(dates, ["2007-06-01", "2007-06-02", "2007-05-30"])
        self.assertEqual(items_of(feeds.render_feed("empty")), [])
        self.assertIn(b"<!DOCTYPE", feeds.render_feed("doctype"))


class ServerTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.files = {}
        for number, name in enumerate(("signed", "unsigned", "full", "older")):
            self.files[name] = bytes((i * 7 + number) % 256 for i in range(100000))
            with open(os.path.join(self.folder.name, name + ".exe"), "wb") as out:
                out.write(self.files[name])
        self.server = NewsHostServer(NewsHostConfig(self.folder.name, gate_seconds=10))
        self.server.start_in_background()
        self.log = LogLines()
        logging.getLogger("newshttp").addHandler(self.log)
        logging.getLogger("newshttp").setLevel(logging.INFO)

    def tearDown(self):
        logging.getLogger("newshttp").removeHandler(self.log)
        self.server.shutdown()
        self.server.server_close()
        self.folder.cleanup()

    def get(self, path):
        connection = http.client.HTTPConnection("127.0.0.1", self.server.port, timeout=20)
        connection.request("GET", path)
        response = connection.getresponse()
        body = response.read()
        connection.close()
        return response, body

    def test_modes(self):
        cases = [
            ("/download/signed/10.exe", 200, self.files["signed"]),
            ("/download/signed/Brimset.exe", 200, self.files["full"]),
            ("/download/unsigned/Brimset.exe", 200, self.files["unsigned"]),
            ("/download/downgrade/10.exe", 200, self.files["older"]),
            ("/download/downgrade/Brimset.exe", 200, self.files["older"]),
            ("/download/chunked/10.exe", 200, self.files["signed"]),
            ("/download/chunked/Brimset.exe", 200, self.files["full"]),
            ("/download/missing/10.exe", 404, None),
            ("/download/signed/..%2Fsigned.exe", 404, None),
            ("/download/signed/setup.exe", 404, None),
            ("/news?v=1.0&ln=fr", 200, feeds.render_feed("rss", "fr")),
            ("/news/doctype?v=1.0&ln=en", 200, feeds.render_feed("doctype", "en")),
            ("/news/absent", 404, None),
        ]
        for path, status, body in cases:
            response, got = self.get(path)
            self.assertEqual(response.status, status, path)
            if body is not None:
                self.assertEqual(got, body, path)
        response, _ = self.get("/download/chunked/10.exe")
        self.assertEqual(response.getheader("Transfer-Encoding"), "chunked")

    def test_flaky_fails_twice_then_serves(self):
        statuses = [self.get("/download/flaky/10.exe")[0].status for _ in range(3)]
        self.assertEqual(statuses, [503, 503, 200])
        self.assertEqual(self.get("/download/flaky/Brimset.exe")[0].status, 503, "counted per path")

    def test_slow_download_pauses_at_half_until_the_gate_opens(self):
        result = {}
        reader = threading.Thread(target=lambda: result.update(zip(("response", "body"),
                                                                   self.get("/download/slow/10.exe"))))
        reader.start()
        self.assertTrue(self.log.wait_for("slow: paused at 50000 of 100000 bytes"))
        self.assertTrue(reader.is_alive(), "the rest waits for the gate")
        self.assertEqual(self.get("/control/open?gate=download")[0].status, 200)
        reader.join(20)
        self.assertEqual(result["body"], self.files["signed"])
        self.assertEqual(result["response"].getheader("Content-Length"), "100000")


class LogLines(logging.Handler):
    def __init__(self):
        super().__init__()
        self.lines = []
        self.changed = threading.Condition()

    def emit(self, record):
        with self.changed:
            self.lines.append(record.getMessage())
            self.changed.notify_all()

    def wait_for(self, text, timeout=10):
        with self.changed:
            return self.changed.wait_for(lambda: any(text in line for line in self.lines), timeout)


if __name__ == "__main__":
    unittest.main()
