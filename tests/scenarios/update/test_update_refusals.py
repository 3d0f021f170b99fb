"""Downloads that fail their check run nothing: unsigned, changed after signing, signed with
another key under the publisher's name, signed by another name, not found, and an older
installer of the publisher's served under a newer name; each is tried three times, deleted, and
leaves the update to be tried again. An argument that is no web address is not used as the
download base: the updater's own setting is."""

import pytest

SETTINGS_KEY = r"HKEY_LOCAL_MACHINE\Software\Tessu\Avatar\Update"


@pytest.mark.parametrize("mode", ["unsigned", "tampered", "otherkey", "othername", "missing"])
def test_a_download_that_fails_its_check_runs_nothing(updater, mode):
    updater.versions(9, 10)
    updater.start(mode)
    updater.wait("status", text="New data are received!")
    updater.click_action()
    updater.wait("status", text="Fail to download!")
    assert len(updater.entries("download")) == 3
    assert len(updater.host_requests("GET /download/%s/10.exe" % mode)) == 3
    assert updater.starts() == []
    assert updater.lines_of("installed.log") == []
    assert not (updater.stage / "10.exe").exists(), "a file that fails the check is deleted"
    again = updater.now()
    updater.click_action()
    updater.wait("status", text="Fail to download!", after=again)
    assert len(updater.entries("download", after=again)) == 3, "a second click tries again"


@pytest.mark.parametrize("newver,installer", [(10, "10.exe"), (12, "Brimset.exe")], ids=["step", "full"])
def test_an_older_signed_installer_under_a_newer_name_runs_nothing(updater, newver, installer):
    updater.versions(9, newver)
    updater.start("downgrade")
    updater.wait("status", text="New data are received!")
    updater.click_action()
    updater.wait("status", text="Fail to download!")
    assert [entry["reason"] for entry in updater.entries("download")] == \
        ["the installer brings version 8, not %d" % newver] * 3
    assert updater.host_requests("GET /download/downgrade/" + installer) == ["200"] * 3, "signed, and served"
    assert updater.starts() == []
    assert updater.lines_of("installed.log") == []
    assert not (updater.stage / installer).exists(), "a file that fails the check is deleted"


def test_an_argument_that_is_no_web_address_is_refused_and_the_setting_is_used(updater):
    updater.seat.set_registry_value(SETTINGS_KEY, "DownloadBase", updater.host.address("/download/signed/"))
    try:
        updater.versions(9, 10)
        updater.start(argument="file:///c:/windows/")
        updater.wait("downloadbase", refused="file:///c:/windows/")
        updater.wait("status", text="New data are received!")
        updater.click_action()
        updater.wait("status", text="Update is completed!")
        assert updater.host_requests("GET /download/signed/10.exe") == ["200"], "the setting's download base"
        assert [line.split("|")[0] for line in updater.lines_of("installed.log")] == ["10.exe"]
    finally:
        updater.seat.set_registry_value(SETTINGS_KEY, "DownloadBase", "")
