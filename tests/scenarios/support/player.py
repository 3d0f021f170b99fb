"""What the player's scenarios share: the player started in a seat with its settings pointing at
the data server and its frames written to a file, and reading those frames."""

import subprocess
import sys
import time

from . import paths
from .seat import windows_path
from .waiting import wait_until

sys.path.insert(0, str(paths.SOURCE_DIR / "tools" / "sampledata"))
import outfit_writer  # noqa: E402

PLAYER = "Lunket.exe"
CLASS = "Lunket"
SIDE = 256
FRAME_BYTES = SIDE * SIDE * 4

def reg_add(seat, value, data):
    subprocess.run(["wine", "reg", "add", r"HKLM\Software\Tessu\Lunket", "/v", value, "/t", "REG_SZ", "/d", data,
                    "/f"], env=seat.environment(), check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)


def start_player(seat, data_base, outfit=None, web_site=None):
    """Lunket in the seat, its data server at data_base and its web site there too unless
    `web_site` names another, demo.a wearing `outfit`; the Program, with its window, its frame
    file and when its window was found."""
    reg_add(seat, "DataServerUrl", data_base)
    reg_add(seat, "WebSiteUrl", web_site or data_base)
    if outfit:
        (seat.stage / "Pimlo" / "demo.a.cfg").write_bytes(outfit_writer.encode_outfit(outfit))
    frame_file = seat.root / "frame.bin"
    program = seat.start(PLAYER, env={"LUNKET_FRAME_FILE": windows_path(frame_file)})
    window = seat.driver.find_window(class_name=CLASS, timeout=10)
    program.window, program.frame_file, program.found = window, frame_file, time.monotonic()
    return program


def stable_frame(frame_file, quiet=1.0, timeout=20.0):
    """The frame the player handed over last, once it has stayed the same for `quiet` seconds."""
    seen = {"bytes": None, "since": 0.0}

    def settled():
        try:
            data = frame_file.read_bytes()
        except OSError:
            return None
        if len(data) != FRAME_BYTES:
            return None
        now = time.monotonic()
        if data != seen["bytes"]:
            seen["bytes"], seen["since"] = data, now
            return None
        return data if now - seen["since"] >= quiet else None

    return wait_until(settled, timeout, "a still frame in %s" % frame_file)


def frame_pixel(frame, x, y):
    """(red, green, blue, alpha) of the handed-over frame: top row first, blue-green-red-alpha."""
    i = (y * SIDE + x) * 4
    return frame[i + 2], frame[i + 1], frame[i], frame[i + 3]


def opaque_pixel(frame):
    """A pixel of the figure to click: transparent ones may let the mouse through."""
    return next((x, y) for y in range(120, 240, 4) for x in range(100, 156, 4) if frame_pixel(frame, x, y)[3] == 255)
