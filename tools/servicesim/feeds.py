"""The news feed the sample service publishes: an RSS 2.0 document with the Dublin Core and
content modules, in the language the news address asks for ("ln"), and variants that probe the
reader: a script in CDATA, script links, over-long texts, characters outside the BMP, an item
missing a child, unordered dates, no items, a DOCTYPE."""

from xml.sax.saxutils import escape

DC = "http://purl.org/dc/elements/1.1/"
CONTENT = "http://purl.org/rss/1.0/modules/content/"

LANGUAGES = ("zh-tw", "zh-cn", "en", "ja", "fr")

# Per language: the channel title, then (title, paragraph) of each regular item.
NEWS_TEXTS = {
    "zh-tw": ("Tessu 最新消息", [
        ("夏季新服裝上架", "二十款新服裝與三個新背景，今天起在目錄中。"),
        ("聊天動作更新", "新增揮手、跳舞與鞠躬動作，可直接加入聊天序列。"),
        ("服務維護通知", "本週六凌晨兩點至四點進行維護，期間無法發佈。"),
    ]),
    "zh-cn": ("Tessu 最新消息", [
        ("夏季新服装上架", "二十款新服装与三个新背景，今天起在目录中。"),
        ("聊天动作更新", "新增挥手、跳舞与鞠躬动作，可直接加入聊天序列。"),
        ("服务维护通知", "本周六凌晨两点至四点进行维护，期间无法发布。"),
    ]),
    "en": ("Tessu news", [
        ("New summer outfits", "Twenty new outfits and three new backdrops are in the catalogue from today."),
        ("More chat actions", "Wave, dance and bow are new, ready for your chat sequence."),
        ("Service maintenance", "Publishing pauses on Saturday from 2 to 4 a.m. for maintenance."),
    ]),
    "ja": ("Tessu ニュース", [
        ("夏の新しい服", "新しい服二十点と背景三点が今日からカタログに入りました。"),
        ("チャット動作の追加", "手を振る、踊る、お辞儀の動作が加わりました。"),
        ("メンテナンスのお知らせ", "土曜日の午前二時から四時まで公開を停止します。"),
    ]),
    "fr": ("Actualités Tessu", [
        ("Nouvelles tenues d'été", "Vingt nouvelles tenues et trois nouveaux décors sont au catalogue dès aujourd'hui."),
        ("Plus d'actions de discussion", "Saluer, danser et s'incliner sont arrivés pour vos séquences."),
        ("Maintenance du service", "La publication s'interrompt samedi de 2 h à 4 h pour maintenance."),
    ]),
}

# Newest first, as a well-behaved feed lists them.
REGULAR_DATES = ("2007-06-03T09:00:00+08:00", "2007-06-02T18:30:00+08:00", "2007-06-01T08:15:00+08:00")

VARIANTS = ("rss", "script", "long", "astral", "missing", "unordered", "empty", "doctype")


class FeedItem:
    def __init__(self, title, link, date, content, cdata=True, omit=()):
        self.title = title
        self.link = link
        self.date = date
        self.content = content
        self.cdata = cdata
        self.omit = omit


def language_of(code):
    return code if code in NEWS_TEXTS else "en"


def regular_items(language, base):
    _, entries = NEWS_TEXTS[language_of(language)]
    items = []
    for number, ((title, paragraph), date) in enumerate(zip(entries, REGULAR_DATES), 1):
        items.append(FeedItem(title, "%snews/%d.html" % (base, number), date,
                              "<p>%s</p><p><a href=\"%snews/%d.html\"><b>&raquo;</b></a></p>"
                              % (escape(paragraph), base, number)))
    return items


def variant_items(variant, language, base):
    regular = regular_items(language, base)
    if variant == "rss" or variant == "doctype":
        return regular
    if variant == "empty":
        return []
    if variant == "script":
        hostile = ('<p onclick="alert(1)">Read <a href="javascript:alert(2)">this</a></p>'
                   '<script>alert(3)</script><iframe src="http://127.0.0.1/x"></iframe>'
                   '<style>body{display:none}</style><img src="x" onerror="alert(4)">'
                   '<object data="x"></object><embed src="x"><a href=" JaVaScRiPt:alert(5)">x</a>')
        return [FeedItem('<script>alert("title")</script>', "javascript:alert(6)", '"><script>alert(7)</script>',
                         hostile)] + regular[1:]
    if variant == "long":
        title = ("Long title " + "x" * 400)[:400]
        link = base + "news/" + "a" * 600 + ".html"
        content = "<p>" + "y" * 4000 + "</p>"
        return [FeedItem(title, link, "2007-06-04T00:00:00+08:00" + "z" * 200, content)] + regular
    if variant == "astral":
        # The pair U+1F600 straddles the title's last unit (299), the pair U+20B9F the date's.
        title = "t" * 298 + "\U0001F600" + " after"
        date = "2007-06-05" + "d" * 116 + "\U00020B9F"
        return [FeedItem(title, base + "news/astral.html", date, "<p>\U0001F600 \U00020B9F \U0001D11E</p>")] + regular
    if variant == "missing":
        broken = FeedItem("No date", base + "news/none.html", "", "<p>lost</p>", omit=("dc:date",))
        return regular[:2] + [broken] + regular[2:]
    if variant == "unordered":
        first, second, third = regular
        first.date, second.date, third.date = "2007-06-01", "2007-06-02", "2007-05-30"
        return [first, second, third]
    raise ValueError("unknown feed variant %r" % variant)


def render_item(item):
    parts = ["<item>"]
    if "title" not in item.omit:
        parts.append("<title>%s</title>" % escape(item.title))
    if "link" not in item.omit:
        parts.append("<link>%s</link>" % escape(item.link))
    if "dc:date" not in item.omit:
        parts.append("<dc:date>%s</dc:date>" % escape(item.date))
    if "content:encoded" not in item.omit:
        if item.cdata:
            parts.append("<content:encoded><![CDATA[%s]]></content:encoded>" % item.content.replace("]]>", "]]]]><![CDATA[>"))
        else:
            parts.append("<content:encoded>%s</content:encoded>" % escape(item.content))
    parts.append("</item>")
    return "\n".join(parts)


def render_feed(variant="rss", language="en", base="http://127.0.0.1/"):
    """The feed document as UTF-8 bytes."""
    channel_title, _ = NEWS_TEXTS[language_of(language)]
    head = '<?xml version="1.0" encoding="utf-8"?>\n'
    if variant == "doctype":
        head += '<!DOCTYPE rss [<!ENTITY secret SYSTEM "file:///c:/windows/win.ini">]>\n'
    body = ['<rss version="2.0" xmlns:dc="%s" xmlns:content="%s">' % (DC, CONTENT),
            "<channel>", "<title>%s</title>" % escape(channel_title), "<link>%s</link>" % escape(base),
            "<description>%s</description>" % ("&secret;" if variant == "doctype" else "news"),
            "<language>%s</language>" % language_of(language)]
    body += [render_item(item) for item in variant_items(variant, language, base)]
    body += ["</channel>", "</rss>", ""]
    return (head + "\n".join(body)).encode("utf-8")


def write_samples(folder):
    """Every variant in English as a file, for fuzzers' seeds and for looking at."""
    import os
    os.makedirs(folder, exist_ok=True)
    for variant in VARIANTS:
        with open(os.path.join(folder, "feed-%s.xml" % variant), "wb") as out:
            out.write(render_feed(variant))
