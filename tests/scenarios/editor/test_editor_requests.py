"""An avatar's edit link clicked while the editor waits for another answer of the service - the
version check at its start, a publish, the update check of the About panel - is kept and asked
for once that answer has come: the load request reaches the service and the avatar loads,
without a "service unreachable" in between. So is a publish confirmed during the version check
at the start: it is published once the check has been answered."""

import sys
import time
from contextlib import contextmanager

from support import paths
from support.editor import ask_for_update_check, editor_window, start_editor, use_service, wait_started
from support.publishing import COUNT_OK, DIALOG_OK, DIALOG_OK_ALONE, NEXT, add_account, start_publishing_editor
from support.service import SampleService

sys.path.insert(0, str(paths.SOURCE_DIR / "tools" / "servicesim"))
from store import AvatarStore  # noqa: E402

ACCOUNT, PASSWORD = "waiting.user", "a password"
# Long enough for a second start to hand its request over while the answer is held back.
HELD_BACK = 8
# Long enough to walk to the form and confirm a publish while the start-up check waits, and
# short of the editor's 20 s wait for a reply.
START_HELD_BACK = 15
LOAD_REQUEST, VERSION_REQUEST, PUBLISH_REQUEST = 261, 259, 257


def stored_avatar_number(service):
    """An avatar in the service's store, as a publish would have left it."""
    return AvatarStore(str(service.store)).add({
        "user": ACCOUNT, "direction": 2, "backdrop1": 0, "backdrop2": 0, "colour": 4,
        "items": [{"id": 0, "colour": 255}] * 5, "accessory": 0, "chat": [{"key": 1353, "text": "Hello"}],
        "nickname": "Stored", "signature": "", "third_text": "", "list608": 0, "list609": 0,
        "publish_type": 0, "language": 2,
    })


def click_edit_link(seat, avatar):
    """What the browser does with the avatar's edit link: a second start that hands the request
    over to the running editor and ends."""
    second = start_editor(seat, '"avatar:edit:%d"' % avatar)
    assert second.wait(60) == 0


def assert_kept_then_loaded(seat, service, avatar, waiting, mark, requests):
    seat.diagnostics.wait_for("kept", program="Ostrel", type=LOAD_REQUEST, id=avatar, waiting=waiting, after=mark,
                              timeout=30)
    service.log.wait_for(r"load request: avatar %d\b" % avatar, after=requests, timeout=3 * HELD_BACK)


def assert_no_service_message(seat, mark):
    assert not seat.diagnostics.find("dialog", program="Ostrel", text=455, after=mark), "the edit was lost"


def open_price_confirmation(editor):
    """Walks to the form, fills it for the account and presses its next button: the price
    confirmation is open."""
    editor.page(8)
    editor.fill_form("Waiting", ACCOUNT, PASSWORD)
    editor.click(NEXT, wait="count")


@contextmanager
def editor_asking(seat, service):
    """The editor started against the service; yields the diagnostics mark of its start."""
    use_service(seat, service.port)
    mark = seat.diagnostics.mark()
    editor = start_editor(seat)
    try:
        yield mark
    finally:
        editor.kill()


def test_an_edit_during_the_slow_version_check_loads_after_it(seat, scenario_dir):
    with SampleService(scenario_dir / "slow-version", fault="version=late:%d" % HELD_BACK) as service:
        avatar = stored_avatar_number(service)
        with editor_asking(seat, service) as mark:
            wait_started(seat, mark)
            service.log.wait_for("version request", timeout=30)
            click_edit_link(seat, avatar)
            assert_kept_then_loaded(seat, service, avatar, VERSION_REQUEST, mark, 0)
            seat.diagnostics.wait_for("loaded", program="Ostrel", after=mark, timeout=30)
            events = [(e.event, e.get("type")) for e in seat.diagnostics.entries(mark)
                      if e.event in ("reply", "request")]
            assert events.index(("reply", "260")) < events.index(("request", "261")), events
            assert_no_service_message(seat, mark)


def test_an_edit_during_a_publish_waiting_for_its_reply_loads_after_it(seat, driver, scenario_dir):
    with SampleService(scenario_dir / "slow-publish", fault="publish=late:%d" % HELD_BACK) as service:
        avatar = stored_avatar_number(service)
        add_account(service, ACCOUNT, PASSWORD)
        editor = start_publishing_editor(seat, driver, service.port)
        try:
            open_price_confirmation(editor)
            mark = seat.diagnostics.mark()
            requests = service.log.mark()
            editor.click(COUNT_OK)
            service.log.wait_for("publish request", after=requests, timeout=30)
            click_edit_link(seat, avatar)
            assert_kept_then_loaded(seat, service, avatar, PUBLISH_REQUEST, mark, requests)
            seat.diagnostics.wait_for("panel", program="Ostrel", id=104, after=mark)
            # The avatar just published is still on screen: the editor asks before replacing it.
            seat.diagnostics.wait_for("dialog", program="Ostrel", text=484, after=mark, timeout=30)
            editor.click(DIALOG_OK, wait="loaded")
            assert_no_service_message(seat, mark)
        finally:
            editor.close()


def test_an_edit_during_the_about_panels_update_check_loads_after_it(seat, driver, scenario_dir):
    with SampleService(scenario_dir / "slow-check", fault="version=late:%d" % HELD_BACK) as service:
        avatar = stored_avatar_number(service)
        with editor_asking(seat, service) as started:
            seat.diagnostics.wait_for("reply", program="Ostrel", type=260, after=started, timeout=3 * HELD_BACK)
            requests = service.log.mark()
            mark = ask_for_update_check(seat, driver, editor_window(driver))
            service.log.wait_for("version request", after=requests, timeout=30)
            click_edit_link(seat, avatar)
            assert_kept_then_loaded(seat, service, avatar, VERSION_REQUEST, mark, requests)
            # The check the user asked for is answered too.
            seat.diagnostics.wait_for("dialog", program="Ostrel", text=450, title=451, after=mark)
            seat.diagnostics.wait_for("loaded", program="Ostrel", after=mark, timeout=30)
            assert_no_service_message(seat, mark)


@contextmanager
def publish_kept_during_the_start_check(seat, driver, service, scenario_dir):
    """The editor started against the held-back service, its publish confirmed while the start-up
    check waits and kept; yields the editor and the diagnostics mark taken before the OK."""
    add_account(service, ACCOUNT, PASSWORD)
    started = time.monotonic()
    editor = start_publishing_editor(seat, driver, service.port)
    try:
        open_price_confirmation(editor)
        (scenario_dir / "walk.txt").write_text("%.1f s\n" % (time.monotonic() - started))
        mark = seat.diagnostics.mark()
        editor.click(COUNT_OK, wait="kept", type=PUBLISH_REQUEST, waiting=VERSION_REQUEST)
        yield editor, mark
    finally:
        editor.close()


def test_a_publish_during_the_slow_version_check_is_published_after_it(seat, driver, scenario_dir):
    with SampleService(scenario_dir / "publish-during-check", fault="version=late:%d" % START_HELD_BACK) as service:
        with publish_kept_during_the_start_check(seat, driver, service, scenario_dir) as (editor, mark):
            editor.screenshot(scenario_dir / "publish_waiting_its_turn.png")
            seat.diagnostics.wait_for("panel", program="Ostrel", id=104, after=mark, timeout=3 * START_HELD_BACK)
            events = [(e.event, e.get("type")) for e in seat.diagnostics.entries(mark)
                      if e.event in ("reply", "request")]
            assert events.index(("reply", "260")) < events.index(("request", "257")), events
            service.log.wait_for("publish request", timeout=5)
            assert_no_service_message(seat, mark)


def test_a_kept_publish_the_service_cannot_take_says_so_and_can_be_asked_again(seat, driver, scenario_dir):
    with SampleService(scenario_dir / "gone-during-check", fault="version=late:%d" % START_HELD_BACK) as service:
        with publish_kept_during_the_start_check(seat, driver, service, scenario_dir) as (editor, mark):
            service.stop()
            # One message for the check, one for the publish, which is no longer under way.
            seat.diagnostics.wait_count(2, "dialog", program="Ostrel", text=455, after=mark, timeout=30)
            assert not seat.diagnostics.find("panel", program="Ostrel", id=104, after=mark)
            for _ in range(2):
                editor.click(DIALOG_OK_ALONE, wait="answer", text=455)
            editor.click(NEXT, wait="count")
