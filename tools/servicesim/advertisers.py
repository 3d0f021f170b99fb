"""The sample advertisers of the data server's feed and the feed document in each of its forms:
the normal one written from the feed's element table, and the faulty ones the tests choose.

Outfit numbers, in feed order: backdrop A, backdrop B, colour index, item and colour of the five
item places, accessory. The items, accessories and actions named here exist in the sample
catalogue (tools/sampledata/content.py; the data server's tests check it)."""

from xml.sax.saxutils import escape

NO_COLOUR = 255

# id, name, language, body, action, key_action, message, url path, keys
ADVERTISERS = [
    dict(id="101", name="Tea House", language="en",
         body=(1, 1, 4, 5, 0, 19, 14, 0, NO_COLOUR, 0, NO_COLOUR, 0, NO_COLOUR, 0),
         action=1355, key_action=1354, message="Time for a cup of tea!", page="ad/101", keys="tea,green tea,teapot"),
    dict(id="102", name="茶馆", language="zh-Hans",
         body=(1, 1, 4, 5, 0, 19, 14, 0, NO_COLOUR, 0, NO_COLOUR, 0, NO_COLOUR, 0),
         action=1355, key_action=1354, message="来喝杯茶吧！", page="ad/102", keys="茶,绿茶"),
    dict(id="103", name="茶館", language="zh-Hant",
         body=(1, 1, 4, 5, 0, 19, 14, 0, NO_COLOUR, 0, NO_COLOUR, 0, NO_COLOUR, 0),
         action=1355, key_action=1354, message="來喝杯茶吧！", page="ad/103", keys="茶,綠茶"),
    dict(id="104", name="Balloon Shop", language="ja",
         body=(1, 1, 4, 0, NO_COLOUR, 0, NO_COLOUR, 8, 22, 0, NO_COLOUR, 0, NO_COLOUR, 4),
         action=1356, key_action=1355, message="風船はいかが？", page="ad/104", keys="風船,バルーン"),
    dict(id="105", name="Boutique", language="fr",
         body=(1, 1, 4, 0, NO_COLOUR, 0, NO_COLOUR, 8, 22, 0, NO_COLOUR, 0, NO_COLOUR, 4),
         action=1356, key_action=1355, message="Un ballon ?", page="ad/105", keys="ballon,veste"),
]

# The outfits the web site's lookup knows, by outfit id.
LOOKUP_OUTFITS = {
    4321: (1, 1, 6, 3, 4, 20, 26, 9, 9, 12, 41, 14, 31, 6),
    4322: (1, 1, 2, 30, 29, 28, 22, 0, NO_COLOUR, 0, NO_COLOUR, 0, NO_COLOUR, 2),
}

FEED_VERSION = 3
ENTITY_PATH = "entity/doctype"  # what the DOCTYPE feed's external entity names

CHILDREN = ("id", "name", "language", "body", "action", "key_action", "message", "url", "keys")


def advertiser_element(fields, site, omit=()):
    values = dict(fields)
    values["body"] = ",".join(str(n) for n in fields["body"])
    values["url"] = fields.get("url", site + fields.get("page", ""))
    parts = ["<advertiser>"]
    for child in CHILDREN:
        if child not in omit:
            parts.append("<%s>%s</%s>" % (child, escape(str(values[child])), child))
    parts.append("</advertiser>")
    return "".join(parts)


def feed_document(advertisers, site, server_info=True, prolog="", omit_in=None):
    """The feed: a root with serverinfo and the advertisers, in UTF-8 with its declaration.
    omit_in maps an advertiser's position to the children left out of it."""
    omit_in = omit_in or {}
    lines = ['<?xml version="1.0" encoding="utf-8"?>']
    if prolog:
        lines.append(prolog)
    lines.append("<zv>")
    if server_info:
        lines.append("<serverinfo><version>%d</version></serverinfo>" % FEED_VERSION)
    lines.append("<advertisers>")
    for index, fields in enumerate(advertisers):
        lines.append(advertiser_element(fields, site, omit_in.get(index, ())))
    lines.append("</advertisers>")
    lines.append("</zv>")
    return ("\n".join(lines) + "\n").encode("utf-8")


def _variant_of(fields, **changes):
    changed = dict(fields)
    changed.update(changes)
    return changed


def feed_bytes(variant, site, argument=None):
    """The feed's bytes for a variant (see dataserver.FEED_VARIANTS); site is the server's own
    base address, used for the advertisers' pages and the DOCTYPE's external entity."""
    if variant == "notxml":
        return b"Service Unavailable\r\n"
    if variant == "noserverinfo":
        return feed_document(ADVERTISERS, site, server_info=False)
    if variant == "missingchild":
        return feed_document(ADVERTISERS, site, omit_in={1: ("keys",)})
    if variant == "oddkeys":
        odd = [_variant_of(ADVERTISERS[0], keys=",x"), _variant_of(ADVERTISERS[0], id="106", keys="a,,b"),
               _variant_of(ADVERTISERS[0], id="107", keys="a,b,"), _variant_of(ADVERTISERS[0], id="108", keys="")]
        return feed_document(odd, site)
    if variant == "twomatch":
        second = _variant_of(ADVERTISERS[0], id="201", name="Second Tea House", message="Second!")
        return feed_document([ADVERTISERS[0], second] + ADVERTISERS[1:], site)
    if variant == "javascript":
        return feed_document([_variant_of(ADVERTISERS[0], url="javascript:alert(document.cookie)")]
                             + ADVERTISERS[1:], site)
    if variant == "shortbody":
        short = _variant_of(ADVERTISERS[0], id="109", body=(1, 1, 4))
        return feed_document([short] + ADVERTISERS, site)
    if variant == "doctype":
        prolog = '<!DOCTYPE zv [<!ENTITY ext SYSTEM "%s%s">]>' % (site, ENTITY_PATH)
        named = _variant_of(ADVERTISERS[0], name="&ext;")
        document = feed_document([named] + ADVERTISERS[1:], site, prolog=prolog)
        return document.replace(b"&amp;ext;", b"&ext;")
    if variant == "bomb":
        entities = ['<!ENTITY l0 "lol">'] + ['<!ENTITY l%d "%s">' % (i, "&l%d;" % (i - 1) * 10) for i in range(1, 10)]
        document = feed_document([_variant_of(ADVERTISERS[0], name="&l9;")] + ADVERTISERS[1:], site,
                                 prolog="<!DOCTYPE zv [%s]>" % "".join(entities))
        return document.replace(b"&amp;l9;", b"&l9;")
    if variant == "large":
        # Many valid advertisers, up to about the size asked for (KiB; 1536 by default).
        target = (argument or 1536) * 1024
        many = []
        size = 0
        index = 0
        while size < target:
            fields = _variant_of(ADVERTISERS[index % len(ADVERTISERS)], id=str(1000 + index))
            many.append(fields)
            size += len(advertiser_element(fields, site).encode("utf-8")) + 1
            index += 1
        return feed_document(many, site)
    return feed_document(ADVERTISERS, site)
