"""The actor demo in a seat: it writes the canvas sheets of both builds, turns the avatar
through the eight directions and plays the sample's actions, each reported by its finish
message; its window shows the figure in all three views."""

import picture
from support.seat import windows_path
from support.waiting import wait_until

SIDE = 256
EDITOR_VIEW = (20, 150, 370, 300)      # around the avatar that Draw puts on screen
EDITOR_CANVAS = (420, 36, 224, 224)    # the editor's RenderFrame, as shown
PLAYER_CANVAS = (420, 284, 224, 224)   # the player's, over a chequer


def figure_pixels(shot, rect, background):
    """How many pixels of rect differ from the background colours."""
    return sum(1 for p in shot.pixels(rect) if all(any(abs(p[i] - b[i]) > 24 for i in range(3)) for b in background))


def test_actordemo_plays_the_scene_and_writes_both_sheets(seat, driver, scenario_dir):
    sheets = scenario_dir / "sheets"
    sheets.mkdir()
    with seat.start("actordemo.exe", windows_path(sheets)):
        seat.diagnostics.wait_for("sheets", program="actordemo", written="1", timeout=60)
        # Every cell of both sheets (outfits by row, directions by column) holds a figure.
        for name, background in (("actordemo-editor.png", (255, 255, 255)), ("actordemo-player.png", (0, 0, 0))):
            sheet = picture.load(sheets / name)
            assert (sheet.width, sheet.height) == (8 * SIDE, 3 * SIDE), name
            for row in range(3):
                for direction in range(8):
                    cell = (direction * SIDE, row * SIDE, SIDE, SIDE)
                    assert figure_pixels(sheet, cell, [background]) > 2000, (name, row, direction)

        turns = seat.diagnostics.wait_count(8, "step", program="actordemo", kind="turn", timeout=30)
        assert sorted(int(t["direction"]) for t in turns) == list(range(8))
        seat.diagnostics.wait_for("done", program="actordemo", action="1354", timeout=30)
        seat.diagnostics.wait_for("step", program="actordemo", action="1355", timeout=10)

        window = driver.find_window(class_name="Ostrel", timeout=10)
        # The demo plays on while the test looks, and a trick hides the figure for a while, so
        # the window is looked at until one picture shows the figure in all three views.
        drawn = {}

        def figure_in_every_view():
            shot = driver.screenshot(scenario_dir / "actordemo.png", window=window, client=True)
            drawn["the avatar drawn on screen"] = figure_pixels(shot, EDITOR_VIEW, [(247, 244, 238)])
            drawn["the editor's canvas"] = figure_pixels(shot, EDITOR_CANVAS, [(255, 255, 255)])
            drawn["the player's canvas"] = figure_pixels(shot, PLAYER_CANVAS, [(216, 216, 216), (244, 244, 244)])
            return min(drawn.values()) > 1500

        try:
            wait_until(figure_in_every_view, timeout=30, what="the figure in all three views")
        except AssertionError as error:
            raise AssertionError("%s; figure pixels in the last picture: %s" % (error, drawn)) from None
        timing = seat.diagnostics.wait_for("timing", program="actordemo", timeout=30)
        assert int(timing["draw_us"]) < 20000, timing
