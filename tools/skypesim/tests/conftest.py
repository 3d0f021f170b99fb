"""Fixtures of the simulator's own tests: the simulator, and consoles each holding one link
(skypeprobe.exe), all in the test bed's Wine prefix."""

import os
import sys

import pytest

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

from skypesim_control import SkypeSim  # noqa: E402
from probe import Probe  # noqa: E402


@pytest.fixture
def sim():
    simulator = SkypeSim.start()
    yield simulator
    simulator.stop()


@pytest.fixture
def probes():
    """Starts probes on demand: probes(user) routes the next attach to user and waits for it."""
    started = []

    def start(sim, user="demo.a"):
        sim.route(user)
        attached = len(sim.wait_session(user, count=0))
        probe = Probe()
        started.append(probe)
        probe.wait_line("<< CURRENTUSERHANDLE " + user)
        sim.wait_session(user, count=attached + 1)
        return probe

    yield start
    for probe in started:
        probe.close()
