"""Two players exchanging their outfits, each in a seat of its own with its own Skype simulator,
the simulators bridged for the channel "Lunket": demo.a's player in the first seat, demo.b's in
the second."""

import sys

from . import paths
from .bridge import SkypeBridge
from .player import start_player

sys.path.insert(0, str(paths.SOURCE_DIR / "tools" / "sampledata"))
import outfit_writer  # noqa: E402


class Side:
    """One player of the two: its seat, simulator, user, program and Pimlo folder."""

    def __init__(self, seat, skype, user, program):
        self.seat, self.skype, self.user, self.program = seat, skype, user, program
        self.pimlo = seat.stage / "Pimlo"

    def file(self, name):
        try:
            return (self.pimlo / name).read_bytes()
        except OSError:
            return None

    def acks(self):
        data = self.file(self.user + ".dat")
        try:
            return outfit_writer.decode_ack_file(data) if data else None
        except ValueError:
            return None  # being replaced


def start_two_players(seat, second_seat, skype, second_skype, data_base, outfit_a, outfit_b):
    """(a, b, bridge): demo.a's player wearing outfit_a and demo.b's wearing outfit_b, each with an
    account file of its own (acct.a, acct.b) and Skype in English."""
    second_skype.route("demo.b")
    skype.set_language("demo.a", "en")
    second_skype.set_language("demo.b", "en")
    bridge = SkypeBridge("Lunket", skype, "demo.a", second_skype, "demo.b")
    for s, user in ((seat, "demo.a"), (second_seat, "demo.b")):
        (s.stage / "Pimlo" / (user + ".dat")).write_bytes(outfit_writer.encode_ack_file("acct." + user[-1], {}))
    (second_seat.stage / "Pimlo" / "demo.b.cfg").write_bytes(outfit_writer.encode_outfit(outfit_b))
    a = Side(seat, skype, "demo.a", start_player(seat, data_base, outfit_a))
    b = Side(second_seat, second_skype, "demo.b", start_player(second_seat, data_base))
    return a, b, bridge
