// The page fragments in their order.
#include "update/page/NewsPage.h"

#include "news/RssItemBuilder.h"
#include "update/page/HtmlSanitizer.h"
#include "update/page/HtmlText.h"

// The browser takes the mark only when a line break (CR LF) ends it: the page's one line break.
const char16_t MARK_OF_THE_WEB[] = u"<!-- saved from url=(0014)about:internet -->\r\n";

namespace {

// The fragments are joined without separators, so each must still parse when it directly follows
// the one before.
const char16_t* const HEAD[] = {
    u"<HTML>",
    u"<HEAD>",
    u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">",
    u"<style type=\"text/css\">",
    u"<!--",
    u"body,td,tr,table,input,select,textarea, {",
    u"\tfont-size: 12px;",
    u"}",
    u"a:link {",
    u"color: #000000;",
    u"text-decoration: none;",
    u"}",
    u"a:hover {",
    u"color: #FF0000;",
    u"text-decoration: underline;",
    u"}",
    u"a:active {",
    u"color: #FFCC00;",
    u"text-decoration: none;",
    u"}",
    u"a:visited {",
    u"color: #000000;",
    u"text-decoration: none;",
    u"}",
    u"-->",
    u"</style>",
    u"</head>",
    u"<body text=\"#181818\" leftmargin=\"5\" topmargin=\"5\" marginwidth=\"5\" marginheight=\"5\">",
    u"<br>",
};

}  // namespace

NewsPageItem NewsPageItemFromRecord(const RSSITEM& item, std::u16string link) {
    return NewsPageItem{std::u16string(item.title, FieldLength(item.title, RSS_TITLE_UNITS)), std::move(link),
                        std::u16string(item.date, FieldLength(item.date, RSS_DATE_UNITS)),
                        std::u16string(item.content, FieldLength(item.content, RSS_CONTENT_UNITS))};
}

std::u16string BuildNewsPage(const std::vector<NewsPageItem>& items) {
    std::u16string page = MARK_OF_THE_WEB;
    for (const char16_t* fragment : HEAD) page += fragment;
    for (const NewsPageItem& item : items) {
        page +=
            u"<table width=\"100%\" border=\"0\" cellpadding=\"3\" cellspacing=\"0\" bgcolor=\"#FFFFFF\">";
        page += u"<tr> ";
        page +=
            u"<td width=\"1%\" bgcolor=\"#FFFFFF\"><strong><font "
            u"color=\"#A8A8A8\">\u25A0</font></strong></td>";
        page += u"<td nowrap bgcolor=\"#FFFFFF\"><a href=\"";
        // A rejected address leaves href empty while the title still shows. Escaping is needed
        // even after the check, because an accepted address can contain "&".
        page += EscapeHtmlAttribute(WebAddressOrEmpty(item.link));
        page += u"\" target=\"_blank\"><strong>";
        page += EscapeHtmlText(item.title);
        page += u"</strong></a> ";
        page += u"</td>";
        page += u"<td width=\"20%\" nowrap bgcolor=\"#EFEFEF\">";
        page += EscapeHtmlText(item.date);
        page += u"</td>";
        page += u"</tr>";
        page += u"</table>";
        page +=
            u"<table width=\"100%\" border=\"0\" cellpadding=\"3\" cellspacing=\"3\" bgcolor=\"#EFEFEF\">";
        page += u"<tr> ";
        page += u"<td colspan=\"2\" bgcolor=\"#FFFFFF\">";
        // The content is meant to keep its markup, so it is sanitised; escaping it would show its
        // tags as text.
        page += SanitizeHtml(item.content);
        page += u"</td>";
        page += u"</tr>";
        page += u"</table>";
        page += u"<hr width=\"98%\" size=\"1\" noshade>";
    }
    page += u"</body>";
    page += u"</html>";
    return page;
}

std::string NewsPageBytes(const std::u16string& page) {
    std::string bytes = "\xFF\xFE";
    bytes.reserve(2 + page.size() * 2);
    for (char16_t unit : page) {
        // The low byte goes first to agree with the FF FE mark: U+25A0 is written as A0 25.
        // Surrogate pairs pass through as two units.
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}
