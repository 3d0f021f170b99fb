"""The sample news and download host (tools/servicesim/newshttp.py) for one scenario, on a free
port of 127.0.0.1, serving the build's signed sample installers."""

import urllib.request

from . import paths
from .peer_process import PeerProcess
from .waiting import LogFile

NEWSHTTP = paths.SOURCE_DIR / "tools" / "servicesim" / "newshttp.py"
# The sample installers, signed at build time (tests/update/CMakeLists.txt).
DOWNLOADS = paths.TESTBED_DIR / "update-downloads"


class NewsHost(PeerProcess):
    """`log` is its request log: one line "GET PATH -> STATUS" per request."""

    def __init__(self, folder, gate_seconds=60):
        super().__init__(folder, "newshost-output.log")
        self.log = LogFile(self.root / "newshost.log")
        self._gate_seconds = gate_seconds

    def _arguments(self):
        return [NEWSHTTP, "--downloads", str(DOWNLOADS), "--log-file", str(self.log.path), "--gate-seconds",
                str(self._gate_seconds)]

    def address(self, path):
        return "http://127.0.0.1:%d%s" % (self.port, path)

    def open_gate(self, gate):
        """Lets a slow feed ("feed") or the rest of a slow download ("download") go."""
        with urllib.request.urlopen(self.address("/control/open?gate=" + gate), timeout=10) as reply:
            assert reply.status == 200

    def requests(self, part, after=0):
        """The statuses of the requests whose line holds `part`, in order."""
        return [line.rsplit(" -> ", 1)[1] for line in self.log.lines(after) if part in line and " -> " in line]
