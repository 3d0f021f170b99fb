"""The sample service (tools/servicesim) for one scenario, on a free port of 127.0.0.1."""

from . import paths
from .peer_process import PeerProcess
from .waiting import LogFile


class SampleService(PeerProcess):
    """Starts servicesim.py with its store in `folder`; `options` become its command-line options
    (version_number=10 -> --version-number 10, guest=True -> --guest, a list -> the option
    repeated). `log` is its request log."""

    def __init__(self, folder, **options):
        super().__init__(folder, "servicesim-output.log")
        self.store = self.root / "store"
        self.log = LogFile(self.root / "service.log")
        self._options = options

    def _arguments(self):
        self.store.mkdir(parents=True, exist_ok=True)
        arguments = [paths.SERVICESIM, "--store", str(self.store), "--log-file", str(self.log.path)]
        for name, value in self._options.items():
            option = "--" + name.replace("_", "-")
            if value is True:  # a flag: guest=True -> --guest
                arguments.append(option)
            elif isinstance(value, (list, tuple)):  # repeated: fault=["version=close", ...]
                for each in value:
                    arguments += [option, str(each)]
            else:
                arguments += [option, str(value)]
        return arguments
