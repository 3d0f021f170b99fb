"""Client of the input driver (tools/driver/driver.exe), Python standard library only.

The driver runs inside a Wine prefix and works that prefix's windows as a user would, through
SendInput; this module starts it and speaks its line protocol over standard input and output:

    from driver import Driver
    with Driver(["wine", "/path/to/driver.exe"], env=prefix_environment) as d:
        window = d.find_window(class_name="DriverTargetWindow", timeout=10)
        info = d.window(window)                  # rectangles, styles, .layered, .topmost, ...
        d.click(20, 30, window=window)           # client coordinates of that window
        d.drag(10, 10, 200, 120)                 # screen coordinates (window=0)
        d.key("ctrl+s"); d.type_text("hello 中文")
        d.send(window, "SomeRegisteredMessage", 1, 2)   # a name is registered first
        d.screenshot("/tmp/shot.png", window=window)    # -> picture.Picture

Points are screen coordinates unless `window` names a window, then its client coordinates.
Every failure raises DriverError with the driver's reason. Mouse and key steps return once the
window under the cursor (or the foreground window) has taken the input's messages."""

import os
import select
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import picture  # noqa: E402

HWND_BROADCAST = 0xFFFF
WS_VISIBLE = 0x10000000
WS_EX_TOPMOST = 0x00000008
WS_EX_LAYERED = 0x00080000


class DriverError(Exception):
    pass


def windows_path(path):
    """The Windows form of a Unix path as Wine's drive Z: shows it."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def encode_word(text):
    text = str(text)
    if text == "":
        return "-"
    if text == "-":
        return "%2D"
    out = []
    for byte in text.encode("utf-8"):
        if byte == 0x25 or byte <= 0x20 or byte >= 0x7F:
            out.append("%%%02X" % byte)
        else:
            out.append(chr(byte))
    return "".join(out)


def decode_word(word):
    if word == "-":
        return ""
    raw = bytearray()
    i = 0
    while i < len(word):
        if word[i] == "%":
            raw.append(int(word[i + 1:i + 3], 16))
            i += 3
        else:
            raw.append(ord(word[i]))
            i += 1
    return raw.decode("utf-8")


class Window:
    """What the driver reports about a top-level window (a snapshot)."""

    FIELDS = ("left", "top", "right", "bottom", "client_left", "client_top", "client_width", "client_height",
              "style", "ex_style", "visible", "iconic", "pid")

    def __init__(self, handle, values):
        self.handle = handle
        for name, value in zip(self.FIELDS, values):
            setattr(self, name, int(value))
        self.visible = bool(self.visible)
        self.iconic = bool(self.iconic)
        self.class_name = values[len(self.FIELDS)]
        self.title = values[len(self.FIELDS) + 1]

    width = property(lambda self: self.right - self.left)
    height = property(lambda self: self.bottom - self.top)
    rect = property(lambda self: (self.left, self.top, self.width, self.height))
    client_rect = property(lambda self: (self.client_left, self.client_top, self.client_width, self.client_height))
    layered = property(lambda self: bool(self.ex_style & WS_EX_LAYERED))
    topmost = property(lambda self: bool(self.ex_style & WS_EX_TOPMOST))

    def __repr__(self):
        return "Window(%d %r %r at %r visible=%s ex_style=0x%x)" % (
            self.handle, self.class_name, self.title, self.rect, self.visible, self.ex_style)


class Driver:
    """One driver process. `command` starts it (for example ["wine", ".../driver.exe"])."""

    def __init__(self, command, env=None, cwd=None, stderr_path=None, reply_timeout=30.0):
        self._reply_timeout = reply_timeout
        self._stderr_path = stderr_path
        stderr = open(stderr_path, "ab") if stderr_path else subprocess.DEVNULL
        try:
            self._process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=stderr,
                                             env=env, cwd=cwd)
        finally:
            if stderr_path:
                stderr.close()
        self._buffer = b""
        self._messages = {}
        greeting = self._read_line(self._reply_timeout * 2)
        if greeting != "ok ready":
            raise DriverError("the driver did not start: %r" % greeting)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        """Asks the driver to end and waits for it (killing it if it does not)."""
        if self._process.poll() is None:
            try:
                self._process.stdin.write(b"quit\n")
                self._process.stdin.close()
                self._process.wait(timeout=5)
            except (OSError, subprocess.TimeoutExpired):
                self._process.kill()
                self._process.wait()
        self._process.stdout.close()

    # -- protocol

    def _read_line(self, timeout):
        stream = self._process.stdout
        while b"\n" not in self._buffer:
            ready, _, _ = select.select([stream], [], [], timeout)
            if not ready:
                raise DriverError("the driver did not answer within %.1f s" % timeout)
            chunk = os.read(stream.fileno(), 65536)
            if not chunk:
                raise DriverError("the driver ended (exit status %r)" % self._process.poll())
            self._buffer += chunk
        line, self._buffer = self._buffer.split(b"\n", 1)
        return line.decode("ascii").rstrip("\r")

    def request_line(self, line, timeout=None):
        """Sends one raw request line and returns the raw reply line (for tests of the protocol)."""
        try:
            self._process.stdin.write(line.encode("ascii") + b"\n")
            self._process.stdin.flush()
        except OSError as error:
            raise DriverError("the driver has gone: %s" % error)
        return self._read_line(timeout or self._reply_timeout)

    def request(self, *words, timeout=None):
        """Sends one request and returns the reply's values; raises DriverError on "error"."""
        reply = self.request_line(" ".join(encode_word(word) for word in words), timeout).split(" ")
        values = [decode_word(word) for word in reply[1:]]
        if reply[0] != "ok":
            raise DriverError("%s: %s" % (words[0], " ".join(values)))
        return values

    # -- windows

    def find_window(self, class_name=None, title=None, timeout=10.0, visible=True):
        """The first top-level window of that class and/or exact title, waiting up to `timeout`
        seconds for one to appear (only visible ones unless visible=False)."""
        return int(self.request("find", class_name or "", title or "", int(timeout * 1000), int(visible),
                                timeout=timeout + self._reply_timeout)[0])

    def windows(self, class_name=None, title=None, visible=False):
        """Every matching top-level window now, front-most first."""
        return [int(v) for v in self.request("windows", class_name or "", title or "", int(visible))]

    def window(self, handle):
        """A Window snapshot; DriverError when it does not exist."""
        return Window(handle, self.request("info", handle))

    def exists(self, handle):
        try:
            self.window(handle)
            return True
        except DriverError:
            return False

    def wait_gone(self, handle, timeout=10.0):
        self.request("gone", handle, int(timeout * 1000), timeout=timeout + self._reply_timeout)

    def focus(self, handle):
        """Brings the window to the foreground (so key input goes to it)."""
        self.request("focus", handle)

    def foreground(self):
        return int(self.request("foreground")[0])

    def sync(self, handle, timeout=5.0):
        """Returns once the window's thread has handled the messages sent to it before."""
        self.request("sync", handle, int(timeout * 1000), timeout=timeout + self._reply_timeout)

    # -- mouse

    def move(self, x, y, window=0):
        self.request("move", window, x, y)

    def mouse_down(self, x, y, window=0, button="left"):
        self.request("down", window, x, y, button)

    def mouse_up(self, x, y, window=0, button="left"):
        self.request("up", window, x, y, button)

    def click(self, x, y, window=0, button="left", count=1):
        self.request("click", window, x, y, button, count)

    def double_click(self, x, y, window=0, button="left"):
        self.click(x, y, window, button, 2)

    def right_click(self, x, y, window=0):
        self.click(x, y, window, "right")

    def drag(self, x1, y1, x2, y2, window=0, button="left", steps=10):
        """Presses at (x1, y1), moves in `steps` even steps and releases at (x2, y2)."""
        self.request("drag", window, x1, y1, x2, y2, button, steps)

    def wheel(self, x, y, delta, window=0):
        self.request("wheel", window, x, y, delta)

    def cursor(self):
        return tuple(int(v) for v in self.request("cursor"))

    # -- keyboard

    def key(self, chord):
        """Presses a chord such as "enter", "ctrl+s", "alt+f4", "shift+tab", "ctrl+plus"."""
        self.request("key", chord)

    def type_text(self, text):
        """Types the text into the foreground window: keys where the layout has them, every
        other character (CJK and the like) as a Unicode key event; "\\n" is Enter."""
        self.request("type", text)

    # -- messages

    def register_message(self, name):
        if name not in self._messages:
            self._messages[name] = int(self.request("register", name)[0])
        return self._messages[name]

    def _message(self, message):
        return self.register_message(message) if isinstance(message, str) else message

    def post(self, handle, message, wparam=0, lparam=0):
        """PostMessage; `message` is a number or the name of a registered message."""
        self.request("post", handle, self._message(message), wparam, lparam)

    def broadcast(self, message, wparam=0, lparam=0):
        self.post(HWND_BROADCAST, message, wparam, lparam)

    def send(self, handle, message, wparam=0, lparam=0, timeout=5.0):
        """SendMessageTimeout; the window's answer. DriverError when it does not answer in time."""
        return int(self.request("send", handle, self._message(message), wparam, lparam, int(timeout * 1000),
                                timeout=timeout + self._reply_timeout)[0])

    # -- clipboard and screen

    def clipboard_text(self):
        """The clipboard's text; DriverError when it holds none."""
        return self.request("clipboard")[0]

    def set_clipboard_text(self, text):
        self.request("setclipboard", text)

    def screen_size(self):
        return tuple(int(v) for v in self.request("screen"))

    def screenshot(self, path, window=None, rect=None, client=False):
        """Saves what the screen shows, PNG (or BMP for a .bmp path), and returns it as a
        picture.Picture: the whole screen, a window's rectangle (its client area when `client`),
        or rect = (left, top, width, height) in screen coordinates."""
        if window is not None:
            info = self.window(window)
            rect = info.client_rect if client else info.rect
        if rect is None:
            rect = (0, 0) + self.screen_size()
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        self.request("screenshot", windows_path(path), *rect)
        return picture.load(path)

    def pixel(self, x, y):
        """(red, green, blue) of one screen pixel."""
        return tuple(int(v) for v in self.request("pixel", x, y))
