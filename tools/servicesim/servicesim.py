#!/usr/bin/env python3
"""The sample service: answers the editor's framed TCP requests on 127.0.0.1 from a small store.

    python3 tools/servicesim/servicesim.py --port PORT --store DIR

--port 0 picks a free port; --port-file writes the port there once listening, and removing that
file stops the service (so a test that started it can end it). Accounts are read from
DIR/accounts.json (name -> MD5 digest of the password)."""

import argparse
import hashlib
import logging
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import dataserver  # noqa: E402
import faults  # noqa: E402
import portfile  # noqa: E402
from accounts import Accounts  # noqa: E402
from server import ServiceConfig, ServiceServer  # noqa: E402


def parse_arguments(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=1234)
    parser.add_argument("--store", required=True, help="folder of the accounts and the published avatars")
    parser.add_argument("--version-number", type=int, default=9, help="newest version the version reply names")
    parser.add_argument("--updater-argument", default="", help="text of the version reply for the updater")
    parser.add_argument("--news-address", default="", help="news address of the version reply")
    parser.add_argument("--web-base", default="http://127.0.0.1/", help="web site base of the page addresses")
    parser.add_argument("--port-file", help="write the port here; remove the file to stop the service")
    parser.add_argument("--lifetime", type=float, default=0, help="stop after this many seconds (0: never)")
    parser.add_argument("--log-file", help="log here as well as to standard error")
    parser.add_argument("--idle-timeout", type=float, default=30.0,
                        help="close a connection that stays silent this many seconds")
    dataserver.add_arguments(parser)
    faults.add_arguments(parser)
    return parser.parse_args(argv)


def main(argv=None):
    args = parse_arguments(argv)
    os.makedirs(args.store, exist_ok=True)
    handlers = [logging.StreamHandler(sys.stderr)]
    handlers.append(logging.FileHandler(args.log_file or os.path.join(args.store, "requests.log"),
                                        encoding="utf-8"))
    logging.basicConfig(level=logging.INFO, format="%(asctime)s %(name)s %(message)s", handlers=handlers)
    config = ServiceConfig(args.store, args.version_number, args.updater_argument, args.news_address,
                           args.web_base, args.idle_timeout, faults.Faults(args.fault))
    if args.guest:
        Accounts(args.store).add("guest", hashlib.md5(b"guest").hexdigest())
    server = ServiceServer(config, args.port)
    logging.getLogger("servicesim").info("listening on 127.0.0.1:%d, store %s", server.port, args.store)
    if args.port_file:
        portfile.write_port_file(args.port_file, server.port)
    server.start_in_background()
    data_server = dataserver.start_from_arguments(args)
    portfile.wait_until_released(args.port_file, args.lifetime)
    server.shutdown()
    server.server_close()
    if data_server:
        data_server.shutdown()
        data_server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
