"""Drive the Skype simulator (skypesim.exe) from Python: start it under Wine, script the
simulated client over its control line on 127.0.0.1, and read the transcript of every command
the attached programs sent it.

    from skypesim_control import SkypeSim
    with SkypeSim.start(users=("demo.a", "demo.b")) as sim:   # in the current WINEPREFIX
        sim.route("demo.b")                 # programs attaching from now on sign in as demo.b
        ...start a program...
        sim.wait_session("demo.b")          # it attached
        sim.send_chat("demo.a", "hello", "demo.b")
        sim.wait_command(lambda c: c.text == "GET MESSAGE 101 BODY")

From a shell, one request to a running simulator (its port, or a file holding it), printing
the answer:

    python3 tools/skypesim/skypesim_control.py build/run/skypesim.port "user demo.b sends 'hello' to demo.a"

Only one simulator may run per wineserver (it refuses to start beside another); every test
that starts one or attaches a program takes the ctest resource lock "skype_api".
Standard library only.
"""

import collections
import os
import socket
import subprocess
import sys
import tempfile
import time

__all__ = ["Command", "Relayed", "Session", "SkypeSim", "SimError", "quote", "default_exe"]

# One command a program sent: its place in the transcript, the session (0 for a window that is
# not attached) and its user ("-" then), WM_COPYDATA's dwData and cbData, the result ("ok",
# "refused" when answered with zero, "unattached"), and the text as bytes and as str.
Command = collections.namedtuple("Command", "index session user dw_data cb_data result raw text")
# One program the simulator knows: state "pending", "attached" or "detached".
Session = collections.namedtuple("Session", "id user state pid")
# A datagram a program sent to a user whose program runs elsewhere: its place in the list, the
# sender, the addressee, the application and the text (bytes).
Relayed = collections.namedtuple("Relayed", "index sender to application text")


class SimError(Exception):
    """The simulator answered a request with an error, or did not answer in time."""


def default_exe():
    """build/win32/testbed/skypesim.exe of this checkout, unless SKYPESIM_EXE names another."""
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    return os.environ.get("SKYPESIM_EXE", os.path.join(root, "build", "win32", "testbed", "skypesim.exe"))


def quote(text):
    """A control-line word holding text (str as UTF-8, or bytes) exactly."""
    data = text.encode("utf-8") if isinstance(text, str) else bytes(text)
    out = []
    for b in data:
        if b == 0x5C:
            out.append("\\\\")
        elif b == 0x27:
            out.append("\\'")
        elif 0x20 <= b <= 0x7E:
            out.append(chr(b))
        else:
            out.append("\\x%02x" % b)
    return "'" + "".join(out) + "'"


def unescape(text):
    """The bytes of a transcript text (\\\\ and \\xNN escapes)."""
    out = bytearray()
    i = 0
    while i < len(text):
        c = text[i]
        if c == "\\" and text[i + 1:i + 2] == "\\":
            out.append(0x5C)
            i += 2
        elif c == "\\" and text[i + 1:i + 2] == "x":
            out.append(int(text[i + 2:i + 4], 16))
            i += 4
        else:
            out.extend(c.encode("ascii"))
            i += 1
    return bytes(out)


class SkypeSim:
    """A running simulator and one control connection to it."""

    def __init__(self, port, process=None, timeout=30.0):
        self.port = port
        self.process = process
        self._socket = socket.create_connection(("127.0.0.1", port), timeout=timeout)
        self._file = self._socket.makefile("rb")

    @classmethod
    def start(cls, exe=None, users=("demo.a", "demo.b"), wine="wine", lifetime=900, env=None, cwd=None,
              timeout=60.0):
        """Starts skypesim.exe under Wine (the environment's WINEPREFIX unless env says otherwise)."""
        folder = tempfile.mkdtemp(prefix="skypesim-")
        port_file = os.path.join(folder, "port")
        args = [wine, exe or default_exe(), "--port", "0", "--port-file", port_file, "--lifetime", str(lifetime)]
        for user in users:
            args += ["--user", user]
        process = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE, env=env, cwd=cwd)
        deadline = time.monotonic() + timeout
        while not os.path.exists(port_file):
            if process.poll() is not None:
                raise SimError("skypesim ended with %s: %s" % (process.returncode, process.stderr.read().decode()))
            if time.monotonic() > deadline:
                process.kill()
                raise SimError("skypesim did not report its port")
            time.sleep(0.02)
        with open(port_file) as f:
            port = int(f.read().strip())
        os.remove(port_file)
        os.rmdir(folder)
        return cls(port, process)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()

    def stop(self, timeout=20.0):
        """Ends the simulator (when this object started it) and waits for its process."""
        try:
            self.request("quit")
        except (OSError, SimError):
            pass
        self._file.close()
        self._socket.close()
        if self.process is not None:
            try:
                self.process.wait(timeout)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            if self.process.stderr:
                self.process.stderr.close()
            self.process = None

    # The control line.

    def request(self, line):
        """Sends one request; returns the answer after "ok" (raises SimError on "error ...")."""
        return self._exchange(line)

    def _exchange(self, line):
        self._socket.sendall(line.encode("ascii") + b"\n")
        answer = self._readline()
        if answer == "ok" or answer.startswith("ok "):
            return answer[3:]
        raise SimError("%s -> %s" % (line[:80], answer))

    def _block(self, line):
        count = self._exchange(line)
        return [self._readline() for _ in range(int(count))]

    def _readline(self):
        raw = self._file.readline()
        if not raw:
            raise SimError("the simulator closed the control line")
        return raw.decode("ascii").rstrip("\n")

    # Users and attaching.

    def users(self):
        return self.request("users").split()

    def add_user(self, handle):
        self.request("add-user " + handle)

    def route(self, handle):
        """Programs that attach from now on sign in as handle (a program keeps its user)."""
        self.request("route " + handle)

    def attach_mode(self, mode):
        """How discover broadcasts are answered: "ok", "pending", "refuse" or "unavailable"."""
        self.request("attach-mode " + mode)

    def grant(self):
        """Attaches the pending programs; how many."""
        return int(self.request("grant"))

    def sessions(self):
        return [Session(int(i), u, s, int(p)) for i, u, s, p in (line.split() for line in self._block("sessions"))]

    def wait_session(self, user, state="attached", count=1, timeout=20.0):
        """Waits until count programs of user are in state; returns them."""
        return self._wait(lambda: [s for s in self.sessions() if s.user == user and s.state == state],
                          lambda found: len(found) >= count, timeout, "%d %s session(s) of %s" % (count, state, user))

    # What the programs sent.

    def commands(self, since=0):
        """The transcript from index since on."""
        found = []
        for line in self._block("transcript %d" % since):
            index, session, user, dw_data, cb_data, result, text = (line.split(" ", 6) + [""])[:7]
            raw = unescape(text)
            found.append(Command(int(index), int(session), user, int(dw_data), int(cb_data), result, raw,
                                 raw.decode("utf-8", "replace")))
        return found

    def wait_command(self, match, since=0, timeout=20.0):
        """Waits for a command from index since on; match is the exact text or a predicate."""
        test = match if callable(match) else (lambda c: c.text == match)
        found = self._wait(lambda: [c for c in self.commands(since) if test(c)], bool, timeout,
                           "a command matching %r" % (match,))
        return found[0]

    # What the client does on its own.

    def send_chat(self, sender, text, to):
        """sender writes text to to in a chat; returns the message number."""
        return int(self.request("user %s sends %s to %s" % (sender, quote(text), to)))

    def set_language(self, user, code):
        self.request("user %s language %s" % (user, code))

    def set_status(self, user, status):
        self.request("user %s status %s" % (user, status))

    def set_full_name(self, user, name):
        self.request("user %s fullname %s" % (user, quote(name)))

    def befriend(self, user, contact):
        """Gives user a contact that is not simulated (offline)."""
        self.request("user %s befriends %s" % (user, contact))

    def click_menu(self, user, item, chat_users):
        """user clicks the menu entry item in a chat with chat_users ("b" or "b,c")."""
        return int(self.request("user %s clicks %s with %s" % (user, item, chat_users)))

    def send_friends(self, user):
        self.request("user %s friends" % user)

    def send_chats(self, user):
        self.request("user %s chats" % user)

    def notify(self, user, text, zero=True, foreign=False, dw_data=None):
        """Sends text (str or bytes, as it stands) to every program of user; how many it reached.
        zero=False leaves out the terminating zero byte; foreign=True sends it from another window."""
        options = ("" if zero else " nozero") + (" foreign" if foreign else "")
        if dw_data is not None:
            options += " dwdata=%d" % dw_data
        return int(self.request("notify %s%s %s" % (user, options, quote(text))))

    def error(self, user, number, text):
        return self.notify(user, "ERROR %d %s" % (number, text))

    # A user's program in another simulated client, bridged by the caller.

    def run_elsewhere(self, user, application, running=True):
        """user's program elsewhere runs (or no longer runs) application: the local programs
        can connect to user and send it datagrams, which relayed() lists."""
        self.request("user %s %s %s elsewhere" % (user, "runs" if running else "stops", application))

    def relayed(self, since=0):
        """The datagrams sent to users elsewhere, from index since on."""
        found = []
        for line in self._block("relayed %d" % since):
            index, sender, to, application, text = (line.split(" ", 4) + [""])[:5]
            found.append(Relayed(int(index), sender, to, application, unescape(text)))
        return found

    def deliver(self, sender, application, text, to):
        """A datagram from sender's program elsewhere to the programs of to, on their stream;
        False when no stream of application joins them yet."""
        try:
            self.request("user %s datagram %s %s to %s" % (sender, application, quote(text), to))
            return True
        except SimError as error:
            if "no stream" in str(error):
                return False
            raise

    # Faults.

    def fail_sends(self, count):
        """The next count commands are answered with zero."""
        self.request("fail-sends %d" % count)

    def hang(self, ms):
        """The next command keeps the simulator busy for ms milliseconds before it answers."""
        self.request("hang %d" % ms)

    def die(self):
        """The API window goes; every program loses its attachment."""
        self.request("die")

    def come_back(self):
        """A new API window, announced to every program with status 0x8001."""
        self.request("come back")

    @staticmethod
    def _wait(probe, done, timeout, what):
        deadline = time.monotonic() + timeout
        while True:
            found = probe()
            if done(found):
                return found
            if time.monotonic() > deadline:
                raise SimError("timed out waiting for " + what)
            time.sleep(0.02)


def main(argv):
    """skypesim_control.py PORT|PORT_FILE REQUEST...: sends the request (its words joined by
    blanks) and prints the answer; the exit status is 1 when the simulator answered an error."""
    if len(argv) < 3:
        print("usage: skypesim_control.py PORT|PORT_FILE REQUEST...", file=sys.stderr)
        return 2
    where = argv[1]
    port = int(where) if where.isdigit() else int(open(where).read().strip())
    sim = SkypeSim(port)
    try:
        print("ok " + sim.request(" ".join(argv[2:])))
        return 0
    except SimError as error:
        print(error, file=sys.stderr)
        return 1
    finally:
        sim._file.close()
        sim._socket.close()


if __name__ == "__main__":
    sys.exit(main(sys.argv))
