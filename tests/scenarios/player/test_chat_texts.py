"""The player Lunket under Wine answering the texts contacts send in an ordinary day of chatting:
emoji, a very long text, ideographs with emoji. Each message is answered with its reaction
(action and bubble, read from the diagnostics log) whichever sender's avatar is on screen; the
player stays up and never shows a message box."""

import pytest

from support.player import stable_frame, start_player

ENGLISH_NOD = 1357  # the sample dictionary's action for "ok"
ENGLISH_WAVE = 1354  # ... and for "see you", a longer phrase, so it comes first
DEFAULT_ACTION = 1353  # a text without a keyword
LONG = ("that haha \U0001F602 ok later \u4f60\u597d " * 3000)[:60000]

# sender, text, the action, the bubble when it is known beforehand (else any form the bubble
# may take of the text). Senders alternate, so most texts first bring the sender's avatar on
# screen and are answered by the frame timer; the last two come from the avatar already shown.
MESSAGES = [
    ("demo.b", "that haha \U0001F602 ok later", ENGLISH_NOD, None),
    ("demo.c", "\U0001F600" * 9, DEFAULT_ACTION, None),
    ("demo.b", LONG, ENGLISH_NOD, "that haha ..."),
    ("demo.c", "\u4f60\u597d\U0001F600\u4e16\u754c\U0001F389\u670b\u53cb\u4eec\u665a\u5b89\U0001F319"
               "\uff0c\u660e\u5929\u89c1\U0001F602\U0001F602\U0001F602", DEFAULT_ACTION, None),
    ("demo.c", "a" + "\U0001F600" * 5, DEFAULT_ACTION, None),
    ("demo.c", "ok \U0001F44D\U0001F3FD see you \U0001F1EF\U0001F1F5 later", ENGLISH_WAVE, None),
]


def units(text):
    data = text.encode("utf-16-le", "surrogatepass")
    return [int.from_bytes(data[i:i + 2], "little") for i in range(0, len(data), 2)]


def text_of(unit_list):
    return b"".join(u.to_bytes(2, "little") for u in unit_list).decode("utf-16-le", "surrogatepass")


def first(unit_list, count):
    """At most `count` units, a surrogate pair kept whole."""
    n = min(count, len(unit_list))
    if 0 < n < len(unit_list) and 0xD800 <= unit_list[n - 1] <= 0xDBFF:
        n -= 1
    return unit_list[:n]


def bubble_forms(text):
    """What the bubble may show of text: all of it on one line; two lines split between two
    characters, of which the canvas shows at most 50 and 30 UTF-16 units with a blank between;
    or, when it does not fit, its first ten units and "..."."""
    u = units(text)
    forms = {text, text_of(first(u, 10)) + "..."}
    for k in range(1, len(u)):
        if 0xDC00 <= u[k] <= 0xDFFF:
            continue  # inside a pair
        forms.add(text_of(first(u[:k], 50)) + " " + text_of(first(u[k:], 30)))
    return forms


@pytest.fixture(scope="module")
def player(seat, skype, data_server):
    skype.set_language("demo.a", "en")
    skype.add_user("demo.c")
    program = start_player(seat, data_server.data_base)
    skype.wait_session("demo.a")
    yield program
    program.kill()


def test_every_text_is_answered_and_the_player_stays_up(seat, driver, player, skype, diagnostics):
    start = diagnostics.mark()
    diagnostics.wait_for("user", program="Lunket", handle="demo.a", timeout=20)
    for sender, text, action, bubble in MESSAGES:
        what = "%s: %r" % (sender, text[:40])
        mark = diagnostics.mark()
        skype.send_chat(sender, text, "demo.a")
        reaction = diagnostics.wait_for("reaction", program="Lunket", after=mark, timeout=30)
        assert reaction["action"] == str(action), what
        assert "\ufffd" not in reaction["bubble"], "%s: no half of a pair in %r" % (what, reaction["bubble"])
        if bubble is not None:
            assert reaction["bubble"] == bubble, what
        else:
            assert reaction["bubble"] in bubble_forms(text), "%s: %r" % (what, reaction["bubble"])
        assert player.running(), what
    stable_frame(player.frame_file, quiet=0.3)
    driver.screenshot(seat.root / "chat-texts.png", window=player.window)
    assert player.running()
    dialogs = diagnostics.find("dialog", program="Lunket", after=start)
    assert not dialogs, "no message box, \"Render Error\" least of all: %r" % dialogs
