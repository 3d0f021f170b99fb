// The feed reader: the download, the XML reader, and the record builder with the link in the
// ANSI code page.
#include "news/FeedReader.h"

#include "framework/platform/ComPtr.h"
#include "framework/strings/AnsiConversion.h"
#include "framework/xml/XmlDocument.h"
#include "news/FeedDownload.h"
#include "news/RssItemBuilder.h"

namespace {

// Turns a feed address into sorted records: ReadFeed downloads the body, parses it and walks the
// "item" elements, while MakeRssItem calls EncodeAnsi back for each code point of the link.
// EncodeAnsi answers "?" when a conversion yields no bytes, because CopyAnsiField stops at an
// empty text.
std::string EncodeAnsi(std::u16string_view codePoint) {
    char bytes[8] = {};
    const int written =
        WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<const wchar_t*>(codePoint.data()),
                            static_cast<int>(codePoint.size()), bytes, sizeof bytes, nullptr, nullptr);
    return written > 0 ? std::string(bytes, written) : std::string("?");
}

}  // namespace

bool ReadFeed(const std::string& address, NewsItems* items, std::string* error) {
    std::string body;
    if (!DownloadFeed(address, MAX_FEED_BYTES, &body, error)) return false;

    ComApartment apartment;
    if (!apartment.Usable()) {
        *error = "COM cannot be initialised";
        return false;
    }
    const std::unique_ptr<XmlDocument> document = XmlDocument::Parse(body.data(), body.size(), error);
    if (!document) return false;
    static const wchar_t* const CHILDREN[] = {L"title", L"link", L"dc:date", L"content:encoded"};
    for (const XmlElement& element : document->ElementsByName(L"item")) {
        std::u16string texts[4];
        for (int i = 0; i < 4; ++i) {
            const XmlElement child = element.Child(CHILDREN[i]);
            if (child.IsNull()) {
                *error = "an item without its " + WideToAnsi(CHILDREN[i]) + " element";
                return false;
            }
            texts[i] = ToU16String(child.Text());
        }
        const RssTexts fields{texts[0], texts[1], texts[2], texts[3]};
        items->Insert(MakeRssItem(fields, EncodeAnsi));
    }
    return true;
}
