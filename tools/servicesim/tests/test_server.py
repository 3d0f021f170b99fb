"""The service over real TCP on 127.0.0.1: requests sent in pieces or back to back, bad frames,
and the command line's port file that starts and stops it."""

import os
import socket
import subprocess
import sys
import tempfile
import time
import unittest

from helpers import TEST_DIGEST, TEST_USER

import messages
from framing import read_frame
from server import ServiceConfig, ServiceServer

SCRIPT = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "servicesim.py")


class ServerTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.server = ServiceServer(ServiceConfig(self.folder.name, 10, "arg", "news"), 0)
        self.server.service.accounts.add(TEST_USER, TEST_DIGEST)
        self.server.start_in_background()

    def tearDown(self):
        self.server.shutdown()
        self.server.server_close()
        self.folder.cleanup()

    def connect(self):
        connection = socket.create_connection(("127.0.0.1", self.server.port), timeout=5)
        self.addCleanup(connection.close)
        return connection

    def test_listens_on_loopback_only(self):
        self.assertEqual(self.server.server_address[0], "127.0.0.1")

    def test_request_sent_one_byte_at_a_time(self):
        connection = self.connect()
        connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        for byte in messages.encode_load_request(7):
            connection.sendall(bytes([byte]))
            time.sleep(0.002)
        self.assertEqual(messages.decode_load_reply(read_frame(connection)), {"status": 2})

    def test_requests_back_to_back_are_each_answered_in_order(self):
        connection = self.connect()
        publish = messages.encode_publish_request(TEST_USER, TEST_DIGEST, [{"key": 1353, "text": ""}])
        connection.sendall(messages.encode_version_request() + publish + messages.encode_load_request(1))
        self.assertEqual(messages.decode_version_reply(read_frame(connection))["version"], 10)
        self.assertEqual(messages.decode_publish_reply(read_frame(connection))["number"], 1)
        self.assertEqual(messages.decode_load_reply(read_frame(connection))["status"], 0)

    def test_every_request_gets_a_reply_a_malformed_one_status_1(self):
        load_short = messages.frame(messages.LOAD_REQUEST, b"\x01\x00")
        publish_short = messages.frame(messages.PUBLISH_REQUEST, b"ab")
        cases = [
            # name, bytes sent, decoder of the reply, expected, the connection then closed
            ("load request without its id", load_short, messages.decode_load_reply, {"status": 1}, False),
            ("publish request cut short", publish_short, messages.decode_publish_reply, {"status": 1}, False),
            ("length 3 on a load request", b"\x03\x00\x05\x01\x00\x00", messages.decode_load_reply,
             {"status": 1}, True),
            ("length 5000 on a publish request", b"\x88\x13\x01\x01\x00\x00", messages.decode_publish_reply,
             {"status": 1}, True),
        ]
        for name, data, decode, expected, closed in cases:
            with self.subTest(name):
                connection = self.connect()
                connection.sendall(data)
                self.assertEqual(decode(read_frame(connection)), expected)
                if closed:
                    self.assertIsNone(read_frame(connection), "a stream that cannot be read on ends")
                else:
                    connection.sendall(messages.encode_version_request())
                    self.assertEqual(messages.decode_version_reply(read_frame(connection))["version"], 10)

    def test_a_bad_length_on_a_version_request_gets_the_version_reply(self):
        connection = self.connect()
        connection.sendall(b"\x03\x00\x03\x01\x00\x00")
        self.assertEqual(messages.decode_version_reply(read_frame(connection))["version"], 10)
        self.assertIsNone(read_frame(connection))

    def test_an_idle_connection_is_closed(self):
        self.server.service.config.idle_timeout = 0.3
        connection = self.connect()
        started = time.monotonic()
        self.assertIsNone(read_frame(connection), "closed without a reply")
        self.assertLess(time.monotonic() - started, 4)

    def test_every_request_is_logged(self):
        connection = self.connect()
        connection.sendall(messages.encode_load_request(42))
        read_frame(connection)
        with self.assertLogs("servicesim", level="INFO") as logs:
            connection.sendall(messages.encode_version_request())
            read_frame(connection)
        self.assertTrue(any("version request" in line for line in logs.output), logs.output)


class CommandLineTest(unittest.TestCase):
    def test_port_file_starts_and_stops_the_service(self):
        with tempfile.TemporaryDirectory() as folder:
            port_file = os.path.join(folder, "port")
            process = subprocess.Popen([sys.executable, SCRIPT, "--port", "0", "--store", os.path.join(folder, "s"),
                                        "--port-file", port_file, "--version-number", "11", "--lifetime", "60"],
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                deadline = time.monotonic() + 10
                while not os.path.exists(port_file) and time.monotonic() < deadline:
                    time.sleep(0.05)
                with open(port_file) as source:
                    port = int(source.read())
                with socket.create_connection(("127.0.0.1", port), timeout=5) as connection:
                    connection.sendall(messages.encode_version_request())
                    self.assertEqual(messages.decode_version_reply(read_frame(connection))["version"], 11)
                os.remove(port_file)
                self.assertEqual(process.wait(timeout=10), 0)
                with open(os.path.join(folder, "s", "requests.log"), encoding="utf-8") as log:
                    self.assertIn("version request", log.read())
            finally:
                if process.poll() is None:
                    process.kill()
                    process.wait()


if __name__ == "__main__":
    unittest.main()
