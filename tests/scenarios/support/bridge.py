"""Two seats' Skype simulators joined for one application channel: each simulator plays the
other seat's user as running the application elsewhere, and the bridge carries the datagrams
each seat's programs send that user over to the other simulator, in order. Nothing runs in the
background: pump() carries what is waiting, and wait_until pumps while it waits."""

from .waiting import wait_until


class SkypeBridge:
    def __init__(self, application, left, left_user, right, right_user):
        """left and right: SkypeSim objects whose programs sign in as left_user and right_user."""
        self.application = application
        left.run_elsewhere(right_user, application)
        right.run_elsewhere(left_user, application)
        # Per direction: the simulator the datagrams come from, the one they go to, how much
        # of its list was read, and what still waits for a stream on the far side.
        self._directions = [dict(source=left, target=right, read=0, waiting=[]),
                            dict(source=right, target=left, read=0, waiting=[])]
        self.carried = []  # (sender, addressee, text) of every datagram carried, in order

    def pump(self):
        """Carries every datagram that can go now; how many went."""
        went = 0
        for d in self._directions:
            for relayed in d["source"].relayed(d["read"]):
                d["read"] = relayed.index + 1
                if relayed.application == self.application:
                    d["waiting"].append(relayed)
            while d["waiting"]:
                relayed = d["waiting"][0]
                if not d["target"].deliver(relayed.sender, self.application, relayed.text, relayed.to):
                    break  # no stream on the far side yet; the rest keeps its order behind it
                d["waiting"].pop(0)
                self.carried.append((relayed.sender, relayed.to, relayed.text))
                went += 1
        return went

    def wait_until(self, condition, timeout=10.0, what="the condition"):
        """wait_until that carries the datagrams while it waits."""
        def pumped():
            self.pump()
            return condition()
        return wait_until(pumped, timeout, what)
