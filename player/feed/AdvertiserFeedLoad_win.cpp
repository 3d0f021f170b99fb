// Loading the advertiser feed: the bytes are fetched with a cap and a time-out, then read
// with the XML reader (no document type declaration, no external resolution) into the
// elements the records are built from.
#include <stdexcept>

#include "framework/platform/ComPtr.h"
#include "framework/strings/Utf8Conversion.h"
#include "framework/xml/XmlDocument.h"
#include "player/feed/AdvertiserFeed.h"
#include "player/feed/FeedRecords.h"
#include "player/net/HttpPostRequest.h"

namespace {

// Fetches the advertiser feed and rebuilds the advertiser list from it. Load passes the bytes
// through the XML reader, ReadFeedContent copies the needed texts into plain strings, and
// BuildAdvertiserRecords makes the records. Each failure returns before the list is touched.
std::u16string FromWide(const std::wstring& text) {
    return std::u16string(text.begin(), text.end());
}

std::wstring ToWide(const char16_t* text) {
    std::wstring out;
    for (; *text; ++text) out += static_cast<wchar_t>(*text);
    return out;
}

FeedContent ReadFeedContent(const XmlDocument& document) {
    FeedContent content;
    const std::vector<XmlElement> serverInfo = document.ElementsByName(L"serverinfo");
    if (serverInfo.empty()) return content;
    content.hasServerInfo = true;
    const XmlElement version = serverInfo.front().Child(L"version");
    if (!version.IsNull()) content.version = FromWide(version.Text());
    for (const XmlElement& advertiser : document.ElementsByName(L"advertiser")) {
        FeedAdvertiserElement element;
        for (size_t i = 0; i < FEED_CHILD_COUNT; ++i) {
            const XmlElement child = advertiser.Child(ToWide(FEED_CHILD_NAMES[i]).c_str());
            // A missing child stays without a value, while an empty one becomes an empty string.
            // BuildAdvertiserRecords stops the feed at the first but accepts the second, so the
            // two must not be merged.
            if (!child.IsNull()) element.children[i] = FromWide(child.Text());
        }
        content.advertisers.push_back(std::move(element));
    }
    return content;
}

void Log(const std::string& text) {
    OutputDebugStringA(("advertiser feed: " + text + "\n").c_str());
}

}  // namespace

bool AdvertiserFeed::Load(const std::u16string& url) {
    if (url.empty()) return false;
    std::string address;
    try {
        // A url that WideToUtf8 rejects by throwing counts as one that cannot be fetched.
        address = WideToUtf8(url);
    } catch (const std::runtime_error&) {
        return false;
    }
    std::string bytes;
    if (!FetchUrlBytes(address, FEED_MAX_BYTES, FEED_TIMEOUT_MS, bytes)) {
        Log("not fetched from " + address);
        return false;
    }
    // Declared before document, so it is destroyed after it: the document is released while the
    // apartment still exists.
    ComApartment apartment;
    if (!apartment.Usable()) return false;
    std::string error;
    const std::unique_ptr<XmlDocument> document = XmlDocument::Parse(bytes.data(), bytes.size(), &error);
    if (!document) {
        Log("refused: " + error);
        return false;
    }
    const FeedBuild built = BuildAdvertiserRecords(ReadFeedContent(*document), advertisers);
    if (built == FeedBuild::NO_SERVER_INFO) {
        Log("no serverinfo element");
        return false;
    }
    // Still a success: the list now holds the new records from before the incomplete element, and
    // the old ones are gone.
    if (built == FeedBuild::STOPPED) OutputDebugStringA("error:FindIt");
    return true;
}
