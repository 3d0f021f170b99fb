// The data server's report pages and the web site's outfit lookup.
#include "player/net/DataServerRequests.h"

#include <stdexcept>

#include "framework/strings/Utf8Conversion.h"
#include "player/net/HttpRequestBytes.h"

// Builds addresses and body text for the two servers and sends nothing itself. Each address is the
// given base with a fixed path appended, and no slash is added between them.
std::string ReportUrl(const std::string& dataServerUrl, DataServerReport report) {
    switch (report) {
        case DataServerReport::KEY_PLAY:
            return dataServerUrl + "server/key_play.aspx";
        case DataServerReport::AD_PLAY:
            return dataServerUrl + "server/ad_play.aspx";
        case DataServerReport::PULL_ON_CLOTHES:
            return dataServerUrl + "server/pull_on_clothes.aspx";
    }
    // Reached only by a value outside the enum, as the named reports return above.
    return dataServerUrl;
}

bool ReportBody(const std::u16string& advertiserId, std::string& body) {
    try {
        // Assigned only after the conversion succeeded, so on false body keeps its earlier text.
        // The id "17" gives "cid=17".
        body = "cid=" + FormEncode(WideToUtf8(advertiserId));
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

std::string OutfitLookupUrl(const std::string& webSiteUrl, int32_t outfitId) {
    return webSiteUrl + "api/PimloDataForZV.aspx?fid=" + std::to_string(outfitId);
}

std::string AdvertiserFeedUrl(const std::string& dataServerUrl) {
    return dataServerUrl + "server/ZvXML.aspx";
}
