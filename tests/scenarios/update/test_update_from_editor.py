"""The whole update road with the real programs: the service announces a newer version to the
real editor, which leaves the values, starts the real updater with the signed download base
and ends; the updater fetches, verifies and runs the installer and the merger, writes the news
page, and its last click starts the editor again with "goon", which cleans up after the update
as it comes up. The installer and merger are the test stand-ins; what the installer leaves
for files in use (Update.up, News.up) is put in place by the test. An updater that is slow to
end after starting the editor is waited for, so its own replacement is not put off.

Each run writes its timings to build/scenarios/update_test_update_from_editor/timings-<case>.txt."""

import shutil
import time

import pytest

from support import paths
from support.editor import VERSION_KEY, editor_window, start_editor, use_service, wait_started
from support.seat import windows_path
from support.service import SampleService
from support.updater import STANDINS, Updater
from support.waiting import wait_until

WM_CLOSE = 0x0010
MARK = b"\0replacement left by the installer\0"


def stage_file(stage, name):
    """The file of that name in any case (a replacement keeps or changes the case)."""
    return next((path for path in stage.iterdir() if path.name.lower() == name.lower()), None)


def leave_replacement(stage, installed, pending):
    """What an installer leaves for a file in use: its new version beside it."""
    data = stage_file(stage, installed).read_bytes() + MARK
    (stage / pending).write_bytes(data)
    return data


@pytest.fixture(scope="module")
def up_to_date(scenario_dir):
    """The service the restarted editor asks: nothing newer. (The installer stand-in leaves the
    editor at its version, so a service still announcing the new one would hand over again.)"""
    with SampleService(scenario_dir / "up-to-date", version_number=9) as running:
        yield running


@pytest.fixture(scope="module")
def stage(seat):
    (seat.stage / "data").mkdir(exist_ok=True)
    shutil.copy(STANDINS / "merge_standin.exe", seat.stage / "data" / "merge.exe")
    return seat.stage


@pytest.fixture
def slow_updater(stage):
    """update.exe as a starter that ends only when its gate file is gone; the real one after."""
    real = stage_file(stage, "update.exe")
    kept = real.read_bytes()
    real.unlink()
    shutil.copy(paths.TESTBED_DIR / "launcher.exe", stage / "update.exe")
    yield stage / "update.exe"
    stage_file(stage, "update.exe").unlink()
    (stage / "update.exe").write_bytes(kept)


def close_editor(seat, window):
    seat.driver.post(window, WM_CLOSE)
    seat.driver.wait_gone(window, 20)


class Clock:
    """When each step of the road was seen, from the version reply on."""

    def __init__(self):
        self.steps = []

    def seen(self, step):
        self.steps.append((step, time.monotonic()))

    def report(self):
        start = self.steps[0][1]
        return "".join("%-32s %6.0f ms\n" % (step, (at - start) * 1000) for step, at in self.steps)


@pytest.mark.parametrize("newest,installer,kept", [(10, "10.exe", True), (12, "Brimset.exe", False)],
                         ids=["step", "full"])
def test_the_editor_hands_over_and_comes_back_updated(seat, stage, scenario_dir, news_host, up_to_date, newest,
                                                      installer, kept):
    for name in ("installed.log", "data/merged.log", "news.html", installer):
        (stage / name).unlink(missing_ok=True)
    clock = Clock()
    updater = Updater(seat, news_host, stage)
    try:
        with SampleService(scenario_dir / ("announcing-%d" % newest), version_number=newest,
                           updater_argument=news_host.address("/download/signed/"),
                           news_address=news_host.address("/news/script")) as announcing:
            use_service(seat, announcing.port)
            editor = start_editor(seat)
            announcing.log.wait_for("answering version %d" % newest, timeout=60)
            clock.seen("version reply")
            assert editor.wait(60) == 0, "the editor ends after the hand-over"
            clock.seen("editor ended")
        assert seat.registry_value(VERSION_KEY, "ver") == 9
        assert seat.registry_value(VERSION_KEY, "newver") == newest
        news = seat.registry_value(VERSION_KEY, "news")
        assert news == news_host.address("/news/script?v=1.0&ln=zh-tw"), "the feed in the editor's language"

        updater.attach()
        clock.seen("updater dialog")
        updater.wait("status", text="New data are received!")
        clock.seen("new data")
        click = updater.now()
        updater.click_action()
        updater.wait("status", text="Update is completed!", after=click)
        clock.seen("update completed")
        assert updater.entries("editor", after=click) == [], "the editor is gone: nothing to minimise"
        assert updater.starts() == [updater.path(installer), updater.path("data/merge.exe")]
        assert updater.host_requests("GET /download/signed/" + installer) == ["200"], \
            "the download base the editor passed on"
        assert [line.split("|")[0] for line in updater.lines_of("installed.log")] == [installer]
        assert [line.split("|")[0] for line in updater.lines_of("data/merged.log")] == ["merge.exe"]
        page = (stage / "news.html").read_bytes()
        assert page[:2] == b"\xff\xfe", "byte-order mark"
        text = page[2:].decode("utf-16-le").lower()
        assert "<table" in text and "<script" not in text and "javascript:" not in text
        assert news_host.requests("GET " + news[news.index("/news"):], after=updater.host_mark) == ["200"]

        new_updater = leave_replacement(stage, "update.exe", "Update.up")
        new_library = leave_replacement(stage, "News.dll", "News.up")
        use_service(seat, up_to_date.port)
        restart = seat.diagnostics.mark()
        asked = up_to_date.log.mark()
        updater.click_action()
        updater.wait("start", after=restart, path=updater.path("Ostrel.exe"), arguments="goon")
        updater.wait("ends", after=restart)
        frame = wait_started(seat, restart)
        clock.seen("restarted editor's first frame")
        window = editor_window(seat.driver)
        assert seat.driver.window(window).visible
        seat.screenshot(scenario_dir / ("restarted-%s.png" % installer.split(".")[0]), window=window)

        assert stage_file(stage, "Update.up") is None and stage_file(stage, "News.up") is None
        assert stage_file(stage, "update.exe").read_bytes() == new_updater
        assert stage_file(stage, "News.dll").read_bytes() == new_library
        assert (stage / installer).exists() == kept, "only 1.exe to 9.exe and Brimset.exe are left-overs"
        up_to_date.log.wait_for("answering version 9", timeout=60, after=asked)
        close_editor(seat, window)
    finally:
        updater.close()
    (scenario_dir / ("timings-%s.txt" % installer.split(".")[0])).write_text(
        clock.report() + "restarted editor: first frame %s ms after its process started\n" % frame["ms"])


def test_the_editor_waits_for_an_updater_slow_to_end_before_replacing_it(seat, stage, up_to_date, slow_updater):
    gate = stage / "hold-launcher"
    gate.write_text("")
    new_updater = leave_replacement(stage, "update.exe", "Update.up")
    use_service(seat, up_to_date.port)
    mark = seat.diagnostics.mark()
    starter = seat.start(slow_updater, windows_path(stage / "Ostrel.exe"), "goon", windows_path(gate))
    # The editor either waits for the updater or comes up at once, its clean-up done.
    wait_until(lambda: seat.diagnostics.find("cleanup", program="Ostrel", waiting="updater", after=mark)
               or seat.diagnostics.find("first-frame", program="Ostrel", after=mark), 60, "the editor waiting or up")
    gate.unlink()
    assert starter.wait(30) == 0
    wait_started(seat, mark)
    assert stage_file(stage, "Update.up") is None, "the updater replaced once it has ended"
    assert stage_file(stage, "update.exe").read_bytes() == new_updater
    close_editor(seat, editor_window(seat.driver))
