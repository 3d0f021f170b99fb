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

import ctypes
import os
import re
import select
import shutil
import signal
import subprocess
import time
from pathlib import Path

from . import paths
from .diagnostics import VARIABLE as DIAGNOSTICS_VARIABLE
from .diagnostics import DiagnosticsLog

import driver as driver_client  # tools/driver, put on the path by conftest.py

SCREEN = "1280x1024x24"
# testbed_seat_template writes it once the template is complete.
SEAT_TEMPLATE_MARKER = ".seat-template-2"
# How long a seat's wineserver outlives its last program.
SERVER_LINGER_SECONDS = 60


def windows_path(path):
    """The Windows form of a Unix path, as drive Z: shows it inside the prefix."""
    return driver_client.windows_path(path)


def _end_with_parent():
    """In a child before exec: the child gets SIGTERM when the thread that started it (the test
    process's main thread, where fixtures run) ends."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def _split_registry_line(line):
    """("name", value) of a line of an exported .reg file."""
    quoted = re.match(r'"((?:[^"\\]|\\.)*)"=(.*)$', line)
    if not quoted:
        return "", None
    name = re.sub(r"\\(.)", r"\1", quoted.group(1))
    data = quoted.group(2)
    if data.startswith('"') and data.endswith('"'):
        return name, re.sub(r"\\(.)", r"\1", data[1:-1])
    if data.startswith("dword:"):
        return name, int(data[6:], 16)
    return name, data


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
        self._end_leftovers()
        shutil.rmtree(self.root, ignore_errors=True)
        self.logs.mkdir(parents=True)
        try:
            self._start_display()
            subprocess.run(["bash", "-c", 'source "$0"; testbed_prefix_copy "$1" "$2"', str(paths.TESTBED_SCRIPT),
                           str(paths.SEAT_TEMPLATE), str(self.prefix)], check=True)
            shutil.copytree(self._stage_source, self.stage, symlinks=True)
            quiet = dict(stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            # Started detached from our pipes, or Wine's background processes would hold them open.
            # Persistent while the seat is used; a seat whose test was killed ends on its own.
            subprocess.run(["wineserver", "-p%d" % SERVER_LINGER_SECONDS], env=self.environment(), check=True,
                           **quiet)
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

    def _end_leftovers(self):
        """What a killed earlier run of this seat left: its wineserver and its display."""
        if self.prefix.exists():
            subprocess.run(["wineserver", "-k"], env=dict(os.environ, WINEPREFIX=str(self.prefix)),
                           stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            pid = int((self.root / "xvfb.pid").read_text())
            with open("/proc/%d/cmdline" % pid, "rb") as cmdline:
                if cmdline.read().startswith(b"Xvfb\0-displayfd"):
                    os.kill(pid, signal.SIGTERM)
        except (OSError, ValueError):
            pass

    def _start_display(self):
        read_end, write_end = os.pipe()
        try:
            self._xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN,
                                           "-nolisten", "tcp"], pass_fds=(write_end,), stdin=subprocess.DEVNULL,
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                          preexec_fn=_end_with_parent)
            (self.root / "xvfb.pid").write_text("%d\n" % self._xvfb.pid)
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

    def set_registry_value(self, key, name, value):
        """Writes a value under a full key name ("HKEY_CURRENT_USER\\Software\\..."): an int as
        REG_DWORD, text as REG_SZ."""
        kind, data = ("REG_DWORD", str(value)) if isinstance(value, int) else ("REG_SZ", value)
        self._reg("add", key, "/v", name, "/t", kind, "/d", data, "/f")

    def registry_value(self, key, name):
        """The value (an int for REG_DWORD, text for REG_SZ, the export's own text for other
        kinds; name "" is the key's default value), or None when it does not exist. Read through regedit's export, which keeps
        every character (reg query's console output does not)."""
        export = self.root / "registry-export.reg"
        export.unlink(missing_ok=True)
        subprocess.run(["wine", "regedit", "/E", windows_path(export), key], env=self.environment(),
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
        if not export.exists():
            return None
        section = None
        for line in export.read_bytes().decode("utf-16").splitlines():
            if line.startswith("["):
                section = line[1:-1]
                continue
            if line.startswith("@="):
                line = '""' + line[1:]  # the key's default value, asked for with name ""
            if section and section.lower() == key.lower() and line.startswith('"'):
                entry, value = _split_registry_line(line)
                if entry.lower() == name.lower():
                    return value
        return None

    def _reg(self, *args):
        result = subprocess.run(["wine", "reg"] + list(args), env=self.environment(), stdin=subprocess.DEVNULL,
                                capture_output=True, timeout=30)
        if result.returncode != 0:
            raise AssertionError("reg %s failed: %s" % (" ".join(args), result.stderr.decode(errors="replace")))
        return result.stdout.decode("utf-8", "replace")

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
