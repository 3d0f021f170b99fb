"""The input driver under Wine, against its own test window (tools/driver/DriverTarget_win.cpp),
which logs every input it receives to the seat's diagnostics log."""

import pytest

from driver import DriverError
import picture
from support.waiting import wait_until

TARGET = "drivertarget.exe"
CLASS = "DriverTargetWindow"
TITLE = "\u76ee\u6a19 target"  # a CJK title, found through the driver's UTF-8 protocol
AT = (60, 80, 320, 240)
# The quarters the test window paints: top left, top right, bottom left, bottom right.
QUARTERS = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255)]


def start_target(seat, title, *args):
    program = seat.start(seat.testbed_program(TARGET), "--title", title, *args)
    ready = seat.diagnostics.wait_for("ready", program="drivertarget", title=title)
    return program, int(ready["window"])


@pytest.fixture(scope="module")
def target(seat):
    program, window = start_target(seat, TITLE, "--at", *AT)
    seat.driver.focus(window)
    yield window
    program.kill()


def mouse_entries(diagnostics, after):
    return [(e["kind"], e["button"], int(e["x"]), int(e["y"])) for e in diagnostics.find("mouse", after=after)]


def test_finds_windows_and_reports_their_state(seat, driver, target):
    assert driver.find_window(class_name=CLASS, timeout=5) == target
    assert driver.find_window(title=TITLE, timeout=5) == target
    info = driver.window(target)
    assert (info.class_name, info.title) == (CLASS, TITLE)
    assert info.rect == AT
    assert info.visible and not info.layered and not info.topmost

    program, styled = start_target(seat, "styled", "--at", 500, 80, 100, 100, "--topmost", "--layered")
    with program:
        info = driver.window(styled)
        assert info.layered and info.topmost and info.visible, info
        assert set(driver.windows(class_name=CLASS)) == {target, styled}
        # What a layered window shows is on the screen the driver reads back.
        driver.sync(styled)
        shot = driver.screenshot(seat.root / "layered.png", window=styled, client=True)
        assert shot.fraction_near(QUARTERS[0], 8, (4, 4, shot.width // 2 - 8, shot.height // 2 - 8)) > 0.99
        driver.post(styled, 0x0010)  # WM_CLOSE
        driver.wait_gone(styled, timeout=5)
        assert program.wait(5) == 0
    assert not driver.exists(styled)

    with pytest.raises(DriverError, match="no such window"):
        driver.find_window(title="nobody has this title", timeout=0.1)


def test_mouse_clicks_and_drags_arrive_at_their_points(seat, driver, target):
    cases = [
        ("click", lambda: driver.click(10, 20, window=target), [("down", "left", 10, 20), ("up", "left", 10, 20)]),
        ("right click", lambda: driver.right_click(200, 30, window=target),
         [("down", "right", 200, 30), ("up", "right", 200, 30)]),
        ("double click", lambda: driver.double_click(40, 50, window=target),
         [("down", "left", 40, 50), ("up", "left", 40, 50), ("double", "left", 40, 50), ("up", "left", 40, 50)]),
    ]
    for name, act, expected in cases:
        mark = seat.diagnostics.mark()
        act()
        wait_until(lambda: len(mouse_entries(seat.diagnostics, mark)) >= len(expected), 5, name)
        assert mouse_entries(seat.diagnostics, mark) == expected, name

    # A drag presses, moves and releases. The system may coalesce the moves of a busy queue
    # into fewer ones, so the moves are checked for their path, not their number.
    mark = seat.diagnostics.mark()
    driver.drag(10, 10, 130, 70, window=target, steps=3)
    wait_until(lambda: ("up", "left", 130, 70) in mouse_entries(seat.diagnostics, mark), 5, "drag")
    entries = mouse_entries(seat.diagnostics, mark)
    assert entries[0] == ("down", "left", 10, 10) and entries[-1] == ("up", "left", 130, 70), entries
    moves = [(x, y) for kind, button, x, y in entries[1:-1]]
    assert all(kind == "move" and button == "left" for kind, button, _, _ in entries[1:-1]), entries
    assert moves and moves[-1] == (130, 70), entries
    assert moves == sorted(moves) and all((x, y) in [(50, 30), (90, 50), (130, 70)] for x, y in moves), entries

    info = driver.window(target)
    assert driver.cursor() == (info.client_left + 130, info.client_top + 70)
    mark = seat.diagnostics.mark()
    driver.wheel(20, 20, -120, window=target)
    assert seat.diagnostics.wait_for("wheel", after=mark)["delta"] == "-120"


def typed_text(diagnostics, after, count):
    units = [int(e["code"]) for e in diagnostics.wait_count(count, "char", after=after)]
    return b"".join(unit.to_bytes(2, "little") for unit in units).decode("utf-16-le")


def test_typing_and_key_chords(seat, driver, target):
    driver.focus(target)
    cases = [
        ("ASCII with shifted keys and a line end", "Hi, World!\n", "Hi, World!\r"),
        ("CJK and a character beyond the BMP", "\u4e2d\u6587 \u65e5\u672c\u8a9e \U0001d11e",
         "\u4e2d\u6587 \u65e5\u672c\u8a9e \U0001d11e"),
    ]
    for name, text, received in cases:
        mark = seat.diagnostics.mark()
        driver.type_text(text)
        assert typed_text(seat.diagnostics, mark, len(received.encode("utf-16-le")) // 2) == received, name

    # Letters and digits go as their own keys (WM_KEYDOWN with the letter's virtual key).
    mark = seat.diagnostics.mark()
    driver.type_text("a1")
    keys = [e["vk"] for e in seat.diagnostics.wait_count(2, "key", after=mark)]
    assert keys == [str(ord("A")), str(ord("1"))]

    chords = [("ctrl+shift+f5", 0x74, "1", "1", "0"), ("alt+left", 0x25, "0", "0", "1"), ("escape", 0x1B, "0", "0", "0")]
    for chord, vk, ctrl, shift, alt in chords:
        mark = seat.diagnostics.mark()
        driver.key(chord)
        entry = seat.diagnostics.wait_for("key", after=mark)
        assert (int(entry["vk"]), entry["ctrl"], entry["shift"], entry["alt"]) == (vk, ctrl, shift, alt), chord
    with pytest.raises(DriverError, match="unknown key"):
        driver.key("ctrl+nosuchkey")


def test_popup_menus_are_windows_to_click(seat, driver, target):
    driver.focus(target)
    mark = seat.diagnostics.mark()
    driver.key("apps")
    menu = driver.find_window(class_name="#32768", timeout=5)
    seat.diagnostics.wait_for("menu", after=mark, kind="open")
    info = driver.window(menu)
    target_info = driver.window(target)
    assert (info.left, info.top) == (target_info.client_left + 10, target_info.client_top + 10)
    driver.click(info.width // 2, info.height * 3 // 4, window=menu)  # the second of two items
    assert seat.diagnostics.wait_for("menu", after=mark, kind="closed")["command"] == "102"
    assert not driver.windows(class_name="#32768", visible=True)


def test_messages_and_clipboard(seat, driver, target):
    assert driver.send(target, "DriverTargetPing", 40, 2) == 42
    mark = seat.diagnostics.mark()
    driver.post(target, "DriverTargetPing", 7, 8)
    assert seat.diagnostics.wait_for("message", after=mark, name="ping").fields["wparam"] == "7"

    driver.focus(target)
    driver.set_clipboard_text("before")
    mark = seat.diagnostics.mark()
    driver.key("ctrl+c")
    seat.diagnostics.wait_for("copied", after=mark)
    assert driver.clipboard_text() == "driver target \u4e2d\u6587 \u30c6\u30b9\u30c8"
    driver.set_clipboard_text("\u65e5\u672c 2")
    assert driver.clipboard_text() == "\u65e5\u672c 2"


def test_screenshots_show_the_window(seat, driver, target, scenario_dir):
    driver.sync(target)
    info = driver.window(target)
    shot = driver.screenshot(scenario_dir / "target.png", window=target, client=True)
    assert (shot.width, shot.height) == (info.client_width, info.client_height)
    half_w, half_h = shot.width // 2, shot.height // 2
    quarters = [(0, 0), (half_w, 0), (0, half_h), (half_w, half_h)]
    for (left, top), colour in zip(quarters, QUARTERS):
        area = (left + 4, top + 4, half_w - 8, half_h - 8)
        assert shot.fraction_near(colour, 8, area) > 0.99, (colour, area, shot.mean(area))

    bitmap = driver.screenshot(scenario_dir / "target.bmp", rect=info.client_rect)
    assert bitmap.differs_from(shot) == 0.0
    assert driver.pixel(info.client_left + 3, info.client_top + shot.height - 3) == QUARTERS[2]
    whole = driver.screenshot(scenario_dir / "screen.png")
    assert (whole.width, whole.height) == driver.screen_size() == (1280, 1024)
    assert whole.pixel(info.client_left + 3, info.client_top + 3) == QUARTERS[0]
    assert isinstance(picture.load(scenario_dir / "screen.png"), picture.Picture)


def test_protocol_errors_leave_the_driver_answering(driver):
    cases = [
        (("nosuchcommand",), "unknown command"),
        (("info",), "takes 1 arguments"),
        (("info", "12x"), "not a number"),
        (("info", "0"), "no window"),
        (("click", "0", "1", "1", "sideways", "1"), "unknown button"),
    ]
    for words, reason in cases:
        with pytest.raises(DriverError, match=reason):
            driver.request(*words)
    raw_cases = [
        ("info %4", "malformed"),          # an escape cut short
        ("info  1", "malformed"),          # an empty word
        ("type %FF", "error "),            # text that is not UTF-8 underneath is refused, not mangled
        ("gone 1 %2", "malformed"),
    ]
    for line, reason in raw_cases:
        reply = driver.request_line(line)
        assert reply.startswith("error ") and reason in reply, (line, reply)
    assert driver.screen_size() == (1280, 1024)
