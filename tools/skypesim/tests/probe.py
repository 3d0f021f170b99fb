"""A console holding one Skype link (skypeprobe.exe) under Wine, driven line by line."""

import os
import queue
import subprocess
import threading
import time

from skypesim_control import default_exe


def probe_exe():
    return os.environ.get("SKYPEPROBE_EXE", os.path.join(os.path.dirname(default_exe()), "skypeprobe.exe"))


class Probe:
    """One skypeprobe.exe: lines it reads are commands, lines it prints are collected."""

    def __init__(self):
        self.process = subprocess.Popen(["wine", probe_exe()], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL)
        self.lines = []
        self._new = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for raw in self.process.stdout:
            self._new.put(raw.decode("ascii", "replace").rstrip("\r\n"))
        self._new.put(None)

    def send(self, line):
        self.process.stdin.write(line.encode("utf-8") + b"\n")
        self.process.stdin.flush()

    def wait_line(self, expected, since=0, timeout=20.0):
        """Waits until the probe printed the line expected (from index since); returns its index."""
        deadline = time.monotonic() + timeout
        while True:
            for i in range(since, len(self.lines)):
                if self.lines[i] == expected:
                    return i
            left = deadline - time.monotonic()
            if left <= 0:
                raise AssertionError("the probe did not print %r; it printed %r" % (expected, self.lines[since:]))
            try:
                line = self._new.get(timeout=left)
            except queue.Empty:
                continue
            if line is None:
                raise AssertionError("the probe ended before printing %r: %r" % (expected, self.lines[since:]))
            self.lines.append(line)

    def command(self, line):
        """Sends a command and waits for its result; True when the link delivered it."""
        since = len(self.lines)
        self.send(line)
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            for text in self.lines[since:]:
                if text in (">> ok", ">> failed"):
                    return text == ">> ok"
            try:
                line_read = self._new.get(timeout=0.5)
            except queue.Empty:
                continue
            if line_read is None:
                break
            self.lines.append(line_read)
        raise AssertionError("no result for %r" % line)

    def close(self):
        if self.process.poll() is None:
            try:
                self.send("#disconnect")
                self.process.stdin.close()
                self.process.wait(20)
            except (OSError, subprocess.TimeoutExpired):
                self.process.kill()
                self.process.wait()
