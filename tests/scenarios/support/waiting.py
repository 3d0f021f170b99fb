"""Waiting on events with a time-out: a condition, a file, a line in a log. Each gives up with
an AssertionError that says what it waited for."""

import re
import time
from pathlib import Path

POLL_SECONDS = 0.02


def wait_until(condition, timeout=10.0, what="the condition"):
    """Calls `condition` until it returns something true, and returns that."""
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() >= deadline:
            raise AssertionError("timed out after %.1f s waiting for %s" % (timeout, what))
        time.sleep(POLL_SECONDS)


def wait_for_file(path, timeout=10.0, min_size=1):
    """Waits until the file exists with at least `min_size` bytes; returns its Path."""
    path = Path(path)

    def ready():
        try:
            return path.stat().st_size >= min_size
        except OSError:
            return False

    wait_until(ready, timeout, "%s (at least %d bytes)" % (path, min_size))
    return path


class LogFile:
    """A text log another process appends to. `mark()` remembers how far it has been read, so a
    wait can look only at what came after an action."""

    def __init__(self, path):
        self.path = Path(path)

    def text(self):
        try:
            return self.path.read_bytes().decode("utf-8", "replace")
        except OSError:
            return ""

    def lines(self, after=0):
        """Complete lines from line number `after` on."""
        text = self.text()
        complete = text[:text.rfind("\n") + 1]
        return complete.splitlines()[after:]

    def mark(self):
        return len(self.lines())

    def wait_for(self, pattern, timeout=10.0, after=0):
        """The first match of the regular expression (or the first line for which the callable
        is true) among the lines after `after`."""
        if callable(pattern):
            test, what = pattern, "a matching line in %s" % self.path
        else:
            expression = re.compile(pattern)
            test, what = expression.search, "a line matching %r in %s" % (pattern, self.path)

        def found():
            for line in self.lines(after):
                result = test(line)
                if result:
                    return result
            return None

        return wait_until(found, timeout, what)
