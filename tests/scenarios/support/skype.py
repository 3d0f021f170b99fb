"""The Skype simulator (tools/skypesim) in a seat: the hook the `skype` fixture calls.

The simulator is a Win32 program in the seat's prefix, scripted over a loopback line protocol.
Until it exists, tests that ask for it are skipped."""

import pytest

from . import paths

SIMULATOR = "skypesim.exe"


def start_skype_simulator(seat, folder, **options):
    """Starts the simulator in `seat` with its files in `folder` and returns an object with a
    `stop()` method. Filled in together with tools/skypesim."""
    if not (paths.TESTBED_DIR / SIMULATOR).exists():
        pytest.skip("the Skype simulator is not built yet")
    pytest.skip("the Skype simulator's scenario hook is not written yet (tests/scenarios/support/skype.py)")
