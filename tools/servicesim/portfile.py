"""How a sample server tells the test that started it where it listens, and learns that it is no
longer wanted: its port goes into a file, written whole; removing that file (or the end of the
server's --lifetime) ends it."""

import os
import time


def write_port_file(path, port):
    temporary = path + ".tmp"
    with open(temporary, "w") as out:
        out.write("%d\n" % port)
    os.replace(temporary, path)


def wait_until_released(port_file, lifetime):
    """Returns once port_file (when given) is gone, lifetime seconds (when not 0) have passed, or
    on Ctrl+C."""
    started = time.monotonic()
    try:
        while True:
            time.sleep(0.1)
            if port_file and not os.path.exists(port_file):
                return
            if lifetime and time.monotonic() - started > lifetime:
                return
    except KeyboardInterrupt:
        pass
