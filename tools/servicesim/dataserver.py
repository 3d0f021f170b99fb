"""The sample data server and web site of the player, on its own port of 127.0.0.1: the three
report pages (logged, answered 200), the advertiser feed and the outfit lookup by id.

A test picks a fault by the base address it gives the player: http://127.0.0.1:PORT/v/NAME/
(or /v/NAME-NUMBER/ for the faults that take a number) in place of http://127.0.0.1:PORT/.
Every request is logged on the "dataserver" logger, one line each."""

import logging
import socket
import socketserver
import threading
import time
from urllib.parse import parse_qs, urlsplit

import advertisers
import portfile

LISTEN_HOST = "127.0.0.1"
MAX_REQUEST_BYTES = 64 * 1024
LOOKUP_SEND_MAX = 2048  # the lookup's reply goes as one send of at most this many bytes

REPORTS = {"/server/key_play.aspx": "key_play", "/server/ad_play.aspx": "ad_play",
           "/server/pull_on_clothes.aspx": "pull_on_clothes"}
FEED_PATH = "/server/zvxml.aspx"
LOOKUP_PATH = "/api/pimlodataforzv.aspx"

# Faults of every page: late-MS answers after MS milliseconds (6000 by default).
# Feed faults: notxml, noserverinfo, missingchild, shortbody (an advertiser whose body has three
# numbers), oddkeys, twomatch, javascript, doctype, bomb, large[-KIB], slow[-MS] (the feed
# trickles over MS milliseconds, 6000 by default), short (the connection closes halfway
# through the body).
# Lookup faults: 13, noblank, split (the body in a second packet), chunked, 404, range.
FEED_VARIANTS = ("notxml", "noserverinfo", "missingchild", "shortbody", "oddkeys", "twomatch", "javascript",
                 "doctype", "bomb", "large", "slow", "short")
LOOKUP_VARIANTS = ("13", "noblank", "split", "chunked", "404", "range")

log = logging.getLogger("dataserver")


class Request:
    def __init__(self, method, target, headers, body):
        self.method = method
        self.target = target
        self.headers = headers
        self.body = body
        parts = urlsplit(target)
        self.path = parts.path
        self.query = parse_qs(parts.query)
        self.variant, self.argument, self.page = split_variant(self.path)


def split_variant(path):
    """The fault named by a /v/NAME[-NUMBER] prefix, its number, and the page after it."""
    if not path.startswith("/v/"):
        return "normal", None, path
    rest = path[3:]
    name, _, page = rest.partition("/")
    argument = None
    if "-" in name:
        name, _, number = name.partition("-")
        argument = int(number) if number.isdigit() else None
    return name, argument, "/" + page


class RequestError(Exception):
    pass


def read_request(connection):
    data = b""
    while b"\r\n\r\n" not in data:
        chunk = connection.recv(4096)
        if not chunk:
            raise RequestError("connection closed inside the header block")
        data += chunk
        if len(data) > MAX_REQUEST_BYTES:
            raise RequestError("header block too long")
    head, _, rest = data.partition(b"\r\n\r\n")
    lines = head.decode("latin-1").split("\r\n")
    words = lines[0].split(" ")
    if len(words) != 3 or not words[2].startswith("HTTP/"):
        raise RequestError("bad request line %r" % lines[0])
    headers = {}
    for line in lines[1:]:
        name, colon, value = line.partition(":")
        if not colon:
            raise RequestError("bad header line %r" % line)
        headers[name.strip().lower()] = value.strip()
    length = headers.get("content-length", "0")
    if not length.isdigit() or int(length) > MAX_REQUEST_BYTES:
        raise RequestError("bad Content-Length %r" % length)
    while len(rest) < int(length):
        chunk = connection.recv(4096)
        if not chunk:
            raise RequestError("connection closed inside the body")
        rest += chunk
    return Request(words[0], words[1], headers, rest[:int(length)])


def reply_bytes(status, body, content_type="text/plain; charset=utf-8", extra=()):
    reason = {200: "OK", 404: "Not Found"}.get(status, "Error")
    head = ["HTTP/1.1 %d %s" % (status, reason), "Content-Type: " + content_type,
            "Content-Length: %d" % len(body)] + list(extra)
    return ("\r\n".join(head) + "\r\n\r\n").encode("latin-1") + body


class DataService:
    """What each page answers: a list of (bytes to send, pause in seconds before the next) and
    whether to close the connection early (no graceful end)."""

    def __init__(self, site):
        self.site = site

    def answer(self, request):
        if request.variant == "late":
            delay = (request.argument if request.argument is not None else 6000) / 1000.0
            log.info("late by %d ms", delay * 1000)
            time.sleep(delay)
        page = request.page.lower()
        if page in REPORTS:
            return self.report(request, REPORTS[page])
        if page == FEED_PATH:
            return self.feed(request)
        if page == LOOKUP_PATH:
            return self.lookup(request)
        if page == "/" + advertisers.ENTITY_PATH:
            log.info("entity fetch %s", advertisers.ENTITY_PATH)
            return [(reply_bytes(200, b"fetched"), 0)]
        log.info("unknown page %s %s", request.method, request.target)
        return [(reply_bytes(404, b"no such page"), 0)]

    def report(self, request, name):
        form = parse_qs(request.body.decode("utf-8", "replace"), keep_blank_values=True)
        cid = form.get("cid", [""])[0]
        log.info("report %s cid=%s variant=%s", name, cid, request.variant)
        return [(reply_bytes(200, b"OK"), 0)]

    def feed(self, request):
        log.info("feed variant=%s", request.variant)
        document = advertisers.feed_bytes(request.variant, self.site, request.argument)
        if request.variant == "slow":
            reply = reply_bytes(200, document, "text/xml; charset=utf-8")
            pieces = 20
            pause = (request.argument if request.argument is not None else 6000) / 1000.0 / pieces
            step = len(reply) // pieces + 1
            return [(reply[i:i + step], pause) for i in range(0, len(reply), step)]
        if request.variant == "short":
            reply = reply_bytes(200, document, "text/xml; charset=utf-8")
            return [(reply[:len(reply) - len(document) // 2], 0)]
        return [(reply_bytes(200, document, "text/xml; charset=utf-8"), 0)]

    def lookup(self, request):
        text = request.query.get("fid", [""])[0]
        outfit_id = int(text) if text.lstrip("-").isdigit() else None
        log.info("lookup fid=%s variant=%s", text, request.variant)
        numbers = advertisers.LOOKUP_OUTFITS.get(outfit_id)
        body = ",".join(str(n) for n in numbers).encode("ascii") if numbers else b""
        variant = request.variant
        if variant == "13":
            body = b",".join(body.split(b",")[:13])
        elif variant == "range":
            body = b"1,1,4,99999999999," + b",".join(body.split(b",")[4:])
        if variant == "404":
            return [(reply_bytes(404, body or b"1,2,3,4,5,6,7,8,9,10,11,12,13,14"), 0)]
        if variant == "noblank":
            return [(b"HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n" + body, 0)]
        if variant == "chunked":
            half = len(body) // 2
            chunks = b"".join(b"%x\r\n%s\r\n" % (len(part), part) for part in (body[:half], body[half:]) if part)
            head = b"HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nTransfer-Encoding: chunked\r\n\r\n"
            return [(head + chunks + b"0\r\n\r\n", 0)]
        reply = reply_bytes(200, body)
        if variant == "split":
            header_end = reply.index(b"\r\n\r\n") + 4
            return [(reply[:header_end], 0.3), (reply[header_end:], 0)]
        assert len(reply) <= LOOKUP_SEND_MAX
        return [(reply, 0)]


class _Connection(socketserver.BaseRequestHandler):
    def handle(self):
        connection = self.request
        connection.settimeout(10)
        connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        try:
            request = read_request(connection)
        except (RequestError, OSError) as error:
            log.info("request refused: %s", error)
            return
        try:
            for data, pause in self.server.service.answer(request):
                connection.sendall(data)
                if pause:
                    time.sleep(pause)
            # A graceful end: no more to send, then read what the client still sends (the
            # line end after a POST's body) until it closes, so no reset overtakes the reply.
            connection.shutdown(socket.SHUT_WR)
            connection.settimeout(2)
            while connection.recv(4096):
                pass
        except OSError:
            pass


class DataServer(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, port):
        super().__init__((LISTEN_HOST, port), _Connection)
        self.service = DataService(self.site)

    @property
    def port(self):
        return self.server_address[1]

    @property
    def site(self):
        return "http://%s:%d/" % (LISTEN_HOST, self.port)

    def start_in_background(self):
        thread = threading.Thread(target=self.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True)
        thread.start()
        return thread


def add_arguments(parser):
    parser.add_argument("--data-port", type=int, help="also serve the player's data server and web site here "
                        "(0: a free port)")
    parser.add_argument("--data-port-file", help="write the data server's port here")


def start_from_arguments(args):
    """The data server the command line asks for, started, or None."""
    if args.data_port is None:
        return None
    server = DataServer(args.data_port)
    log.info("listening on %s", server.site)
    if args.data_port_file:
        portfile.write_port_file(args.data_port_file, server.port)
    server.start_in_background()
    return server
