"""The sample service's framed TCP server on 127.0.0.1: one thread per connection, one reply per
request (a malformed one is refused with status 1), every decoded request logged, idle
connections closed after a time-out. Handlers are looked up by request type, so new request
types (and later the HTTP side) are added beside the existing ones."""

import logging
import socket
import socketserver
import threading

import messages
from accounts import OK, UNKNOWN, Accounts
from faults import CLOSE_CONNECTION, Faults
from framing import FrameError, read_frame
from store import AvatarStore

LISTEN_HOST = "127.0.0.1"

# Publish reply statuses as the editor reads them.
PUBLISHED = 0
PUBLISH_FAILED = 1  # the editor shows its connection-failure message
PUBLISH_NO_ACCOUNT = 2  # the editor offers the web site (to register)
PUBLISH_WRONG_PASSWORD = 3  # the editor offers the password reset

# Load reply statuses.
LOAD_FOUND = 0
LOAD_FAILED = 1
LOAD_NOT_FOUND = 2

log = logging.getLogger("servicesim")


# How long a connection may stay silent before the service closes it.
DEFAULT_IDLE_TIMEOUT = 30.0


class ServiceConfig:
    def __init__(self, store_dir, version=9, updater_argument="", news_address="",
                 web_base="http://127.0.0.1/", idle_timeout=DEFAULT_IDLE_TIMEOUT, faults=None):
        self.store_dir = store_dir
        self.faults = faults or Faults()
        self.idle_timeout = idle_timeout
        self.version = version
        self.updater_argument = updater_argument
        self.news_address = news_address
        self.web_base = web_base


class Service:
    """What the service answers; free of sockets so tests can call it directly."""

    def __init__(self, config):
        self.config = config
        self.store = AvatarStore(config.store_dir)
        self.accounts = Accounts(config.store_dir)
        self.handlers = {
            messages.PUBLISH_REQUEST: self.publish,
            messages.VERSION_REQUEST: self.version,
            messages.LOAD_REQUEST: self.load,
        }

    def answer(self, packet):
        """The reply packet for a request packet, or None for a type that has no reply."""
        handler = self.handlers.get(messages.message_type(packet))
        if handler is None:
            log.info("request of unknown type %d (%d bytes) dropped", messages.message_type(packet), len(packet))
            return None
        try:
            return handler(packet)
        except messages.MessageError as error:
            log.info("request of type %d refused: %s", messages.message_type(packet), error)
            return self.refusal(messages.message_type(packet))

    def refusal(self, request_type):
        """The reply that refuses a malformed request of this type (status 1; the version reply,
        which has no status, is answered as usual), or None for a type that has no reply."""
        if request_type == messages.PUBLISH_REQUEST:
            return messages.encode_publish_reply(PUBLISH_FAILED)
        if request_type == messages.LOAD_REQUEST:
            return messages.encode_load_reply(LOAD_FAILED)
        if request_type == messages.VERSION_REQUEST:
            return self.version(messages.encode_version_request())
        return None

    def version(self, packet):
        messages.decode_version_request(packet)
        log.info("version request: answering version %d", self.config.version)
        return messages.encode_version_reply(self.config.version, self.config.updater_argument,
                                             self.config.news_address)

    def publish(self, packet):
        try:
            request = messages.decode_publish_request(packet)
        except messages.MessageError as error:
            log.info("publish request refused: %s", error)
            return messages.encode_publish_reply(PUBLISH_FAILED)
        log.info("publish request: user %r, publish type %d, %d chat entries, nickname %r",
                 request["user"], request["publish_type"], len(request["chat"]), request["nickname"])
        account = self.accounts.check(request["user"], request["digest"])
        if account != OK:
            log.info("publish refused: %s", "unknown account" if account == UNKNOWN else "wrong password")
            return messages.encode_publish_reply(PUBLISH_NO_ACCOUNT if account == UNKNOWN
                                                 else PUBLISH_WRONG_PASSWORD)
        try:
            number = self.store.add(request)
        except OSError as error:
            log.info("publish could not be stored: %s", error)
            return messages.encode_publish_reply(PUBLISH_FAILED)
        address = "%s?c=show&f=%d,%d,%d" % (self.config.web_base, number, number, request["publish_type"])
        log.info("published as avatar %d: %s", number, address)
        return messages.encode_publish_reply(PUBLISHED, number, address)

    def load(self, packet):
        avatar_id = messages.decode_load_request(packet)["avatar_id"]
        log.info("load request: avatar %d", avatar_id)
        try:
            avatar = self.store.get(avatar_id)
        except ValueError as error:
            log.info("load failed: %s", error)
            return messages.encode_load_reply(LOAD_FAILED)
        if avatar is None:
            log.info("load: no avatar %d", avatar_id)
            return messages.encode_load_reply(LOAD_NOT_FOUND)
        return messages.encode_load_reply(LOAD_FOUND, avatar)


class _Connection(socketserver.BaseRequestHandler):
    def handle(self):
        service = self.server.service
        self.request.settimeout(service.config.idle_timeout)
        while True:
            try:
                packet = read_frame(self.request)
            except FrameError as error:
                # The stream cannot be read on; the request is refused and the connection ends.
                log.info("connection closed: %s", error)
                self.send(service.refusal(error.packet_type))
                return
            except socket.timeout:
                log.info("idle connection closed after %g s", service.config.idle_timeout)
                return
            except OSError:
                return
            if packet is None:
                return
            reply = service.config.faults.apply(messages.message_type(packet), service.answer(packet))
            if reply is CLOSE_CONNECTION or not self.send(reply):
                return

    def send(self, reply):
        """False when the reply could not be sent."""
        if reply is None:
            return True
        try:
            self.request.sendall(reply)
            return True
        except OSError:
            return False


class ServiceServer(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, config, port):
        self.service = Service(config)
        super().__init__((LISTEN_HOST, port), _Connection)

    @property
    def port(self):
        return self.server_address[1]

    def start_in_background(self):
        thread = threading.Thread(target=self.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True)
        thread.start()
        return thread
