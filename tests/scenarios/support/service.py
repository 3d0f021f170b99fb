"""The sample service (tools/servicesim) for one scenario, on a free port of 127.0.0.1."""

import os
import subprocess
from pathlib import Path

from . import paths
from .waiting import LogFile, wait_for_file


class SampleService:
    """Starts servicesim.py with its store in `folder`; `options` become its command-line options
    (version_number=10 -> --version-number 10, guest=True -> --guest, a list -> the option
    repeated). `log` is its request log."""

    def __init__(self, folder, **options):
        self.root = Path(folder)
        self.store = self.root / "store"
        self.log = LogFile(self.root / "service.log")
        self.port = None
        self._port_file = self.root / "port"
        self._options = options
        self._process = None

    def start(self, timeout=10.0):
        self.store.mkdir(parents=True, exist_ok=True)
        command = [paths.PYTHON, str(paths.SERVICESIM), "--port", "0", "--store", str(self.store),
                   "--port-file", str(self._port_file), "--log-file", str(self.log.path)]
        for name, value in self._options.items():
            option = "--" + name.replace("_", "-")
            if value is True:  # a flag: guest=True -> --guest
                command.append(option)
            elif isinstance(value, (list, tuple)):  # repeated: fault=["version=close", ...]
                for each in value:
                    command += [option, str(each)]
            else:
                command += [option, str(value)]
        with open(self.root / "servicesim-output.log", "wb") as sink:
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
        """Removing the port file ends the service; it is killed when it does not end."""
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
