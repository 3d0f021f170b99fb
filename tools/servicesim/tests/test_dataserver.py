"""The data server over real TCP: the reports, the lookup and the feed in their normal and
faulty forms, read back with a small client of the test's own."""

import logging
import os
import socket
import subprocess
import sys
import tempfile
import time
import unittest
import xml.dom.minidom

import helpers  # noqa: F401  (the module folder on the path)

import advertisers
from dataserver import DataServer, split_variant

SAMPLEDATA = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                          "sampledata")
SCRIPT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "servicesim.py")


def exchange(port, request, timeout=10):
    """The whole reply, and the pieces it came in."""
    connection = socket.create_connection(("127.0.0.1", port), timeout=timeout)
    try:
        connection.sendall(request)
        pieces = []
        while True:
            piece = connection.recv(65536)
            if not piece:
                break
            pieces.append(piece)
        return b"".join(pieces), pieces
    finally:
        connection.close()


def post(path, body=b""):
    return (b"POST %s HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: %d\r\n\r\n%s\r\n"
            % (path.encode(), len(body), body))


def get(path):
    return b"GET %s HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n" % path.encode()


class DataServerTest(unittest.TestCase):
    def setUp(self):
        self.server = DataServer(0)
        self.server.start_in_background()
        self.addCleanup(self.server.server_close)
        self.addCleanup(self.server.shutdown)

    def body_of(self, reply):
        head, _, body = reply.partition(b"\r\n\r\n")
        return head.split(b"\r\n")[0], body

    def test_reports_are_logged_and_answered(self):
        for page, name in (("key_play", "key_play"), ("ad_play", "ad_play"), ("pull_on_clothes", "pull_on_clothes")):
            with self.assertLogs("dataserver", logging.INFO) as logs:
                reply, _ = exchange(self.server.port, post("/server/%s.aspx" % page, b"cid=101"))
            self.assertEqual(self.body_of(reply), (b"HTTP/1.1 200 OK", b"OK"), page)
            self.assertIn("report %s cid=101 variant=normal" % name, "\n".join(logs.output), page)

    def test_lookup_forms(self):
        numbers = b",".join(b"%d" % n for n in advertisers.LOOKUP_OUTFITS[4321])
        cases = [
            ("normal", lambda reply, pieces: self.assertEqual(self.body_of(reply)[1], numbers)),
            ("13", lambda reply, pieces: self.assertEqual(len(self.body_of(reply)[1].split(b",")), 13)),
            ("noblank", lambda reply, pieces: self.assertNotIn(b"\r\n\r\n", reply)),
            ("chunked", lambda reply, pieces: self.assertIn(b"Transfer-Encoding: chunked", reply)),
            ("404", lambda reply, pieces: self.assertTrue(reply.startswith(b"HTTP/1.1 404"))),
            ("range", lambda reply, pieces: self.assertIn(b",99999999999,", reply)),
            ("split", lambda reply, pieces: self.assertTrue(pieces[0].endswith(b"\r\n\r\n"))),
        ]
        for variant, check in cases:
            prefix = "" if variant == "normal" else "/v/" + variant
            reply, pieces = exchange(self.server.port, post(prefix + "/api/PimloDataForZV.aspx?fid=4321"))
            with self.subTest(variant=variant):
                check(reply, pieces)
                if variant == "normal":
                    self.assertEqual(len(pieces), 1)
                    self.assertLessEqual(len(reply), 2048)

    def test_feed_is_the_element_table(self):
        reply, _ = exchange(self.server.port, get("/server/ZvXML.aspx"))
        status, body = self.body_of(reply)
        self.assertEqual(status, b"HTTP/1.1 200 OK")
        document = xml.dom.minidom.parseString(body)
        self.assertEqual(len(document.getElementsByTagName("serverinfo")), 1)
        elements = document.getElementsByTagName("advertiser")
        self.assertEqual(len(elements), len(advertisers.ADVERTISERS))
        for element, fields in zip(elements, advertisers.ADVERTISERS):
            children = [child.tagName for child in element.childNodes if child.nodeType == child.ELEMENT_NODE]
            self.assertEqual(children, list(advertisers.CHILDREN))
            text = {child.tagName: child.firstChild.data if child.firstChild else "" for child in element.childNodes}
            self.assertEqual(text["id"], fields["id"])
            self.assertEqual(len(text["body"].split(",")), 14)
            self.assertTrue(text["url"].startswith(self.server.site))

    def test_feed_faults(self):
        site = self.server.site
        cases = {
            "notxml": lambda b: self.assertNotIn(b"<", b),
            "noserverinfo": lambda b: self.assertNotIn(b"serverinfo", b),
            "missingchild": lambda b: self.assertEqual(b.count(b"<keys>"), len(advertisers.ADVERTISERS) - 1),
            "shortbody": lambda b: self.assertIn(b"<body>1,1,4</body>", b),
            "oddkeys": lambda b: self.assertIn(b"<keys>a,,b</keys>", b),
            "twomatch": lambda b: self.assertEqual(b.count(b"<language>en</language>"), 2),
            "javascript": lambda b: self.assertIn(b"<url>javascript:", b),
            "doctype": lambda b: self.assertIn(('SYSTEM "%s%s"' % (site, advertisers.ENTITY_PATH)).encode(), b),
            "bomb": lambda b: self.assertIn(b"<!ENTITY l9", b),
            "large": lambda b: self.assertGreater(len(b), 1024 * 1024),
        }
        for variant, check in cases.items():
            reply, _ = exchange(self.server.port, get("/v/%s/server/ZvXML.aspx" % variant))
            with self.subTest(variant=variant):
                check(self.body_of(reply)[1])

    def test_short_and_slow_feeds(self):
        reply, _ = exchange(self.server.port, get("/v/short/server/ZvXML.aspx"))
        head, body = reply.split(b"\r\n\r\n", 1)
        length = int([line for line in head.split(b"\r\n") if line.startswith(b"Content-Length")][0].split(b":")[1])
        self.assertLess(len(body), length)
        started = time.monotonic()
        reply, pieces = exchange(self.server.port, get("/v/slow-400/server/ZvXML.aspx"))
        self.assertGreater(len(pieces), 1)
        self.assertGreaterEqual(time.monotonic() - started, 0.3)
        self.assertIn(b"</zv>", reply)

    def test_late_answers_wait(self):
        started = time.monotonic()
        reply, _ = exchange(self.server.port, post("/v/late-300/server/key_play.aspx", b"cid=1"))
        self.assertGreaterEqual(time.monotonic() - started, 0.25)
        self.assertTrue(reply.startswith(b"HTTP/1.1 200"))

    def test_variant_prefixes(self):
        self.assertEqual(split_variant("/server/x.aspx"), ("normal", None, "/server/x.aspx"))
        self.assertEqual(split_variant("/v/late-1500/server/x.aspx"), ("late", 1500, "/server/x.aspx"))
        self.assertEqual(split_variant("/v/doctype/server/x.aspx"), ("doctype", None, "/server/x.aspx"))


# The outfit slots each of the five item places may hold.
PLACE_SLOTS = {0: (0, 1), 1: (6,), 2: (2,), 3: (3, 5), 4: (4,)}


class SampleCatalogueTest(unittest.TestCase):
    """The advertisers and lookup outfits name items, accessories and actions of the sample
    catalogue, each in its place."""

    def test_ids_exist(self):
        sys.path.insert(0, SAMPLEDATA)
        try:
            import content
        finally:
            sys.path.remove(SAMPLEDATA)
        items = {item["id"]: item for item in content.ITEMS}
        accessories = {a["id"] for a in content.ACCESSORIES}
        actions = {a["key"] for a in content.ACTIONS}
        outfits = [(fields["id"], fields["body"]) for fields in advertisers.ADVERTISERS]
        outfits += list(advertisers.LOOKUP_OUTFITS.items())
        for name, body in outfits:
            with self.subTest(outfit=name):
                self.assertEqual(len(body), 14)
                for place, number in enumerate(body[3:13:2]):
                    if number:
                        self.assertIn(items[number]["slot"], PLACE_SLOTS[place], "item %d" % number)
                self.assertTrue(body[13] == 0 or body[13] in accessories)
        for fields in advertisers.ADVERTISERS:
            self.assertIn(fields["action"], actions)
            self.assertIn(fields["key_action"], actions)
            self.assertIn(fields["language"], content.LANGUAGES)


class CommandLineTest(unittest.TestCase):
    def test_data_port_file_and_stop(self):
        with tempfile.TemporaryDirectory() as folder:
            port_file = os.path.join(folder, "service.port")
            data_port_file = os.path.join(folder, "data.port")
            process = subprocess.Popen([sys.executable, SCRIPT, "--port", "0", "--store", folder, "--port-file",
                                        port_file, "--data-port", "0", "--data-port-file", data_port_file,
                                        "--lifetime", "30"], stderr=subprocess.DEVNULL)
            try:
                for _ in range(200):
                    if os.path.exists(data_port_file):
                        break
                    time.sleep(0.05)
                with open(data_port_file) as data:
                    port = int(data.read())
                reply, _ = exchange(port, post("/server/ad_play.aspx", b"cid=105"))
                self.assertTrue(reply.startswith(b"HTTP/1.1 200"))
                os.remove(port_file)
                self.assertEqual(process.wait(timeout=10), 0)
                with open(os.path.join(folder, "requests.log"), encoding="utf-8") as log:
                    self.assertIn("dataserver report ad_play cid=105 variant=normal", log.read())
            finally:
                if process.poll() is None:
                    process.kill()
                    process.wait()


if __name__ == "__main__":
    unittest.main()
