"""The sample news and download host (tools/servicesim/newshttp.py) for one scenario, on a free
port of 127.0.0.1, serving the build's signed sample installers."""

import os
import subprocess
import urllib.request
from pathlib import Path

from . import paths
from .waiting import LogFile, wait_for_file

NEWSHTTP = paths.SOURCE_DIR / "tools" / "servicesim" / "newshttp.py"
# The sample installers, signed at build time (tests/update/CMakeLists.txt).
DOWNLOADS = paths.TESTBED_DIR / "update-downloads"


class NewsHost:
    """`log` is its request log: one line "GET PATH -> STATUS" per request."""

    def __init__(self, folder, gate_seconds=60):
        self.root = Path(folder)
        self.log = LogFile(self.root / "newshost.log")
        self.port = None
        self._port_file = self.root / "port"
        self._gate_seconds = gate_seconds
        self._process = None

    def start(self, timeout=10.0):
        self.root.mkdir(parents=True, exist_ok=True)
        command = [paths.PYTHON, str(NEWSHTTP), "--port", "0", "--port-file", str(self._port_file), "--downloads",
                   str(DOWNLOADS), "--log-file", str(self.log.path), "--gate-seconds", str(self._gate_seconds)]
        with open(self.root / "newshost-output.log", "wb") as sink:
            self._process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=sink, stderr=subprocess.STDOUT,
                                             env=dict(os.environ, PYTHONDONTWRITEBYTECODE="1"))
        try:
            wait_for_file(self._port_file, timeout, min_size=2)
        except AssertionError:
            self.stop()
            raise
        self.port = int(self._port_file.read_text())
        return self

    def address(self, path):
        return "http://127.0.0.1:%d%s" % (self.port, path)

    def open_gate(self, gate):
        """Lets a slow feed ("feed") or the rest of a slow download ("download") go."""
        with urllib.request.urlopen(self.address("/control/open?gate=" + gate), timeout=10) as reply:
            assert reply.status == 200

    def requests(self, part, after=0):
        """The statuses of the requests whose line holds `part`, in order."""
        return [line.rsplit(" -> ", 1)[1] for line in self.log.lines(after) if part in line and " -> " in line]

    def stop(self):
        if not self._process:
            return
        try:
            self._port_file.unlink()
        except OSError:
            pass
        try:
            self._process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()
        self._process = None

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()
