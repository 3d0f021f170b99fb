"""The player while the web site takes an outfit lookup and says nothing: the window goes on
all the while, so a chat message gets its reaction at once and the avatar can be dragged; and
Exit chosen meanwhile takes the window away and ends the player without waiting for the site."""

import socket
import threading
import time

import pytest

from support.player import opaque_pixel, stable_frame, start_player
from support.waiting import wait_until

MSG_FETCH_OUTFIT = 0x40B
MENU = "#32768"
# How long the player's outfit lookup waits for the web site (seconds).
LOOKUP_TIMEOUT = 5.0
# demo.b's reaction to a message, once demo.b is shown, arrives within this (seconds).
REACTION_SECONDS = 0.5


class SilentServer:
    """Takes connections on 127.0.0.1 and says nothing; notes when each came and went."""

    def __init__(self):
        self._listener = socket.socket()
        self._listener.bind(("127.0.0.1", 0))
        self._listener.listen(8)
        self.port = self._listener.getsockname()[1]
        self.opened = 0
        self.closed = 0
        self._thread = threading.Thread(target=self._serve, daemon=True)
        self._thread.start()

    def _serve(self):
        while True:
            try:
                connection, _ = self._listener.accept()
            except OSError:
                return
            self.opened += 1
            threading.Thread(target=self._hold, args=(connection,), daemon=True).start()

    def _hold(self, connection):
        with connection:
            while connection.recv(4096):
                pass
        self.closed += 1

    def stop(self):
        self._listener.close()


@pytest.fixture(scope="module")
def silent():
    server = SilentServer()
    yield server
    server.stop()


@pytest.fixture(scope="module")
def player(seat, skype, data_server, silent):
    skype.set_language("demo.a", "en")
    program = start_player(seat, data_server.data_base, web_site="http://127.0.0.1:%d/" % silent.port)
    yield program
    program.kill()


def test_a_silent_web_site_holds_neither_the_reactions_nor_the_window(driver, skype, player, diagnostics, silent,
                                                                     scenario_dir):
    diagnostics.wait_for("user", program="Lunket", handle="demo.a", timeout=20)
    # demo.b is shown once its first message has played out.
    mark = diagnostics.mark()
    skype.send_chat("demo.b", "hello", "demo.a")
    diagnostics.wait_for("reaction", program="Lunket", after=mark, timeout=20)

    driver.post(player.window, MSG_FETCH_OUTFIT, 0, 4321)
    wait_until(lambda: silent.opened == 1, 10, "the lookup at the silent web site")
    mark = diagnostics.mark()
    sent = time.monotonic()
    skype.send_chat("demo.b", "yes", "demo.a")
    diagnostics.wait_for("reaction", program="Lunket", after=mark, timeout=10)
    waited = time.monotonic() - sent
    (scenario_dir / "reaction_during_lookup.txt").write_text("%.3f s\n" % waited)
    print("a reaction while the web site is silent: %.3f s" % waited)
    assert waited < REACTION_SECONDS, "the reaction took %.3f s" % waited

    x, y = opaque_pixel(stable_frame(player.frame_file, quiet=0.3))
    before = driver.window(player.window)
    driver.drag(x, y, x - 120, y - 80, window=player.window)
    wait_until(lambda: driver.window(player.window).left <= before.left - 110, 5, "the window dragged")
    assert silent.closed == 0, "dragged while the lookup was still waiting"
    # The lookup gives up in the end and the player goes on.
    wait_until(lambda: silent.closed == 1, 10, "the lookup's time-out")
    assert player.running()


def test_exit_during_a_silent_lookup_ends_the_player_without_waiting_for_it(driver, player, diagnostics, silent,
                                                                           scenario_dir):
    x, y = opaque_pixel(stable_frame(player.frame_file, quiet=0.3))
    mark = diagnostics.mark()
    driver.right_click(x, y, window=player.window)
    diagnostics.wait_for("menu", program="Lunket", after=mark, kind="open")
    menu = driver.window(driver.find_window(class_name=MENU, timeout=5))
    # The lookup starts while the menu is open, so that Exit comes right after it.
    asked = silent.opened
    driver.post(player.window, MSG_FETCH_OUTFIT, 0, 4322)
    wait_until(lambda: silent.opened == asked + 1, 10, "the second lookup at the silent web site")
    started = time.monotonic()
    driver.click(menu.width // 2, menu.height - 10, window=menu.handle)  # Exit, the last entry
    driver.wait_gone(player.window, timeout=2 * LOOKUP_TIMEOUT)
    gone = time.monotonic() - started
    player.wait(timeout=2 * LOOKUP_TIMEOUT)
    ended = time.monotonic() - started
    (scenario_dir / "exit_during_lookup.txt").write_text("window gone %.3f s, player ended %.3f s\n" % (gone, ended))
    print("exit while the web site is silent: window gone %.3f s, player ended %.3f s" % (gone, ended))
    # Well before the lookup, started just before the click, would have given up by itself.
    assert ended < LOOKUP_TIMEOUT / 2, "the player waited %.3f s for the silent web site" % ended
    assert not player.running()
