"""Faults the sample service can be told to show, per request type, so the programs' handling
of a service that misbehaves can be tried:

    --fault version=close       the connection is closed without a reply
    --fault load=late:25        the reply comes after 25 seconds (past the client's time-out)
    --fault publish=status:3    the reply carries status 3 whatever the request was

A type is one of publish, version, load. The version reply has no status, so it cannot be
forced."""

import logging
import time

import messages

TYPES = {"publish": messages.PUBLISH_REQUEST, "version": messages.VERSION_REQUEST, "load": messages.LOAD_REQUEST}
CLOSE = "close"
LATE = "late"
STATUS = "status"
# What apply() gives for a connection to be closed without a reply.
CLOSE_CONNECTION = object()

log = logging.getLogger("servicesim")


class FaultError(ValueError):
    pass


def parse_fault(text):
    """(request type, kind, value) of one --fault option."""
    name, _, rule = text.partition("=")
    if name not in TYPES:
        raise FaultError("unknown request type %r in %r" % (name, text))
    kind, _, value = rule.partition(":")
    if kind == CLOSE and not value:
        return TYPES[name], CLOSE, None
    if kind == LATE:
        return TYPES[name], LATE, float(value)
    if kind == STATUS and name != "version":
        status = int(value)
        if not 0 <= status <= 255:
            raise FaultError("status out of 0..255 in %r" % text)
        return TYPES[name], STATUS, status
    raise FaultError("unknown fault %r" % text)


class Faults:
    """The faults by request type; apply() turns the normal reply into the faulty one."""

    def __init__(self, texts=()):
        self.rules = {}
        for text in texts:
            request_type, kind, value = parse_fault(text)
            self.rules[request_type] = (kind, value)

    def apply(self, request_type, reply):
        """The reply to send (None: none, as for a type without a reply; CLOSE_CONNECTION: close
        the connection without one)."""
        rule = self.rules.get(request_type)
        if rule is None or reply is None:
            return reply
        kind, value = rule
        if kind == CLOSE:
            log.info("fault: request of type %d closed without a reply", request_type)
            return CLOSE_CONNECTION
        if kind == LATE:
            log.info("fault: reply to type %d held back %g s", request_type, value)
            time.sleep(value)
            return reply
        log.info("fault: reply to type %d forced to status %d", request_type, value)
        if request_type == messages.PUBLISH_REQUEST:
            return messages.encode_publish_reply(value)
        return messages.encode_load_reply(value)


def add_arguments(parser):
    parser.add_argument("--fault", action="append", default=[], metavar="TYPE=FAULT",
                        help="misbehave for a request type: close, late:SECONDS or status:N")
    parser.add_argument("--guest", action="store_true", help="add the account guest with the password guest")
