"""Downloads that fail their check run nothing: unsigned, changed after signing, signed with
another key under the publisher's name, signed by another name, and not found; each is tried
three times, deleted, and leaves the update to be tried again. An argument that is no web
address is not used as the download base."""

import pytest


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


def test_an_argument_that_is_no_web_address_is_refused(updater):
    updater.versions(9, 10)
    updater.start(argument="file:///c:/windows/")
    updater.wait("downloadbase", refused="file:///c:/windows/")
