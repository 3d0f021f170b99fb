"""The updater's news page: news.html in UTF-16 with a byte-order mark and the mark of the web
on a line of its own, the feed in the language of the news address, a hostile feed made
harmless, and the dialog up and decided before a slow feed answers."""

import pytest


def page_text(updater):
    data = (updater.stage / "news.html").read_bytes()
    assert data[:2] == b"\xff\xfe", "byte-order mark"
    return data[2:].decode("utf-16-le")


@pytest.mark.parametrize("language,title", [("en", "New summer outfits"), ("ja", "\u590f\u306e\u65b0\u3057\u3044\u670d"),
                                            ("zh-tw", "\u590f\u5b63\u65b0\u670d\u88dd\u4e0a\u67b6")])
def test_news_page_holds_the_feed_in_its_language(updater, language, title):
    updater.versions(9, 9, "rss", language)
    updater.start()
    updater.wait("page", name="news", path=updater.path("news.html"))
    assert updater.entries("newspage", items=3)
    text = page_text(updater)
    assert text.startswith("<!-- saved from url=(0014)about:internet -->\r\n<HTML><HEAD>"), \
        "the mark of the Internet zone, ended by the line break it needs"
    assert text.endswith("</body></html>") and text.count("\n") == 1
    assert title in text


def test_a_hostile_feed_leaves_no_script_in_the_page(updater):
    updater.versions(9, 9, "script")
    updater.start()
    updater.wait("page", name="news", path=updater.path("news.html"))
    text = page_text(updater).lower()
    for forbidden in ("<script", "javascript:", "onclick", "onerror", "<iframe", "<object", "<embed", "<style>body"):
        assert forbidden not in text, forbidden
    assert "&lt;script&gt;" in text, "the title's markup shows as text"


def test_a_feed_with_a_doctype_gives_an_empty_page(updater):
    updater.versions(9, 9, "doctype")
    updater.start()
    updater.wait("page", name="news", path=updater.path("news.html"))
    assert updater.entries("newspage", items=0)
    assert "<table" not in page_text(updater)


def test_the_dialog_is_up_and_decided_before_a_slow_feed_answers(updater):
    updater.versions(9, 10, "slow")
    updater.start()
    updater.wait("status", text="New data are received!")
    updater.host.log.wait_for("slow feed: waiting", timeout=30)
    assert updater.entries("page") == [], "the page waits for the feed"
    updater.host.open_gate("feed")
    updater.wait("newspage", items=3)
    updater.wait("page", name="news", path=updater.path("news.html"))
