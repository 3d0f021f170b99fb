"""Two seats at once: each has its own display, prefix, wineserver and stage, so two
single-instance programs (two players) run side by side, one in each."""

TARGET = "drivertarget.exe"


def test_two_seats_run_single_instance_programs_side_by_side(seat, second_seat):
    seats = (seat, second_seat)
    assert seat.display != second_seat.display
    assert seat.stage != second_seat.stage and (seat.stage / "color.dat").exists()

    programs = [s.start(s.testbed_program(TARGET), "--single", "--title", s.name) for s in seats]
    windows = [int(s.diagnostics.wait_for("ready", title=s.name)["window"]) for s in seats]
    for s, window in zip(seats, windows):
        # Each driver sees its own seat's window and not the other's.
        assert s.driver.windows(class_name="DriverTargetWindow") == [window], s.name
        assert s.driver.window(window).title == s.name

    # Each seat has its own registry.
    key = "HKEY_CURRENT_USER\\Software\\ScenarioCheck"
    for name, value in [("Port", 40123), ("Host", "127.0.0.1"), ("Name", "\u4e2d\u6587 \\ \"x\""), ("", "default")]:
        seat.set_registry_value(key, name, value)
        assert seat.registry_value(key, name) == value, name
        assert second_seat.registry_value(key, name) is None, name

    # A second start in the same seat meets the first one's semaphore.
    assert seat.run(seat.testbed_program(TARGET), "--single", "--title", "again", timeout=10) == 3
    assert seat.diagnostics.find("refused") and not second_seat.diagnostics.find("refused")

    for s, window, program in zip(seats, windows, programs):
        s.driver.post(window, 0x0010)  # WM_CLOSE
        assert program.wait(10) == 0, s.name
