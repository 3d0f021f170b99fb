"""A sample server run as a Python program for one scenario: started on a free port of
127.0.0.1 that it writes into a port file, and ended by removing that file."""

import os
import subprocess
from pathlib import Path

from . import paths
from .waiting import wait_for_file


class PeerProcess:
    """`root` holds its port file and `output_name`, which takes what the program prints."""

    def __init__(self, folder, output_name):
        self.root = Path(folder)
        self.port = None
        self._port_file = self.root / "port"
        self._output_name = output_name
        self._process = None

    def _arguments(self):
        """The script and its options, without the interpreter and the port options."""
        raise NotImplementedError

    def start(self, timeout=10.0):
        self.root.mkdir(parents=True, exist_ok=True)
        script, *options = self._arguments()
        command = [paths.PYTHON, str(script), "--port", "0", "--port-file", str(self._port_file)] + options
        with open(self.root / self._output_name, "wb") as sink:
            self._process = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=sink, stderr=subprocess.STDOUT,
                                             env=dict(os.environ, PYTHONDONTWRITEBYTECODE="1"))
        try:
            wait_for_file(self._port_file, timeout, min_size=2)
        except AssertionError:
            self.stop()
            raise
        self.port = int(self._port_file.read_text())
        return self

    def stop(self):
        """Removing the port file ends the program; it is killed when it does not end."""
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

    def running(self):
        return self._process is not None and self._process.poll() is None

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()
