"""Fixtures of the scenario tests (README: "Scenario tests").

Module-scoped, so a module's tests share them and modules run side by side:
    scenario_dir   build/scenarios/<module>, emptied when the module starts
    seat           a WineSeat: own display, prefix copy, wineserver, stage copy, diagnostics log
    second_seat    another, for two-player scenarios
    make_seat      a factory for further seats: make_seat("name")
    driver         seat.driver, the input driver in the seat
    stage          seat.stage, the seat's copy of the stage
    diagnostics    seat.diagnostics, its DiagnosticsLog
    service        the sample service on a free port (service.port, service.log, service.store)
    skype          the Skype simulator in the seat (a SkypeSim, tools/skypesim/skypesim_control.py)
    second_skype   the one in second_seat
A failed test leaves a screenshot of each seat's screen in scenario_dir."""

import shutil
import sys
import threading
from pathlib import Path

import pytest

sys.path.insert(0, str(Path(__file__).resolve().parent))

from support import paths  # noqa: E402

sys.path.insert(0, str(paths.DRIVER_DIR))

from support.seat import WineSeat  # noqa: E402
from support.service import SampleService  # noqa: E402
from support.skype import start_skype_simulator  # noqa: E402


def _module_folder_name(module):
    relative = paths.SOURCE_DIR / "tests" / "scenarios"
    try:
        name = str(Path(module.__file__).resolve().relative_to(relative))
    except ValueError:
        name = module.__name__
    return name.replace(".py", "").replace("/", "_").replace("\\", "_")


@pytest.fixture(scope="module")
def scenario_dir(request):
    folder = paths.WORK_DIR / _module_folder_name(request.module)
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    return folder


@pytest.fixture(scope="module")
def make_seat(scenario_dir):
    seats = []

    def make(name):
        seat = WineSeat(scenario_dir, name).open()
        seats.append(seat)
        return seat

    make.seats = seats
    yield make
    # Ending a wineserver takes most of a second; the seats end theirs side by side.
    closing = [threading.Thread(target=seat.close) for seat in seats]
    for thread in closing:
        thread.start()
    for thread in closing:
        thread.join()


@pytest.fixture(scope="module")
def seat(make_seat):
    return make_seat("seat")


@pytest.fixture(scope="module")
def second_seat(make_seat):
    return make_seat("seat2")


@pytest.fixture(scope="module")
def driver(seat):
    return seat.driver


@pytest.fixture(scope="module")
def stage(seat):
    return seat.stage


@pytest.fixture(scope="module")
def diagnostics(seat):
    return seat.diagnostics


@pytest.fixture(scope="module")
def service(scenario_dir):
    with SampleService(scenario_dir / "service") as running:
        yield running


@pytest.fixture(scope="module")
def skype(seat):
    simulator = start_skype_simulator(seat)
    yield simulator
    simulator.stop()


@pytest.fixture(scope="module")
def second_skype(second_seat):
    simulator = start_skype_simulator(second_seat)
    yield simulator
    simulator.stop()


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    outcome = yield
    report = outcome.get_result()
    if report.when == "call" and report.failed and "make_seat" in item.fixturenames:
        make = item.funcargs.get("make_seat")
        for seat in getattr(make, "seats", []):
            try:
                seat.screenshot(seat.root.parent / ("failed-%s-%s.png" % (item.name, seat.name)))
            except Exception:
                pass
