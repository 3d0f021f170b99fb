"""A seat: everything one scenario needs to itself, so scenarios run side by side without
meeting. Each seat has its own X display (Xvfb), its own copy of the test bed's Wine prefix with
its own wineserver (so single-instance programs, the registry and the clipboard are its own),
its own copy of the stage and its own diagnostics log. Two players exchanging outfits sit in
two seats.

    seat = WineSeat(folder, "seat").open()
    editor = seat.start("Ostrel.exe", "--some-argument")     # a stage program, run in the stage
    seat.driver.find_window(class_name="...")
    seat.diagnostics.wait_for("dialog", text=455)
    seat.close()
"""

import os
import select
import shutil
import subprocess
import time
from pathlib import Path

from . import paths
from .diagnostics import VARIABLE as DIAGNOSTICS_VARIABLE
from .diagnostics import DiagnosticsLog

import driver as driver_client  # tools/driver, put on the path by conftest.py

SCREEN = "1280x1024x24"
# testbed_seat_template writes it once the template is complete.
SEAT_TEMPLATE_MARKER = ".seat-template-1"


def windows_path(path):
    """The Windows form of a Unix path, as drive Z: shows it inside the prefix."""
    return driver_client.windows_path(path)


class Program:
    """A Windows program started in a seat. Its standard output and error go to a log file."""

    def __init__(self, process, name, output_path):
        self.process = process
        self.name = name
        self.output_path = output_path

    @property
    def pid(self):
        return self.process.pid

    def running(self):
        return self.process.poll() is None

    def wait(self, timeout=10.0):
        """Its exit status; AssertionError when it is still running after `timeout` seconds."""
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("%s still runs after %.1f s" % (self.name, timeout))

    def kill(self):
        if self.running():
            self.process.kill()
        self.process.wait()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.kill()


class WineSeat:
    def __init__(self, folder, name="seat", stage_source=None):
        self.name = name
        self.root = Path(folder) / name
        self.prefix = self.root / "prefix"
        self.stage = self.root / "stage"
        self.logs = self.root / "logs"
        self.diagnostics = DiagnosticsLog(self.root / "diagnostics.log")
        self.browser_log = self.root / "iexplore-record.log"
        self.display = None
        self._stage_source = Path(stage_source or paths.STAGE_DIR)
        self._xvfb = None
        self._programs = []
        self._driver = None

    # -- life

    def open(self):
        """Starts the display, copies the prefix and the stage, and starts the wineserver."""
        if not (paths.SEAT_TEMPLATE / SEAT_TEMPLATE_MARKER).exists():
            raise RuntimeError("no seat template at %s: run scenario tests through tools/wine/ctest.sh or ./test.sh"
                               % paths.SEAT_TEMPLATE)
        shutil.rmtree(self.root, ignore_errors=True)
        self.logs.mkdir(parents=True)
        try:
            self._start_display()
            subprocess.run(["bash", "-c", 'source "$0"; testbed_prefix_copy "$1" "$2"', str(paths.TESTBED_SCRIPT),
                           str(paths.SEAT_TEMPLATE), str(self.prefix)], check=True)
            shutil.copytree(self._stage_source, self.stage, symlinks=True)
            quiet = dict(stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            # Started detached from our pipes, or Wine's background processes would hold them open.
            subprocess.run(["wineserver", "-p"], env=self.environment(), check=True, **quiet)
            subprocess.run(["wineboot"], env=self.environment(), check=True, timeout=120, **quiet)
        except BaseException:
            self.close()
            raise
        return self

    def close(self):
        """Ends the driver, every program, the wineserver and the display."""
        if self._driver:
            try:
                self._driver.close()
            except Exception:
                pass
            self._driver = None
        if self.prefix.exists():
            subprocess.run(["wineserver", "-k"], env=self.environment(), stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for program in self._programs:
            program.kill()
        self._programs = []
        if self._xvfb:
            self._xvfb.terminate()
            try:
                self._xvfb.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self._xvfb.kill()
                self._xvfb.wait()
            self._xvfb = None

    def __enter__(self):
        return self.open()

    def __exit__(self, *exc):
        self.close()

    def _start_display(self):
        read_end, write_end = os.pipe()
        try:
            self._xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN,
                                           "-nolisten", "tcp"], pass_fds=(write_end,), stdin=subprocess.DEVNULL,
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(write_end)
            write_end = None
            number = b""
            deadline = time.monotonic() + 10
            while not number.endswith(b"\n"):
                ready, _, _ = select.select([read_end], [], [], max(0.0, deadline - time.monotonic()))
                chunk = os.read(read_end, 16) if ready else b""
                if not chunk:
                    raise RuntimeError("Xvfb did not start")
                number += chunk
            self.display = ":" + number.decode().strip()
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)

    # -- programs

    def environment(self, extra=None):
        """The environment of every Wine process of this seat."""
        env = {key: value for key, value in os.environ.items() if not key.startswith("WINE")}
        env.update({
            "WINEPREFIX": str(self.prefix),
            "WINEARCH": "win32",
            "WINEDEBUG": "-all",
            "WINEDLLOVERRIDES": "mscoree,mshtml=",
            # Wine's ANSI code page follows the locale; C.UTF-8 gives 1252, as in the test bed.
            "LC_ALL": "C.UTF-8",
            "LANG": "C.UTF-8",
            "DISPLAY": self.display or "",
            DIAGNOSTICS_VARIABLE: windows_path(self.diagnostics.path),
            "IEXPLORE_RECORD_LOG": str(self.browser_log),
        })
        env.update(extra or {})
        return env

    def program_path(self, program):
        """A bare or relative name is a program of the seat's stage; an absolute path is kept."""
        path = Path(program)
        return path if path.is_absolute() else self.stage / path

    def start(self, program, *args, cwd=None, env=None):
        """Starts a Windows program under Wine (in the stage folder unless `cwd` says otherwise)
        and returns a Program. `env` adds or replaces environment variables."""
        path = self.program_path(program)
        if not path.exists():
            raise FileNotFoundError("no program %s" % path)
        output = self.logs / ("%s-%d.log" % (path.stem, len(self._programs)))
        with open(output, "wb") as sink:
            process = subprocess.Popen(["wine", str(path)] + [str(a) for a in args], cwd=str(cwd or self.stage),
                                       env=self.environment(env), stdin=subprocess.DEVNULL, stdout=sink,
                                       stderr=subprocess.STDOUT)
        program_ = Program(process, path.name, output)
        self._programs.append(program_)
        return program_

    def run(self, program, *args, timeout=30.0, cwd=None, env=None):
        """Starts the program and waits for it to end; returns its exit status."""
        return self.start(program, *args, cwd=cwd, env=env).wait(timeout)

    def testbed_program(self, name):
        """A test-only program of the test bed's folder (driver.exe, drivertarget.exe, ...)."""
        return paths.TESTBED_DIR / name

    @property
    def driver(self):
        """The seat's input driver, started on first use."""
        if self._driver is None:
            self._driver = driver_client.Driver(["wine", str(self.testbed_program("driver.exe"))],
                                                env=self.environment(), cwd=str(self.root),
                                                stderr_path=str(self.logs / "driver.log"))
        return self._driver

    def screenshot(self, path, **where):
        """The seat's screen (or a window of it, see Driver.screenshot) saved to `path`."""
        return self.driver.screenshot(str(path), **where)
