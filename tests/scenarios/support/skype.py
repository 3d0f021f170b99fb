"""The Skype simulator (tools/skypesim) in a seat: the hook the `skype` and `second_skype`
fixtures call. The simulator is a Win32 program in the seat's prefix (one per wineserver, so one
per seat), scripted over its loopback control line through tools/skypesim/skypesim_control.py."""

import sys

import pytest

from . import paths

SIMULATOR = "skypesim.exe"
CONTROL_DIR = paths.SOURCE_DIR / "tools" / "skypesim"


def start_skype_simulator(seat, users=("demo.a", "demo.b"), **options):
    """Starts the simulator in `seat` with the given users and returns its SkypeSim (stop() ends
    it); `options` go to SkypeSim.start. Skips the test when the simulator is not built."""
    exe = paths.TESTBED_DIR / SIMULATOR
    if not exe.exists():
        pytest.skip("the Skype simulator is not built")
    if str(CONTROL_DIR) not in sys.path:
        sys.path.insert(0, str(CONTROL_DIR))
    from skypesim_control import SkypeSim

    return SkypeSim.start(exe=str(exe), users=users, env=seat.environment(), cwd=str(seat.root), **options)
