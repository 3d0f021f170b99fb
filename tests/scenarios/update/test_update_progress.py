"""The progress bar is real: during a slow download the updater's window shows it part-filled
(the screenshot is kept in build/screenshots/update-progress.png to be looked at), and a second
click on the action button while the download runs starts nothing more."""

import shutil

from support import paths
from support.updater import PROGRESS_BAR
from support.waiting import wait_until

# The bar's filled part: Wine's highlight blue; the empty part is light.
FILLED = (51, 153, 255)


def test_slow_download_shows_a_part_filled_bar_and_a_second_click_does_nothing(updater, scenario_dir):
    updater.versions(9, 10)
    updater.start("slow")
    updater.wait("status", text="New data are received!")
    updater.click_action()
    updater.host.log.wait_for("slow: paused at", timeout=30)
    updater.click_action()
    shot_path = scenario_dir / "update-progress.png"
    x, y, width, height = PROGRESS_BAR
    left = (x + 4, y + 4, width // 4, height - 8)
    right = (x + 3 * width // 4, y + 4, width // 4 - 4, height - 8)

    def part_filled():
        shot = updater.screenshot(shot_path)
        return shot.fraction_near(FILLED, 60, left) > 0.8 and shot.fraction_near(FILLED, 60, right) < 0.05
    wait_until(part_filled, 30, "a part-filled progress bar in %s" % shot_path)
    paths.SCREENSHOTS_DIR.mkdir(parents=True, exist_ok=True)
    shutil.copy(shot_path, paths.SCREENSHOTS_DIR / "update-progress.png")

    updater.host.open_gate("download")
    updater.wait("status", text="Update is completed!")
    assert updater.statuses().count("Download new files!") == 1, "one update at a time"
    assert updater.host_requests("GET /download/slow/10.exe") == ["200"]
