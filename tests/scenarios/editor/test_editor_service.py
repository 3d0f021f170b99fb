"""The editor and a service that cannot be reached, or that stops once the editor has started,
and the update hand-over: version 10 starts the updater with its one quoted address and ends
the editor (a running player hears of it); an argument that is no web address, or an updater
that is missing, starts nothing and ends no player, and the check the user asked for says so."""

import pytest

from support import paths
from support.editor import (VERSION_KEY, ask_for_update_check, editor_window, install_updater_recorder,
                            start_editor, use_service, wait_started)
from support.seat import windows_path
from support.service import SampleService
from support.waiting import wait_until

DOWNLOAD_BASE = "http://127.0.0.1/download/"


def free_port():
    import socket
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


@pytest.fixture(scope="module")
def recorder(seat):
    return install_updater_recorder(seat)


def test_unreachable_service_shows_message_455(seat):
    use_service(seat, free_port())
    mark = seat.diagnostics.mark()
    editor = start_editor(seat)
    seat.diagnostics.wait_for("dialog", program="Ostrel", text=455, title=115, mode=0, after=mark, timeout=60)
    assert editor.running()
    editor.kill()


def test_service_stopped_after_the_start_gives_455(seat, driver, scenario_dir):
    seat.set_registry_value(VERSION_KEY, "newver", 0)
    with SampleService(scenario_dir / "stopping") as service:
        use_service(seat, service.port)
        mark = seat.diagnostics.mark()
        editor = start_editor(seat)
        wait_started(seat, mark)
        wait_until(lambda: seat.registry_value(VERSION_KEY, "newver") == 9, 30, "the version reply")
    window = editor_window(driver)
    mark = ask_for_update_check(seat, driver, window)
    seat.diagnostics.wait_for("dialog", program="Ostrel", text=455, title=115, mode=0, after=mark, timeout=60)
    assert editor.running()
    editor.kill()
    driver.wait_gone(window, timeout=20)


def test_newer_version_starts_the_updater_and_ends(seat, scenario_dir, recorder):
    player_log = seat.root / "broadcasts.log"
    player = seat.start(paths.TESTBED_DIR / "broadcast_recorder.exe", windows_path(player_log))
    wait_until(lambda: player_log.exists() and "ready" in player_log.read_text(), 30, "the broadcast recorder")
    with SampleService(scenario_dir / "newer", version_number=10, updater_argument=DOWNLOAD_BASE,
                       news_address="http://127.0.0.1/news") as service:
        use_service(seat, service.port)
        editor = start_editor(seat)
        assert editor.wait(60) == 0
    assert recorder.read_text().split("\n")[0] == '"%s"' % DOWNLOAD_BASE
    assert "PimloVersionUpdateMsg" in player_log.read_text().split()
    assert player.wait(20) == 0
    assert seat.registry_value(VERSION_KEY, "newver") == 10


def test_argument_that_is_no_web_address_starts_nothing(seat, driver, scenario_dir, recorder):
    recorder.unlink(missing_ok=True)
    with SampleService(scenario_dir / "bad-argument", version_number=10,
                       updater_argument="C:\\windows\\system32\\calc.exe") as service:
        use_service(seat, service.port)
        mark = seat.diagnostics.mark()
        editor = start_editor(seat)
        wait_started(seat, mark)
        seat.diagnostics.wait_for("update", program="Ostrel", started=0, after=mark, timeout=30)
        assert editor.running()
        # Asked for from the About panel, the refusal is said.
        mark = ask_for_update_check(seat, driver, editor_window(driver))
        seat.diagnostics.wait_for("dialog", program="Ostrel", text=456, title=451, mode=0, after=mark, timeout=60)
        assert editor.running()
        editor.kill()
    assert not recorder.exists()


def test_missing_updater_ends_no_player_and_the_users_check_says_so(seat, driver, scenario_dir, recorder):
    (seat.stage / "update.exe").unlink()
    player_log = seat.root / "broadcasts-without-updater.log"
    player = seat.start(paths.TESTBED_DIR / "broadcast_recorder.exe", windows_path(player_log))
    try:
        wait_until(lambda: player_log.exists() and "ready" in player_log.read_text(), 30, "the broadcast recorder")
        with SampleService(scenario_dir / "no-updater", version_number=10, updater_argument=DOWNLOAD_BASE) as service:
            use_service(seat, service.port)
            mark = seat.diagnostics.mark()
            editor = start_editor(seat)
            # The check at start-up: nothing is said and nothing ends.
            seat.diagnostics.wait_for("update", program="Ostrel", started=0, after=mark, timeout=60)
            seat.diagnostics.wait_for("reply", program="Ostrel", type=260, newest=10, after=mark, timeout=30)
            assert not seat.diagnostics.find("dialog", program="Ostrel", after=mark)
            assert editor.running()
            # The check the user asks for says that the update could not be started.
            mark = ask_for_update_check(seat, driver, editor_window(driver))
            seat.diagnostics.wait_for("dialog", program="Ostrel", text=456, title=451, mode=0, after=mark, timeout=60)
            assert editor.running()
            assert player.running(), "the player ended although no update started"
            assert "PimloVersionUpdateMsg" not in player_log.read_text().split()
            editor.kill()
    finally:
        player.kill()
        install_updater_recorder(seat)
