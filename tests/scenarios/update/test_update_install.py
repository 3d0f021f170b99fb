"""The updater's main road under Wine: new data found, the signed installer fetched, verified and
run, the merger run, and a click that restarts the editor with "goon"; the full installer for a
jump of more than one version; two failed downloads before a good one; nothing new; a merger
that cannot start; and the close button during a download."""

from support.waiting import wait_until

WM_SYSCOMMAND = 0x0112
SC_RESTORE = 0xF120

BRIMSET_STATUS = "\u6b63\u5728\u4e0b\u8f09\u6587\u4ef6 : Brimset.exe"


def test_step_installer_then_merger_then_the_editor_with_goon(updater):
    editor = updater.start_editor()
    updater.versions(9, 10)
    updater.start()
    updater.wait("status", text="New data are received!")
    updater.wait("editor", minimised=1)
    assert updater.driver.window(editor).iconic
    updater.click_action()
    updater.wait("status", text="Update is completed!")
    assert updater.statuses()[:2] == ["Receiving data...", "New data are received!"]
    assert updater.statuses()[2:] == ["Download new files!", "Downloading file : 10.exe", "Updating files : 10.exe",
                                      "Update is completed!"]
    assert updater.starts() == [updater.path("10.exe"), updater.path("data/merge.exe")]
    assert updater.host_requests("GET /download/signed/10.exe") == ["200"]
    folder = updater.seat_path(updater.stage)
    assert updater.lines_of("installed.log") == ['10.exe|"%s"|%s' % (updater.path("10.exe"), folder)], \
        "started by its full path, quoted, in the program folder"
    assert updater.lines_of("data/merged.log") == ['merge.exe|"%s"|%s' % (updater.path("data/merge.exe"), folder)]
    updater.wait("picture", control=1007, bitmap=142)

    updater.click_action()
    assert updater.ended() == 0
    updater.wait("start", path=updater.path("Ostrel.exe"), arguments="goon")
    wait_until(lambda: any(line.endswith(" goon") for line in updater.lines_of("editor.log")), 20,
               "the editor stand-in started with goon")


def test_more_than_one_version_ahead_takes_the_full_installer(updater):
    updater.versions(9, 12)
    updater.start()
    updater.wait("status", text="New data are received!")
    updater.click_action()
    updater.wait("status", text="Update is completed!")
    assert BRIMSET_STATUS in updater.statuses()
    assert "Updating files : Brimset.exe" in updater.statuses()
    assert updater.host_requests("GET /download/signed/Brimset.exe") == ["200"]
    assert [line.split("|")[0] for line in updater.lines_of("installed.log")] == ["Brimset.exe"]


def test_two_failed_downloads_and_the_third_goes_on(updater):
    updater.versions(9, 10)
    updater.start("flaky")
    updater.wait("status", text="New data are received!")
    updater.click_action()
    updater.wait("status", text="Update is completed!")
    assert updater.host_requests("GET /download/flaky/10.exe") == ["503", "503", "200"]
    assert [entry["attempt"] for entry in updater.entries("download")] == ["1", "2"]
    assert [line.split("|")[0] for line in updater.lines_of("installed.log")] == ["10.exe"]


def test_nothing_new_ends_without_starting_anything(updater):
    updater.versions(9, 9)
    updater.start()
    updater.wait("status", text="No new data!")
    updater.wait("picture", control=1007, bitmap=142)
    updater.click_action()
    assert updater.ended() == 0
    assert updater.starts() == []


def test_a_merger_that_cannot_start_ends_in_the_update_failure(updater):
    updater.with_merger(False)
    updater.versions(9, 10)
    updater.start()
    updater.wait("status", text="New data are received!")
    updater.click_action()
    box = updater.driver.find_window(class_name="#32770", title="Error", timeout=30)
    updater.wait("messagebox", title="Error")
    updater.driver.post(box, 0x0010)
    updater.wait("status", text="Fail to update!")
    assert [line.split("|")[0] for line in updater.lines_of("installed.log")] == ["10.exe"], "the installer ran"
    # Another click tries again.
    updater.with_merger(True)
    updater.click_action()
    updater.wait("status", text="Update is completed!")


def test_close_button_ends_the_updater_during_a_download(updater):
    editor = updater.start_editor()
    updater.versions(9, 10)
    updater.start("slow")
    updater.wait("status", text="New data are received!")
    updater.click_action()
    updater.host.log.wait_for("slow: paused at", timeout=30)
    # The editor shown again, so that the close button's own minimising is seen.
    updater.driver.post(editor, WM_SYSCOMMAND, SC_RESTORE)
    wait_until(lambda: not updater.driver.window(editor).iconic, 10, "the editor restored")
    updater.click_close()
    assert updater.ended() == 0
    assert updater.starts() == []
    assert updater.driver.window(editor).iconic


def test_the_bar_creeps_on_the_ui_threads_timer_while_the_installer_runs(updater):
    hold = updater.stage / "hold-installer"
    hold.write_text("")
    updater.versions(9, 10)
    updater.start()
    updater.wait("status", text="New data are received!")
    updater.click_action()
    updater.wait("status", text="Updating files : 10.exe")
    updater.wait("animation", position=1, timeout=10)
    updater.wait("animation", position=2, timeout=10)
    assert updater.entries("status", text="Update is completed!") == [], "the installer still runs"
    hold.unlink()
    updater.wait("status", text="Update is completed!")


def test_escape_does_nothing_and_enter_ends_the_dialog(updater):
    updater.versions(9, 9)
    window = updater.start()
    updater.wait("status", text="No new data!")
    updater.driver.focus(window)
    updater.driver.key("escape")
    updater.driver.sync(window)
    assert updater.program.running()
    updater.driver.key("enter")
    assert updater.ended() == 0


def test_message_0x465_ends_the_dialog(updater):
    updater.versions(9, 9)
    window = updater.start()
    updater.wait("status", text="No new data!")
    updater.driver.post(window, 0x465)
    assert updater.ended() == 0
    updater.wait("ends")
