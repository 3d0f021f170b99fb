"""Fixtures of the updater's scenarios: the news and download host, the seat's stage with the
stand-ins of the editor and the data merger, and `updater` (support/updater.py), one updater run
per test.

    updater.versions(9, 10)                 the values the editor leaves in the registry
    updater.start("signed")                 update.exe with the download base of that mode
    updater.click_action()                  the action button (and click_close)
    updater.wait("status", text="...")      a diagnostics line of the updater after the start
"""

import shutil

import pytest

from support.newshost import NewsHost
from support.updater import LEFTOVERS, STANDINS, Updater


@pytest.fixture(scope="module")
def news_host(scenario_dir):
    with NewsHost(scenario_dir / "newshost") as running:
        yield running


@pytest.fixture(scope="module")
def updater_stage(seat):
    """The seat's stage with the editor stand-in as Ostrel.exe and the merger stand-in."""
    shutil.copy(STANDINS / "editor_standin.exe", seat.stage / "Ostrel.exe")
    (seat.stage / "data").mkdir(exist_ok=True)
    return seat.stage


@pytest.fixture
def updater(seat, news_host, updater_stage):
    for name in LEFTOVERS:
        (updater_stage / name).unlink(missing_ok=True)
    one = Updater(seat, news_host, updater_stage)
    one.with_merger(True)
    yield one
    one.close()
