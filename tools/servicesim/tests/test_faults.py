"""The service's faults over real TCP: a request closed without a reply, a late reply, a forced
status; and the options that set them."""

import socket
import tempfile
import time
import unittest

import helpers  # noqa: F401  (puts the service on the path)
import messages
from faults import FaultError, Faults, parse_fault
from framing import read_frame
from server import ServiceConfig, ServiceServer


class FaultsTest(unittest.TestCase):
    def serve(self, *faults):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        server = ServiceServer(ServiceConfig(folder.name, faults=Faults(faults)), 0)
        server.start_in_background()
        self.addCleanup(server.server_close)
        self.addCleanup(server.shutdown)
        return server

    def ask(self, server, request):
        connection = socket.create_connection(("127.0.0.1", server.port), timeout=5)
        self.addCleanup(connection.close)
        connection.sendall(request)
        return read_frame(connection)

    def test_each_fault_touches_only_its_type(self):
        server = self.serve("version=close", "load=status:7")
        self.assertIsNone(self.ask(server, messages.encode_version_request()), "closed without a reply")
        self.assertEqual(messages.decode_load_reply(self.ask(server, messages.encode_load_request(5))), {"status": 7})
        publish = self.ask(server, messages.encode_publish_request("nobody", "0" * 32, []))
        self.assertEqual(messages.decode_publish_reply(publish)["status"], 2, "publish answers as usual")

    def test_late_reply(self):
        server = self.serve("version=late:0.5")
        started = time.monotonic()
        reply = self.ask(server, messages.encode_version_request())
        self.assertGreaterEqual(time.monotonic() - started, 0.45)
        self.assertEqual(messages.decode_version_reply(reply)["version"], 9)

    def test_options_are_checked(self):
        self.assertEqual(parse_fault("publish=status:3"), (messages.PUBLISH_REQUEST, "status", 3))
        for bad in ("version=status:1", "chat=close", "load=status:300", "load=sometimes", "load"):
            with self.assertRaises((FaultError, ValueError), msg=bad):
                parse_fault(bad)


if __name__ == "__main__":
    unittest.main()
