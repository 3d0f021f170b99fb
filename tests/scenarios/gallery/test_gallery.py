"""The widget gallery in each of the five languages: every control is drawn (the default
button, the checked box and the open list's highlight in the accent colour, the tooltip
beside the pointer), F2 goes to the next language, and each language looks different.
The screenshots stay in build/screenshots/gallery-<language>.png to be looked at."""

import os
import shutil
from pathlib import Path

from support.waiting import wait_until

ACCENT = (59, 91, 219)
TOOLTIP = (255, 249, 219)
TOLERANCE = 28  # the window has 16 bits of colour
# Client areas (left, top, width, height) of what is checked.
DEFAULT_BUTTON = (36, 72, 56, 14)
CHECKED_BOX = (174, 158, 12, 12)
OPEN_LIST = (504, 88, 100, 82)
HEADINGS = (30, 48, 300, 18)
TOOLTIP_BUTTON = (442, 377)  # the middle of the button with the tooltip
TOOLTIP_AREA = (456, 389, 74, 12)


def keep(shot_path, language):
    folder = Path(os.environ.get("PROJECT_SOURCE_DIR", ".")) / "build" / "screenshots"
    folder.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(shot_path, folder / ("gallery-%d.png" % language))


def test_every_control_in_each_language(seat, driver):
    program = seat.start("gallery.exe")
    language = 2  # the gallery starts in English
    seat.diagnostics.wait_for("page", program="gallery", index=language, timeout=30)
    window = driver.find_window(class_name="Ostrel", title="Ostrel", timeout=10)
    shots = {}
    for _ in range(5):
        # The new language's panel hears of the pointer only when it moves.
        driver.move(TOOLTIP_BUTTON[0] - 20, TOOLTIP_BUTTON[1], window=window)
        driver.move(*TOOLTIP_BUTTON, window=window)
        path = seat.root / ("gallery-%d.png" % language)

        def tooltip_shown():
            shot = driver.screenshot(path, window=window, client=True)
            return shot if shot.fraction_near(TOOLTIP, TOLERANCE, TOOLTIP_AREA) > 0.4 else None

        shot = wait_until(tooltip_shown, 10, "the tooltip in language %d" % language)
        keep(path, language)
        for name, area, least in (("default button", DEFAULT_BUTTON, 0.5), ("checked box", CHECKED_BOX, 0.5),
                                  ("open list's highlight", OPEN_LIST, 0.05)):
            assert shot.fraction_near(ACCENT, TOLERANCE, area) >= least, (name, language)
        shots[language] = shot
        mark = seat.diagnostics.mark()
        driver.focus(window)
        driver.key("f2")
        language = (language + 1) % 5
        seat.diagnostics.wait_for("page", program="gallery", after=mark, index=language, timeout=30)
    assert sorted(shots) == [0, 1, 2, 3, 4]
    headings = {k: list(shot.pixels(HEADINGS)) for k, shot in shots.items()}
    for a in range(5):
        for b in range(a + 1, 5):
            assert headings[a] != headings[b], "languages %d and %d look the same" % (a, b)
    program.kill()
