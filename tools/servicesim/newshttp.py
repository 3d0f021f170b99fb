#!/usr/bin/env python3
"""The sample service's news and download host: the RSS feed at the news address and the
updater's installers under the download base, over HTTP on 127.0.0.1.

    python3 tools/servicesim/newshttp.py --port 0 --port-file FILE --downloads DIR [--log-file FILE]

    GET /news[/VARIANT]?v=1.0&ln=CODE   the feed (feeds.VARIANTS, "slow": waits for the feed gate,
                                        "absent": 404), in the language CODE
    GET /download/MODE/NAME.exe         NAME is a version number or Brimset; MODE is one of
        signed                                            DIR/signed.exe (the step installer), or
                                                          DIR/full.exe for Brimset.exe
        unsigned, tampered, otherkey, othername           DIR/MODE.exe as it stands
        downgrade                                         DIR/older.exe, an older installer signed by
                                                          the publisher, whatever the name
        missing                                           404
        flaky                                             503 twice per path, then as signed
        slow                                              as signed, with its length, half of it at
                                                          once, the rest once the download gate opens
        chunked                                           as signed, in chunked transfer coding
    GET /control/open?gate=feed|download  opens a gate (each also opens by itself after --gate-seconds)

Every request is logged as one line "METHOD PATH -> STATUS" (and "slow: paused at N of M bytes"
when a slow download waits), so tests wait on lines rather than on time."""

import argparse
import http.server
import logging
import os
import re
import sys
import threading
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import feeds  # noqa: E402
import portfile  # noqa: E402

LISTEN_HOST = "127.0.0.1"
FILE_MODES = ("signed", "unsigned", "tampered", "otherkey", "othername", "downgrade")
SIGNED_MODES = ("flaky", "slow", "chunked")
FULL_INSTALLER = "Brimset.exe"
INSTALLER_NAME = re.compile(r"^(\d{1,9}|Brimset)\.exe$")
FLAKY_FAILURES = 2

log = logging.getLogger("newshttp")


class NewsHostConfig:
    def __init__(self, downloads_dir, base="http://127.0.0.1/", gate_seconds=30.0):
        self.downloads_dir = downloads_dir
        self.base = base
        self.gate_seconds = gate_seconds


class NewsHostState:
    """What outlives one request: the gates and the flaky counters."""

    def __init__(self):
        self.gates = {"feed": threading.Event(), "download": threading.Event()}
        self.failures = {}
        self.lock = threading.Lock()

    def fail_again(self, path):
        with self.lock:
            count = self.failures.get(path, 0)
            self.failures[path] = count + 1
            return count < FLAKY_FAILURES


class NewsHostHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "NewsHost/1.0"

    def log_message(self, format, *args):  # noqa: A002 - the base class's name
        pass

    def do_GET(self):  # noqa: N802 - the base class's name
        url = urllib.parse.urlsplit(self.path)
        parts = [p for p in url.path.split("/") if p]
        query = urllib.parse.parse_qs(url.query)
        try:
            if parts[:1] == ["news"] and len(parts) <= 2:
                self.feed(parts[1] if len(parts) == 2 else "rss", query.get("ln", ["en"])[0])
            elif parts[:1] == ["download"] and len(parts) == 3:
                self.download(parts[1], parts[2])
            elif parts == ["control", "open"]:
                gate = self.server.state.gates.get(query.get("gate", [""])[0])
                if gate is None:
                    self.reply(404, b"no such gate\n")
                else:
                    gate.set()
                    self.reply(200, b"open\n")
            else:
                self.reply(404, b"not found\n")
        except (BrokenPipeError, ConnectionResetError):
            log.info("%s %s -> connection lost", self.command, self.path)

    def reply(self, status, body, content_type="text/plain; charset=utf-8"):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(body)
        self.close_connection = True
        log.info("%s %s -> %d", self.command, self.path, status)

    def feed(self, variant, language):
        if variant == "absent":
            self.reply(404, b"<html><body>404 Not Found</body></html>", "text/html")
            return
        if variant == "slow":
            log.info("slow feed: waiting for the feed gate")
            self.server.state.gates["feed"].wait(self.server.config.gate_seconds)
            variant = "rss"
        if variant not in feeds.VARIANTS:
            self.reply(404, b"no such feed\n")
            return
        self.reply(200, feeds.render_feed(variant, language, self.server.config.base), "application/rss+xml")

    def download(self, mode, name):
        if not INSTALLER_NAME.match(name) or mode not in FILE_MODES + SIGNED_MODES + ("missing",):
            self.reply(404, b"not found\n")
            return
        if mode == "missing":
            self.reply(404, b"<html><body>404 Not Found</body></html>", "text/html")
            return
        if mode == "flaky" and self.server.state.fail_again(self.path):
            self.reply(503, b"<html><body>503 Service Unavailable</body></html>", "text/html")
            return
        path = os.path.join(self.server.config.downloads_dir, installer_file(mode, name))
        try:
            with open(path, "rb") as source:
                body = source.read()
        except OSError:
            self.reply(500, b"the sample installer is missing\n")
            return
        if mode == "slow":
            self.send_slowly(body)
        elif mode == "chunked":
            self.send_chunked(body)
        else:
            self.reply(200, body, "application/octet-stream")

    def send_slowly(self, body):
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        half = len(body) // 2
        for start in range(0, half, 4096):
            self.wfile.write(body[start:min(start + 4096, half)])
            self.wfile.flush()
            time.sleep(0.01)
        log.info("slow: paused at %d of %d bytes", half, len(body))
        self.server.state.gates["download"].wait(self.server.config.gate_seconds)
        self.wfile.write(body[half:])
        self.close_connection = True
        log.info("%s %s -> 200", self.command, self.path)

    def send_chunked(self, body):
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Transfer-Encoding", "chunked")
        self.send_header("Connection", "close")
        self.end_headers()
        for start in range(0, len(body), 8192):
            chunk = body[start:start + 8192]
            self.wfile.write(b"%x\r\n%s\r\n" % (len(chunk), chunk))
        self.wfile.write(b"0\r\n\r\n")
        self.close_connection = True
        log.info("%s %s -> 200", self.command, self.path)


def installer_file(mode, name):
    """The sample file served as NAME in MODE (one of FILE_MODES or SIGNED_MODES)."""
    if mode == "downgrade":
        return "older.exe"
    if mode in SIGNED_MODES or mode == "signed":
        return "full.exe" if name == FULL_INSTALLER else "signed.exe"
    return mode + ".exe"


class NewsHostServer(http.server.ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, config, port=0):
        super().__init__((LISTEN_HOST, port), NewsHostHandler)
        self.config = config
        self.state = NewsHostState()

    @property
    def port(self):
        return self.server_address[1]

    def start_in_background(self):
        thread = threading.Thread(target=self.serve_forever, name="newshttp", daemon=True)
        thread.start()
        return thread


def parse_arguments(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--downloads", default=".", help="folder of signed.exe, full.exe, older.exe, unsigned.exe, ...")
    parser.add_argument("--base", default="http://127.0.0.1/", help="web site base of the feed's links")
    parser.add_argument("--gate-seconds", type=float, default=30.0, help="a gate opens by itself after this")
    parser.add_argument("--port-file", help="write the port here; remove the file to stop")
    parser.add_argument("--lifetime", type=float, default=0, help="stop after this many seconds (0: never)")
    parser.add_argument("--log-file", help="log here as well as to standard error")
    return parser.parse_args(argv)


def main(argv=None):
    args = parse_arguments(argv)
    handlers = [logging.StreamHandler(sys.stderr)]
    if args.log_file:
        handlers.append(logging.FileHandler(args.log_file, encoding="utf-8"))
    logging.basicConfig(level=logging.INFO, format="%(asctime)s %(name)s %(message)s", handlers=handlers)
    server = NewsHostServer(NewsHostConfig(args.downloads, args.base, args.gate_seconds), args.port)
    log.info("listening on %s:%d, downloads %s", LISTEN_HOST, server.port, args.downloads)
    if args.port_file:
        portfile.write_port_file(args.port_file, server.port)
    server.start_in_background()
    portfile.wait_until_released(args.port_file, args.lifetime)
    server.shutdown()
    server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
